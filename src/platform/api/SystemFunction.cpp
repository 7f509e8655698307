/*
 * Turns an enumerator into a short English phrase through one switch, with a numbered fallback for
 * values that match no case. It keeps no state and the phrases are fixed literals that pass
 * through no translation call, so the result depends on the argument alone.
 */
#include "SystemFunction.h"

namespace tessavane::platform {

QString systemFunctionName(SystemFunction function) {
    // There is deliberately no default label here: compilers that check switches over enumerations
    // can then warn when a new enumerator has no phrase. A default would silence that warning and
    // let the numbered fallback reach the user.
    switch (function) {
    case SystemFunction::lockScreen:
        return QStringLiteral("lock screen");
    case SystemFunction::spotlightSearch:
        return QStringLiteral("Spotlight search");
    case SystemFunction::notificationCenter:
        return QStringLiteral("Notification Center");
    case SystemFunction::focusDock:
        return QStringLiteral("Dock focus");
    case SystemFunction::controlCenter:
        return QStringLiteral("Control Center");
    case SystemFunction::captureScreen:
        return QStringLiteral("screen capture");
    case SystemFunction::captureArea:
        return QStringLiteral("area capture");
    case SystemFunction::fillWindow:
        return QStringLiteral("window fill");
    case SystemFunction::restoreWindow:
        return QStringLiteral("window restore");
    case SystemFunction::centerWindow:
        return QStringLiteral("window centering");
    case SystemFunction::toggleDockHiding:
        return QStringLiteral("Dock hiding");
    case SystemFunction::newWindow:
        // This and the following window phrases name no application, unlike the later ones that
        // end in "in Notes" or "in Finder".
        return QStringLiteral("new window");
    case SystemFunction::closeWindow:
        return QStringLiteral("close window");
    case SystemFunction::minimizeWindow:
        return QStringLiteral("minimize window");
    case SystemFunction::minimizeAllWindows:
        return QStringLiteral("minimize all windows");
    case SystemFunction::hideApplication:
        return QStringLiteral("hide application");
    case SystemFunction::hideOtherApplications:
        return QStringLiteral("hide other applications");
    case SystemFunction::revealDesktop:
        return QStringLiteral("reveal desktop");
    case SystemFunction::previousDesktop:
        return QStringLiteral("previous desktop");
    case SystemFunction::nextDesktop:
        return QStringLiteral("next desktop");
    case SystemFunction::newNote:
        // From here to the lyrics entry each phrase also names the application its function
        // belongs to, which keeps similar actions apart: "new note in Notes" against "new window".
        return QStringLiteral("new note in Notes");
    case SystemFunction::newCalendarEvent:
        return QStringLiteral("new event in Calendar");
    case SystemFunction::newReminder:
        return QStringLiteral("new reminder in Reminders");
    case SystemFunction::newEmail:
        return QStringLiteral("new email in Mail");
    case SystemFunction::newMessage:
        return QStringLiteral("new message in Messages");
    case SystemFunction::newRecording:
        return QStringLiteral("new recording in Voice Memos");
    case SystemFunction::newFinderFolder:
        return QStringLiteral("new folder in Finder");
    case SystemFunction::emptyTrash:
        return QStringLiteral("empty Trash in Finder");
    case SystemFunction::goToFolder:
        return QStringLiteral("Go to Folder in Finder");
    case SystemFunction::readerView:
        return QStringLiteral("Reader in Safari");
    case SystemFunction::showCurrentSong:
        return QStringLiteral("current song in Music");
    case SystemFunction::stopPlayback:
        return QStringLiteral("stop playback in Music");
    case SystemFunction::openMiniPlayer:
        return QStringLiteral("MiniPlayer in Music");
    case SystemFunction::openFullScreenPlayer:
        return QStringLiteral("full screen player in Music");
    case SystemFunction::openNowPlaying:
        return QStringLiteral("Now Playing in Music");
    case SystemFunction::openLyrics:
        return QStringLiteral("lyrics in Music");
    case SystemFunction::characterViewer:
        // The one phrase that carries its own article, so a sentence built around these names must
        // not put another "the" before it.
        return QStringLiteral("the emoji and symbol viewer");
    }
    // Reached only by a number cast to the enumeration that matches no enumerator. The enumerators
    // run from 0 to 36, so 37 would give "function 37". The return also gives the function a
    // defined result on that path, since an enumeration variable can hold values without a name.
    // Inserting an enumerator shifts the numbers of those after it.
    return QStringLiteral("function %1").arg(static_cast<int>(function));
}

} // namespace tessavane::platform
