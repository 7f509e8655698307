// A later start's request on arbitrary bytes, arriving in pieces: the same verdict however the bytes are cut, and
// "reopen" only for exactly that first line. No crash, no undefined behaviour.
#include "platform/linux/LinuxSingleInstance.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessavane::desktop::SingleInstanceRequest;
    if (size == 0)
        return 0;
    // The first byte chooses the size of the pieces, the rest is what the client sent.
    const auto piece = static_cast<qsizetype>(data[0] % 16 + 1);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    SingleInstanceRequest whole;
    const SingleInstanceRequest::Verdict once = whole.add(bytes);
    SingleInstanceRequest pieces;
    SingleInstanceRequest::Verdict verdict = SingleInstanceRequest::Verdict::incomplete;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        verdict = pieces.add(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    if (!bytes.isEmpty() && verdict != once)
        std::abort();

    const qsizetype lineEnd = bytes.indexOf('\n');
    const bool reopen = bytes.startsWith("reopen\n");
    if ((once == SingleInstanceRequest::Verdict::reopen) != reopen)
        std::abort();
    if (once == SingleInstanceRequest::Verdict::incomplete && (lineEnd >= 0 || bytes.size() > 64))
        std::abort();
    return 0;
}
