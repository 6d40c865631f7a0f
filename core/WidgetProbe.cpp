// Built by the tests in core/CMakeLists.txt, never by a normal build. The core sees Qt Core
// alone, so the widget header below is not found and the build fails. Without the header
// (MOTTOBAR_PROBE_WITHOUT_HEADER) the probe must build, so that the header is the only
// thing that can make it fail.
#include "QuoteText.h"

#ifndef MOTTOBAR_PROBE_WITHOUT_HEADER
#include <QWidget>
#endif

qsizetype widgetProbe()
{
    return QuoteText::LineBreak.size();
}
