/*
 * Wraps the platform's message and input boxes and keeps one reusable window for collected
 * messages, which ShowSystemMessages creates, refills or hides.
 */
#include "querywriter/vocabulary/MessageBoxes.h"

#include "querywriter/vocabulary/SystemMessagesForm.h"

#include <QFontMetrics>

TModalResult MessageDlgOnTop(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The platform's boxes are application-modal and raised above the program's windows.
    return MessageDlg(text, type, buttons);
}

bool InputQueryOnTop(const QString& caption, const QString& prompt, QString& value) {
    // Works on a copy, so cancelling leaves the caller's value unchanged.
    QString answer = value;
    if (!InputQuery(caption, prompt, answer))
        return false;
    value = answer.left(255);
    return true;
}

QSize AverageCharSize(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

namespace {
// A QPointer becomes null when the window is destroyed, so the next messages create a new one
// instead of using a dangling pointer.
QPointer<TfrmMpqError> window;
}

TfrmMpqError* SystemMessagesWindow() { return window.data(); }

bool ShowSystemMessages(QStringList& lines, const QString& title) {
    if (lines.isEmpty()) {
        if (window)
            window->hide();
        return false;
    }
    if (!window)
        window = new TfrmMpqError();
    window->setWindowTitle(title + QStringLiteral(" Messages"));
    window->memLines->setPlainText(lines.join(u'\n'));
    window->show();
    // The messages are handed over: calling again with the same list and nothing added hides the
    // window.
    lines.clear();
    return true;
}
