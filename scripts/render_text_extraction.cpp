// The pictures of text extraction, for the documentation.
#include "render_text_extraction.h"

#include "render_common.h"

#include "core/tools/textcapture/TextExtractorManager.h"
#include "platform/linux/capture/RegionOverlay.h"
#include "platform/sim/SimPlatform.h"
#include "ui/tools/panels/FloatingToolWindow.h"
#include "ui/tools/textcapture/TextExtractorView.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

// A desktop with one window of text, for the overlay to freeze.
QPixmap exampleDesktop(QSize size) {
    QPixmap desktop(size);
    QPainter painter(&desktop);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(0x3a, 0x6e, 0xa5));
    sky.setColorAt(1, QColor(0x8e, 0x5b, 0xa8));
    painter.fillRect(desktop.rect(), sky);
    const QRect window(120, 90, 520, 260);
    painter.fillRect(window, Qt::white);
    painter.fillRect(QRect(window.topLeft(), QSize(window.width(), 28)), QColor(0xe6, 0xe6, 0xe6));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QStringList lines = {QStringLiteral("Invoice 2026-1142"), QStringLiteral("Due: 31 December 2026"),
                               QStringLiteral("Amount: 1,280.00 EUR"), QStringLiteral("Reference: TSV-88-4711")};
    // The y passed here is the text's baseline: 90 + 70 + i * 36 gives 160, 196, 232 and 268, at x
    // 144. The drag in renderOverlay is placed by these numbers, so move both together.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(window.left() + 24, window.top() + 70 + i * 36, lines[i]);
    return desktop;
}

bool renderOverlay(const QDir& folder) {
    const QSize size(760, 440);
    // The rectangle and the picture share one size and start at the origin, so overlay points are
    // also points of the example desktop. The callback ignores its argument, as only the overlay's
    // look is wanted.
    tessavane::desktop::RegionOverlay overlay({QRect(QPoint(), size), exampleDesktop(size)}, [](auto) {});
    // Sends the event straight to the overlay, which handles it before the call returns. The
    // button is the one that changed and held is the state after it, so a move passes no button
    // but the left one held.
    const auto mouse = [&overlay](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), overlay.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&overlay, &event);
    };
    // From (136, 186) to (420, 270) the drag takes in the baselines at 196, 232 and 268 and leaves
    // out the first line. No release follows, so the selection is still under way when the overlay
    // is grabbed.
    mouse(QEvent::MouseButtonPress, QPoint(136, 186), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(420, 270), Qt::NoButton, Qt::LeftButton);
    return overlay.grab().toImage().save(folder.filePath(QStringLiteral("text-capture-overlay.png")));
}

bool renderHistoryPanel(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    auto history = std::make_shared<tessavane::tools::TextExtractorManager>(platform.userDefaults());
    for (const char* text : {"Reference: TSV-88-4711", "Amount: 1,280.00 EUR",
                             "Hot corners start actions when the pointer rests.\nEach display has four corners and "
                             "four edges.\nExtracted text goes to the clipboard.\nA fourth line that is cut off."})
        history->add(QString::fromUtf8(text));
    const tessavane::FloatingPanelContent content{
        QSizeF(450, 260), true, tessavane::FloatingExtractedTextContent{history, &platform.pasteboard()},
        QStringLiteral("Recent Text")};
    // The factory captures the local history by reference, which holds because the panel is
    // declared later and so is destroyed first.
    tessavane::ui::FloatingToolWindow panel(
        content, [&] { return new tessavane::ui::TextExtractorView(history, platform.pasteboard()); },
        platform.screens());
    panel.setPalette(picturePalette(false));
    panel.buildContent();
    panel.setWindowOpacity(1);
    panel.show();
    // Lets the pending show and layout events run before the grab.
    QApplication::processEvents();
    return panel.grab().toImage().save(folder.filePath(QStringLiteral("text-history-panel.png")));
}

} // namespace

bool renderTextExtraction(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    bool ok = renderHistoryPanel(platform, folder);
    // The &= runs the second picture even when the first one failed.
    ok &= renderOverlay(folder);
    return ok;
}
