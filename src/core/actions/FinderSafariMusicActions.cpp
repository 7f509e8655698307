/*
 * Drives Finder, Safari and Music, mostly by opening the application and posting a shortcut once a
 * delay has passed. The Music actions share one helper and differ only in system function, key and
 * modifiers. Opening AirDrop and copying the page address need no keys: the first launches an
 * application directly, the second runs a named tool and puts its output on the pasteboard.
 */
#include "KeyPosting.h"
#include "Performs.h"
#include "Staging.h"
#include "TextDecoding.h"

#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

void openSafariThen(const ActionContext& context) {
    // Safari's path lies under the Cryptexes directory, unlike Music's, which is directly in
    // /System/Applications.
    const StagedApplication safari{
        QStringLiteral("Safari"),
        QStringLiteral("/System/Volumes/Preboot/Cryptexes/App/System/Applications/Safari.app"),
        QStringLiteral("com.apple.safari")};
    // The context is captured by value, since the press happens after this function has returned.
    openApplicationThenPress(context, safari, 2.5, [context] {
        postKeyPress(context, SystemFunction::readerView, Key::r, Mask::command | Mask::shift);
    });
}

void musicShortcut(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags) {
    const StagedApplication music{QStringLiteral("Music"), QStringLiteral("/System/Applications/Music.app"),
                                  QStringLiteral("com.apple.Music")};
    // The shortcut's three parts travel by value into the delayed step. Modifiers matter as much
    // as the key: F with Shift and Command asks for the full-screen player, F with Option and
    // Command for Now Playing.
    openApplicationThenPress(context, music, 2.0,
                             [function, keyCode, flags, context] { postKeyPress(context, function, keyCode, flags); });
}

} // namespace

void goToFolder(const ActionContext& context, const ActionInput&) {
    // Despite its name, postKeyPressPair posts one press and one release, just as postKeyPress
    // does. The delay of 1.5 is the shortest in these actions.
    openApplicationThenPress(context, finder(), 1.5, [context] {
        postKeyPressPair(context, SystemFunction::goToFolder, Key::g, Mask::command | Mask::shift);
    });
}

void openAirDrop(const ActionContext& context, const ActionInput&) {
    // AirDrop is an application of its own inside Finder's bundle, so it can be launched without a
    // shortcut.
    context.launcher.openApplication(
        QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app"));
}

void copyPage(const ActionContext& context, const ActionInput&) {
    context.processes.run(platform::namedToolRun({platform::ToolRequestName::readSafariFrontURL},
                                                 platform::ProcessRequest::Output::outputOnly),
                          [context](const platform::ProcessResult& result) {
                              if (!result.launched) {
                                  showFailureToast(context.toasts, QStringLiteral("Failed to fetch URL"));
                                  return;
                              }
                              // Output that is not valid UTF-8 becomes an empty text and is
                              // treated like no output. Trimming removes a final line feed that
                              // would otherwise be pasted with the address.
                              const QString text = strictUtf8(result.output).value_or(QString()).trimmed();
                              if (text.isEmpty())
                                  return;
                              auto& pasteboard = context.pasteboard;
                              // The pasteboard is cleared only once there is a text to put on it,
                              // so an empty result leaves the user's clipboard as it was.
                              pasteboard.clearContents();
                              pasteboard.setString(text);
                          });
}

void readerMode(const ActionContext& context, const ActionInput&) {
    openSafariThen(context);
}

void currentSong(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::showCurrentSong, Key::l, Mask::command);
}

void stopPlayback(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::stopPlayback, Key::period, Mask::command);
}

void openMiniplayer(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::openMiniPlayer, Key::m, Mask::command | Mask::option);
}

void openFullPlayer(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::openFullScreenPlayer, Key::f, Mask::command | Mask::shift);
}

void openNowPlaying(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::openNowPlaying, Key::f, Mask::command | Mask::option);
}

void openLyrics(const ActionContext& context, const ActionInput&) {
    musicShortcut(context, SystemFunction::openLyrics, Key::u, Mask::command | Mask::control);
}

} // namespace tessavane::actions
