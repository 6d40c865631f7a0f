#pragma once

// The platform the tests run on, for the rows of a table whose expected result follows a
// platform rule (code page, path form, case of names, links, permissions).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
constexpr bool OnWindows = true;
extern "C" __declspec(dllimport) unsigned int __stdcall GetACP();
#else
constexpr bool OnWindows = false;
#endif

// True where a program started with the locale in LANG and LC_ALL takes the user's
// languages from it: off Windows. Windows takes them from its display language, the same
// for every program (under Wine: that of the locale the Wine session started in), so there
// only where the locale is the system's own.
inline bool localeReachesPrograms(const QString& locale)
{
    return !OnWindows || QLocale(locale).name() == QLocale::system().name();
}

// The ANSI code page Windows reads a file without a mark in: 936 (GBK) on a Chinese
// Windows, 1252 on a Western one; 0 off Windows.
inline unsigned ansiCodePage()
{
#ifdef Q_OS_WIN
    return GetACP();
#else
    return 0;
#endif
}

// True where GBK bytes without a mark read as Chinese: off Windows (as GB18030, of which
// GBK is a part), and on a Windows whose ANSI code page is 936.
inline bool readsGbk()
{
    return !OnWindows || ansiCodePage() == 936;
}

// True on a Western Windows (code page 1252).
inline bool readsWestern()
{
    return OnWindows && ansiCodePage() == 1252;
}

// The bytes of the text in a file without a mark, as this platform writes it: the ANSI
// code page on Windows (936, GBK, on a Chinese system), UTF-8 elsewhere.
inline QByteArray systemBytes(const QString& text)
{
    if (OnWindows) {
        return QStringEncoder(QStringConverter::System).encode(text);
    }
    return text.toUtf8();
}

// True when a file without a mark holds the text here: the ANSI code page has its letters.
inline bool codePageHolds(const QString& text)
{
    if (!OnWindows) {
        return true;
    }
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && QStringDecoder(QStringConverter::System).decode(bytes) == text;
}

// The bytes the program writes for a text that goes into a file without a mark: those of
// systemBytes, or UTF-8 with its mark where the ANSI code page has no letters for the text
// (Chinese on a Western Windows).
inline QByteArray writtenBytes(const QString& text)
{
    if (codePageHolds(text)) {
        return systemBytes(text);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

// A fixture written in UTF-8, as this platform's program writes it: on Windows a copy in
// writtenBytes (in a folder that lives as long as the test program), elsewhere the file
// itself.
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
        out.write(writtenBytes(QString::fromUtf8(in.readAll())));
    }
    return copy;
}
