#include "ResidualProcessScan.h"

#include "ProcessPatternTable.h"
#include "ProcessReadings.h"
#include "ProcessTree.h"
#include "core/tools/switcher/MemoryProvider.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <memory>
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

std::vector<ResidualProcess> scanResidualProcesses(const ResidualScanServices& services,
                                                   const ResidualScanApplications& applications) {
    // 1. Windows. Without a window list every application would look windowless, and the helpers of open
    // applications would be offered for ending: nothing is listed then.
    const std::optional<QSet<qint64>> owners = windowOwnerPIDs(services.windows, services.desktops);
    if (!owners)
        return {};
    const QSet<qint64>& windowOwners = *owners;
    platform::ProcessTable& table = services.processTable;
    const ProcessTree tree = ProcessTree::read(table);
    const MemoryProvider memory(services.memoryStatistics, table);

    // Only this user's processes are listed, never the super-user's, never this program or what runs it.
    const platform::ProcessIdentity self = table.currentProcess();
    QSet<qint64> untouchable{self.pid, applications.thisApplication.processIdentifier};
    const int everyLevel = static_cast<int>(tree.pids().size()) + 1;
    for (const qint64 ancestor : ancestorPIDs(tree, self.pid, everyLevel))
        untouchable.insert(ancestor);
    const auto listable = [&](qint64 pid) -> const platform::ProcessEntry* {
        const platform::ProcessEntry* entry = tree.entry(pid);
        if (!entry || entry->zombie || untouchable.contains(pid))
            return nullptr;
        const quint32 uid = entry->identity.uid;
        return uid == 0 || uid != self.uid ? nullptr : entry;
    };
    // Only processes whose windows this desktop's window list shows can be judged windowless: one that shows them on
    // another display, or whose display cannot be told, is never listed. Asked only of a process about to be listed.
    const auto shownHere = [&](qint64 pid) {
        const platform::ProcessDisplay display = table.display(pid);
        return display == platform::ProcessDisplay::thisDisplay || display == platform::ProcessDisplay::none;
    };

    // 2. The running applications.
    QHash<qint64, const platform::RunningApplication*> applicationsByPid;
    QHash<QString, const platform::RunningApplication*> applicationsByBundleID;
    QSet<QString> runningBundleIDs;
    QSet<QString> windowBundleIDs;
    for (const platform::RunningApplication& application : applications.running) {
        applicationsByPid.insert(application.processIdentifier, &application);
        if (!application.bundleIdentifier)
            continue;
        const QString id = application.bundleIdentifier->toLower();
        runningBundleIDs.insert(id);
        applicationsByBundleID.insert(id, &application);
        if (windowOwners.contains(application.processIdentifier))
            windowBundleIDs.insert(id);
    }

    // 3. The applications of the window owners and of their ancestors have windows.
    const auto addWindowBundleID = [&](qint64 pid) {
        const platform::RunningApplication* application = applicationsByPid.value(pid);
        if (application && application->bundleIdentifier)
            windowBundleIDs.insert(application->bundleIdentifier->toLower());
    };
    for (const qint64 owner : windowOwners) {
        addWindowBundleID(owner);
        for (const qint64 ancestor : ancestorPIDs(tree, owner))
            addWindowBundleID(ancestor);
    }

    // 4. The known applications whose processes may be listed.
    std::vector<const ProcessPattern*> candidates;
    for (const ProcessPattern& row : processPatterns()) {
        const QString id = row.parentBundleID.toLower();
        if (containsBundleID(id, windowBundleIDs))
            continue;
        const bool running = std::any_of(runningBundleIDs.begin(), runningBundleIDs.end(),
                                         [&](const QString& runningID) { return extendsBundleID(runningID, id); });
        if (running ? row.cleanWhenWindowClosed : isAppInstalled(services.launcher, row.parentBundleID))
            candidates.push_back(&row);
    }
    const std::optional<QString> preferredDaemonID = preferredBuildDaemonBundleID(candidates);
    const auto firstCandidateFor = [&](const QString& lowerCasedID) -> const ProcessPattern* {
        for (const ProcessPattern* row : candidates)
            if (extendsBundleID(lowerCasedID, row->parentBundleID.toLower()))
                return row;
        return nullptr;
    };

    QSet<qint64> listedPids;
    QHash<qint64, QString> parentByPid;
    QSet<QString> listedBundleIDs;
    std::vector<ResidualProcess> result;

    // 5. Applications without a window.
    const std::optional<QString> ownID = applications.thisApplication.bundleIdentifier
                                             ? std::optional(applications.thisApplication.bundleIdentifier->toLower())
                                             : std::nullopt;
    for (const platform::RunningApplication& application : applications.running) {
        const qint64 pid = application.processIdentifier;
        if (application.terminated || !application.bundleIdentifier)
            continue;
        const QString id = application.bundleIdentifier->toLower();
        if ((ownID && id == *ownID) || pid == applications.thisApplication.processIdentifier ||
            id == kResidualScanFinderID)
            continue;
        QString name;
        QString parent;
        if (const ProcessPattern* row = firstCandidateFor(id)) {
            if (windowOwners.contains(pid))
                continue;
            name = application.localizedName.isEmpty() ? row->parentApp : application.localizedName;
            parent = row->parentApp;
        } else {
            if (application.activationPolicy != platform::ActivationPolicy::regular)
                continue;
            if (windowOwners.contains(pid) || containsBundleID(id, windowBundleIDs))
                continue;
            name = application.localizedName.isEmpty() ? residualScanNameFromBundleID(id) : application.localizedName;
            parent = name;
        }
        if (listedPids.contains(pid))
            continue;
        const platform::ProcessEntry* entry = listable(pid);
        if (!entry || !shownHere(pid))
            continue;
        listedPids.insert(pid);
        parentByPid.insert(pid, parent);
        listedBundleIDs.insert(id);
        result.push_back(residualScanEntry(*entry, name, parent, memory));
    }

    // 6. Every other process.
    const auto list = [&](const platform::ProcessEntry& entry, QString name, const QString& parent) {
        if (!shownHere(entry.identity.pid))
            return;
        listedPids.insert(entry.identity.pid);
        result.push_back(residualScanEntry(entry, std::move(name), parent, memory));
    };
    for (const qint64 pid : tree.pids()) {
        if (pid <= 0 || listedPids.contains(pid) || windowOwners.contains(pid))
            continue;
        const platform::ProcessEntry* entry = listable(pid);
        if (!entry || entry->name.isEmpty())
            continue;
        const QString& name = entry->name;

        // 6.3 Descendants of a listed application, unless a window owner comes first on the way up: that one's
        // helpers stay.
        if (!parentByPid.isEmpty()) {
            std::optional<QString> parent;
            for (const qint64 ancestor : ancestorPIDs(tree, pid)) {
                if (windowOwners.contains(ancestor))
                    break;
                if (const auto found = parentByPid.constFind(ancestor); found != parentByPid.constEnd()) {
                    parent = *found;
                    break;
                }
            }
            if (parent) {
                list(*entry, displayName(table, pid, name), *parent);
                continue;
            }
        }

        // 6.4 Applications that extend a listed one.
        if (!listedBundleIDs.isEmpty()) {
            const platform::RunningApplication* application = applicationsByPid.value(pid);
            if (application && application->bundleIdentifier) {
                const QString id = application->bundleIdentifier->toLower();
                QString longest;
                bool extendsListed = false;
                for (const QString& listedID : listedBundleIDs) {
                    if (!extendsBundleID(id, listedID))
                        continue;
                    extendsListed = true;
                    if (listedID.size() > longest.size())
                        longest = listedID;
                }
                if (extendsListed) {
                    QString parent;
                    if (const ProcessPattern* row = firstCandidateFor(id))
                        parent = row->parentApp;
                    else if (const platform::RunningApplication* owner = applicationsByBundleID.value(longest);
                             owner && !owner->localizedName.isEmpty())
                        parent = owner->localizedName;
                    else if (!application->localizedName.isEmpty())
                        parent = application->localizedName;
                    else
                        parent = kResidualScanFallbackName;
                    list(*entry, displayName(table, pid, name), parent);
                    continue;
                }
            }
        }

        // 6.5 Known process names.
        std::vector<const ProcessPattern*> matching;
        for (const ProcessPattern* row : candidates)
            if (row->matchesName(name))
                matching.push_back(row);
        if (matching.empty() || hasAncestorWithWindow(tree, pid, windowOwners))
            continue;

        // 6.6 A name only one kind of application uses.
        if (!isAmbiguousName(name)) {
            list(*entry, displayName(table, pid, name), matching.front()->parentApp);
            continue;
        }

        // 6.7 A shared name: the path, the ancestors' paths and the arguments decide.
        const AmbiguousEvidence evidence = makeEvidence(table, tree, pid, name);
        if (isBuildDaemonInUse(windowBundleIDs, evidence))
            continue;
        const ProcessPattern* best = nullptr;
        int bestScore = 0;
        const ProcessPattern* fallback = nullptr;
        for (const ProcessPattern* row : matching) {
            const std::optional<int> score = pathPatternScore(*row, evidence);
            if (!score) {
                if (!fallback && matchesByBuildRules(*row, preferredDaemonID, evidence))
                    fallback = row;
            } else if (!best || *score > bestScore) {
                best = row;
                bestScore = *score;
            }
        }
        const ProcessPattern* chosen = best ? best : fallback;
        if (chosen)
            list(*entry, displayNameFromArguments(name, evidence.arguments), chosen->parentApp);
    }

    // 7. Largest memory first, then most processor time; otherwise in the order found.
    std::stable_sort(result.begin(), result.end(), [](const ResidualProcess& a, const ResidualProcess& b) {
        const quint64 memoryA = a.memoryBytes.value_or(0);
        const quint64 memoryB = b.memoryBytes.value_or(0);
        if (memoryA != memoryB)
            return memoryA > memoryB;
        return a.cpuTimeMs.value_or(0) > b.cpuTimeMs.value_or(0);
    });
    return result;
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
