#pragma once

#include <QKeyCombination>
#include <QtGlobal>

// From Qt's keys to the X server's: the key symbol a key combination names and the
// modifier mask of its modifiers. Pure functions; the keyboard's own layout (which key
// carries a symbol, which modifier NumLock is) is asked of the server elsewhere.
namespace X11KeySyms {

// X's modifier masks.
constexpr quint16 ShiftMask = 0x01;
constexpr quint16 LockMask = 0x02; // CapsLock
constexpr quint16 ControlMask = 0x04;
constexpr quint16 Mod1Mask = 0x08; // Alt
constexpr quint16 Mod4Mask = 0x40; // Super, Qt's Meta
constexpr quint16 AllModifiers = 0xFF;

// Key symbols that the program looks up on the keyboard itself.
constexpr quint32 NumLock = 0xFF7F;
constexpr quint32 ScrollLock = 0xFF14;

// The key symbol of the combination's key, 0 for a key the program does not bind:
// letters, digits and the other printable Latin-1 keys, F1 to F35, the editing and
// moving keys, Print, Pause and the keypad's keys.
quint32 keySym(QKeyCombination combination);
// Ctrl, Alt, Shift and Meta as Control, Mod1, Shift and Mod4.
quint16 modifierMask(Qt::KeyboardModifiers modifiers);
// A keypad symbol keeps its key whatever level it lies on: Shift is never added to reach it.
bool isKeypad(quint32 keySym);

} // namespace X11KeySyms
