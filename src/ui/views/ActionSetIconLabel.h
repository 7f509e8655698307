#pragma once

#include <QIcon>
#include <QLabel>

namespace tessavane::ui {

/// The label beside a set's name: the application's icon, the globe of a global set, or nothing.
class ActionSetIconLabel : public QLabel {
public:
    explicit ActionSetIconLabel(QWidget* parent = nullptr);
    /// The globe, 22 points square with 5 points before it, in the secondary colour.
    void showGlobe();
    /// The application's picture fitted into 25 points square and clipped to a rounded square; a null icon shows
    /// nothing and takes no room.
    void showApplicationIcon(const QIcon& icon);
    bool showsGlobe() const { return m_kind == Kind::globe; }
    bool showsApplicationIcon() const { return m_kind == Kind::application; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Kind {
        none,
        globe,
        application
    };
    void redraw();

    Kind m_kind = Kind::none;
    QIcon m_icon;
};

} // namespace tessavane::ui
