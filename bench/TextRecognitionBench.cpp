// Tesseract on rendered text, as the extraction sees a selected region: run on demand,
// build/<preset>/bench/tessavane_text_recognition_bench. Text is drawn on Qt's offscreen platform.
#include "platform/linux/LinuxCapturedImage.h"
#include "platform/linux/LinuxTextRecognition.h"
#include "support/RenderedScreens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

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

// Two terminals side by side, 30 lines each, as a region selected over them.
QImage twoTerminalsImage() {
    QImage image(1400, 640, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    painter.setFont(font);
    for (const int left : {0, 720}) {
        painter.fillRect(left, 0, 680, 640, Qt::white);
        painter.setPen(Qt::black);
        for (int i = 0; i < 30; ++i)
            painter.drawText(left + 6, 20 * (i + 1), QStringLiteral("%1 %2").arg(left + i).arg(kBenchShortLine));
    }
    return image;
}

// Keeps every core this process may use busy while it lives, one spinning thread per core, as a build on every core
// would.
class EveryCoreBusy {
public:
    EveryCoreBusy() {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        const int count = sched_getaffinity(0, sizeof cores, &cores) == 0
                              ? CPU_COUNT(&cores)
                              : static_cast<int>(std::thread::hardware_concurrency());
        for (int i = 0; i < count; ++i)
            m_spinners.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~EveryCoreBusy() {
        m_stop = true;
        for (std::thread& spinner : m_spinners)
            spinner.join();
    }
    EveryCoreBusy(const EveryCoreBusy&) = delete;
    EveryCoreBusy& operator=(const EveryCoreBusy&) = delete;
    int cores() const { return static_cast<int>(m_spinners.size()); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_spinners;
};

// Reads the picture on a thread of its own, as the background queue does, through a handle that the thread lets go
// when done, as the queue's task does with a capture. Seconds taken.
double recognizeOnANewThread(LinuxTextRecognition& recognition, const QImage& image) {
    double seconds = 0;
    std::thread([&recognition, &seconds, handle = tessavane::desktop::LinuxCapturedImage::make(image)]() mutable {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(recognition.recognizeLines(handle));
        handle.reset();
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }).join();
    return seconds;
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

// The process's resident memory after a one-line extraction (the engine loaded), then the most it has after each of
// three of a whole screen (1920 × 1080, 60 lines of 160 characters), each read on a thread of its own with its picture
// let go there, as the program reads its captures. Registered before any other large picture is read in the process.
// Goal: the full screen's figure within 30 MB of the one line's: what a recognition used goes back to the system, only
// the engine stays.
void BM_ResidentMemoryAfterAOneLineAndAFullScreenRecognition(benchmark::State& state) {
    const QImage oneLine = textImage(1, 13, QSize(300, 26), kBenchShortLine);
    const QImage fullScreen = textImage(60, 13, QSize(1920, 1080), kBenchLongLine + QLatin1Char(' ') + kBenchLongLine);
    double afterOneLine = 0;
    double afterFullScreen = 0;
    for (auto _ : state) {
        LinuxTextRecognition recognition;
        recognizeOnANewThread(recognition, oneLine);
        afterOneLine = tessavane::bench::ownResidentMegabytes();
        for (int i = 0; i < 3; ++i) {
            recognizeOnANewThread(recognition, fullScreen);
            afterFullScreen = std::max(afterFullScreen, tessavane::bench::ownResidentMegabytes());
        }
    }
    state.counters["one_line_MB"] = afterOneLine;
    state.counters["full_screen_MB"] = afterFullScreen;
    state.counters["more_MB"] = afterFullScreen - afterOneLine;
    state.counters["goal_more_MB"] = 30;
}
BENCHMARK(BM_ResidentMemoryAfterAOneLineAndAFullScreenRecognition)->Unit(benchmark::kMillisecond)->Iterations(1);

// A region over two terminals read with every core this process may use kept busy (a build on every core): first on
// the thread that loaded the engine, then again on a new thread after that one ended, as the background queue lets
// its idle thread go. The time is the later one's. Goal: within 3 times the first plus 2 s.
void BM_LaterThreadRecognitionWithEveryCoreBusy(benchmark::State& state) {
    const QImage image = twoTerminalsImage();
    const QImage oneLine = textImage(1, 13, QSize(300, 26), kBenchShortLine);
    double first = 0;
    double later = 0;
    int cores = 0;
    for (auto _ : state) {
        LinuxTextRecognition recognition;
        const EveryCoreBusy busy;
        cores = busy.cores();
        std::thread([&] {
            benchmark::DoNotOptimize(recognition.recognizeImage(oneLine)); // loads the engine on this thread
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(recognition.recognizeImage(image));
            first = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        }).join();
        later = recognizeOnANewThread(recognition, image);
        state.SetIterationTime(later);
    }
    state.counters["busy_cores"] = cores;
    state.counters["first_thread_s"] = first;
    state.counters["later_thread_s"] = later;
    state.counters["goal_s"] = 3 * first + 2;
}
BENCHMARK(BM_LaterThreadRecognitionWithEveryCoreBusy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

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

// The tesseract command's lines for the picture with its automatic layout (3) or as one block (6); nothing when the
// command is not installed.
std::optional<QStringList> tesseractCommandLines(const QImage& image, int pageSegmentationMode) {
    static const QString command = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    QTemporaryDir folder;
    if (command.isEmpty() || !folder.isValid())
        return std::nullopt;
    const QString picture = folder.filePath(QStringLiteral("screen.png"));
    image.save(picture);
    QProcess tesseract;
    // One thread, as the program reads: its threads spin while they wait for each other on a busy machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    tesseract.setProcessEnvironment(environment);
    tesseract.start(
        command, {picture, QStringLiteral("stdout"), QStringLiteral("--psm"), QString::number(pageSegmentationMode)});
    if (!tesseract.waitForFinished(600'000) || tesseract.exitCode() != 0)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(tesseract.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

void printScore(const char* reader, const tessavane::testing::ReadingScore& score) {
    std::printf("  %-10s %5d %5d %5d %6d %5d %7d %8d\n", reader, score.lines, score.exact, score.whole, score.joined,
                score.split, score.missing, score.inOrder);
}

// Every rendered screen (tables, a dialog over a terminal, terminals side by side, a heading over two columns, a man
// page) read by the program, its windows handed over as the region selection does, and, where the tesseract command
// is installed, by the command with its automatic layout and as one block. Prints for each how its lines came back;
// the counters are the program's totals. Goal: no line joined, at least 90 % of a table's rows whole.
void BM_ReadingOfRenderedScreens(benchmark::State& state) {
    using tessavane::testing::ReadingScore;
    using tessavane::testing::scoreReading;
    const std::vector<tessavane::testing::RenderedScreen> screens = tessavane::testing::renderedScreens();
    ReadingScore total;
    double seconds = 0;
    // Where the pictures are to be kept for a look, if anywhere.
    const QString keepIn = qEnvironmentVariable("TESSAVANE_BENCH_SCREENS_FOLDER");
    for (auto _ : state) {
        total = {};
        for (const auto& screen : screens) {
            if (!keepIn.isEmpty())
                screen.image.save(
                    QStringLiteral("%1/%2.png")
                        .arg(
                            keepIn,
                            QString(screen.name).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))));
            std::fflush(stdout);
            std::printf("%s (%dx%d, %zu windows)\n", qPrintable(screen.name), screen.image.width(),
                        screen.image.height(), screen.windows.size());
            std::printf("  %-10s %5s %5s %5s %6s %5s %7s %8s\n", "reader", "lines", "exact", "whole", "joined", "split",
                        "missing", "in order");
            QElapsedTimer timer;
            timer.start();
            const auto read = engine().recognizeImage(screen.image, screen.windows);
            const double taken = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            seconds += taken;
            const ReadingScore score = scoreReading(screen.lines, read ? read.value() : QStringList());
            std::printf("  program's reading: %.2f s\n", taken);
            if (qEnvironmentVariableIsSet("TESSAVANE_BENCH_SHOW_LINES") && read)
                for (const QString& line : read.value())
                    std::printf("    | %s\n", qPrintable(line));
            printScore("program", score);
            total.lines += score.lines;
            total.exact += score.exact;
            total.whole += score.whole;
            total.joined += score.joined;
            total.split += score.split;
            total.missing += score.missing;
            for (const int mode : {3, 6})
                if (const auto lines = tesseractCommandLines(screen.image, mode))
                    printScore(mode == 3 ? "psm 3" : "psm 6", scoreReading(screen.lines, *lines));
        }
    }
    state.counters["lines"] = total.lines;
    state.counters["exact"] = total.exact;
    state.counters["whole"] = total.whole;
    state.counters["joined"] = total.joined;
    state.counters["split"] = total.split;
    state.counters["missing"] = total.missing;
    state.counters["program_s"] = seconds;
}
BENCHMARK(BM_ReadingOfRenderedScreens)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
