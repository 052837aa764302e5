/*
 * Puts a typed confirmation through one shared routine, which both public functions call with
 * their own prompt and messages. Each refusal shows its message before false is returned, so
 * callers need not report it again.
 */
#include "framework/genutil/GenUtilConfirmations.h"

#include "framework/genutil/GenUtilPrompts.h"
#include "platform/dialogs/MessageDialogs.h"

namespace {

bool ConfirmByTypingYes(const QString& question, const QString& wrongAnswerMessage,
                        const QString& cancelMessage) {
    QString answer;
    if (!GenUtilsPrompts().AskText(QStringLiteral("Confirmation"), question, answer)) {
        ShowMessage(cancelMessage);
        return false;
    }
    // The comparison is case-sensitive and trims nothing, so "Yes" or an empty answer falls
    // through to the wrong-answer message; a cancelled prompt has already returned above.
    if (answer == QLatin1String("YES"))
        return true;
    ShowMessage(wrongAnswerMessage);
    return false;
}

}  // namespace

bool ConfirmWithYes(const QString& prompt) {
    return ConfirmByTypingYes(prompt + QStringLiteral(" (YES to confirm)"),
                              QStringLiteral("You must type uppercase YES to confirm."),
                              QStringLiteral("Action was canceled."));
}

bool ConfirmDeleteWithYes(const QString& name) {
    return ConfirmByTypingYes(QStringLiteral("Delete ") + name + QStringLiteral(" (YES to confirm)"),
                              QStringLiteral("You must type uppercase YES to delete this record."),
                              QStringLiteral("Delete was canceled."));
}
