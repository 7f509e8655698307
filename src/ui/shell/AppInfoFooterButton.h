#pragma once

#include <QAbstractButton>

class QLabel;

namespace tessavane::ui {

/// The sidebar's about button: the program's icon, its name and, when known, its version, tinted gray while the
/// pointer is over it.
class AppInfoFooterButton final : public QAbstractButton {
public:
    static constexpr int kIconSize = 28;
    static constexpr int kMaximumWidth = 150;

    /// `version` empty: no version line.
    explicit AppInfoFooterButton(const QString& version, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QLabel* nameLabel() const { return m_name; }
    /// Null without a version.
    QLabel* versionLabel() const { return m_version; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();
    void refreshVersionColor();

    QLabel* m_icon;
    QLabel* m_name;
    QLabel* m_version = nullptr;
    bool m_hovered = false;
};

} // namespace tessavane::ui
