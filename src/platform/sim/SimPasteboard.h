#pragma once

#include "platform/api/Pasteboard.h"

#include <mutex>

namespace tessavane::sim {

/// The pasteboard of the simulated desktop.
class SimPasteboard final : public platform::Pasteboard {
public:
    void clearContents() override;
    void setString(const QString& text) override;
    bool writeString(const QString& text) override;
    std::optional<QString> string() const override;
    qint64 changeCount() const override;

    /// While on, `writeString` leaves the contents as they are and answers false.
    void refuseWrites(bool refuse);

private:
    mutable std::mutex m_mutex;
    std::optional<QString> m_text;
    qint64 m_changeCount = 0;
    bool m_refuseWrites = false;
};

} // namespace tessavane::sim
