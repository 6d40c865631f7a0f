#include "Unit2.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TForm2 form;
    form.show();
    return app.exec();
}
