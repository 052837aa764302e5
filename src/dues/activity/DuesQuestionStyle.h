/*
 * Turns the module's question and note kinds into message dialogs. ConfirmByDialog looks up the
 * question's style, shows the dialog and compares the button pressed with the style's yes button,
 * while TellByDialog shows a note with OK alone and ignores the result. No state is kept between
 * calls.
 */
#pragma once
// How a host that asks through message dialogs puts each of the module's questions and messages: the
// dialog's kind, its buttons and the button that means yes.
#include "dues/DuesExport.h"
#include "dues/activity/DuesActivityHost.h"
#include "platform/dialogs/MessageDialogs.h"

struct OSTRIVO_DUES_EXPORT TDuesQuestionStyle {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    // Must be the result of one of the buttons, or ConfirmByDialog could not return true.
    TModalResult yes;
};

inline TDuesQuestionStyle QuestionStyle(TDuesQuestion question) {
    switch (question) {
    case TDuesQuestion::FixUnsavedTransaction: return {mtError, mbYesNo, mrYes};
    case TDuesQuestion::DeleteTransaction:
    case TDuesQuestion::VerifyPayAll: return {mtConfirmation, mbOKCancel, mrOk};
    case TDuesQuestion::UncheckBadAddress: return {mtInformation, mbYesNo, mrYes};
    case TDuesQuestion::ChooseAnotherBatch:
    case TDuesQuestion::UseAnotherBatch:
    case TDuesQuestion::ShowMemberWithFutureTransactions:
    case TDuesQuestion::ReloadAfterConflict:
    case TDuesQuestion::RemoveProtectedCharge:
    case TDuesQuestion::PossibleDuplicateCharge:
    case TDuesQuestion::InitiationFeeForInactiveMember:
    case TDuesQuestion::DeleteNSFCharge:
    case TDuesQuestion::VoidTransaction:
    case TDuesQuestion::PayRequiredCharges:
    case TDuesQuestion::DiscardActivityChanges:
    // These questions share the warning style returned after the switch. There is no default
    // label, so a compiler that checks enum switches can point out a question added later.
    case TDuesQuestion::BreakActivityRules: break;
    case TDuesQuestion::SaveIssuedCardNumber: return {mtConfirmation, mbYesNo, mrYes};
    }
    return {mtWarning, mbYesNo, mrYes};
}

inline TMsgDlgType NoteStyle(TDuesNote kind) {
    switch (kind) {
    case TDuesNote::Information: return mtInformation;
    case TDuesNote::Warning: return mtWarning;
    case TDuesNote::Error: break;
    }
    // A kind outside the listed ones is also shown as an error.
    return mtError;
}

// Asks through a message dialog in the question's style.
inline bool ConfirmByDialog(TDuesQuestion question, const QString& text) {
    const TDuesQuestionStyle style = QuestionStyle(question);
    // Any other result, such as that of a No or Cancel button, counts as no.
    return MessageDlg(text, style.type, style.buttons) == style.yes;
}

inline void TellByDialog(TDuesNote kind, const QString& text) { MessageDlg(text, NoteStyle(kind), TMsgDlgButtons(mbOK)); }
