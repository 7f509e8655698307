// The scheme-handler lists on arbitrary bytes: the same bytes as the desktop's own list, the shared list and the
// MIME cache, with one installed handler entry. No crash, and every handler named is an installed entry. The lists
// are handed over in memory: only the installed entry is written, once.
#include "FuzzFolder.h"
#include "platform/linux/xdg/DesktopEntries.h"
#include "platform/linux/xdg/XdgSchemeHandlers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavane::desktop;
    using tessavane::fuzz::fuzzFolder;
    using tessavane::fuzz::writeFuzzFile;
    static DesktopEntries& entries = []() -> DesktopEntries& {
        writeFuzzFile(QStringLiteral("data/applications/mail.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Mail\nExec=/bin/true %u\n"
                      "MimeType=x-scheme-handler/mailto;\n");
        static DesktopEntries installed;
        return installed;
    }();
    static const QStringList fuzzedLists{fuzzFolder() + QStringLiteral("/config/fuzz-mimeapps.list"),
                                         fuzzFolder() + QStringLiteral("/dirs/mimeapps.list"),
                                         fuzzFolder() + QStringLiteral("/data/applications/mimeinfo.cache")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const XdgSchemeHandlers::ListReader readList = [&bytes](const QString& path) {
        return fuzzedLists.contains(path) ? bytes : QByteArray();
    };
    for (const QString& scheme : {QStringLiteral("mailto"), QStringLiteral("x")})
        for (const QString& id : XdgSchemeHandlers::handlers(scheme, entries, readList))
            if (!entries.byId(id))
                std::abort();
    static_cast<void>(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(bytes)));
    return 0;
}
