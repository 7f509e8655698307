/*
 * Takes a snapshot of the process table, keeping entries by pid for lookup and the pids in reading
 * order.
 */
#include "ProcessTree.h"

namespace tessavane::tools {

ProcessTree ProcessTree::read(platform::ProcessTable& table) {
    ProcessTree tree;
    const std::vector<qint64> ids = table.processIds();
    tree.m_pids.reserve(ids.size());
    tree.m_entries.reserve(ids.size());
    for (const qint64 pid : ids)
        if (auto entry = table.entry(pid))
            tree.add(*entry);
    return tree;
}

const platform::ProcessEntry* ProcessTree::entry(qint64 pid) const {
    const auto found = m_entries.find(pid);
    // The pointer leads into this tree's map, so it must not outlive the tree.
    return found == m_entries.end() ? nullptr : &found->second;
}

void ProcessTree::add(const platform::ProcessEntry& entry) {
    const qint64 pid = entry.identity.pid;
    // The flag is true only for a new key, so replacing an entry does not list its pid twice.
    if (m_entries.insert_or_assign(pid, entry).second)
        m_pids.push_back(pid);
}

} // namespace tessavane::tools
