#pragma once

#include <QString>

// Starts the program (no shell, no arguments, the caller's environment and current
// folder) and waits for it to end without a time limit. A bare name is taken from the
// current folder, never looked up along the search path. The program's output goes where
// ours goes; its input is empty. False when it cannot be started; the exit code is not read.
bool RunAndWait(const QString& program);
