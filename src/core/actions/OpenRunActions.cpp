#include "Performs.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

#include <QUrl>

namespace tessavane::actions {

void openWebsite(const ActionInput& input) {
    const QUrl url = input ? QUrl(*input, QUrl::StrictMode) : QUrl();
    if (!url.isValid() || url.isEmpty()) {
        showFailureToast(QStringLiteral("Error: Invalid URL"));
        return;
    }
    // A text without a scheme is handed over as it stands; whether anything opened is not reported.
    thePlatform().workspace().openUrl(url);
}

} // namespace tessavane::actions
