#pragma once

#include "platform/api/Clock.h"
#include "platform/api/ProcessSignals.h"
#include "platform/api/ProcessTable.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tessavane::sim {

/// The simulated desktop's processes: a table the test scripts, which counts every reading made of it and answers
/// signals as each process's script says, on the virtual clock.
class SimProcessTable final : public platform::ProcessTable, public platform::ProcessSignals {
public:
    /// How a process answers signals.
    struct SignalBehaviour {
        /// Seconds from SIGTERM until it has ended; absent: it ignores SIGTERM.
        std::optional<double> endsAfterTerminate = 0.0;
        /// Seconds from SIGKILL until it has ended; absent: it never ends.
        std::optional<double> endsAfterKill = 0.0;
        /// Every signal fails as not permitted, as for another user's process.
        bool refuses = false;
        /// Once ended, it stays in the table as a zombie: nothing collects it.
        bool staysZombie = false;
    };

    /// One process as the test scripts it. A zombie answers only `entry`.
    struct Process {
        platform::ProcessEntry entry;
        std::optional<QString> executablePath;
        std::optional<QString> argumentText;
        std::optional<platform::ProcessFootprint> footprint;
        std::optional<platform::ProcessTaskReading> taskReading;
        /// Where it shows its windows: by default the simulated desktop's own display.
        platform::ProcessDisplay display = platform::ProcessDisplay::thisDisplay;
        /// The package system's sandbox it runs in: by default none.
        std::optional<platform::ApplicationSandbox> sandbox;
        SignalBehaviour behaviour;
    };

    /// The readings counted.
    enum class Reading {
        processIds,
        entry,
        executablePath,
        argumentText,
        display,
        sandbox,
        footprint,
        taskReading,
    };

    /// One signal as it was asked for, with its outcome and the virtual time it was asked at.
    struct SignalRecord {
        platform::ProcessIdentity process;
        platform::ProcessSignal signal;
        platform::SignalOutcome outcome;
        double at = 0.0;
    };

    explicit SimProcessTable(const platform::Clock& clock);

    std::vector<qint64> processIds() override;
    std::optional<platform::ProcessEntry> entry(qint64 pid) override;
    std::optional<QString> executablePath(qint64 pid) override;
    std::optional<QString> argumentText(qint64 pid) override;
    /// The scripted display; unknown for a process that is gone or a zombie.
    platform::ProcessDisplay display(qint64 pid) override;
    std::optional<platform::ApplicationSandbox> sandbox(qint64 pid) override;
    std::optional<platform::ProcessFootprint> footprint(qint64 pid) override;
    std::optional<platform::ProcessTaskReading> taskReading(qint64 pid) override;
    platform::ProcessIdentity currentProcess() override;
    platform::SignalOutcome signal(const platform::ProcessIdentity& process, platform::ProcessSignal signal) override;

    /// A process with the given id, parent and user, started at 1000 + its id, and no other readings.
    static Process makeProcess(qint64 pid, const QString& name, qint64 parent = 1, quint32 uid = 1000);

    /// Adds the process, or replaces the one with its id (a process id given to a new process).
    void add(const Process& process);
    /// The process is gone, as when it ended and was collected.
    void remove(qint64 pid);
    /// The process under the id now, after every scripted end that has come due.
    std::optional<Process> process(qint64 pid);
    /// This program's own process; by default 4242 (the simulated processes' own id), started at 100, user 1000.
    void setCurrentProcess(const platform::ProcessIdentity& identity);

    /// How often a reading was made of the process (any id for `processIds`), since the start or the last reset.
    int readCount(Reading reading, qint64 pid = 0) const;
    /// How often a reading was made, of any process.
    int totalReads(Reading reading) const;
    void resetReadCounts();
    std::vector<SignalRecord> signalRecords() const;

private:
    // Ends the processes whose scripted end has come due. Called with the lock held.
    void settle();
    // The live (non-zombie) process under the id, counting the reading. Called with the lock held.
    Process* readable(Reading reading, qint64 pid);
    void count(Reading reading, qint64 pid);

    struct Scripted {
        Process process;
        std::optional<double> endsAt;
    };

    const platform::Clock& m_clock;
    mutable std::mutex m_mutex;
    // In id order, as the system lists them.
    std::map<qint64, Scripted> m_processes;
    // Whether some process has an end scheduled.
    bool m_endsScheduled = false;
    platform::ProcessIdentity m_current{4242, 100, 1000};
    std::map<std::pair<Reading, qint64>, int> m_reads;
    std::vector<SignalRecord> m_signals;
};

} // namespace tessavane::sim
