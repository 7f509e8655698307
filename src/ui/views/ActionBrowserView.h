#pragma once

#include "core/actions/CornerAction.h"
#include "core/views/ActionBrowserViewModel.h"

#include <QWidget>

#include <span>
#include <vector>

class QFrame;
class QScrollArea;

namespace tessavane::platform {
class UserDefaults;
}

namespace tessavane::ui {

class ActionCard;
class ActionSearchField;

/// The Actions screen: every catalogue entry as a card, in one horizontally scrolling row per category under the
/// row's title and description, narrowed by the search text. Rows left without a match disappear, titles and all.
/// The search field is made separately (`makeSearchField`) for the main window's toolbar.
class ActionBrowserView final : public QWidget {
public:
    ActionBrowserView(platform::UserDefaults& defaults, std::span<const CornerAction> catalogue,
                      QWidget* parent = nullptr);
    ~ActionBrowserView() override;

    /// A new search field that edits this screen's search text; whoever places it owns it.
    ActionSearchField* makeSearchField(QWidget* parent = nullptr);

    QString searchText() const { return m_model.searchText(); }
    /// Filters the rows at once.
    void setSearchText(const QString& text);

    /// Every card, shown or not, in screen order.
    std::vector<ActionCard*> cards() const;
    /// The titles of the rows shown, in screen order.
    QStringList shownSectionTitles() const;
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Section;

    void applyFilter();
    void refreshDividers();

    ActionBrowserViewModel m_model;
    QScrollArea* m_scroll;
    std::vector<Section> m_sections;
    std::vector<QFrame*> m_dividers;
};

} // namespace tessavane::ui
