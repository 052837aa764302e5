#pragma once
// TJobSlipForm, the job slip's engine (never shown): the dispatch slip of one employment printed or
// previewed from the report "DispatchSlip.mrw" (filtered on History_ID) and, as the options say,
// e-mailed as "DispatchSlip.pdf" to the applicant and the employer's contact. The PDF is written in a
// private folder of its own for each slip and removed once the mail is sent. The report's labels
// "SkillsLbl", "ConditionsLbl" and "DispatcherLbl" are filled; its permit and authorisation sections
// (components named as the banded template's) print only as the permit step asks. The banded template
// "DispatchSlip.rtm" has no engine on this system: when one is found it is named as not usable and
// the quick report is used.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "referral/jobslip/DispatchSlipDlg.h"

#include <QString>
#include <QStringList>

class IJobSlipReports;
class TShellContext;

// What the slip asks of a person: the "Dispatch Slip Options" dialog, the permit questions and its
// messages. Default (a batch caller): the dialog is confirmed as preset, every question is answered
// No, messages go nowhere.
class OSTRIVO_REFERRAL_EXPORT IJobSlipHost {
public:
    virtual ~IJobSlipHost();
    virtual bool SlipOptions(TDispatchSlipChoices& choices);
    virtual bool Confirm(const QString& text);
    virtual void Tell(const QString& text, TMsgDlgType type);
};

// The dialogs themselves.
class OSTRIVO_REFERRAL_EXPORT TDialogJobSlipHost : public IJobSlipHost {
public:
    bool SlipOptions(TDispatchSlipChoices& choices) override;
    bool Confirm(const QString& text) override;
    void Tell(const QString& text, TMsgDlgType type) override;
};

class OSTRIVO_REFERRAL_EXPORT TJobSlipForm {
public:
    TJobSlipForm(TShellContext& context, IJobSlipHost& host);
    virtual ~TJobSlipForm() = default;

    // Re-reads the options (the main window calls it after the options change).
    void InitializeJobSlipOptions();
    // Prints the slip of one dispatch and e-mails it when the options ask for it; the board passes
    // "Offer", the member screen "Member". A failure is told and raised no further.
    void PrintIndividualJobSlip(int TargetHistoryID, int TargetRequestID, const QString& SendingFormName, int TargetMTID);

    virtual QString GetEmailSubject();
    virtual QString GetEmailMessage();
    virtual bool AllowEmailEdit() { return false; }
    virtual QString GetEmployerEmail(int TargetRequestID, int TargetHistoryID);
    virtual QString GetApplicantEmail(int memberTableID);
    virtual int GetEmailAction(const QString& SendingFormName);
    // The requested skills, conditions and the dispatcher into the slip's labels of those names.
    virtual void FillSlipLabels(IJobSlipReports& report, int TargetRequestID);
    // With HandleDispatchPermitDetails: the permit and the authorisation sections the person asks for
    // (the employment's WORK_PERMIT row must exist), and the business manager's name.
    virtual void PrepareSlipReport(int TargetHistoryID, int TargetRequestID, IJobSlipReports& report);
    // The slip's optional sections, left out unless PrepareSlipReport shows them.
    static const QStringList& SlipSectionNames();

    bool EmailApplicant = true;
    bool EmailContractor = true;
    QString CustomEmailSubject, CustomEmailMessage, ccEmailTo, bccEmailTo;
    bool PromptEmailSlipDuringOffer = true;
    int JobSlipCopies = 1;
    QString JobSlipFileName = QStringLiteral("DispatchSlip.rtm");
    bool CustomRBJobSlipExists = false;
    int JobSlipDestination = 0;
    bool JobSlipShowPrintSetup = false;
    bool fDefaultEmailOn = true, fDefaultAppEmail = true, fDefaultAttachSlip = true, fDefaultAlwaysPrintSlip = false;
    bool HandleDispatchPermitDetails = false;
    // Option FinancialSecretary, read the first time it is needed.
    QString BusinessManager();

    // The recipients, subject and attachment names of the last mail sent (empty when none).
    QString LastRecipients;
    QStringList LastAttachmentNames;
    // The private folder of the last slip's PDF (gone once the mail was sent).
    QString LastPdfFolder;

private:
    // The e-mail step; false when the slip is not to be printed.
    bool HandleEmail(int memberTableID, int historyID, int emailAction, int requestID);

    QStringList RequestCodes(const QString& sql, int requestID);

    TShellContext& context_;
    IJobSlipHost& host_;
    bool businessManagerRead_ = false;
    QString businessManager_;
};
