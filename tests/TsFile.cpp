/*
 * Reads a Qt Linguist .ts file into a TsFile by walking its XML with one QXmlStreamReader. Reading
 * by path opens the file and hands it to the device reader, which checks the <TS> root and then
 * goes context by context and message by message. Any parse error is kept in error alongside the
 * messages read before it.
 */
#include "TsFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The translation element: its text, or the texts of its <numerusform> (or <lengthvariant>)
// children.
void readTranslation(QXmlStreamReader& xml, TsFile::Message& message)
{
    // The type attribute must be taken first, while the reader still stands on the <translation>
    // start tag.
    message.type = xml.attributes().value(QLatin1String("type")).toString();
    QString text;
    QStringList forms;
    // Each child form is read whole by readElementText, so the first EndElement seen here closes
    // <translation> itself.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            break;
        }
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            forms.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    // Two <numerusform> children "a" and "b" give {"a", "b"}, and the whitespace gathered between
    // them is dropped. With no children the gathered text is the only form.
    message.forms = forms.isEmpty() ? QStringList {text} : forms;
}

TsFile::Message readMessage(QXmlStreamReader& xml, const QString& context)
{
    TsFile::Message message;
    message.context = context;
    message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
    // This default makes a message without <translation> read as one empty form.
    message.forms = QStringList {QString()};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            readTranslation(xml, message);
        } else if (xml.name() == QLatin1String("extra-menu")) {
            message.menu = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

void readContext(QXmlStreamReader& xml, TsFile& file)
{
    // A message that comes before its context's <name> element takes an empty context.
    QString name;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("name")) {
            name = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            file.messages.append(readMessage(xml, name));
        } else {
            xml.skipCurrentElement();
        }
    }
}

} // namespace

TsFile TsFile::read(QIODevice& device)
{
    TsFile file;
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        // When reading fails for another reason, such as an empty device, there is no parser error
        // to report, so a fixed reason is given.
        file.error = xml.hasError() ? xml.errorString() : QStringLiteral("not a translation file (no <TS>)");
        return file;
    }
    file.language = xml.attributes().value(QLatin1String("language")).toString();
    file.sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("context")) {
            readContext(xml, file);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Messages read before the error are kept, and the reason carries the line where reading
    // stopped.
    if (xml.hasError()) {
        file.error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    }
    return file;
}

TsFile TsFile::read(const QString& path)
{
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        TsFile file;
        file.error = device.errorString();
        return file;
    }
    return read(device);
}
