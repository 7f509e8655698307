#pragma once

#include <QString>

namespace tessavane::platform {

/// A function of the Apple platform that the program reaches by posting one of that platform's own shortcuts:
/// system-wide ones, the standard window ones, and those of the platform's own applications after staging them.
enum class SystemFunction {
    // Session and system
    lockScreen,
    spotlightSearch,
    notificationCenter,
    focusDock,
    controlCenter,
    // Screenshots
    captureScreen,
    captureArea,
    // Windows and desktops
    fillWindow,
    restoreWindow,
    centerWindow,
    toggleDockHiding,
    newWindow,
    closeWindow,
    minimizeWindow,
    minimizeAllWindows,
    hideApplication,
    hideOtherApplications,
    revealDesktop,
    previousDesktop,
    nextDesktop,
    // Shortcuts of the Apple platform's own applications
    newNote,
    newCalendarEvent,
    newReminder,
    newEmail,
    newMessage,
    newRecording,
    newFinderFolder,
    emptyTrash,
    goToFolder,
    readerView,
    showCurrentSong,
    stopPlayback,
    openMiniPlayer,
    openFullScreenPlayer,
    openNowPlaying,
    openLyrics,
    // The character viewer (emoji and symbols)
    characterViewer
};

/// The function's name as the user reads it, in lower case where it is not a proper name ("lock screen").
QString systemFunctionName(SystemFunction function);

} // namespace tessavane::platform
