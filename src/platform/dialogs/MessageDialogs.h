#pragma once
// Message dialogs and input boxes, over QMessageBox and QInputDialog.
//
// Tests answer them without a person through TDialogTestHook: answers pushed in advance are used in
// order, then the handler is asked; every dialog a hook sees is recorded with its caption, text, icon
// kind, buttons and default button. On the offscreen (or minimal) platform, or without a QApplication,
// a dialog that no hook answers raises EDialogError naming its text, so a test fails at once instead of
// waiting for a click that never comes.
#include "platform/PlatformExport.h"
#include "platform/dialogs/ModalResult.h"

#include <QFlags>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

inline constexpr TMsgDlgButtons mbYesNo = TMsgDlgButtons(mbYes) | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = TMsgDlgButtons(mbYes) | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = TMsgDlgButtons(mbOK) | mbCancel;
inline constexpr TMsgDlgButtons mbAbortRetryIgnore = TMsgDlgButtons(mbAbort) | mbRetry | mbIgnore;

// The modal result that a button gives (mbOK gives mrOk, ...).
OSTRIVO_PLATFORM_EXPORT TModalResult ModalResultOf(TMsgDlgBtn button);

class OSTRIVO_PLATFORM_EXPORT EDialogError : public std::runtime_error {
public:
    explicit EDialogError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Shows `msg` with the icon of `type` and the caption of the type ("Warning", "Error", "Information",
// "Confirm"; the application's name for mtCustom). The default button is OK, else Yes, else the first;
// Escape gives Cancel, else No, else OK. Returns the modal result of the button pressed.
OSTRIVO_PLATFORM_EXPORT TModalResult MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
// The same with a caption of the caller's and the button whose result is `defaultResult` as the
// default and focused one (the usual default when no button gives that result).
OSTRIVO_PLATFORM_EXPORT TModalResult MessageDlgDefault(const QString& caption, const QString& msg, TMsgDlgType type, int helpCtx,
                               TModalResult defaultResult, TMsgDlgButtons buttons);
// The message with an OK button and the application's name as the caption.
OSTRIVO_PLATFORM_EXPORT void ShowMessage(const QString& msg);

// Asks for a line of text. True when confirmed; `value` then holds the text. On cancel `value` keeps
// what it held.
OSTRIVO_PLATFORM_EXPORT bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// Asks for a password: the line shows no characters, and nothing is proposed. True when confirmed;
// `value` then holds the text. The hook sees it as an input dialog with an empty value.
OSTRIVO_PLATFORM_EXPORT bool PasswordQuery(const QString& caption, const QString& prompt, QString& value);
// The entered text, or `defaultValue` when cancelled.
OSTRIVO_PLATFORM_EXPORT QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

enum class TDialogKind { Message, Input };

// What a dialog showed.
struct OSTRIVO_PLATFORM_EXPORT TDialogRequest {
    TDialogKind kind = TDialogKind::Message;
    QString caption;
    QString text;  // the message, or the input dialog's prompt
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons;           // input dialogs: OK and Cancel
    TModalResult defaultResult = mrNone;  // the default button's result
    int helpCtx = 0;
    QString value;  // input dialogs: the text proposed
};

// How a dialog was answered. For input dialogs mrOk confirms `value`; mrCancel cancels.
struct OSTRIVO_PLATFORM_EXPORT TDialogAnswer {
    TModalResult result = mrNone;
    QString value;
};

class OSTRIVO_PLATFORM_EXPORT TDialogTestHook {
public:
    // Queues the answer to the next message dialog: the result must be one of its buttons.
    static void Push(TModalResult result);
    // Queues the answer to the next input dialog: OK with `value`, or Cancel.
    static void PushInput(const QString& value);
    static void PushInputCancel();
    // Asked when no queued answer waits; returning nothing leaves the dialog unanswered.
    using THandler = std::function<std::optional<TDialogAnswer>(const TDialogRequest&)>;
    static void SetHandler(THandler handler);
    // The dialogs seen by the hook, oldest first.
    static const std::vector<TDialogRequest>& Shown();
    static qsizetype PendingAnswers();
    // Forgets queued answers, the handler and the dialogs seen.
    static void Reset();
};

// Resets the hook when made and when it goes out of scope, so that one test's answers never reach the
// next.
class OSTRIVO_PLATFORM_EXPORT TDialogTestScope {
public:
    TDialogTestScope() { TDialogTestHook::Reset(); }
    ~TDialogTestScope() { TDialogTestHook::Reset(); }
    TDialogTestScope(const TDialogTestScope&) = delete;
    TDialogTestScope& operator=(const TDialogTestScope&) = delete;
};
