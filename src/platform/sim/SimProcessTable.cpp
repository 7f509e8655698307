/*
 * Simulates a process table in which processes end on the virtual clock, as their scripts say,
 * once they are signalled. Nothing runs in the background: a signal stores an end time, and
 * `settle` applies the ends that are due before a reading or a signal looks at the table. Readings
 * are counted by kind and process, and signals are logged with their outcome, for the test to
 * check. Public methods take the mutex, and the private helpers `settle`, `count` and `readable`
 * rely on it being held.
 */
#include "SimProcessTable.h"

#include <algorithm>

namespace tessavane::sim {

using platform::ProcessSignal;
using platform::SignalOutcome;

SimProcessTable::SimProcessTable(const platform::Clock& clock) : m_clock(clock) {}

SimProcessTable::Process SimProcessTable::makeProcess(qint64 pid, const QString& name, qint64 parent, quint32 uid) {
    Process process;
    // The start time is made from the id, so process 42 gets 1042. To play a reused id, give the
    // new process another start time.
    process.entry.identity = {pid, static_cast<quint64>(1000 + pid), uid};
    process.entry.name = name;
    process.entry.parent = parent;
    return process;
}

void SimProcessTable::settle() {
    // Every reading settles first: with no end scheduled there is nothing to walk.
    if (!m_endsScheduled)
        return;
    // Cleared first, then set again by the walk if an end still lies ahead.
    m_endsScheduled = false;
    const double now = m_clock.continuousSeconds();
    for (auto it = m_processes.begin(); it != m_processes.end();) {
        Scripted& scripted = it->second;
        // An end due exactly now counts as reached, which is what lets a delay of 0 take effect at
        // once.
        if (!scripted.endsAt || *scripted.endsAt > now) {
            m_endsScheduled = m_endsScheduled || scripted.endsAt.has_value();
            ++it;
            continue;
        }
        if (scripted.process.behaviour.staysZombie) {
            // A zombie stays in the table until it is removed or replaced. Its end time is cleared
            // so that later walks do not end it again.
            scripted.process.entry.zombie = true;
            scripted.endsAt.reset();
            ++it;
        } else {
            // `erase` gives the next element; incrementing the erased iterator would be undefined.
            it = m_processes.erase(it);
        }
    }
}

void SimProcessTable::count(Reading reading, qint64 pid) {
    // The list of ids concerns no single process, so it is counted under 0 whatever id is passed.
    // `readCount` maps the id the same way.
    ++m_reads[{reading, reading == Reading::processIds ? 0 : pid}];
}

SimProcessTable::Process* SimProcessTable::readable(Reading reading, qint64 pid) {
    // Counted before the lookup, so asking about a missing process counts too.
    count(reading, pid);
    settle();
    const auto found = m_processes.find(pid);
    // A zombie has an entry but no details to read, so it looks the same as a missing process
    // here.
    if (found == m_processes.end() || found->second.process.entry.zombie)
        return nullptr;
    return &found->second.process;
}

std::vector<qint64> SimProcessTable::processIds() {
    std::lock_guard lock(m_mutex);
    count(Reading::processIds, 0);
    settle();
    std::vector<qint64> ids;
    ids.reserve(m_processes.size());
    for (const auto& [pid, scripted] : m_processes)
        ids.push_back(pid);
    return ids;
}

std::optional<platform::ProcessEntry> SimProcessTable::entry(qint64 pid) {
    std::lock_guard lock(m_mutex);
    count(Reading::entry, pid);
    // Looks the process up itself instead of using `readable`, because a zombie's entry can still
    // be read, with its `zombie` flag set.
    settle();
    const auto found = m_processes.find(pid);
    if (found == m_processes.end())
        return std::nullopt;
    return found->second.process.entry;
}

std::optional<QString> SimProcessTable::executablePath(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::executablePath, pid);
    // Nothing here may mean that the process is gone or a zombie, or that its script leaves the
    // path out.
    return process ? process->executablePath : std::nullopt;
}

std::optional<QString> SimProcessTable::argumentText(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::argumentText, pid);
    return process ? process->argumentText : std::nullopt;
}

platform::ProcessDisplay SimProcessTable::display(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::display, pid);
    return process ? process->display : platform::ProcessDisplay::unknown;
}

std::optional<platform::ApplicationSandbox> SimProcessTable::sandbox(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::sandbox, pid);
    return process ? process->sandbox : std::nullopt;
}

std::optional<platform::ProcessFootprint> SimProcessTable::footprint(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::footprint, pid);
    return process ? process->footprint : std::nullopt;
}

std::optional<platform::ProcessTaskReading> SimProcessTable::taskReading(qint64 pid) {
    std::lock_guard lock(m_mutex);
    const Process* process = readable(Reading::taskReading, pid);
    return process ? process->taskReading : std::nullopt;
}

platform::ProcessIdentity SimProcessTable::currentProcess() {
    std::lock_guard lock(m_mutex);
    return m_current;
}

SignalOutcome SimProcessTable::signal(const platform::ProcessIdentity& process, ProcessSignal signal) {
    std::lock_guard lock(m_mutex);
    // Ends already due are applied first, so a process whose time has passed answers `ended` and
    // is not signalled again.
    settle();
    const double now = m_clock.continuousSeconds();
    const auto outcome = [&]() -> SignalOutcome {
        const auto found = m_processes.find(process.pid);
        // Gone, or the id now names a process that started later: the one asked for has ended.
        if (found == m_processes.end() || found->second.process.entry.identity.startTime != process.startTime)
            return SignalOutcome::ended;
        Scripted& scripted = found->second;
        if (scripted.process.entry.zombie)
            return SignalOutcome::ended;
        // The user id must match the table's, so an identity with the right id and start time but
        // another user is refused. This comes after the checks for an ended process, which win.
        if (scripted.process.entry.identity.uid != process.uid || scripted.process.behaviour.refuses)
            return SignalOutcome::refused;
        // A signal with no scripted delay is still reported as sent, but the process carries on.
        std::optional<double> delay;
        if (signal == ProcessSignal::terminate)
            delay = scripted.process.behaviour.endsAfterTerminate;
        else if (signal == ProcessSignal::kill)
            delay = scripted.process.behaviour.endsAfterKill;
        if (delay) {
            const double endsAt = now + *delay;
            // The earlier end wins. Terminated at 10 with a delay of 5, a process is to end at 15;
            // a kill at 12 with a delay of 1 brings that to 13, while a second terminate at 12
            // would leave it at 15.
            scripted.endsAt = scripted.endsAt ? std::min(*scripted.endsAt, endsAt) : endsAt;
            m_endsScheduled = true;
        }
        return SignalOutcome::sent;
    }();
    // Refused signals and those to ended processes are logged too, with the identity as the caller
    // gave it.
    m_signals.push_back({process, signal, outcome, now});
    // A process that ends at once is gone for the very next reading.
    settle();
    return outcome;
}

void SimProcessTable::add(const Process& process) {
    std::lock_guard lock(m_mutex);
    // Replaces any process with the same id and drops its scheduled end. `m_endsScheduled` may
    // stay set, which costs one walk at most.
    m_processes[process.entry.identity.pid] = Scripted{process, std::nullopt};
}

void SimProcessTable::remove(qint64 pid) {
    std::lock_guard lock(m_mutex);
    m_processes.erase(pid);
}

std::optional<SimProcessTable::Process> SimProcessTable::process(qint64 pid) {
    std::lock_guard lock(m_mutex);
    // The test's own look at a process settles the table like a reading but is not counted as one.
    settle();
    const auto found = m_processes.find(pid);
    if (found == m_processes.end())
        return std::nullopt;
    return found->second.process;
}

void SimProcessTable::setCurrentProcess(const platform::ProcessIdentity& identity) {
    std::lock_guard lock(m_mutex);
    m_current = identity;
}

int SimProcessTable::readCount(Reading reading, qint64 pid) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_reads.find({reading, reading == Reading::processIds ? 0 : pid});
    return found == m_reads.end() ? 0 : found->second;
}

int SimProcessTable::totalReads(Reading reading) const {
    std::lock_guard lock(m_mutex);
    int total = 0;
    // Adds up the counts of this kind over all process ids, including ids that were never in the
    // table.
    for (const auto& [key, reads] : m_reads)
        if (key.first == reading)
            total += reads;
    return total;
}

void SimProcessTable::resetReadCounts() {
    std::lock_guard lock(m_mutex);
    // Clears the counts only; the signal log and the processes stay.
    m_reads.clear();
}

std::vector<SimProcessTable::SignalRecord> SimProcessTable::signalRecords() const {
    std::lock_guard lock(m_mutex);
    return m_signals;
}

} // namespace tessavane::sim
