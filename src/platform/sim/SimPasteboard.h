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
    platform::ImageHandle image() const override;

    /// Puts an image on it in place of its contents, as another program would; the change count goes up.
    void setImage(platform::ImageHandle image);

    /// While on, `writeString` leaves the contents as they are and answers false.
    void refuseWrites(bool refuse);

private:
    mutable std::mutex m_mutex;
    std::optional<QString> m_text;
    qint64 m_changeCount = 0;
    bool m_refuseWrites = false;
    platform::ImageHandle m_image;
};

} // namespace tessavane::sim
