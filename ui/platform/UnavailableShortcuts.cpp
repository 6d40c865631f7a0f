/*
 * Refuses every key combination with the translated whyNot() text, while clearing one reports
 * success with an empty string.
 */
#include "UnavailableShortcuts.h"

UnavailableShortcuts::UnavailableShortcuts(QObject* parent)
    : GlobalShortcuts(parent)
{ }

QString UnavailableShortcuts::whyNot() const
{
    return tr("这里不能设置全局快捷键：Wayland 不让任何程序截取按键。"
              "请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到想用的组合键上。");
}

QString UnavailableShortcuts::bind(Action, const QKeySequence& keys)
{
    return keys.isEmpty() ? QString() : whyNot();
}
