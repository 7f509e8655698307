/*
 * Looks up scripted results by image name. One mutex guards both the scripts and the record of
 * reads, so scripting and recognizing may happen on different threads.
 */
#include "SimTextRecognition.h"

#include "SimImage.h"

namespace tessavane::sim {

platform::Result<QStringList> SimTextRecognition::recognizeLines(const platform::ImageHandle& image) {
    const QString name = SimImage::nameOf(image);
    std::lock_guard lock(m_mutex);
    // Recorded before the lookup, so unscripted and failing images are listed too.
    m_recognized.append(name);
    const auto it = m_scripts.constFind(name);
    return it == m_scripts.constEnd() ? platform::Result<QStringList>(QStringList()) : *it;
}

void SimTextRecognition::script(const QString& imageName, QStringList lines) {
    std::lock_guard lock(m_mutex);
    m_scripts.insert(imageName, std::move(lines));
}

void SimTextRecognition::scriptFailure(const QString& imageName, QString description) {
    std::lock_guard lock(m_mutex);
    // Replaces an earlier script for the same name, as script() replaces a failure.
    m_scripts.insert(imageName, platform::Result<QStringList>::failure(std::move(description)));
}

QStringList SimTextRecognition::recognized() const {
    std::lock_guard lock(m_mutex);
    return m_recognized;
}

} // namespace tessavane::sim
