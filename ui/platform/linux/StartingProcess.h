#pragma once

#include <QString>

// What /proc tells of a process that may be a copy of the program on its way up: which
// program file it runs, whether it was started without arguments, and how long ago.
namespace StartingProcess {

// A start younger than this is still on its way to its lock; an older one never takes it.
constexpr qint64 MaxAgeMs = 10000;

// The time since the system started, in the clock ticks of /proc; -1 where unknown.
qint64 ticksSinceBoot();

// Whether the process of the /proc folder runs the program file programFile (the target of
// its "exe" link: a process of another user shows none), was started without arguments,
// and began less than MaxAgeMs before now (ticks since boot).
bool isPlainStartOf(const QString& procFolder, const QString& programFile, qint64 now);

// Whether any process but this one is such a start of this process's own program file.
bool otherPlainStartRuns();

} // namespace StartingProcess
