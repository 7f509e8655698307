// The pictures of the action-set creator, the editor and the set toolbar, for the documentation.
#include "render_action_set_screens.h"

#include "render_common.h"

#include "core/config/ActionSetManager.h"
#include "core/views/PositionScreenServices.h"
#include "platform/sim/SimPlatform.h"
#include "ui/views/ActionSetCreatorSheet.h"
#include "ui/views/ActionSetEditorSheet.h"
#include "ui/views/ZoneView.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace tessavane;

// The path and the identifier belong together: exampleApplications() turns this path into this
// identifier, and notesIcon() draws for this identifier alone. Changing one without the other
// loses the icon.
const QString kNotesPath = QStringLiteral("/usr/share/applications/org.example.Notes.desktop");
const QString kNotesID = QStringLiteral("org.example.Notes");

/// The example application's icon: a yellow note pad, drawn here so the picture needs no installed application.
QIcon notesIcon(const QString& identifier) {
    // Other identifiers get a null icon, which is how the sheets receive "no icon known" from this
    // function.
    if (identifier != kNotesID)
        return {};
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, 0, 128);
    paper.setColorAt(0, QColor(255, 224, 102));
    paper.setColorAt(1, QColor(247, 190, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(paper);
    painter.drawRect(QRect(0, 0, 128, 128));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(QRect(0, 40, 128, 88));
    painter.setPen(QPen(QColor(200, 170, 90), 5));
    // Four ruled lines, at y = 62, 80, 98 and 116; the next would be at 134, below the 128-pixel
    // pad.
    for (int y = 62; y < 128; y += 18)
        painter.drawLine(18, y, 110, y);
    return QIcon(picture);
}

// Replaces the file chooser and the desktop-entry lookup: the first function answers at once with
// the example path, the second maps that path to its identifier and gives nothing for other paths.
ActionSetCreator::Applications exampleApplications() {
    return {[] { return std::optional<QString>(kNotesPath); },
            [](const QString& path) -> std::optional<QString> {
                return path == kNotesPath ? std::optional<QString>(kNotesID) : std::nullopt;
            }};
}

/// Draws a widget and its children on the palette's window colour.
QImage actionSetShot(QWidget& widget, bool dark, QSize size) {
    widget.setPalette(picturePalette(dark));
    widget.resize(size);
    widget.show();
    // Lets the pending show and layout events run, so the children are in their final places
    // before they are drawn.
    QApplication::processEvents();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // The render below passes DrawChildren without DrawWindowBackground, so the widget's own
    // background is not painted; without this fill the image would hold undefined pixels between
    // the children.
    image.fill(picturePalette(dark).color(QPalette::Window));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

/// Picks an item as the user would, so the sheet shows what follows from it.
void choose(QComboBox* picker, const QString& text) {
    // The text must match an item of the picker; findText gives -1 for an unknown one, and the
    // picker would then be left with no choice.
    const int index = picker->findText(text);
    picker->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so a sheet
    // listening for it would miss the change without this line.
    emit picker->activated(index);
}

QImage globalCreator() {
    ui::ActionSetCreatorSheet sheet(
        std::make_unique<ActionSetCreator>(ActionSetManager::shared(), exampleApplications()), notesIcon);
    sheet.nameField()->setText(QStringLiteral("Evening"));
    // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to bring the name to whatever listens to the field.
    emit sheet.nameField()->textEdited(sheet.nameField()->text());
    choose(sheet.methodPicker(), QStringLiteral("Modifier"));
    choose(sheet.modifierPicker(), QStringLiteral("Option"));
    sheet.nameField()->clearFocus();
    // The height is asked for after the choices, so that it fits the fields they leave on show.
    return actionSetShot(sheet, false, QSize(470, sheet.sizeHint().height()));
}

QImage applicationCreator() {
    ui::ActionSetCreatorSheet sheet(
        std::make_unique<ActionSetCreator>(ActionSetManager::shared(), exampleApplications()), notesIcon);
    // The type comes first and the application second; the name is typed after both, so it is the
    // last word on what the field holds.
    choose(sheet.typePicker(), QStringLiteral("Application"));
    sheet.model().chooseApplication();
    sheet.nameField()->setText(QStringLiteral("Notes"));
    emit sheet.nameField()->textEdited(sheet.nameField()->text());
    choose(sheet.triggerPicker(), QStringLiteral("Click"));
    sheet.nameField()->clearFocus();
    return actionSetShot(sheet, true, QSize(470, sheet.sizeHint().height()));
}

// One set of each kind: the global one with its default activation, one bound to the example
// application and switched by an Option click, and one bound to no application with no activation
// method.
std::vector<ActionSet> threeSets() {
    ActionSet global;
    global.id = QStringLiteral("global");
    global.name = QStringLiteral("Global");
    ActionSet notes;
    notes.id = QStringLiteral("6F1C2A9E-3B7D-4E21-9C55-0A8B4D2E7F13");
    notes.name = QStringLiteral("Notes");
    notes.targetBundleID = kNotesID;
    // The key is built from the set's own id, so the id has to be assigned before this line.
    notes.activation = {ActivationMethod::modifier, ActivationTrigger::click, ModifierKey::option,
                        QStringLiteral("actionSet_") + notes.id};
    ActionSet evening;
    evening.id = QStringLiteral("B42E7C10-5D8A-4F6B-8E39-71C0D5A2F6E4");
    evening.name = QStringLiteral("Evening");
    evening.activation = {ActivationMethod::none, ActivationTrigger::hover, ModifierKey::command,
                          QStringLiteral("actionSet_") + evening.id};
    return {global, notes, evening};
}

QImage editor() {
    ui::ActionSetEditorSheet sheet(std::make_unique<ActionSetEditor>(ActionSetManager::shared()), notesIcon);
    return actionSetShot(sheet, false, QSize(420, 490));
}

QImage zonesWithToolbar() {
    const auto s = PositionScreenServices::shared();
    ui::ZoneView view(std::make_unique<ZoneViewModel>(s.actionSets, s.userDefaults, s.positionBeingAssigned, true,
                                                      exampleApplications()),
                      notesIcon);
    return actionSetShot(view, false, QSize(920, 660));
}

} // namespace

bool renderActionSetScreens(sim::SimPlatform&, const QDir& folder) {
    auto& store = ActionSetManager::shared();
    // A copy of the sets, not a reference, since the shared store is overwritten next. It is put
    // back at the end, whether or not the pictures could be written, because later pictures use
    // the same store.
    const auto before = store.actionSets.get();
    bool ok = true;
    store.actionSets.set(threeSets());
    // With &= the call on the right runs even when ok is already false, so one failed picture does
    // not keep the others from being made. A chain of && would stop at the first failure.
    ok &= globalCreator().save(folder.filePath(QStringLiteral("set-creator-global.png")));
    ok &= applicationCreator().save(folder.filePath(QStringLiteral("set-creator-application.png")));
    ok &= editor().save(folder.filePath(QStringLiteral("set-editor.png")));
    ok &= zonesWithToolbar().save(folder.filePath(QStringLiteral("zones-set-toolbar.png")));
    store.actionSets.set(before);
    return ok;
}
