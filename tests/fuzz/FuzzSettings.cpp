// Feeds arbitrary bytes to the settings file reader and writer.
//
// Input layout: a count byte (one to four settings), then for each setting a selector
// byte, a value (length byte + bytes) and optionally a section and a key name (length
// byte + bytes each), then the file's bytes. Every read the program makes on start-up
// runs on the file; then the keys are set at once, as a save does, and the result must
// be what setting them one by one gives, read back the last value set for each key, read
// every other key as before, and stay the same when the keys are set again.

#include "Colors.h"
#include "IniFile.h"
#include "IntParse.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Name
{
    const char* section;
    const char* key;
};

constexpr std::array<Name, 15> knownNames {{
    {"SpinEdit", "Value"},
    {"Label", "FontName"},
    {"Label", "FontSize"},
    {"Label", "FontColor"},
    {"ReadPosition", "Position"},
    {"ReadPosition", "Text"},
    {"ReadPosition", "Combobox1.Text"},
    {"MainForm", "TopMost"},
    {"MainForm", "AutoMerge"},
    {"MainForm", "BackTransparent"},
    {"MainForm", "Rnd"},
    {"MainForm", "Left"},
    {"MainForm", "Top"},
    {"MainForm", "Height"},
    {"MainForm", "width"},
}};

class Input
{
public:
    Input(const uint8_t* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data))
        , m_size(size)
    { }

    uint8_t byte() { return m_pos < m_size ? uint8_t(m_data[m_pos++]) : 0; }

    QByteArray chunk()
    {
        const size_t length = std::min<size_t>(byte(), m_size - m_pos);
        const QByteArray bytes(m_data + m_pos, qsizetype(length));
        m_pos += length;
        return bytes;
    }

    QByteArray rest() const { return QByteArray(m_data + m_pos, qsizetype(m_size - m_pos)); }

private:
    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A name the program could use: not empty, one line, no "=", "[" or "]", no blanks around.
bool isSane(const QString& name)
{
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace())
        return false;
    for (const QChar c : name) {
        if (c == u'\r' || c == u'\n' || c == u'=' || c == u'[' || c == u']' || c.isSurrogate() || c.isNull())
            return false;
    }
    return true;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The reads of start-up: each value through the conversion the program applies to it.
void readAll(const QByteArray& file)
{
    for (const Name& name : knownNames) {
        const QString value = IniText::readString(
            file, QString::fromLatin1(name.section), QString::fromLatin1(name.key), QStringLiteral("def"));
        check(value.size() <= 2047);
        const std::optional<qint32> number = StrToInt32(value);
        check(StrToIntDef(value, 7) == number.value_or(7));
        if (const std::optional<Color> color = Colors::StringToColor(value))
            check(Colors::StringToColor(Colors::ColorToString(*color)) == color);
    }
}

struct Found
{
    bool present = false;
    QString raw;
};

Found find(const QByteArray& file, const QString& section, const QString& key)
{
    Found found;
    found.present = IniText::findValue(file, section, key, &found.raw);
    return found;
}

// Whether the file reads section/key as the same key as setting's.
bool sameKey(const IniSetting& setting, const QString& section, const QString& key)
{
    return setting.section.compare(section, Qt::CaseInsensitive) == 0
        && setting.key.compare(key, Qt::CaseInsensitive) == 0;
}

IniSetting nextSetting(Input& input)
{
    const uint8_t selector = input.byte();
    IniSetting setting;
    setting.value = QString::fromUtf8(input.chunk());
    const Name& known = knownNames[(selector >> 1) % knownNames.size()];
    setting.section = QString::fromLatin1(known.section);
    setting.key = QString::fromLatin1(known.key);
    if (selector & 1) {
        const QString fuzzedSection = QString::fromUtf8(input.chunk());
        const QString fuzzedKey = QString::fromUtf8(input.chunk());
        if (isSane(fuzzedSection) && isSane(fuzzedKey)) {
            setting.section = fuzzedSection;
            setting.key = fuzzedKey;
        }
    }
    return setting;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const int count = 1 + input.byte() % 4;
    QList<IniSetting> settings;
    for (int i = 0; i < count; ++i)
        settings.append(nextSetting(input));
    const QByteArray file = input.rest();

    readAll(file);

    const QByteArray written = IniText::setValues(file, settings);
    QByteArray oneByOne = file;
    for (const IniSetting& setting : settings)
        oneByOne = IniText::setValue(oneByOne, setting.section, setting.key, setting.value);
    check(written == oneByOne);

    // Each key reads back the last value set for it. Setting those last values again
    // changes nothing; an earlier value of the same key might, as it could turn a GB18030
    // file into UTF-8 on the way.
    QList<IniSetting> lastOfEach;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const IniSetting& setting = settings.at(i);
        bool setLater = false;
        for (qsizetype j = i + 1; j < settings.size(); ++j)
            setLater = setLater || sameKey(settings.at(j), setting.section, setting.key);
        if (setLater)
            continue;
        lastOfEach.append(setting);
        QString flat = setting.value;
        flat.replace(u'\r', u' ').replace(u'\n', u' ');
        const Found set = find(written, setting.section, setting.key);
        check(set.present && set.raw == flat);
    }
    check(IniText::setValues(written, lastOfEach) == written);

    for (const Name& other : knownNames) {
        const QString otherSection = QString::fromLatin1(other.section);
        const QString otherKey = QString::fromLatin1(other.key);
        bool isSet = false;
        for (const IniSetting& setting : settings)
            isSet = isSet || sameKey(setting, otherSection, otherKey);
        if (isSet)
            continue;
        const Found before = find(file, otherSection, otherKey);
        const Found after = find(written, otherSection, otherKey);
        check(before.present == after.present && before.raw == after.raw);
    }
    readAll(written);
    return 0;
}
