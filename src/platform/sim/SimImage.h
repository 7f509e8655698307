#pragma once

#include "platform/api/CapturedImage.h"

#include <QString>

#include <memory>
#include <utility>

namespace tessavane::sim {

/// An image of the simulated desktop: a name the test gives it, which the simulated text recognition is scripted by.
class SimImage final : public platform::CapturedImage {
public:
    explicit SimImage(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    /// A new image of that name.
    static platform::ImageHandle make(const QString& name) { return std::make_shared<const SimImage>(name); }
    /// The name of a simulated image; empty for none or another kind.
    static QString nameOf(const platform::ImageHandle& image) {
        const auto* simImage = dynamic_cast<const SimImage*>(image.get());
        return simImage ? simImage->name() : QString();
    }

private:
    QString m_name;
};

} // namespace tessavane::sim
