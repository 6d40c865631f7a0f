#pragma once

// The platform the tests run on, for the rows of a table whose expected result follows a
// platform rule (code page, path form, case of names, links, permissions).

#include <QtGlobal>

#ifdef Q_OS_WIN
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif
