// Desktop entries and Exec lines on arbitrary bytes: the entry reader on a file holding them, the Exec splitter on
// them as text. No crash, no undefined behaviour.
#include "FuzzFolder.h"
#include "platform/linux/xdg/DesktopEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessavane::desktop::DesktopEntries;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = tessavane::fuzz::writeFuzzFile(QStringLiteral("data/applications/fuzz.desktop"), bytes);
    static_cast<void>(DesktopEntries::readFile(path));
    static_cast<void>(DesktopEntries::execArguments(QString::fromUtf8(bytes)));
    return 0;
}
