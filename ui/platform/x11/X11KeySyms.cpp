#include "X11KeySyms.h"

#include <QChar>

#include <utility>

namespace X11KeySyms {

namespace {

constexpr quint32 F1 = 0xFFBE; // F1 to F35 follow one another, as Qt's keys do
constexpr quint32 KeypadZero = 0xFFB0; // KP_0 to KP_9 likewise

// The keys that carry no character, by Qt's name. Shift+Tab is Qt's Backtab, X's Tab with Shift.
constexpr std::pair<int, quint32> specialKeys[] = {
    {Qt::Key_Escape, 0xFF1B}, {Qt::Key_Tab, 0xFF09},   {Qt::Key_Backtab, 0xFF09}, {Qt::Key_Backspace, 0xFF08},
    {Qt::Key_Return, 0xFF0D}, {Qt::Key_Enter, 0xFF8D}, {Qt::Key_Insert, 0xFF63},  {Qt::Key_Delete, 0xFFFF},
    {Qt::Key_Pause, 0xFF13},  {Qt::Key_Print, 0xFF61}, {Qt::Key_SysReq, 0xFF15},  {Qt::Key_Clear, 0xFF0B},
    {Qt::Key_Home, 0xFF50},   {Qt::Key_End, 0xFF57},   {Qt::Key_Left, 0xFF51},    {Qt::Key_Up, 0xFF52},
    {Qt::Key_Right, 0xFF53},  {Qt::Key_Down, 0xFF54},  {Qt::Key_PageUp, 0xFF55},  {Qt::Key_PageDown, 0xFF56},
    {Qt::Key_Menu, 0xFF67},
};

// The keypad's keys as Qt names them: the key with Qt::KeypadModifier. Its 5 without NumLock
// (KP_Begin) is Qt's Clear.
constexpr std::pair<int, quint32> keypadKeys[] = {
    {Qt::Key_Asterisk, 0xFFAA}, {Qt::Key_Plus, 0xFFAB},  {Qt::Key_Comma, 0xFFAC},  {Qt::Key_Minus, 0xFFAD},
    {Qt::Key_Period, 0xFFAE},   {Qt::Key_Slash, 0xFFAF}, {Qt::Key_Equal, 0xFFBD},  {Qt::Key_Enter, 0xFF8D},
    {Qt::Key_Space, 0xFF80},    {Qt::Key_Home, 0xFF95},  {Qt::Key_Left, 0xFF96},   {Qt::Key_Up, 0xFF97},
    {Qt::Key_Right, 0xFF98},    {Qt::Key_Down, 0xFF99},  {Qt::Key_PageUp, 0xFF9A}, {Qt::Key_PageDown, 0xFF9B},
    {Qt::Key_End, 0xFF9C},      {Qt::Key_Clear, 0xFF9D}, {Qt::Key_Insert, 0xFF9E}, {Qt::Key_Delete, 0xFF9F},
};

template<size_t N> quint32 lookUp(const std::pair<int, quint32> (&table)[N], int key)
{
    for (const auto& [qtKey, sym] : table) {
        if (qtKey == key) {
            return sym;
        }
    }
    return 0;
}

} // namespace

quint32 keySym(QKeyCombination combination)
{
    const int key = combination.key();
    if (combination.keyboardModifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return KeypadZero + quint32(key - Qt::Key_0);
        }
        if (const quint32 sym = lookUp(keypadKeys, key)) {
            return sym;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return F1 + quint32(key - Qt::Key_F1);
    }
    // Latin-1 symbols are their characters; a letter key is named by its small letter.
    if ((key >= 0x20 && key <= 0x7E) || (key >= 0xA0 && key <= 0xFF)) {
        return QChar(key).toLower().unicode();
    }
    return lookUp(specialKeys, key);
}

quint16 modifierMask(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier) {
        mask |= ShiftMask;
    }
    if (modifiers & Qt::ControlModifier) {
        mask |= ControlMask;
    }
    if (modifiers & Qt::AltModifier) {
        mask |= Mod1Mask;
    }
    if (modifiers & Qt::MetaModifier) {
        mask |= Mod4Mask;
    }
    return mask;
}

bool isKeypad(quint32 keySym)
{
    return keySym >= 0xFF80 && keySym <= 0xFFBD;
}

} // namespace X11KeySyms
