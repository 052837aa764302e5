#include "referral/ReferralLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "records/referral/RegistrationScreenHook.h"
#include "referral/registration/RegisterForm.h"
#include "referral/requests/Request.h"
#include "referral/requests/RequestSavedHook.h"

// The dispatch board and its offers, and the job slip.
#include "records/referral/JobSlipPrinterHook.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/jobslip/JobSlipForm.h"
#include "referral/strikes/RejectBatchForm.h"
#include "referral/employment/NewDispatchForm.h"
#include "referral/employment/TerminationDlg.h"
#include "referral/status/StatusDialogs.h"
#include "referral/codes/ReferralLookupEntryForm.h"
#include "referral/codes/WebBidTimeDlg.h"
#include "referral/processing/ReRegProcessingForm.h"
#include "referral/processing/ShortCallProcessingForm.h"
#include "records/referral/TerminationScreenHook.h"
#include "shell/datamodule/data.h"


void InstallReferralLibrary() {
    RegisterFormClass<TRegisterForm>();
    InstallRegistrationScreen([](int memberTableID) { return TRegisterForm::Run(memberTableID); });

    // The job request screen.
    RegisterFormClass<TRequestForm>();
    RegisterRequestFieldReader();
    // A request saved on the open board's current book (or moved off it) marks the board's request
    // list, which is read again when the board is next activated.
    InstallRequestSavedHook([](const QString& bookName, const QString& bookBefore) {
        auto* board = TFormUtility::GetForm<TRegListOfferForm>();
        const TRequestRow* current = board ? board->CurrentRequest() : nullptr;
        if (current && (current->BookName == bookName || current->BookName == bookBefore))
            board->ReqRefreshNeeded = true;
    });
    // The dispatch board and its offers, and the job slip the member screen reprints (on the
    // program's data module; the slip reads its options anew each time).
    RegisterFormClass<TRegListOfferForm>();
    RegisterFormClass<TRejectBatchForm>();
    RegisterFormClass<TWebBidTimeDlg>();
    RegisterFormClass<TReferralLookupEntryForm>();
    RegisterFormClass<TReRegProcessingForm>();
    RegisterFormClass<TShortCallProcessingForm>();
    InstallTerminationScreen([](int memberTableID, int employmentHistoryID, const QString& fullName) {
        return TTerminationDlg::Run(memberTableID, employmentHistoryID, fullName);
    });
    InstallResignScreen([](int memberTableID) { return TReregDialogueForm::Run(memberTableID); });
    InstallStatusChangeScreen([](int memberTableID) { return TJRStatusChangeDlg::Run(memberTableID); });
    InstallNewDispatchScreen([](int memberTableID, int copiedHistoryID, const QDate& startDate) {
        return TNewDispatchForm::Run(memberTableID, copiedHistoryID, startDate);
    });
    InstallJobSlipPrinter([](int employmentHistoryID, int jobRequestID, int memberTableID) {
        TDialogJobSlipHost host;
        TDataForm* data = DataForm();
        if (!data) {
            host.Tell(QStringLiteral("The job slip cannot be printed: the data module is not loaded."), mtError);
            return;
        }
        TJobSlipForm slip(*data, host);
        slip.fDefaultAttachSlip = true;
        slip.fDefaultEmailOn = true;
        slip.fDefaultAlwaysPrintSlip = false;
        slip.PrintIndividualJobSlip(employmentHistoryID, jobRequestID, QStringLiteral("Member"), memberTableID);
    });
}
