// The process tree read from the real /proc, beside a minimal reader of the same files (opendir/readdir, then per
// process: open stat, one read of 4 KiB, fstat, close), measured in turns over the same processes. 2 000 sleeping
// children of this benchmark are started first, so that the table is large enough to mean something; they end with
// it. Goal: the tree read at most 1.1 times the minimal reader.
#include "core/tools/cleaner/ProcessTree.h"
#include "platform/linux/LinuxProcessTable.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ProcScanBenchClock = std::chrono::steady_clock;

constexpr int kProcScanBenchChildren = 2000;
constexpr double kProcScanBenchGoal = 1.1;

bool procScanBenchIsSleep(pid_t pid) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/comm", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char name[16] = {};
    const ssize_t got = ::read(fd, name, sizeof name - 1);
    ::close(fd);
    return got > 0 && std::strcmp(name, "sleep\n") == 0;
}

/// The sleeping children, started on first use and ended (killed and collected) when the benchmark ends. Each also
/// ends when this process does, so that an interrupted run leaves none behind.
class ProcScanBenchChildren {
public:
    ProcScanBenchChildren() {
        const pid_t self = ::getpid();
        for (int i = 0; i < kProcScanBenchChildren; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != self)
                    ::_exit(1);
                ::execl("/bin/sleep", "sleep", "3600", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
        // Measured once every child runs `sleep`, not while some are still starting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (const pid_t pid : m_pids)
            while (!procScanBenchIsSleep(pid) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ProcScanBenchChildren() {
        for (const pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (const pid_t pid : m_pids)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    ProcScanBenchChildren(const ProcScanBenchChildren&) = delete;
    ProcScanBenchChildren& operator=(const ProcScanBenchChildren&) = delete;

    std::size_t count() const { return m_pids.size(); }

private:
    std::vector<pid_t> m_pids;
};

struct ProcScanBenchRecord {
    long pid;
    uid_t owner;
    ssize_t bytes;
};

/// The least a reader of every process's status and owner can do: each file opened from the open /proc.
void procScanBenchMinimalRead(std::vector<ProcScanBenchRecord>& records) {
    records.clear();
    DIR* folder = ::opendir("/proc");
    if (!folder)
        return;
    while (const dirent* item = ::readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(item->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        char path[48];
        std::snprintf(path, sizeof path, "%ld/stat", pid);
        const int fd = ::openat(::dirfd(folder), path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        struct stat status {};
        const bool owned = ::fstat(fd, &status) == 0;
        ::close(fd);
        if (got > 0 && owned)
            records.push_back({pid, status.st_uid, got});
    }
    ::closedir(folder);
}

void BM_ProcessTreeReadOnRealProc(benchmark::State& state) {
    static ProcScanBenchChildren children;
    tessavane::desktop::LinuxProcessTable table;
    std::vector<ProcScanBenchRecord> records;
    double treeSeconds = 0;
    double minimalSeconds = 0;
    std::size_t processes = 0;
    std::int64_t turn = 0;
    for (auto _ : state) {
        // Turns alternate which reader goes first, so that neither always meets the other's warm caches.
        double tree = 0;
        double minimal = 0;
        for (int half = 0; half < 2; ++half) {
            const ProcScanBenchClock::time_point start = ProcScanBenchClock::now();
            if ((half == 0) == (turn % 2 == 0)) {
                auto read = tessavane::tools::ProcessTree::read(table);
                tree = std::chrono::duration<double>(ProcScanBenchClock::now() - start).count();
                processes = read.pids().size();
                benchmark::DoNotOptimize(read);
            } else {
                procScanBenchMinimalRead(records);
                minimal = std::chrono::duration<double>(ProcScanBenchClock::now() - start).count();
                benchmark::DoNotOptimize(records.data());
            }
        }
        ++turn;
        state.SetIterationTime(tree);
        treeSeconds += tree;
        minimalSeconds += minimal;
    }
    const double ratio = minimalSeconds > 0 ? treeSeconds / minimalSeconds : 0;
    state.counters["children"] = static_cast<double>(children.count());
    state.counters["processes"] = static_cast<double>(processes);
    state.counters["minimal_ms"] = turn > 0 ? minimalSeconds * 1000 / static_cast<double>(turn) : 0;
    state.counters["ratio"] = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "goal: ratio <= %.2f (%s)", kProcScanBenchGoal,
                  ratio <= kProcScanBenchGoal ? "met" : "missed");
    state.SetLabel(label);
}
BENCHMARK(BM_ProcessTreeReadOnRealProc)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
