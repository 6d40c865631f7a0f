// Saves a quote file the way "保存" does, for the tests that kill a save half way:
//   SaveQuotes <file> <lines>
// writes <lines> numbered lines into <file> as UTF-8 with its mark. It prints "saving"
// when the save begins and "saved" when it has ended.

#include "QuoteFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: SaveQuotes <file> <lines>" << Qt::endl;
        return 64;
    }
    QString text;
    const int lines = arguments.at(2).toInt();
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("新的第%1行 new line\r\n").arg(i);
    }
    QTextStream out(stdout);
    out << "saving" << Qt::endl;
    QuoteEncoding encoding = QuoteEncoding::Utf8Bom;
    QString error;
    if (!QuoteFile::write(arguments.at(1), text, encoding, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    out << "saved" << Qt::endl;
    return 0;
}
