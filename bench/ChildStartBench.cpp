// The start of a program from here (proc/ChildStart), from the call to the child's exec, beside glibc's posix_spawn of
// the same program in the same run, in turns: run on demand, build/<preset>/bench/tessavane_child_start_bench.
// The process first grows to what the program holds after text extractions: the graphical application object (Qt's
// offscreen platform), a one-line recognition, which loads the text recognition plug-in, tesseract and its data, one
// of a whole screen, and written heap up to the program's resident memory after a text extraction.
// Both calls return once the child has run exec (or failed to), so the call's time is the one measured; the children
// are reaped outside it. Goal: the start at most 1.1 times posix_spawn. A detached start makes two processes, the
// second in a session of its own, where posix_spawn (given the session) makes one: it is measured beside Qt's detached
// start as well, which the launcher used before.
#include "platform/linux/LinuxTextRecognition.h"
#include "platform/linux/proc/ChildStart.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using tessavane::desktop::ChildStart;
using ChildStartBenchClock = std::chrono::steady_clock;

constexpr const char* kChildStartBenchProgram = "/bin/true";
constexpr double kChildStartBenchGoal = 1.1;
constexpr double kChildStartBenchResidentMegabytes = 72;

// Lines of ordinary 13-pixel text on white.
QImage childStartBenchText(QSize size, int lines) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int line = 0; line < lines; ++line)
        painter.drawText(13, 17 + 24 * line, QStringLiteral("Invoice TSV-88-%1 due 31 December").arg(4711 + line));
    return image;
}

// The text engine loaded and kept, as after the program's first text extractions: a line, then a whole screen. Never
// freed: tesseract's own caches may go first at exit.
void loadTheTextEngine() {
    static auto* recognition = new tessavane::desktop::LinuxTextRecognition;
    static const bool loaded = [] {
        return recognition->recognizeImage(childStartBenchText(QSize(300, 26), 1)).ok() &&
               recognition->recognizeImage(childStartBenchText(QSize(1920, 1080), 44)).ok();
    }();
    if (!loaded)
        std::fprintf(stderr, "the text engine did not load: the process is smaller than the program's\n");
    // The rest of what the program holds then (its windows, the X connection, its own code and data), as heap that
    // has been written to, up to the 72 MB the program has resident after a one-line extraction.
    static std::vector<char> rest;
    const double missing = kChildStartBenchResidentMegabytes - tessavane::bench::ownResidentMegabytes();
    if (rest.empty() && missing > 0)
        rest.assign(static_cast<std::size_t>(missing * 1024 * 1024), 1);
}

// Every child that has ended, the detached ones' included (this process adopts them, see main).
void reapChildren() {
    int status = 0;
    while (waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
}

double microsecondsSince(ChildStartBenchClock::time_point begin) {
    return std::chrono::duration<double, std::micro>(ChildStartBenchClock::now() - begin).count();
}

double timeChildStart(bool detached) {
    ChildStart::Setup setup;
    setup.program = kChildStartBenchProgram;
    setup.detached = detached;
    pid_t pid = -1;
    const auto begin = ChildStartBenchClock::now();
    const int error = ChildStart::start(setup, pid);
    const double took = microsecondsSince(begin);
    if (error != 0)
        std::fprintf(stderr, "ChildStart::start: error %d\n", error);
    return took;
}

// posix_spawn as a caller would ask for the same start: an empty mask, and a session of its own when detached.
double timePosixSpawn(bool detached) {
    char program[] = "/bin/true";
    char* const argv[] = {program, nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // glibc's child sets each caught signal back to its default by itself.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGMASK;
    if (detached)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);
    pid_t pid = -1;
    const auto begin = ChildStartBenchClock::now();
    const int error = posix_spawn(&pid, program, nullptr, &attributes, argv, environ);
    const double took = microsecondsSince(begin);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        std::fprintf(stderr, "posix_spawn: error %d\n", error);
    return took;
}

// How the launcher started a detached program before every start went through ChildStart: Qt's detached start, which
// also returns once the program has run exec.
double timeQtDetachedStart() {
    QProcess process;
    process.setProgram(QString::fromLatin1(kChildStartBenchProgram));
    process.setStandardInputFile(QProcess::nullDevice());
    const auto begin = ChildStartBenchClock::now();
    const bool started = process.startDetached();
    const double took = microsecondsSince(begin);
    if (!started)
        std::fprintf(stderr, "QProcess::startDetached failed\n");
    return took;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One start of each per iteration, which goes first alternating (detached, Qt's detached start after both). The time
// is the start's; the counters give the medians and the start's ratio to posix_spawn's.
void BM_ChildStartBesidePosixSpawn(benchmark::State& state) {
    const bool detached = state.range(0) != 0;
    loadTheTextEngine();
    // One of each unmeasured: the first call of each binds its library functions.
    timeChildStart(detached);
    timePosixSpawn(detached);
    if (detached)
        timeQtDetachedStart();
    reapChildren();
    std::vector<double> starts;
    std::vector<double> spawns;
    std::vector<double> qtStarts;
    bool startFirst = true;
    for (auto _ : state) {
        double start = 0;
        if (startFirst) {
            start = timeChildStart(detached);
            spawns.push_back(timePosixSpawn(detached));
        } else {
            spawns.push_back(timePosixSpawn(detached));
            start = timeChildStart(detached);
        }
        if (detached)
            qtStarts.push_back(timeQtDetachedStart());
        starts.push_back(start);
        startFirst = !startFirst;
        state.SetIterationTime(start / 1e6);
        reapChildren();
    }
    const double startMedian = median(starts);
    const double spawnMedian = median(spawns);
    state.counters["start_median_us"] = startMedian;
    state.counters["posix_spawn_median_us"] = spawnMedian;
    state.counters["ratio"] = spawnMedian > 0 ? startMedian / spawnMedian : 0;
    if (detached)
        state.counters["qt_detached_median_us"] = median(qtStarts);
    state.counters["goal_ratio"] = kChildStartBenchGoal;
    state.counters["resident_MB"] = tessavane::bench::ownResidentMegabytes();
}
BENCHMARK(BM_ChildStartBesidePosixSpawn)
    ->ArgName("detached")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The detached starts' programs come back to this process when their first parent ends, to be reaped here.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
