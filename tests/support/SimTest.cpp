#include "SimTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessavane::test {

SimTest::SimTest() : m_sim(std::make_unique<sim::SimPlatform>()) {
    Registry::instance().install(m_sim.get());
}

SimTest::~SimTest() {
    Registry::instance().reset();
}

QString SimTest::configPath() const {
    return m_sim->files().applicationSupportFolder() + QStringLiteral("/Tessavane/config.json");
}

void SimTest::writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray SimTest::readFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace tessavane::test
