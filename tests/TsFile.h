#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// What a Qt Linguist translation file (.ts) holds for the checks: each message's context,
// source text, translation (one form, or one per plural form) and its state, and the menu
// it belongs to, which a "//~ menu <name>" line above its tr() call in the code gives as
// <extra-menu>. Locations, comments and the like are passed over.
struct TsFile
{
    struct Message
    {
        QString context;
        QString source;
        // One form for a plain message, one per plural form for a numerus one; an absent
        // translation reads as one empty form.
        QStringList forms;
        // The translation's type: empty when finished, else "unfinished", "obsolete" or
        // "vanished".
        QString type;
        QString menu;
        bool numerus = false;
    };

    QString language;
    QString sourceLanguage;
    QList<Message> messages;
    // Why the file could not be read whole, or empty.
    QString error;

    static TsFile read(QIODevice& device);
    static TsFile read(const QString& path);
};
