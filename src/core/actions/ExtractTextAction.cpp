#include "Performs.h"
#include "Staging.h"
#include "core/tools/textcapture/TextExtractionCoordinator.h"

namespace tessavane::actions {

void extractText(const ActionContext& context, const ActionInput&) {
    // The coordinator of the moment the step runs, so that a step queued before a relaunch reaches the fresh one.
    runOnMain(context, [context] { context.tools.textExtraction()->startTextCapture(); });
}

} // namespace tessavane::actions
