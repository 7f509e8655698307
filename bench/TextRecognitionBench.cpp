// Tesseract on rendered text, as the extraction sees a selected region: run on demand,
// build/<preset>/bench/tessavane_text_recognition_bench. Text is drawn on Qt's offscreen platform.
#include "platform/linux/LinuxTextRecognition.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using tessavane::desktop::LinuxTextRecognition;

const QString kBenchLongLine =
    QStringLiteral("the quick brown fox jumps over the lazy dog, then naps for a while in the sun.");
const QString kBenchShortLine = QStringLiteral("Invoice TSV-88-4711 due 31 December");

QImage textImage(int lineCount, int pixelSize, QSize size, const QString& text = kBenchLongLine) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int lineHeight = size.height() / (lineCount + 1);
    for (int i = 0; i < lineCount; ++i)
        painter.drawText(pixelSize, lineHeight * (i + 1) + pixelSize / 3,
                         lineCount > 1 ? QStringLiteral("Line %1: %2").arg(i + 1).arg(text) : text);
    return image;
}

LinuxTextRecognition& engine() {
    static LinuxTextRecognition recognition;
    return recognition;
}

// The process's first recognition, as the first text extraction after the program's start: loading the plug-in
// with tesseract and everything it brings, the engine and its data, then one line. Registered first, so that nothing
// has loaded them before. Goal: under 400 ms.
void BM_FirstRecognitionWithItsLibrary(benchmark::State& state) {
    const QImage image = textImage(1, 13, QSize(300, 26), kBenchShortLine);
    for (auto _ : state) {
        LinuxTextRecognition fresh;
        benchmark::DoNotOptimize(fresh.recognizeImage(image));
    }
    state.counters["goal_ms"] = 400;
}
BENCHMARK(BM_FirstRecognitionWithItsLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EngineStart(benchmark::State& state) {
    const QImage image = textImage(1, 13, QSize(420, 26));
    for (auto _ : state) {
        LinuxTextRecognition fresh;
        benchmark::DoNotOptimize(fresh.recognizeImage(image));
    }
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// A selection of one line of ordinary 13-pixel text, 35 characters.
void BM_OneLineCrop(benchmark::State& state) {
    const QImage image = textImage(1, 13, QSize(300, 26), kBenchShortLine);
    benchmark::DoNotOptimize(engine().recognizeImage(image)); // the engine is made once, before timing
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().recognizeImage(image));
}
BENCHMARK(BM_OneLineCrop)->Unit(benchmark::kMillisecond);

// One long line, 79 characters across 600 pixels.
void BM_LongLineCrop(benchmark::State& state) {
    const QImage image = textImage(1, 13, QSize(600, 26));
    benchmark::DoNotOptimize(engine().recognizeImage(image));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().recognizeImage(image));
}
BENCHMARK(BM_LongLineCrop)->Unit(benchmark::kMillisecond);

void BM_FullHdPageOf50Lines(benchmark::State& state) {
    const QImage image = textImage(50, 14, QSize(1920, 1080));
    benchmark::DoNotOptimize(engine().recognizeImage(textImage(1, 13, QSize(420, 26))));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().recognizeImage(image));
}
BENCHMARK(BM_FullHdPageOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
