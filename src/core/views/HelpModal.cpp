/*
 * Holds the guide's fixed texts, built at the first call and shared by later ones.
 */
#include "HelpModal.h"

namespace tessavane {

const std::vector<HelpModal::Card>& HelpModal::cards() {
    // In each card the inner braces list the paragraphs, one per QStringLiteral. Adjacent literals
    // inside one QStringLiteral join into a single paragraph, so the split needs its trailing
    // space.
    static const std::vector<Card> cards{
        {QStringLiteral("1. Triggering Actions"),
         {QStringLiteral("Trigger actions by moving your mouse toward a screen corner or the middle of any edge."),
          QStringLiteral("You can customize the trigger delay and sensitivity in the Settings tab.")}},
        {QStringLiteral("2. Assigning Actions"),
         {QStringLiteral("To assign an action to a corner or zone, click the corresponding button in the Corner or "
                         "Zone Tab. This will open the action picker."),
          QStringLiteral("To assign an action from the action picker, click on an action and then click the done "
                         "button. That's it!")}},
    };
    return cards;
}

} // namespace tessavane
