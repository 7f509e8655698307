#pragma once

#include "platform/api/TextRecognition.h"

#include <QHash>

#include <mutex>

namespace tessavane::sim {

/// Text recognition scripted by the name of the simulated image (`SimImage`); an image it has no script for reads as
/// no text. Records the name of every image it was asked to read.
class SimTextRecognition final : public platform::TextRecognition {
public:
    platform::Result<QStringList> recognizeLines(const platform::ImageHandle& image) override;

    void script(const QString& imageName, QStringList lines);
    void scriptFailure(const QString& imageName, QString description);
    QStringList recognized() const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, platform::Result<QStringList>> m_scripts;
    QStringList m_recognized;
};

} // namespace tessavane::sim
