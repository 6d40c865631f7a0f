#pragma once

#include <QString>

// Starts the program (no shell, no arguments, the caller's environment and current
// folder) and waits for it to end without a time limit. False when it cannot be started;
// the exit code is not read.
bool RunAndWait(const QString& program);
