// Must not compile: the core is built against Qt Core alone.
#include <QWidget>

int widgetProbe()
{
    return sizeof(QWidget);
}
