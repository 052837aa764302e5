/*
 * Prints the dispatch slip of one employment and, if wanted, mails it first.
 * PrintIndividualJobSlip drives the rest: it opens the report, hides the optional sections, fills
 * the labels, lets PrepareSlipReport show the permit sections, and asks HandleEmail whether paper
 * or preview is still needed. The order matters, because the mailed PDF and the printout come from
 * the same prepared report. Questions and messages go through the host, and the settings are read
 * from the options when the form is constructed.
 */
#include "referral/jobslip/JobSlipForm.h"

#include "components/importexport/DelimitedFile.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "referral/jobslip/JobSlipReports.h"
#include "referral/jobslip/WorkPermit.h"
#include "db/access/NoBDEDataSets.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/options/ShellOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

IJobSlipHost::~IJobSlipHost() = default;
// A host that overrides nothing accepts the preset mail choices unchanged, yet answers No to each
// permit question, so no deduction is authorised and no authorization section is shown.
bool IJobSlipHost::SlipOptions(TDispatchSlipChoices&) { return true; }
bool IJobSlipHost::Confirm(const QString&) { return false; }
void IJobSlipHost::Tell(const QString&, TMsgDlgType) {}

bool TDialogJobSlipHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }

// The choices are written back only after OK; closing the dialog any other way leaves them
// untouched and returns false.
bool TDialogJobSlipHost::SlipOptions(TDispatchSlipChoices& choices) {
    TDispatchSlipDlg dialog;
    dialog.Fill(choices);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Read(choices);
    return true;
}

void TDialogJobSlipHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

TJobSlipForm::TJobSlipForm(TShellContext& context, IJobSlipHost& host) : context_(context), host_(host) {
    InitializeJobSlipOptions();
}

// The values are copied into members, so an option changed later has no effect on this form until
// this runs again.
void TJobSlipForm::InitializeJobSlipOptions() {
    TShellOptions& o = context_.Options();
    EmailApplicant = ReferralOptionOn(o, QStringLiteral("EmailDispatchApplicant"));
    EmailContractor = ReferralOptionOn(o, QStringLiteral("EmailDispatchContractor"));
    CustomEmailSubject = ReferralOption(o, QStringLiteral("DispatchEmailSubject"));
    CustomEmailMessage = ReferralOption(o, QStringLiteral("DispatchEmailMessage"));
    ccEmailTo = ReferralOption(o, QStringLiteral("DispatchEmailCC"));
    bccEmailTo = ReferralOption(o, QStringLiteral("DispatchEmailBCC"));
    PromptEmailSlipDuringOffer = ReferralOptionOn(o, QStringLiteral("EmailPromptDispatch"));
    // An option of 0 or below still gives one copy.
    JobSlipCopies = std::max(1, ReferralOptionInt(o, QStringLiteral("DispatchSlipCopies")));
    CustomRBJobSlipExists = false;
    // Either folder is enough. An empty folder option is skipped, since QDir would take it for the
    // current directory.
    for (const char* folder : {"CustomReportDirectory", "StandardReportDirectory"}) {
        const QString dir = ReferralOption(o, QString::fromLatin1(folder)).trimmed();
        if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(JobSlipFileName)))
            CustomRBJobSlipExists = true;
    }
    // 0 sends the slip to the screen and 1 to the printer; PrintIndividualJobSlip tests for 0.
    JobSlipDestination = ReferralOptionOn(o, QStringLiteral("PreviewJobSlip")) ? 0 : 1;
    JobSlipShowPrintSetup = ReferralOptionOn(o, QStringLiteral("JobSlipShowPrintSetup"));
    HandleDispatchPermitDetails = ReferralOptionOn(o, QStringLiteral("HandleDispatchPermitDetails"));
}

QString TJobSlipForm::BusinessManager() {
    // A separate flag marks the value as read because an empty name is a valid answer; testing the
    // text would read the option again on each call.
    if (!businessManagerRead_) {
        businessManager_ = ReferralOption(context_.Options(), QStringLiteral("FinancialSecretary"));
        businessManagerRead_ = true;
    }
    return businessManager_;
}

// These are the sections hidden before PrepareSlipReport runs. A section that it may show must be
// listed here too, or it would stay visible in slips that do not want it, if the template shows it
// by default.
const QStringList& TJobSlipForm::SlipSectionNames() {
    static const QStringList names{
        QStringLiteral("ppPermitUnion"),     QStringLiteral("ppPermitEmployee"),    QStringLiteral("ppPermitPageBreak"),
        QStringLiteral("ppDedAuthUnion"),    QStringLiteral("ppDedAuthCompany"),    QStringLiteral("ppDedAuthMember"),
        QStringLiteral("ppDedAuthPageBreak"), QStringLiteral("ppRefDedAuthUnion"),  QStringLiteral("ppRefDedAuthCompany"),
        QStringLiteral("ppRefDedAuthMember"), QStringLiteral("ppRefDedAuthPageBreak"), QStringLiteral("ppAuthRep1"),
        QStringLiteral("ppAuthRep2")};
    return names;
}

// The statement must have a :jrid parameter and the code in its first column. No rows give an
// empty list, which the callers join into an empty label.
QStringList TJobSlipForm::RequestCodes(const QString& sql, int requestID) {
    TQuery query;
    query.SetDatabaseName(context_.Database().DatabaseName);
    query.SetSQLText(sql);
    query.ParamByName(QStringLiteral("jrid")).SetAsInteger(requestID);
    query.Open();
    QStringList codes;
    for (; !query.Eof(); query.Next())
        codes << query.Fields()[0]->AsString().trimmed();
    query.Close();
    return codes;
}

void TJobSlipForm::FillSlipLabels(IJobSlipReports& report, int TargetRequestID) {
    // Writes the text to the named label and to its twin ending in 1, such as SkillsLbl and
    // SkillsLbl1, skipping whichever the template lacks.
    const auto fill = [&report](const char* name, const QString& text) {
        for (const QString& label : {QString::fromLatin1(name), QString::fromLatin1(name) + u'1'})
            if (report.HasComponent(label))
                report.SetLabel(label, text);
    };
    // The base label is tested first so that the query is not run for a template without it. This
    // also means that SkillsLbl1 is filled only where SkillsLbl exists.
    if (report.HasComponent(QStringLiteral("SkillsLbl")))
        fill("SkillsLbl", RequestCodes(QStringLiteral("select JOB_SKILL_CODE from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = "
                                                      ":jrid order by JOB_SKILL_CODE"),
                                       TargetRequestID)
                              .join(QStringLiteral(", ")));
    if (report.HasComponent(QStringLiteral("ConditionsLbl")))
        fill("ConditionsLbl", RequestCodes(QStringLiteral("select JOB_CONDITION_CODE from REQUEST_CONDITION where "
                                                          "JOB_REQUEST_TABLE_ID = :jrid order by JOB_CONDITION_CODE"),
                                           TargetRequestID)
                                  .join(QStringLiteral(", ")));
    if (report.HasComponent(QStringLiteral("DispatcherLbl")))
        report.SetLabel(QStringLiteral("DispatcherLbl"), context_.CurrentUserID());
}

// Shows the permit sections and, for each Yes, the matching authorization sections. With the
// option off it returns at once, so nothing is asked and the sections hidden earlier stay out.
void TJobSlipForm::PrepareSlipReport(int TargetHistoryID, int, IJobSlipReports& report) {
    if (!HandleDispatchPermitDetails)
        return;
    TDatabase& db = context_.Database();
    const TWorkPermit permit = ReadWorkPermit(db, TargetHistoryID);
    const bool a = host_.Confirm(QStringLiteral("Print Deduction Authorization?"));
    const bool b = host_.Confirm(QStringLiteral("Print Referral Deduction Authoriztion?"));
    const bool c = host_.Confirm(QStringLiteral("Print Authorization for Representation?"));
    // The authorization is recorded when the person says Yes and the permit does not already have
    // both deductions.
    if (a && !permit.BothDeductions())
        AuthoriseDeductions(db, TargetHistoryID);
    const auto show = [&report](const char* name) {
        const QString component = QString::fromLatin1(name);
        if (report.HasComponent(component))
            report.ShowComponent(component, true);
    };
    show("ppPermitUnion");
    show("ppPermitEmployee");
    // A page break is shown only when another part follows. With a and c chosen but not b, there
    // is one break after the permit and one after the deduction part, and none after the last.
    if (a || b || c)
        show("ppPermitPageBreak");
    if (a) {
        show("ppDedAuthUnion");
        show("ppDedAuthCompany");
        show("ppDedAuthMember");
        if (b || c)
            show("ppDedAuthPageBreak");
    }
    if (b) {
        show("ppRefDedAuthUnion");
        show("ppRefDedAuthCompany");
        show("ppRefDedAuthMember");
        if (c)
            show("ppRefDedAuthPageBreak");
    }
    if (c) {
        show("ppAuthRep1");
        show("ppAuthRep2");
    }
    if (report.HasComponent(QStringLiteral("BusMgr")))
        report.SetLabel(QStringLiteral("BusMgr"), BusinessManager());
}

// 0 makes HandleEmail skip mailing and its dialog; 1 opens the choices. The sending form's name
// does not affect the result.
int TJobSlipForm::GetEmailAction(const QString&) { return PromptEmailSlipDuringOffer ? 1 : 0; }

QString TJobSlipForm::GetApplicantEmail(int memberTableID) {
    return SelectOne(context_.Database(), QStringLiteral("select HOME_E_MAIL from MEMBER where MEMBER_TABLE_ID = :MTID"),
                     {{QStringLiteral("MTID"), memberTableID}})
        .toString()
        .trimmed();
}

QString TJobSlipForm::GetEmployerEmail(int TargetRequestID, int TargetHistoryID) {
    TDatabase& db = context_.Database();
    // With the option on and a history given, the employer's own address is final: if it is empty,
    // the contact of the request is not tried instead.
    if (ReferralOptionOn(context_.Options(), QStringLiteral("JobSlipUseEmpEmailInsteadofReq")) && TargetHistoryID > 0)
        return SelectOne(db, QStringLiteral("select email_address AS email from employer e where e.employer_code = (select "
                                            "employer_code from employment_history h where h.employment_history_table_id = :ThisID)"),
                         {{QStringLiteral("ThisID"), TargetHistoryID}})
            .toString()
            .trimmed();
    // The contact key is kept as text; it is compared as text.
    return SelectOne(db, QStringLiteral("Select EC.EMAIL from EMPLOYER_CONTACT EC JOIN JOB_REQUEST JR on "
                                        "JR.REPORT_TO_CONTACT_TABLE_ID = cast(EC.EMPLOYER_CONTACT_TABLE_ID as varchar(50)) WHERE "
                                        "JR.JOB_REQUEST_TABLE_ID = :ThisID"),
                     {{QStringLiteral("ThisID"), TargetRequestID}})
        .toString()
        .trimmed();
}

// A custom subject of nothing but blanks counts as none, and the standard text is used;
// GetEmailMessage does the same.
QString TJobSlipForm::GetEmailSubject() {
    const QString custom = CustomEmailSubject.trimmed();
    if (!custom.isEmpty())
        return custom;
    return QStringLiteral("ORVU Local ") + StripLeadingZeros(ReferralOption(context_.Options(), QStringLiteral("LocalNumber")).trimmed());
}

QString TJobSlipForm::GetEmailMessage() {
    const QString custom = CustomEmailMessage.trimmed();
    if (!custom.isEmpty())
        return custom;
    return QStringLiteral("Greetings from ") + StripLeadingZeros(ReferralOption(context_.Options(), QStringLiteral("LocalNumber")).trimmed()) +
           QStringLiteral(".  Attached is your dispatch slip.");
}

// Returns whether the slip should still be printed or previewed, not whether it was mailed. It
// needs the report opened and prepared, because the attachment is made from it.
bool TJobSlipForm::HandleEmail(int memberTableID, int historyID, int emailAction, int requestID) {
    if (emailAction == 0)
        return true;
    // With the option off the address is not looked up and stays empty, so that recipient is
    // offered as not available.
    const QString applicant = EmailApplicant ? GetApplicantEmail(memberTableID) : QString();
    const QString employer = EmailContractor ? GetEmployerEmail(requestID, historyID) : QString();
    TDispatchSlipChoices c;
    c.HasApplicant = !applicant.isEmpty();
    c.HasEmployer = !employer.isEmpty();
    // A program that cannot mail (no mailer installed) never presets mailing: OK would only end in an error.
    std::shared_ptr<IJobSlipMailer> mailer = JobSlipMailer();
    c.SendEmail = fDefaultEmailOn && (c.HasApplicant || c.HasEmployer) && mailer != nullptr;
    c.IncludeEmployer = c.HasEmployer;
    c.IncludeApplicant = c.HasApplicant && fDefaultAppEmail;
    c.Attach = fDefaultAttachSlip;
    // When mailing is not preset, printing is, so that accepting the presets always yields a slip
    // in some form.
    c.Print = fDefaultAlwaysPrintSlip || !c.SendEmail;
    // Turning the options down cancels the mail, not the slip: true lets the printing go on.
    if (!host_.SlipOptions(c))
        return true;
    const bool print = c.Print;
    if (!c.SendEmail)
        return print;
    // With both included the result is "applicant, employer"; with one it is that address alone,
    // without a stray comma.
    QString recipients = c.IncludeApplicant ? applicant : QString();
    if (c.IncludeEmployer && !employer.isEmpty())
        recipients = recipients.isEmpty() ? employer : recipients + QStringLiteral(", ") + employer;
    // Tested again after the dialog, because the person can tick mailing even though it was not
    // preset. The code below relies on DatabaseError not returning.
    if (!mailer)
        DatabaseError(QStringLiteral("Mailing the dispatch slip is not in this build."));
    // A private folder for each slip: the copy never lies under a fixed name in a shared folder.
    QTemporaryDir folder;
    // The folder and the PDF in it are deleted when this method ends, so the attachment can be
    // read only until then; LastPdfFolder keeps just the path.
    if (!folder.isValid())
        DatabaseError(QStringLiteral("No private folder for the dispatch slip could be made."));
    LastPdfFolder = folder.path();
    QStringList attachments;
    if (c.Attach) {
        const QString pdf = folder.filePath(QStringLiteral("DispatchSlip.pdf"));
        if (!JobSlipReports()->PrintToPdf(pdf))
            DatabaseError(QStringLiteral("The dispatch slip could not be written as a PDF file."));
        attachments << pdf;
    }
    mailer->Send(recipients, ccEmailTo, bccEmailTo, GetEmailSubject(), GetEmailMessage(), attachments);
    // Recorded after Send, so when mailing raises an error the lists stay empty, as
    // PrintIndividualJobSlip left them.
    LastRecipients = recipients;
    LastAttachmentNames.clear();
    for (const QString& file : attachments)
        LastAttachmentNames << QFileInfo(file).fileName();
    return print;
}

void TJobSlipForm::PrintIndividualJobSlip(int TargetHistoryID, int TargetRequestID, const QString& SendingFormName,
                                          int TargetMTID) {
    LastRecipients.clear();
    LastAttachmentNames.clear();
    try {
        std::shared_ptr<IJobSlipReports> reports = JobSlipReports();
        if (!reports)
            DatabaseError(QStringLiteral("The job slip cannot be printed: the report writer is not in this build."));
        const int emailAction = GetEmailAction(SendingFormName);
        // The debug log setting forces the slip to the screen, even when the printer is the chosen
        // destination.
        const bool toScreen = context_.MainFormSettings().DebugLogOn || JobSlipDestination == 0;
        // A custom template changes nothing but this message; the standard report is opened either
        // way.
        if (CustomRBJobSlipExists)
            host_.Tell(QStringLiteral("The job slip template ") + JobSlipFileName +
                           QStringLiteral(" cannot be used on this system; the slip is printed from DispatchSlip.mrw."),
                       mtInformation);
        // A report that does not open ends the work without a message from here.
        if (!reports->Open(QStringLiteral("DispatchSlip.mrw")))
            return;
        reports->SetFilter(QStringLiteral("History_ID"), QString::number(TargetHistoryID));
        // The optional sections stay out of the slip unless the permit step shows them.
        for (const QString& section : SlipSectionNames())
            if (reports->HasComponent(section))
                reports->ShowComponent(section, false);
        FillSlipLabels(*reports, TargetRequestID);
        PrepareSlipReport(TargetHistoryID, TargetRequestID, *reports);
        // Mail goes first: an error while sending reaches the handler below, and nothing is
        // printed.
        if (HandleEmail(TargetMTID, TargetHistoryID, emailAction, TargetRequestID))
            reports->PreviewOrPrint(toScreen);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An EAbort is swallowed silently by the handler before this one; other standard
        // exceptions are told to the person and do not reach the caller.
        host_.Tell(ExceptionMessage(e), mtError);
    }
}
