// The scheme-handler lists on arbitrary bytes: the same bytes as the desktop's own list, the shared list and the
// MIME cache, with one installed handler entry. No crash, and every handler named is an installed entry.
#include "FuzzFolder.h"
#include "platform/linux/xdg/DesktopEntries.h"
#include "platform/linux/xdg/XdgSchemeHandlers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessavane::desktop;
    using tessavane::fuzz::writeFuzzFile;
    static const bool installed = [] {
        writeFuzzFile(QStringLiteral("data/applications/mail.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Mail\nExec=/bin/true %u\n"
                      "MimeType=x-scheme-handler/mailto;\n");
        return true;
    }();
    static_cast<void>(installed);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeFuzzFile(QStringLiteral("config/fuzz-mimeapps.list"), bytes);
    writeFuzzFile(QStringLiteral("dirs/mimeapps.list"), bytes);
    writeFuzzFile(QStringLiteral("data/applications/mimeinfo.cache"), bytes);
    DesktopEntries entries;
    for (const QString& scheme : {QStringLiteral("mailto"), QStringLiteral("x")}) {
        for (const QString& id : XdgSchemeHandlers::handlers(scheme, entries))
            if (!entries.byId(id))
                std::abort();
        static_cast<void>(XdgSchemeHandlers::preferredHandler(scheme, entries));
    }
    static_cast<void>(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(bytes)));
    return 0;
}
