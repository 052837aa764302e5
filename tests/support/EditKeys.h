#pragma once
// Typing into edits as a person does: a press and a release per character, and leaving the edit.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline int KeyOf(QChar c) {
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    return c.unicode();  // the Latin-1 keys have their character's code
}

inline void PressKey(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

inline void TypeKeys(QWidget* w, const QString& text) {
    for (QChar c : text)
        PressKey(w, KeyOf(c), QString(c));
}

inline void LeaveEdit(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}
