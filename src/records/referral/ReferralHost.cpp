/*
 * Answers the referral rules' questions in two ways. The base class declines everything without
 * touching its reference arguments. The dialog host runs a modal dialog, or calls the opener
 * another library has installed for a screen, and throws ENotInThisBuild when there is none. Its
 * choosing methods leave the caller's values alone when they return false, so a caller must test
 * the result before it reads them.
 */
#include "records/referral/ReferralHost.h"
#include "records/referral/JobSlipPrinterHook.h"
#include "records/referral/RegistrationScreenHook.h"
#include "records/referral/TerminationScreenHook.h"

#include "records/referral/AddCheckDlg.h"
#include "records/referral/AfterDeleteEmploymentDlg.h"
#include "records/referral/WorksiteLookupDlg.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "records/referral/DialogButtonRow.h"

#include <QListWidget>
#include <tuple>

IReferralHost::~IReferralHost() = default;

// A caller that overrides only some of these gets a refusal from the rest: the questions and
// choices return false and leave their reference arguments as passed, and the two void methods do
// nothing.
bool IReferralHost::Ask(const QString&, TMsgDlgType) { return false; }
void IReferralHost::Tell(const QString&, TMsgDlgType) {}
bool IReferralHost::ChooseStrike(int, TStrikeChoice&) { return false; }
bool IReferralHost::RegisterApplicant(int) { return false; }
bool IReferralHost::ReregisterApplicant(int) { return false; }
bool IReferralHost::ChangeApplicantStatus(int) { return false; }
bool IReferralHost::ChooseEmployer(QString&, QString&) { return false; }
bool IReferralHost::AdjustAfterDeletion(TAfterDeleteChoice&) { return false; }
bool IReferralHost::TerminateJob(int, int, const QString&) { return false; }
bool IReferralHost::RecordNewDispatch(int, int, const QDate&) { return false; }
void IReferralHost::PrintJobSlip(int, int, int) {}
bool IReferralHost::ChooseWorksite(const QString&, QString&) { return false; }
bool IReferralHost::ChooseQualifiedBook(const std::vector<TBookChoice>&, int&) { return false; }

// Only mrYes counts as consent, so closing the box in another way is taken as No.
bool TDialogReferralHost::Ask(const QString& text, TMsgDlgType type) {
    return MessageDlg(text, type, mbYesNo) == mrYes;
}

void TDialogReferralHost::Tell(const QString& text, TMsgDlgType type) {
    MessageDlg(text, type, TMsgDlgButtons(mbOK));
}

// The dialog's choice is copied out only after OK; on cancel the caller keeps the strike action
// and comment it passed in.
bool TDialogReferralHost::ChooseStrike(int total, TStrikeChoice& choice) {
    TAddCheckDlg dialog(total);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}

// The opener is looked up at each call, so it may be installed after this host was built. An empty
// one throws instead of returning false, because callers read false as a screen left without OK.
// The other screen methods follow the same pattern.
bool TDialogReferralHost::RegisterApplicant(int memberTableID) {
    if (RegistrationScreen())
        return RegistrationScreen()(memberTableID);
    throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Register Applicants to Books"), QStringLiteral("TRegisterForm")));
}

bool TDialogReferralHost::ReregisterApplicant(int memberTableID) {
    if (ResignScreen())
        return ResignScreen()(memberTableID);
    throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Re-Register Applicants"), QStringLiteral("TReregDialogueForm")));
}

bool TDialogReferralHost::ChangeApplicantStatus(int memberTableID) {
    if (StatusChangeScreen())
        return StatusChangeScreen()(memberTableID);
    throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Change Status"), QStringLiteral("TJRStatusChangeDlg")));
}

// The chosen employer is the current row of the search form's own query, so it has to be read
// while the lookup object is still in scope.
bool TDialogReferralHost::ChooseEmployer(QString& code, QString& name) {
    TtvnDBLookupDlg lookup;
    lookup.SearchFormClassName = QStringLiteral("TtvnOvExpEmployerSearchForm");
    lookup.DataBaseName = ProgramDatabaseName();
    lookup.Caption = QStringLiteral("Select an Employer");
    if (!lookup.Execute() || !lookup.SearchForm() || !lookup.SearchForm()->LocalQueryDataSource)
        return false;
    TDataSet* rows = lookup.SearchForm()->LocalQueryDataSource->DataSet();
    // The lookup can end with OK while its query is closed or found nothing; without a current row
    // to read, that counts as a cancel.
    if (!rows || !rows->Active() || rows->IsEmpty())
        return false;
    code = rows->FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
    // EMPLOYER_NAME is optional in the result: without it the call still succeeds and the name
    // stays as the caller passed it.
    if (TField* field = rows->FindField(QStringLiteral("EMPLOYER_NAME")))
        name = field->AsString();
    return true;
}

// The argument works both ways: it tells the dialog what to start from and is replaced as a whole
// on OK.
bool TDialogReferralHost::AdjustAfterDeletion(TAfterDeleteChoice& choice) {
    TAfterDeleteEmploymentDlg dialog(choice);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}

bool TDialogReferralHost::TerminateJob(int memberTableID, int employmentHistoryID, const QString& fullName) {
    if (TerminationScreen())
        return TerminationScreen()(memberTableID, employmentHistoryID, fullName);
    throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Terminate Employment"), QStringLiteral("TTerminationDlg")));
}

bool TDialogReferralHost::RecordNewDispatch(int memberTableID, int copiedHistoryID, const QDate& startDate) {
    if (NewDispatchScreen())
        return NewDispatchScreen()(memberTableID, copiedHistoryID, startDate);
    throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("New Dispatch"), QStringLiteral("TNewDispatchForm")));
}

// There is no result to report failure with, so a missing printer hook has to surface as the
// exception.
void TDialogReferralHost::PrintJobSlip(int employmentHistoryID, int jobRequestID, int memberTableID) {
    if (!JobSlipPrinter())
        throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Job Slip"), QStringLiteral("TJobSlipForm")));
    JobSlipPrinter()(employmentHistoryID, jobRequestID, memberTableID);
}

// OK with no worksite chosen is treated as a cancel, so an existing code is not overwritten by an
// empty one.
bool TDialogReferralHost::ChooseWorksite(const QString& employerCode, QString& worksiteCode) {
    TWorksiteLookupDlg dialog(employerCode, worksiteCode);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenWorksite().isEmpty())
        return false;
    worksiteCode = dialog.ChosenWorksite();
    return true;
}

// Rows are added in the order of the books and the list is not sorted, so the row number is the
// index into the vector: picking the second of three books gives 1. Sorting the list would return
// the wrong book.
bool TDialogReferralHost::ChooseQualifiedBook(const std::vector<TBookChoice>& books, int& chosen) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("QualBookLookup"));
    dialog.setWindowTitle(QStringLiteral("Select a Book"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("BookList"));
    for (const TBookChoice& book : books)
        list->addItem(book.CalcName());
    // The first book is preselected, so OK without a click returns index 0. With no books the
    // current row stays -1 and the test after the dialog returns false.
    list->setCurrentRow(0);
    layout->addWidget(list);
    AddDialogButtonRow(dialog, *layout);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return false;
    chosen = list->currentRow();
    return true;
}
