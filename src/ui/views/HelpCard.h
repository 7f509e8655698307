#pragma once

#include "core/views/HelpModal.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace tessavane::ui {

/// One card of the help sheet: its title in the headline font, then its paragraphs, smaller and in the secondary
/// colour, each wrapped onto as many lines as it needs; 14 points of margin, on a rounded box of the control colour
/// with a faint edge.
class HelpCard final : public QWidget {
public:
    explicit HelpCard(const HelpModal::Card& card, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    const QList<QLabel*>& paragraphLabels() const { return m_paragraphs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshColours();

    QLabel* m_title;
    QList<QLabel*> m_paragraphs;
};

} // namespace tessavane::ui
