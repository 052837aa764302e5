/*
 * Shows message boxes and one-line input boxes through Qt, or takes their answers from a scripted
 * hook. Each dialog function builds a TDialogRequest and passes it to HookAnswer; a Qt dialog
 * opens only when that returns nothing. The kButtons table ties each button flag to its modal
 * result and its Qt button, and the helpers that choose default, Escape and result work from those
 * pairs. The hook's queue, handler and record form one process-wide state without a lock, so
 * dialogs and hook calls belong on one thread, and an answer must be pushed before the dialog it
 * is for.
 */
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace {

// The kind travels with the answer so that HookAnswer can tell when an answer meant for a message
// meets an input box, or the reverse.
struct TQueuedAnswer {
    TDialogKind kind;
    TDialogAnswer answer;
};

struct THookState {
    std::deque<TQueuedAnswer> queue;
    TDialogTestHook::THandler handler;
    // Grows with each recorded dialog until Reset() clears it.
    std::vector<TDialogRequest> shown;
};

// The state is made on first use, so a hook call from another file's static initialiser already
// finds it built.
THookState& Hook() {
    static THookState state;
    return state;
}

struct TButtonInfo {
    TMsgDlgBtn button;
    TModalResult result;
    QMessageBox::StandardButton standard;  // NoButton: a button of our own
    // Used only for a button without a Qt standard one (mbAll); the others get their text from Qt.
    const char* text;
};

// In the order the buttons appear.
const TButtonInfo kButtons[] = {
    {mbYes, mrYes, QMessageBox::Yes, "&Yes"},
    {mbNo, mrNo, QMessageBox::No, "&No"},
    {mbOK, mrOk, QMessageBox::Ok, "OK"},
    {mbCancel, mrCancel, QMessageBox::Cancel, "Cancel"},
    {mbAbort, mrAbort, QMessageBox::Abort, "&Abort"},
    {mbRetry, mrRetry, QMessageBox::Retry, "&Retry"},
    {mbIgnore, mrIgnore, QMessageBox::Ignore, "&Ignore"},
    {mbAll, mrAll, QMessageBox::NoButton, "&All"},
    {mbNoToAll, mrNoToAll, QMessageBox::NoToAll, "N&o to All"},
    {mbYesToAll, mrYesToAll, QMessageBox::YesToAll, "Yes to &All"},
    {mbHelp, mrHelp, QMessageBox::Help, "&Help"},
    {mbClose, mrClose, QMessageBox::Close, "&Close"},
};

// No row of kButtons gives mrNone, so asking for mrNone is false for every set of buttons.
bool HasResult(TMsgDlgButtons buttons, TModalResult result) {
    for (const TButtonInfo& b : kButtons)
        if (buttons.testFlag(b.button) && b.result == result)
            return true;
    return false;
}

TModalResult UsualDefault(TMsgDlgButtons buttons) {
    if (buttons.testFlag(mbOK))
        return mrOk;
    if (buttons.testFlag(mbYes))
        return mrYes;
    // The table's order decides, not the order in which the caller joined the flags:
    // mbAbortRetryIgnore gives mrAbort. An empty set falls through to mrNone.
    for (const TButtonInfo& b : kButtons)
        if (buttons.testFlag(b.button))
            return b.result;
    return mrNone;
}

TModalResult EscapeResult(TMsgDlgButtons buttons) {
    if (buttons.testFlag(mbCancel))
        return mrCancel;
    if (buttons.testFlag(mbNo))
        return mrNo;
    if (buttons.testFlag(mbOK))
        return mrOk;
    // For a set such as mbAbortRetryIgnore this matches no button. ShowMessageBox then sets no
    // escape button itself and returns this value only when none of its buttons was clicked.
    return mrCancel;
}

QString TypeCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// Messages written for the other platform break lines with a lone carriage return.
QString DisplayText(QString text) {
    // The pair must go first: with the lone carriage return replaced before it, "a\r\nb" would
    // become "a\n\nb" and show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString Describe(const TDialogRequest& r) {
    return r.kind == TDialogKind::Message
               ? QStringLiteral("the message \"%1\"").arg(r.text)
               : QStringLiteral("the input dialog \"%1\" asking \"%2\"").arg(r.caption, r.text);
}

// A person can see dialogs only with a real application on a real screen.
bool CanShowToAPerson() {
    // The cast gives null both without an application object and with one that is not a
    // QApplication, since widgets need the latter.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void CheckAnswer(const TDialogRequest& r, const TDialogAnswer& a) {
    // A message takes only results of its own buttons, so mrYes for a box with just OK is refused.
    // An input box takes mrOk or mrCancel, whatever its buttons field says.
    const bool fits = r.kind == TDialogKind::Message ? HasResult(r.buttons, a.result)
                                                     : (a.result == mrOk || a.result == mrCancel);
    if (!fits)
        throw EDialogError(QStringLiteral("The test answer %1 is not a button of %2").arg(a.result).arg(Describe(r)));
}

// The hook's answer, or nothing when a person is to answer.
std::optional<TDialogAnswer> HookAnswer(const TDialogRequest& r) {
    THookState& hook = Hook();
    // Read before an answer is taken off the queue, so the dialog that uses up the last answer is
    // still recorded. With a person at the screen and no hook set, nothing is recorded and the
    // list does not grow in normal use.
    const bool hookActive = !hook.queue.empty() || hook.handler;
    const bool person = CanShowToAPerson();
    if (hookActive || !person)
        hook.shown.push_back(r);
    if (!hook.queue.empty()) {
        // Copied before pop_front() destroys the element. The answer is used up even when the kind
        // or result check below throws, so the next dialog meets the next answer.
        const TQueuedAnswer next = hook.queue.front();
        hook.queue.pop_front();
        if (next.kind != r.kind)
            throw EDialogError(QStringLiteral("The next test answer is for %1, but %2 was shown")
                                   .arg(next.kind == TDialogKind::Message ? QStringLiteral("a message")
                                                                          : QStringLiteral("an input dialog"),
                                        Describe(r)));
        CheckAnswer(r, next.answer);
        return next.answer;
    }
    if (hook.handler) {
        // A handler that returns nothing falls through: the real dialog opens when a person can
        // see it, otherwise the error below is thrown.
        if (std::optional<TDialogAnswer> answer = hook.handler(r)) {
            CheckAnswer(r, *answer);
            return answer;
        }
    }
    if (!person)
        throw EDialogError(QStringLiteral("No answer was given to %1").arg(Describe(r)));
    return std::nullopt;
}

TModalResult ShowMessageBox(const TDialogRequest& r) {
    QMessageBox box(IconOf(r.type), r.caption, DisplayText(r.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Pairs each button made with its result, so that the click can be turned back into a
    // TModalResult after exec().
    QList<std::pair<QAbstractButton*, TModalResult>> made;
    const TModalResult escape = EscapeResult(r.buttons);
    for (const TButtonInfo& b : kButtons) {
        if (!r.buttons.testFlag(b.button))
            continue;
        QAbstractButton* button = b.standard != QMessageBox::NoButton
                                      ? box.addButton(b.standard)
                                      : box.addButton(QString::fromLatin1(b.text), QMessageBox::AcceptRole);
        made.append({button, b.result});
        // Qt button and modal result meet here: the default is found by result, and MessageRequest
        // has already made sure that a non-empty set holds it.
        if (b.result == r.defaultResult)
            if (auto* push = qobject_cast<QPushButton*>(button))
                box.setDefaultButton(push);
        if (b.result == escape)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, result] : made)
        if (button == box.clickedButton())
            return result;
    // Reached when the box closed without a click on one of the buttons made above.
    return escape;
}

TModalResult Run(const TDialogRequest& r) {
    if (std::optional<TDialogAnswer> answer = HookAnswer(r))
        return answer->result;
    return ShowMessageBox(r);
}

TDialogRequest MessageRequest(const QString& caption, const QString& msg, TMsgDlgType type,
                              TMsgDlgButtons buttons, int helpCtx, TModalResult defaultResult) {
    TDialogRequest r;
    r.kind = TDialogKind::Message;
    r.caption = caption;
    r.text = msg;
    r.type = type;
    r.buttons = buttons;
    r.helpCtx = helpCtx;
    // With mbYesNo, mrNo is kept as the default, while mrCancel gives way to mrYes. MessageDlg
    // passes mrNone, which no button gives, and so gets the usual default.
    r.defaultResult = HasResult(buttons, defaultResult) ? defaultResult : UsualDefault(buttons);
    return r;
}

}  // namespace

TModalResult ModalResultOf(TMsgDlgBtn button) {
    for (const TButtonInfo& b : kButtons)
        if (b.button == button)
            return b.result;
    return mrNone;
}

TModalResult MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return Run(MessageRequest(TypeCaption(type), msg, type, buttons, helpCtx, mrNone));
}

TModalResult MessageDlgDefault(const QString& caption, const QString& msg, TMsgDlgType type, int helpCtx,
                               TModalResult defaultResult, TMsgDlgButtons buttons) {
    return Run(MessageRequest(caption, msg, type, buttons, helpCtx, defaultResult));
}

void ShowMessage(const QString& msg) {
    Run(MessageRequest(QCoreApplication::applicationName(), msg, mtCustom, mbOK, 0, mrOk));
}

namespace {

// An input box proposing `proposed`, its line showing the text by `echo`.
bool AskForText(const QString& caption, const QString& prompt, const QString& proposed, QLineEdit::EchoMode echo,
                QString& value) {
    TDialogRequest r;
    r.kind = TDialogKind::Input;
    r.caption = caption;
    r.text = prompt;
    r.buttons = mbOKCancel;
    r.defaultResult = mrOk;
    r.value = proposed;
    // The request holds the prompt as the caller wrote it, so the hook sees carriage returns that
    // DisplayText would change on screen.
    if (std::optional<TDialogAnswer> answer = HookAnswer(r)) {
        if (answer->result != mrOk)
            return false;
        value = answer->value;
        return true;
    }
    // The flag is what tells a cancel from an empty text that was confirmed, as getText returns an
    // empty string for both.
    bool ok = false;
    const QString entered =
        QInputDialog::getText(QApplication::activeWindow(), caption, DisplayText(prompt), echo, proposed, &ok);
    if (ok)
        value = entered;
    return ok;
}

}  // namespace

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    // The same variable is proposal and target. That works because AskForText writes it only after
    // the proposal has been used, and not at all on cancel.
    return AskForText(caption, prompt, value, QLineEdit::Normal, value);
}

bool PasswordQuery(const QString& caption, const QString& prompt, QString& value) {
    // The proposal is empty rather than `value`, so a password the caller already holds is neither
    // shown nor recorded in the request.
    return AskForText(caption, prompt, QString(), QLineEdit::Password, value);
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    // The returned flag can be ignored: a cancel leaves `value` at the default it was given above.
    InputQuery(caption, prompt, value);
    return value;
}

void TDialogTestHook::Push(TModalResult result) {
    Hook().queue.push_back({TDialogKind::Message, {result, QString()}});
}

void TDialogTestHook::PushInput(const QString& value) { Hook().queue.push_back({TDialogKind::Input, {mrOk, value}}); }

void TDialogTestHook::PushInputCancel() { Hook().queue.push_back({TDialogKind::Input, {mrCancel, QString()}}); }

void TDialogTestHook::SetHandler(THandler handler) { Hook().handler = std::move(handler); }

// This is the live list, not a copy: a later dialog may move its elements and Reset() empties it,
// so keep no reference to an element across either.
const std::vector<TDialogRequest>& TDialogTestHook::Shown() { return Hook().shown; }

// A count above zero after the tested code has run means that an expected dialog did not appear.
qsizetype TDialogTestHook::PendingAnswers() { return qsizetype(Hook().queue.size()); }

void TDialogTestHook::Reset() {
    THookState& hook = Hook();
    hook.queue.clear();
    hook.handler = nullptr;
    hook.shown.clear();
}
