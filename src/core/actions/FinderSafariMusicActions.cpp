#include "KeyPosting.h"
#include "Performs.h"
#include "Staging.h"
#include "TextDecoding.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

const QString kSafariURLScript = QStringLiteral("tell application \"Safari\"\n"
                                                "    if exists front document then\n"
                                                "        return URL of front document\n"
                                                "    else\n"
                                                "        return \"\"\n"
                                                "    end if\n"
                                                "end tell");

void openSafariThen() {
    const StagedApplication safari{
        QStringLiteral("Safari"),
        QStringLiteral("/System/Volumes/Preboot/Cryptexes/App/System/Applications/Safari.app"),
        QStringLiteral("com.apple.safari")};
    openApplicationThenPress(safari, 2.5,
                             [] { postKeyPress(SystemFunction::readerView, Key::r, Mask::command | Mask::shift); });
}

void musicShortcut(SystemFunction function, int keyCode, std::uint64_t flags) {
    const StagedApplication music{QStringLiteral("Music"), QStringLiteral("/System/Applications/Music.app"),
                                  QStringLiteral("com.apple.Music")};
    openApplicationThenPress(music, 2.0, [function, keyCode, flags] { postKeyPress(function, keyCode, flags); });
}

} // namespace

void goToFolder(const ActionInput&) {
    openApplicationThenPress(finder(), 1.5,
                             [] { postKeyPressPair(SystemFunction::goToFolder, Key::g, Mask::command | Mask::shift); });
}

void openAirDrop(const ActionInput&) {
    thePlatform().workspace().openApplication(
        QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app"));
}

void copyPage(const ActionInput&) {
    thePlatform().processes().run({QStringLiteral("/usr/bin/osascript"),
                                   {QStringLiteral("-e"), kSafariURLScript},
                                   {},
                                   platform::ProcessRequest::Output::outputOnly},
                                  [](const platform::ProcessResult& result) {
                                      if (!result.launched) {
                                          showFailureToast(QStringLiteral("Failed to fetch URL"));
                                          return;
                                      }
                                      const QString text = strictUtf8(result.output).value_or(QString()).trimmed();
                                      if (text.isEmpty())
                                          return;
                                      auto& pasteboard = thePlatform().pasteboard();
                                      pasteboard.clearContents();
                                      pasteboard.setString(text);
                                  });
}

void readerMode(const ActionInput&) {
    openSafariThen();
}

void currentSong(const ActionInput&) {
    musicShortcut(SystemFunction::showCurrentSong, Key::l, Mask::command);
}

void stopPlayback(const ActionInput&) {
    musicShortcut(SystemFunction::stopPlayback, Key::period, Mask::command);
}

void openMiniplayer(const ActionInput&) {
    musicShortcut(SystemFunction::openMiniPlayer, Key::m, Mask::command | Mask::option);
}

void openFullPlayer(const ActionInput&) {
    musicShortcut(SystemFunction::openFullScreenPlayer, Key::f, Mask::command | Mask::shift);
}

void openNowPlaying(const ActionInput&) {
    musicShortcut(SystemFunction::openNowPlaying, Key::f, Mask::command | Mask::option);
}

void openLyrics(const ActionInput&) {
    musicShortcut(SystemFunction::openLyrics, Key::u, Mask::command | Mask::control);
}

} // namespace tessavane::actions
