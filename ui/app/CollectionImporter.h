#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// "导入格言库(&I)...": the user picks quote collections in a file dialog (it starts in the
// folder of the installed fortune files where there is one, else in the documents), and
// each is copied into the data folder as a quote file of its own (one that is there with
// the same text already is not copied again).
class CollectionImporter : public QObject
{
    Q_OBJECT

public:
    CollectionImporter(const QString& dataDir, QObject* parent);

    // The folder the dialog starts in.
    static QString startFolder();
    void importCollections(QWidget* parent);

signals:
    // Files were copied into the data folder under these names.
    void imported(const QStringList& names);
    // A file could not be taken: what to tell the user.
    void failed(const QString& message);
    // What the import did, to tell the user: the files it copied, and the collections the
    // folder held already with the same text.
    void done(const QString& report);

private:
    QString m_dataDir;
};
