#pragma once

// The platform the tests run on, for the rows of a table whose expected result follows a
// platform rule (code page, path form, case of names, links, permissions).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringEncoder>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

// The bytes of the text in a file without a mark, as this platform writes it: the ANSI
// code page on Windows (936, GBK, on a Chinese system), UTF-8 elsewhere.
inline QByteArray systemBytes(const QString& text)
{
    if (OnWindows) {
        return QStringEncoder(QStringConverter::System).encode(text);
    }
    return text.toUtf8();
}

// A fixture written in UTF-8, as this platform writes it: on Windows a copy in the ANSI
// code page (in a folder that lives as long as the test program), elsewhere the file itself.
inline QString inSystemCodePage(const QString& utf8Fixture)
{
    if (!OnWindows) {
        return utf8Fixture;
    }
    static QTemporaryDir copies;
    const QString copy = QDir(copies.path()).filePath(QFileInfo(utf8Fixture).fileName());
    QFile in(utf8Fixture);
    QFile out(copy);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
        out.write(systemBytes(QString::fromUtf8(in.readAll())));
    }
    return copy;
}
