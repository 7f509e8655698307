#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessavane {

/// The getting-started sheet's texts: a title and two numbered cards. The sheet has no state and no action but
/// closing itself.
class HelpModal {
public:
    /// One card: a numbered title and its paragraphs.
    struct Card {
        QString title;
        QStringList paragraphs;
    };

    static QString title() { return QStringLiteral("Getting Started Guide"); }
    /// The cards, in order.
    static const std::vector<Card>& cards();
};

} // namespace tessavane
