// The switcher's card over a backdrop, in each of its states.
#include "render_switcher.h"

#include "ui/tools/SwitcherCardView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

namespace {

using tessavane::platform::RunningApplication;
using tessavane::ui::SwitcherCardContent;
using tessavane::ui::SwitcherCardGroup;
using tessavane::ui::SwitcherCardView;

constexpr quint64 kPictureMegabyte = 1024 * 1024;

// A stand-in application icon: a rounded square in the application's colour with its initial.
QPixmap pictureIcon(const QString& name, const QColor& colour) {
    QPixmap pixmap(136, 136);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 136);
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour.darker(115));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(8, 8, 120, 120), 28, 28);
    painter.fillPath(shape, fill);
    QFont font = painter.font();
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(8, 8, 120, 120), Qt::AlignCenter, name.left(1));
    return pixmap;
}

struct PictureApp {
    const char* name;
    QColor colour;
    std::optional<quint64> megabytes;
};

SwitcherCardContent pictureContent(const std::vector<std::vector<PictureApp>>& desktops, int selected) {
    SwitcherCardContent content;
    int index = 0;
    for (std::size_t d = 0; d < desktops.size(); ++d) {
        SwitcherCardGroup group{QStringLiteral("Desktop %1").arg(d + 1), d == 0, {}};
        for (const PictureApp& app : desktops[d]) {
            RunningApplication running{QStringLiteral("org.example.%1").arg(QString::fromUtf8(app.name)),
                                       {},
                                       QString::fromUtf8(app.name),
                                       100 + index};
            std::optional<quint64> memory;
            if (app.megabytes)
                memory = *app.megabytes * kPictureMegabyte;
            group.tiles.push_back(
                {{running, index == selected, memory, true}, pictureIcon(running.localizedName, app.colour), index});
            if (index == selected)
                content.title = running.localizedName;
            ++index;
        }
        content.groups.push_back(group);
    }
    content.selectedIndex = selected;
    content.hasClosableApps = index > 0;
    content.systemMemory =
        tessavane::tools::MemoryProvider::SystemMemory{16ull << 30, 11ull << 30, 6ull << 30, 3ull << 30, 1ull << 30};
    content.pressureLevel = 0;
    return content;
}

QImage pictureOf(const SwitcherCardContent& content, int width) {
    SwitcherCardView card;
    card.resize(width, SwitcherCardView::kHeight);
    card.setContent(content);
    card.show();
    card.resize(width, card.height());
    card.adjustSize();
    card.resize(width, card.height());
    // Let the scroll to the selected tile finish.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 250)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QSize size(width + 80, card.height() + 80);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, size.width(), size.height());
    backdrop.setColorAt(0, QColor(64, 98, 150));
    backdrop.setColorAt(1, QColor(150, 92, 120));
    painter.fillRect(image.rect(), backdrop);
    painter.end();
    card.render(&image, QPoint(40, 40), QRegion(), QWidget::DrawChildren);
    return image;
}

std::vector<tessavane::tools::ResidualProcess> pictureResiduals() {
    const std::vector<std::tuple<const char*, const char*, std::optional<quint64>>> rows = {
        {"Slack Helper (Renderer)", "Slack", 312},
        {"com.docker.backend", "Docker", 288},
        {"Slack Helper (GPU)", "Slack", 95},
        {"com.docker.vpnkit", "Docker", std::nullopt},
        {"Slack Helper", "Slack", 41}};
    std::vector<tessavane::tools::ResidualProcess> processes;
    qint64 pid = 4100;
    for (const auto& [name, parent, megabytes] : rows) {
        tessavane::tools::ResidualProcess process;
        process.id = pid++;
        process.name = QString::fromUtf8(name);
        process.parentApp = QString::fromUtf8(parent);
        if (megabytes)
            process.memoryBytes = *megabytes * kPictureMegabyte;
        processes.push_back(process);
    }
    return processes;
}

} // namespace

bool renderSwitcher(const QDir& folder) {
    const std::vector<std::vector<PictureApp>> desktops = {
        {{"Mail", QColor(40, 120, 230), 412},
         {"Notes", QColor(240, 190, 40), 96},
         {"Terminal", QColor(60, 60, 66), {}}},
        {{"Browser", QColor(230, 90, 50), 1820}, {"Music", QColor(240, 60, 90), 230}},
        {{"Editor", QColor(60, 160, 110), 705}}};
    SwitcherCardContent groups = pictureContent(desktops, 1);
    const int width = 40 + 3 * 12 + 6 * 104 + 3 * 10 + 2 * 13 + 20;
    groups.contentWidth = width;
    bool ok = pictureOf(groups, width).save(folder.filePath(QStringLiteral("switcher.png")));

    SwitcherCardContent empty = pictureContent({}, 0);
    empty.groups.clear();
    empty.title.clear();
    ok &= pictureOf(empty, 440).save(folder.filePath(QStringLiteral("switcher-empty.png")));

    SwitcherCardContent listed = groups;
    listed.showResidualList = true;
    listed.residual = tessavane::tools::residualPanelContent(pictureResiduals(), std::nullopt, 0, false);
    ok &= pictureOf(listed, width).save(folder.filePath(QStringLiteral("switcher-residual-list.png")));
    listed.residual = tessavane::tools::residualPanelContent({}, std::nullopt, 0, false);
    ok &= pictureOf(listed, width).save(folder.filePath(QStringLiteral("switcher-no-residue.png")));
    listed.residual = tessavane::tools::residualPanelContent({}, 5, 736 * kPictureMegabyte, false);
    ok &= pictureOf(listed, width).save(folder.filePath(QStringLiteral("switcher-cleaned.png")));

    SwitcherCardContent wide = pictureContent({{{"Mail", QColor(40, 120, 230), 412},
                                                {"Notes", QColor(240, 190, 40), 96},
                                                {"Terminal", QColor(60, 60, 66), 12},
                                                {"Browser", QColor(230, 90, 50), 1820},
                                                {"Music", QColor(240, 60, 90), 230},
                                                {"Editor", QColor(60, 160, 110), 705},
                                                {"Calendar", QColor(200, 60, 60), 88},
                                                {"Photos", QColor(120, 80, 200), 340}}},
                                              6);
    wide.contentWidth = 40 + 12 + 8 * 104 + 7 * 10;
    ok &= pictureOf(wide, 600).save(folder.filePath(QStringLiteral("switcher-scrolling.png")));
    return ok;
}
