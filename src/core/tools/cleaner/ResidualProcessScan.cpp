#include "ResidualProcessScan.h"

#include "ProcessPatternTable.h"
#include "ProcessReadings.h"
#include "ProcessTree.h"
#include "core/tools/switcher/MemoryProvider.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tessavane::tools {

namespace {

const QString kResidualScanFinderID = QStringLiteral("com.apple.finder");
const QString kResidualScanFallbackName = QStringLiteral("Application");

bool residualScanContainsAny(const QString& text, std::initializer_list<const char*> markers) {
    for (const char* marker : markers)
        if (text.contains(QLatin1String(marker)))
            return true;
    return false;
}

bool residualScanIsJava(const QString& name) {
    return name.compare(QLatin1String("java"), Qt::CaseInsensitive) == 0;
}

// The row has a name pattern "gradle" or "kotlin-daemon": its application runs build daemons.
const QString* residualScanDaemonPattern(const ProcessPattern& row) {
    for (const QString& pattern : row.processNamePatterns)
        if (pattern.compare(QLatin1String("gradle"), Qt::CaseInsensitive) == 0 ||
            pattern.compare(QLatin1String("kotlin-daemon"), Qt::CaseInsensitive) == 0)
            return &pattern;
    return nullptr;
}

// The last part of a bundle id with each word capitalised, as a name for an application that gives none.
QString residualScanNameFromBundleID(const QString& lowerCasedID) {
    QString last = lowerCasedID.section(u'.', -1);
    if (last.isEmpty())
        return kResidualScanFallbackName;
    bool wordStart = true;
    for (QChar& character : last) {
        character = wordStart ? character.toUpper() : character.toLower();
        wordStart = !character.isLetterOrNumber();
    }
    return last;
}

ResidualProcess residualScanEntry(const platform::ProcessEntry& entry, QString name, QString parent,
                                  const MemoryProvider& memory) {
    ResidualProcess process;
    process.id = entry.identity.pid;
    process.name = std::move(name);
    process.parentApp = std::move(parent);
    process.identity = entry.identity;
    if (const auto usage = memory.processUsage(entry.identity.pid)) {
        process.memoryBytes = usage->memoryBytes;
        process.cpuTimeMs = usage->cpuTimeMs;
        process.idleWakeups = usage->idleWakeups;
    }
    return process;
}

} // namespace

bool isBuildDaemonInUse(const QSet<QString>& windowBundleIDs, const AmbiguousEvidence& evidence) {
    if (!residualScanIsJava(evidence.name) || !evidence.arguments)
        return false;
    const QString arguments = evidence.arguments->toLower();
    if (!residualScanContainsAny(arguments, {"org.gradle", "gradledaemon", "kotlincompiledaemon", "kotlin-daemon"}))
        return false;
    for (const ProcessPattern& row : processPatterns())
        if (residualScanDaemonPattern(row) && containsBundleID(row.parentBundleID, windowBundleIDs))
            return true;
    return false;
}

std::optional<QString> preferredBuildDaemonBundleID(const std::vector<const ProcessPattern*>& rows) {
    std::optional<QString> found;
    for (const ProcessPattern* row : rows) {
        if (!residualScanDaemonPattern(*row))
            continue;
        if (found)
            return std::nullopt;
        found = row->parentBundleID;
    }
    return found;
}

std::optional<int> pathPatternScore(const ProcessPattern& row, const AmbiguousEvidence& evidence) {
    const std::optional<QString> arguments =
        evidence.arguments ? std::optional(evidence.arguments->toLower()) : std::nullopt;
    std::optional<int> score;
    for (const QString& pattern : row.pathPatterns) {
        const bool found = (evidence.path && evidence.path->contains(pattern)) ||
                           std::any_of(evidence.ancestorPaths.begin(), evidence.ancestorPaths.end(),
                                       [&](const QString& path) { return path.contains(pattern); }) ||
                           (arguments && arguments->contains(pattern.toLower()));
        // An empty fragment is found everywhere and tells nothing.
        if (found && !pattern.isEmpty() && (!score || pattern.size() > *score))
            score = static_cast<int>(pattern.size());
    }
    return score;
}

bool matchesByBuildRules(const ProcessPattern& row, const std::optional<QString>& preferredDaemonID,
                         const AmbiguousEvidence& evidence) {
    if (!residualScanIsJava(evidence.name) || !evidence.arguments)
        return false;
    const QString arguments = evidence.arguments->toLower();
    if (!residualScanContainsAny(arguments,
                                 {"org.gradle", "gradledaemon", "/.gradle/", "kotlincompiledaemon", "kotlin-daemon"})) {
        // The IDE's own java process.
        return residualScanContainsAny(arguments, {"-didea.", "jetbrains"}) &&
               (row.parentBundleID.contains(QLatin1String("jetbrains")) ||
                row.parentBundleID.contains(QLatin1String("google.android")));
    }
    if (preferredDaemonID && *preferredDaemonID == row.parentBundleID)
        return true;
    if (!residualScanDaemonPattern(row))
        return false;
    return arguments.contains(QLatin1String("android")) && row.parentBundleID.contains(QLatin1String("google.android"));
}

QString displayNameFromArguments(const QString& name, const std::optional<QString>& arguments) {
    if (!residualScanIsJava(name) || !arguments)
        return name;
    const QString lowered = arguments->toLower();
    if (residualScanContainsAny(lowered, {"gradledaemon", "org.gradle"}))
        return QStringLiteral("Gradle Daemon (Java)");
    if (residualScanContainsAny(lowered, {"kotlincompiledaemon", "kotlin-daemon"}))
        return QStringLiteral("Kotlin Daemon (Java)");
    return name;
}

QString displayName(platform::ProcessTable& table, qint64 pid, const QString& name) {
    return displayNameFromArguments(name, residualScanIsJava(name) ? processArguments(table, pid) : std::nullopt);
}

namespace {

// One scan: what it has read of the desktop and what it has listed so far. Each step reads what the steps before
// it have gathered.
class ResidualScan {
public:
    ResidualScan(const ResidualScanServices& services, const ResidualScanApplications& applications,
                 const QSet<qint64>& windowOwners)
        : m_services(services)
        , m_applications(applications)
        , m_windowOwners(windowOwners)
        , m_table(services.processTable)
        , m_tree(ProcessTree::read(m_table))
        , m_memory(services.memoryStatistics, m_table)
        , m_self(m_table.currentProcess()) {}

    void setAsideThisProgramItsAncestorsAndDescendants();
    void readOtherNames();
    void indexRunningApplications();
    void markApplicationsOfWindowOwners();
    void chooseCandidatePatterns();
    void listWindowlessApplications();
    void listOtherProcesses();
    std::vector<ResidualProcess> largestFirst();

private:
    const platform::ProcessEntry* listable(qint64 pid) const;
    bool shownHere(qint64 pid) const;
    QString referenceID(const QString& bundleID) const;
    bool installedUnderAnyName(const ProcessPattern& row) const;
    bool matchesOtherName(const ProcessPattern& row, const platform::ProcessEntry& entry) const;
    const std::vector<platform::InstalledApplication>& installedOf(const ProcessPattern& row) const;
    bool runsOwnExecutable(const ProcessPattern& row, qint64 pid) const;
    bool otherBuildRuns(const ProcessPattern& row) const;
    const ProcessPattern* firstCandidateFor(const QString& lowerCasedID) const;
    void list(const platform::ProcessEntry& entry, QString name, const QString& parent);
    std::optional<QString> listedAncestorParent(qint64 pid) const;
    std::optional<QString> extendedApplicationParent(qint64 pid) const;
    const ProcessPattern* matchingPattern(const platform::ProcessEntry& entry, std::optional<QString>& arguments) const;

    const ResidualScanServices& m_services;
    const ResidualScanApplications& m_applications;
    const QSet<qint64>& m_windowOwners;
    platform::ProcessTable& m_table;
    const ProcessTree m_tree;
    const MemoryProvider m_memory;
    const platform::ProcessIdentity m_self;
    QSet<qint64> m_untouchable;

    // The names the known applications ship under on this desktop, and the lower-cased identifier each other
    // identifier stands for.
    QHash<const ProcessPattern*, platform::ApplicationAliases> m_aliases;
    QHash<QString, QString> m_referenceIDs;
    // The installed entries of a known application under any of its identifiers, read when first needed.
    mutable QHash<const ProcessPattern*, std::vector<platform::InstalledApplication>> m_installed;

    QHash<qint64, const platform::RunningApplication*> m_applicationsByPid;
    QHash<QString, const platform::RunningApplication*> m_applicationsByBundleID;
    QSet<QString> m_runningBundleIDs;
    QSet<QString> m_windowBundleIDs;

    std::vector<const ProcessPattern*> m_candidates;
    std::optional<QString> m_preferredDaemonID;

    QSet<qint64> m_listedPids;
    QHash<qint64, QString> m_parentByPid;
    QSet<QString> m_listedBundleIDs;
    std::vector<ResidualProcess> m_result;
};

// Only this user's processes are listed, never the super-user's, never this program, what runs it or what it runs: a
// command a corner started may carry a known application's name, but it is the user's own doing, not a leftover.
void ResidualScan::setAsideThisProgramItsAncestorsAndDescendants() {
    m_untouchable = {m_self.pid, m_applications.thisApplication.processIdentifier};
    const int everyLevel = static_cast<int>(m_tree.pids().size()) + 1;
    for (const qint64 ancestor : ancestorPIDs(m_tree, m_self.pid, everyLevel))
        m_untouchable.insert(ancestor);

    std::unordered_multimap<qint64, qint64> children;
    for (const qint64 pid : m_tree.pids())
        if (const platform::ProcessEntry* entry = m_tree.entry(pid); entry && entry->parent > 0)
            children.emplace(entry->parent, pid);
    std::vector<qint64> pending{m_self.pid};
    while (!pending.empty()) {
        const qint64 parent = pending.back();
        pending.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            // Set aside already: this program, an ancestor (in a table read while it changed) or one met before.
            if (m_untouchable.contains(child->second))
                continue;
            m_untouchable.insert(child->second);
            pending.push_back(child->second);
        }
    }
}

const platform::ProcessEntry* ResidualScan::listable(qint64 pid) const {
    const platform::ProcessEntry* entry = m_tree.entry(pid);
    if (!entry || entry->zombie || m_untouchable.contains(pid))
        return nullptr;
    const quint32 uid = entry->identity.uid;
    return uid == 0 || uid != m_self.uid ? nullptr : entry;
}

// Only processes whose windows this desktop's window list shows can be judged windowless: one that shows them on
// another display, or whose display cannot be told, is never listed. Asked only of a process about to be listed.
bool ResidualScan::shownHere(qint64 pid) const {
    const platform::ProcessDisplay display = m_table.display(pid);
    return display == platform::ProcessDisplay::thisDisplay || display == platform::ProcessDisplay::none;
}

// A desktop where the applications carry other identifiers or run under other names says which.
void ResidualScan::readOtherNames() {
    for (const ProcessPattern& row : processPatterns()) {
        platform::ApplicationAliases aliases = m_services.launcher.applicationAliases(row.parentBundleID);
        if (aliases.identifiers.isEmpty() && aliases.processNames.isEmpty())
            continue;
        const QString reference = row.parentBundleID.toLower();
        for (const QString& identifier : std::as_const(aliases.identifiers))
            if (identifier.toLower() != reference)
                m_referenceIDs.insert(identifier.toLower(), reference);
        m_aliases.emplace(&row, std::move(aliases));
    }
}

// The identifier the application is known by in the table: the row's own for one of its other identifiers.
QString ResidualScan::referenceID(const QString& bundleID) const {
    const QString id = bundleID.toLower();
    return m_referenceIDs.value(id, id);
}

bool ResidualScan::installedUnderAnyName(const ProcessPattern& row) const {
    if (isAppInstalled(m_services.launcher, row.parentBundleID))
        return true;
    const QStringList others = m_aliases.value(&row).identifiers;
    return std::any_of(others.begin(), others.end(), [this](const QString& identifier) {
        return m_services.launcher.installedApplication(identifier).has_value();
    });
}

// Whether the process runs under one of the names the application's build for this desktop uses.
bool ResidualScan::matchesOtherName(const ProcessPattern& row, const platform::ProcessEntry& entry) const {
    const auto aliases = m_aliases.constFind(&row);
    if (aliases == m_aliases.constEnd())
        return false;
    return std::any_of(aliases->processNames.begin(), aliases->processNames.end(), [&](const QString& name) {
        return processNameMatches(name, entry.name, entry.nameMayBeCutShort);
    });
}

const std::vector<platform::InstalledApplication>& ResidualScan::installedOf(const ProcessPattern& row) const {
    const auto known = m_installed.constFind(&row);
    if (known != m_installed.constEnd())
        return *known;
    std::vector<platform::InstalledApplication> installed;
    QStringList identifiers{row.parentBundleID};
    identifiers += m_aliases.value(&row).identifiers;
    for (const QString& identifier : std::as_const(identifiers))
        if (auto application = m_services.launcher.installedApplication(identifier);
            application && std::none_of(installed.begin(), installed.end(),
                                        [&](const auto& each) { return each.bundlePath == application->bundlePath; }))
            installed.push_back(std::move(*application));
    return *m_installed.insert(&row, installed);
}

// Whether the process runs the application's own executable: the program an installed entry of it starts, or a file
// in that program's folder or below, links resolved as the programs' are; or it runs in the sandbox the package
// system of such an entry starts it in. A launcher (a shell, `flatpak`, `snap`) runs anyone's programs, and a folder
// that many programs share (where `flatpak` and `dash` lie) holds anyone's: neither tells whose a process is.
bool ResidualScan::runsOwnExecutable(const ProcessPattern& row, qint64 pid) const {
    const std::vector<platform::InstalledApplication>& installed = installedOf(row);
    const auto ownsFile = [](const platform::InstalledApplication& application, const QString& executable) {
        const QString& program = application.program;
        if (program.isEmpty() || application.programIsLauncher)
            return false;
        const qsizetype slash = program.lastIndexOf(u'/');
        return executable == program ||
               (!application.programFolderIsShared && slash > 0 && executable.startsWith(program.first(slash + 1)));
    };
    const bool anyFile = std::any_of(installed.begin(), installed.end(), [](const auto& application) {
        return !application.program.isEmpty() && !application.programIsLauncher;
    });
    if (anyFile)
        if (const std::optional<QString> executable = processPath(m_table, pid);
            executable && std::any_of(installed.begin(), installed.end(),
                                      [&](const auto& application) { return ownsFile(application, *executable); }))
            return true;
    const bool anySandbox = std::any_of(installed.begin(), installed.end(),
                                        [](const auto& application) { return application.sandbox.has_value(); });
    if (!anySandbox)
        return false;
    const std::optional<platform::ApplicationSandbox> sandbox = m_table.sandbox(pid);
    return sandbox && std::any_of(installed.begin(), installed.end(),
                                  [&](const auto& application) { return application.sandbox == sandbox; });
}

// Whether a process of the application's build for this desktop runs, window or not: one under its names here, or
// the program its entry starts (a launcher's name tells nothing). Any user's counts, as does a stranger's under the
// same name: a false answer would offer the running application's processes for ending.
bool ResidualScan::otherBuildRuns(const ProcessPattern& row) const {
    QStringList programNames;
    for (const platform::InstalledApplication& application : installedOf(row))
        if (!application.program.isEmpty() && !application.programIsLauncher)
            programNames.append(application.program.section(u'/', -1));
    if (!m_aliases.contains(&row) && programNames.isEmpty())
        return false;
    return std::any_of(m_tree.pids().begin(), m_tree.pids().end(), [&](qint64 pid) {
        const platform::ProcessEntry* entry = m_tree.entry(pid);
        if (!entry || entry->zombie)
            return false;
        return matchesOtherName(row, *entry) ||
               std::any_of(programNames.begin(), programNames.end(), [&](const QString& name) {
                   return processNameMatches(name, entry->name, entry->nameMayBeCutShort);
               });
    });
}

void ResidualScan::indexRunningApplications() {
    for (const platform::RunningApplication& application : m_applications.running) {
        m_applicationsByPid.insert(application.processIdentifier, &application);
        if (!application.bundleIdentifier)
            continue;
        const QString id = referenceID(*application.bundleIdentifier);
        m_runningBundleIDs.insert(id);
        m_applicationsByBundleID.insert(id, &application);
        if (m_windowOwners.contains(application.processIdentifier))
            m_windowBundleIDs.insert(id);
    }
}

// The applications of the window owners and of their ancestors have windows.
void ResidualScan::markApplicationsOfWindowOwners() {
    const auto addWindowBundleID = [this](qint64 pid) {
        const platform::RunningApplication* application = m_applicationsByPid.value(pid);
        if (application && application->bundleIdentifier)
            m_windowBundleIDs.insert(referenceID(*application->bundleIdentifier));
    };
    for (const qint64 owner : m_windowOwners) {
        addWindowBundleID(owner);
        for (const qint64 ancestor : ancestorPIDs(m_tree, owner))
            addWindowBundleID(ancestor);
    }
}

// The known applications whose processes may be listed.
void ResidualScan::chooseCandidatePatterns() {
    for (const ProcessPattern& row : processPatterns()) {
        const QString id = row.parentBundleID.toLower();
        if (containsBundleID(id, m_windowBundleIDs))
            continue;
        // An application left alone while it runs may run without any window, as a desktop's build of it can:
        // then its own processes say that it runs.
        const bool running = std::any_of(m_runningBundleIDs.begin(), m_runningBundleIDs.end(),
                                         [&](const QString& runningID) { return extendsBundleID(runningID, id); }) ||
                             (!row.cleanWhenWindowClosed && otherBuildRuns(row));
        if (running ? row.cleanWhenWindowClosed : installedUnderAnyName(row))
            m_candidates.push_back(&row);
    }
    m_preferredDaemonID = preferredBuildDaemonBundleID(m_candidates);
}

const ProcessPattern* ResidualScan::firstCandidateFor(const QString& lowerCasedID) const {
    for (const ProcessPattern* row : m_candidates)
        if (extendsBundleID(lowerCasedID, row->parentBundleID.toLower()))
            return row;
    return nullptr;
}

void ResidualScan::listWindowlessApplications() {
    const platform::RunningApplication& thisApplication = m_applications.thisApplication;
    const std::optional<QString> ownID =
        thisApplication.bundleIdentifier ? std::optional(thisApplication.bundleIdentifier->toLower()) : std::nullopt;
    for (const platform::RunningApplication& application : m_applications.running) {
        const qint64 pid = application.processIdentifier;
        if (application.terminated || !application.bundleIdentifier)
            continue;
        const QString id = referenceID(*application.bundleIdentifier);
        if ((ownID && application.bundleIdentifier->toLower() == *ownID) || pid == thisApplication.processIdentifier ||
            id == kResidualScanFinderID)
            continue;
        QString name;
        QString parent;
        if (const ProcessPattern* row = firstCandidateFor(id)) {
            if (m_windowOwners.contains(pid))
                continue;
            name = application.localizedName.isEmpty() ? row->parentApp : application.localizedName;
            parent = row->parentApp;
        } else {
            if (application.activationPolicy != platform::ActivationPolicy::regular)
                continue;
            if (m_windowOwners.contains(pid) || containsBundleID(id, m_windowBundleIDs))
                continue;
            name = application.localizedName.isEmpty() ? residualScanNameFromBundleID(id) : application.localizedName;
            parent = name;
        }
        if (m_listedPids.contains(pid))
            continue;
        const platform::ProcessEntry* entry = listable(pid);
        if (!entry || !shownHere(pid))
            continue;
        m_listedPids.insert(pid);
        m_parentByPid.insert(pid, parent);
        m_listedBundleIDs.insert(id);
        m_result.push_back(residualScanEntry(*entry, name, parent, m_memory));
    }
}

void ResidualScan::list(const platform::ProcessEntry& entry, QString name, const QString& parent) {
    if (!shownHere(entry.identity.pid))
        return;
    m_listedPids.insert(entry.identity.pid);
    m_result.push_back(residualScanEntry(entry, std::move(name), parent, m_memory));
}

// The application a descendant of a listed application is listed under, unless a window owner comes first on the way
// up: that one's helpers stay.
std::optional<QString> ResidualScan::listedAncestorParent(qint64 pid) const {
    if (m_parentByPid.isEmpty())
        return std::nullopt;
    for (const qint64 ancestor : ancestorPIDs(m_tree, pid)) {
        if (m_windowOwners.contains(ancestor))
            return std::nullopt;
        if (const auto found = m_parentByPid.constFind(ancestor); found != m_parentByPid.constEnd())
            return *found;
    }
    return std::nullopt;
}

// The application a running application that extends a listed one is listed under.
std::optional<QString> ResidualScan::extendedApplicationParent(qint64 pid) const {
    if (m_listedBundleIDs.isEmpty())
        return std::nullopt;
    const platform::RunningApplication* application = m_applicationsByPid.value(pid);
    if (!application || !application->bundleIdentifier)
        return std::nullopt;
    const QString id = referenceID(*application->bundleIdentifier);
    QString longest;
    bool extendsListed = false;
    for (const QString& listedID : m_listedBundleIDs) {
        if (!extendsBundleID(id, listedID))
            continue;
        extendsListed = true;
        if (listedID.size() > longest.size())
            longest = listedID;
    }
    if (!extendsListed)
        return std::nullopt;
    if (const ProcessPattern* row = firstCandidateFor(id))
        return row->parentApp;
    if (const platform::RunningApplication* owner = m_applicationsByBundleID.value(longest);
        owner && !owner->localizedName.isEmpty())
        return owner->localizedName;
    if (!application->localizedName.isEmpty())
        return application->localizedName;
    return kResidualScanFallbackName;
}

// The known application a process belongs to by its name: a name only one kind of application uses decides alone;
// for a shared name the path, the ancestors' paths and the arguments decide (`arguments` then holds what was read).
// A name of the application's build for this desktop counts only for a process that runs the application's own
// executable: such names are plain words ("code", "zoom") that the user's own programs may carry as well.
const ProcessPattern* ResidualScan::matchingPattern(const platform::ProcessEntry& entry,
                                                    std::optional<QString>& arguments) const {
    const qint64 pid = entry.identity.pid;
    const QString& name = entry.name;
    std::vector<const ProcessPattern*> matching;
    for (const ProcessPattern* row : m_candidates) {
        if (matchesOtherName(*row, entry)) {
            if (runsOwnExecutable(*row, pid))
                matching.push_back(row);
        } else if (row->matchesName(name, entry.nameMayBeCutShort)) {
            matching.push_back(row);
        }
    }
    if (matching.empty() || hasAncestorWithWindow(m_tree, pid, m_windowOwners))
        return nullptr;
    if (!isAmbiguousName(name, entry.nameMayBeCutShort)) {
        arguments = residualScanIsJava(name) ? processArguments(m_table, pid) : std::nullopt;
        return matching.front();
    }

    const AmbiguousEvidence evidence = makeEvidence(m_table, m_tree, pid, name);
    arguments = evidence.arguments;
    if (isBuildDaemonInUse(m_windowBundleIDs, evidence))
        return nullptr;
    const ProcessPattern* best = nullptr;
    int bestScore = 0;
    const ProcessPattern* fallback = nullptr;
    for (const ProcessPattern* row : matching) {
        const std::optional<int> score = pathPatternScore(*row, evidence);
        if (!score) {
            if (!fallback && matchesByBuildRules(*row, m_preferredDaemonID, evidence))
                fallback = row;
        } else if (!best || *score > bestScore) {
            best = row;
            bestScore = *score;
        }
    }
    return best ? best : fallback;
}

// Every other process: a descendant of a listed application, an application extending a listed one, or a process a
// known application leaves behind.
void ResidualScan::listOtherProcesses() {
    for (const qint64 pid : m_tree.pids()) {
        if (pid <= 0 || m_listedPids.contains(pid) || m_windowOwners.contains(pid))
            continue;
        const platform::ProcessEntry* entry = listable(pid);
        if (!entry || entry->name.isEmpty())
            continue;
        const QString& name = entry->name;
        if (const std::optional<QString> parent = listedAncestorParent(pid)) {
            list(*entry, displayName(m_table, pid, name), *parent);
            continue;
        }
        if (const std::optional<QString> parent = extendedApplicationParent(pid)) {
            list(*entry, displayName(m_table, pid, name), *parent);
            continue;
        }
        std::optional<QString> arguments;
        if (const ProcessPattern* row = matchingPattern(*entry, arguments))
            list(*entry, displayNameFromArguments(name, arguments), row->parentApp);
    }
}

// Largest memory first, then most processor time; otherwise in the order found.
std::vector<ResidualProcess> ResidualScan::largestFirst() {
    std::stable_sort(m_result.begin(), m_result.end(), [](const ResidualProcess& a, const ResidualProcess& b) {
        const quint64 memoryA = a.memoryBytes.value_or(0);
        const quint64 memoryB = b.memoryBytes.value_or(0);
        if (memoryA != memoryB)
            return memoryA > memoryB;
        return a.cpuTimeMs.value_or(0) > b.cpuTimeMs.value_or(0);
    });
    return std::move(m_result);
}

} // namespace

std::vector<ResidualProcess> scanResidualProcesses(const ResidualScanServices& services,
                                                   const ResidualScanApplications& applications) {
    // Without a window list every application would look windowless, and the helpers of open applications would be
    // offered for ending: nothing is listed then.
    const std::optional<QSet<qint64>> windowOwners = windowOwnerPIDs(services.windows, services.desktops);
    if (!windowOwners)
        return {};
    ResidualScan scan(services, applications, *windowOwners);
    scan.setAsideThisProgramItsAncestorsAndDescendants();
    scan.readOtherNames();
    scan.indexRunningApplications();
    scan.markApplicationsOfWindowOwners();
    scan.chooseCandidatePatterns();
    scan.listWindowlessApplications();
    scan.listOtherProcesses();
    return scan.largestFirst();
}

void scanResidualProcessesInBackground(platform::BackgroundQueue& background, const ResidualScanServices& services,
                                       std::function<void(std::vector<ResidualProcess>)> completion) {
    ResidualScanApplications applications{services.runningApplications.allRunningApplications(),
                                          services.runningApplications.thisApplication()};
    auto result = std::make_shared<std::vector<ResidualProcess>>();
    background.run([services, applications = std::move(applications),
                    result] { *result = scanResidualProcesses(services, applications); },
                   [result, completion = std::move(completion)] {
                       if (completion)
                           completion(std::move(*result));
                   });
}

} // namespace tessavane::tools
