#pragma once

#include "platform/api/ProcessTable.h"

#include <unordered_map>
#include <vector>

namespace tessavane::tools {

/// Every process of the system as one pass over the table read it: one status reading per process, so that the
/// walks up the parent chain run in memory and never read a process twice.
class ProcessTree {
public:
    ProcessTree() = default;

    /// Reads the process ids, then each process's entry once. A process that ends meanwhile is left out.
    static ProcessTree read(platform::ProcessTable& table);

    /// The ids whose entry was read, in the system's order.
    const std::vector<qint64>& pids() const { return m_pids; }
    /// The entry read for the process; null when it was not read.
    const platform::ProcessEntry* entry(qint64 pid) const;

    /// Adds a process read elsewhere (for tests and builders); a second entry for the id replaces the first.
    void add(const platform::ProcessEntry& entry);

private:
    std::vector<qint64> m_pids;
    std::unordered_map<qint64, platform::ProcessEntry> m_entries;
};

} // namespace tessavane::tools
