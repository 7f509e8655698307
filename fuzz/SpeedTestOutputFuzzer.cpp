// The speed-test script's output reader on arbitrary bytes: it must never crash, every field comes from one line of
// the output, and the panel's text always has its six rows.
#include "core/actions/ToolActions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray output(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tessavane::actions::SpeedTestResult result = tessavane::actions::parseSpeedTestOutput(output);
    for (const QString* field :
         {&result.isp, &result.ip, &result.server, &result.ping, &result.download, &result.upload}) {
        if (field->contains(QLatin1Char('\n')) || field->size() > output.size())
            std::abort();
    }
    const QString text = result.text();
    if (!text.startsWith(QStringLiteral("Network Speed Test Results\n\nISP: ")) || text.count(QLatin1Char('\n')) != 7)
        std::abort();
    return 0;
}
