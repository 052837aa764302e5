/*
 * Shows a member's employment history and runs the commands that change it. Two datasets follow
 * the form's member through links: the history fills the grid, and the applicant row decides
 * whether Terminate is enabled. Commands that change history take their keys from the current
 * rows, let TMemberJobHistoryRules do the work through the host, and then re-read both datasets.
 * The member's current employer and worksite are set on the form's own member row instead, which
 * may have an edit pending.
 */
#include "records/member/MemberJobHistoryPage.h"

#include "components/assistants/MasterParamsLink.h"
#include "components/grid/tvnDBGrid.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/member/MemberPageParts.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/referral/MemberJobHistoryRules.h"
#include "records/referral/ReferralHost.h"
#include "shell/datamodule/data.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A closed or empty dataset and an unknown field all give an empty string. Callers rely on this:
// toInt turns it into 0, which the commands read as no row.
QString Text(TDataSet& ds, const char* name) {
    if (!ds.Active() || ds.IsEmpty())
        return {};
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// Built anew for each command, so it takes the database and the host as they are at that moment,
// and a host set through SetHost counts from the next command.
TMemberJobHistoryRules Rules(IReferralHost& host) {
    return TMemberJobHistoryRules(DataForm()->Database(), DataForm()->Registration, host);
}

}  // namespace

// host_ is initialised from dialogHost_, which works because dialogHost_ is declared first in the
// class. Keep that order.
TMemberJobHistoryPage::TMemberJobHistoryPage(TORVUExpMemberForm& form, QWidget& page)
    : QObject(&form), form_(form), dialogHost_(std::make_unique<TDialogReferralHost>()), host_(dialogHost_.get()) {
    setObjectName(QStringLiteral("MemberJobHistoryPage"));
    MemberEmplHistorySDS = ReadOnlyPageSet(QStringLiteral("MemberEmplHistorySDS"), HistorySelect());
    JobApplicantSDS = ReadOnlyPageSet(QStringLiteral("JobApplicantSDS"),
                                  {QStringLiteral("Select * from JOB_APPLICANT"),
                                   QStringLiteral("where Member_Table_ID=:Member_Table_ID")});
    MemberEmplHistorySource = new TtvnDataSource(MemberEmplHistorySDS.get());
    MemberEmplHistorySource->SetName(QStringLiteral("MemberEmplHistorySource"));
    // Each link feeds Member_Table_ID from the form's primary source into the parameter of the
    // same name in its dataset's select.
    for (TtvnSQLDataSet* detail : {MemberEmplHistorySDS.get(), JobApplicantSDS.get()})
        links_.push_back(std::make_unique<TMasterParamsLink>(*detail, form.PrimaryDataSource,
                                                             QStringList{QStringLiteral("Member_Table_ID")}));
    // The applicant row is read anew with each open, so the Terminate button is settled again
    // there.
    JobApplicantSDS->AfterOpen = [this](TDataSet&) { IMHJobApplicantSDSAfterScroll(); };

    auto* layout = new QVBoxLayout(&page);
    EmploymentHistoryGrid = new TtvnDBGrid(&page);
    EmploymentHistoryGrid->setObjectName(QStringLiteral("EmploymentHistoryGrid"));
    EmploymentHistoryGrid->SetDataSource(MemberEmplHistorySource);
    EmploymentHistoryGrid->SetSelected(
        {QStringLiteral("EMPLOYER_NAME\t24\tEmployer"), QStringLiteral("EMPLOYER_CODE\t10\tCode"),
         QStringLiteral("WORKSITE_CODE\t10\tWorksite"), QStringLiteral("START_DATE\t10\tStart"),
         QStringLiteral("TERMINATION_EFFECTIVE_DATE\t10\tTerminated"), QStringLiteral("TERMINATION_REASON_CODE\t10\tReason"),
         QStringLiteral("BY_NAME_REQUEST\t3\tBNR"), QStringLiteral("SHORT_CALL\t3\tSC"), QStringLiteral("NO_REHIRE\t3\tNR")});
    EmploymentHistoryGrid->SetReadOnly(true);
    EmploymentHistoryGrid->Loaded();
    layout->addWidget(EmploymentHistoryGrid, 1);
    auto* bar = new QHBoxLayout();
    EHNewBtn = PageButton(&page, bar, "EHNewBtn", "New");
    EmploymentHistEmployerEditBtn = PageButton(&page, bar, "EmploymentHistEmployerEditBtn", "Employer...");
    WorksiteEditBtn = PageButton(&page, bar, "WorksiteEditBtn", "Worksite...");
    EHDeleteBtn = PageButton(&page, bar, "EHDeleteBtn", "Delete");
    bar->addStretch();
    layout->addLayout(bar);
    auto* jobs = new QHBoxLayout();
    bbTerminate = PageButton(&page, jobs, "bbTerminate", "Terminate");
    bbCopyJob = PageButton(&page, jobs, "bbCopyJob", "Copy Job");
    bbPrintJobSlip = PageButton(&page, jobs, "bbPrintJobSlip", "Job Slip");
    UpdateCurrentEmployerBtn = PageButton(&page, jobs, "UpdateCurrentEmployerBtn", "Update member's current employer");
    jobs->addStretch();
    layout->addLayout(jobs);
    auto* member = new QHBoxLayout();
    ClearEmploymentInfoBtn = PageButton(&page, member, "ClearEmploymentInfoBtn", "Clear Employment Info");
    ClearWorksiteBtn = PageButton(&page, member, "ClearWorksiteBtn", "Clear Worksite");
    member->addStretch();
    layout->addLayout(member);
    // Stays off until an applicant's status has been read.
    bbTerminate->setEnabled(false);

    const std::pair<QPushButton*, void (TMemberJobHistoryPage::*)()> commands[] = {
        {EHNewBtn, &TMemberJobHistoryPage::IMHNewHistoryRow},
        {EmploymentHistEmployerEditBtn, &TMemberJobHistoryPage::IMHEmploymentHistEmployerEditButtonClick},
        {WorksiteEditBtn, &TMemberJobHistoryPage::IMHWorksiteEditButtonClick},
        {EHDeleteBtn, &TMemberJobHistoryPage::IMHDeleteHistoryRow},
        {bbTerminate, &TMemberJobHistoryPage::IMHbbTerminateClick},
        {bbCopyJob, &TMemberJobHistoryPage::ReplicateLastJob},
        {bbPrintJobSlip, &TMemberJobHistoryPage::IMHbbPrintJobSlipClick},
        {UpdateCurrentEmployerBtn, &TMemberJobHistoryPage::IMHUpdateCurrentEmployer},
        {ClearEmploymentInfoBtn, &TMemberJobHistoryPage::IMHClearEmploymentInfo},
        {ClearWorksiteBtn, &TMemberJobHistoryPage::IMHClearWorksiteInfo}};
    // The table is local to the constructor, while the lambda runs at a later click, so it keeps
    // its own copy of the method pointer.
    for (const auto& [button, action] : commands)
        connect(button, &QPushButton::clicked, this, [this, action = action] { Run(action); });
}

// The key as second sort field gives rows with the same START_DATE a fixed order.
QStringList TMemberJobHistoryPage::HistorySelect() {
    return {QStringLiteral("Select * from EMPLOYMENT_HISTORY"), QStringLiteral("where Member_Table_ID=:Member_Table_ID"),
            QStringLiteral("order by START_DATE, EMPLOYMENT_HISTORY_TABLE_ID")};
}

// The links refer to the datasets, so they go first. The source is a raw pointer and is deleted
// here while its dataset, a member of this class, still exists.
TMemberJobHistoryPage::~TMemberJobHistoryPage() {
    links_.clear();
    delete MemberEmplHistorySource;
}

// Null goes back to the page's own dialog host. A host passed in is not owned and must stay alive
// as long as it is set.
void TMemberJobHistoryPage::SetHost(IReferralHost* host) { host_ = host ? host : dialogHost_.get(); }

void TMemberJobHistoryPage::Run(void (TMemberJobHistoryPage::*action)()) {
    RunPageCommand([this, action] { (this->*action)(); });
}

// Terminate is not in the list because it also depends on the applicant's status; the last call
// works it out from both conditions.
void TMemberJobHistoryPage::SetWritable(bool writable) {
    writable_ = writable;
    for (QPushButton* button : {EHNewBtn, EmploymentHistEmployerEditBtn, WorksiteEditBtn, EHDeleteBtn, bbCopyJob, UpdateCurrentEmployerBtn})
        button->setEnabled(writable);
    IMHJobApplicantSDSAfterScroll();
}

// Throws instead of returning a flag, so a command that starts with this call stops before it asks
// or writes anything.
void TMemberJobHistoryPage::RequireWritable() const {
    if (!writable_)
        throw EAbort();
}

int TMemberJobHistoryPage::CurrentMemberTableID() const { return form_.CurrentMemberTableID(); }

// Gives 0 when the history is closed or has no rows; the row commands test for that and do
// nothing.
int TMemberJobHistoryPage::CurrentHistoryID() const {
    return Text(*MemberEmplHistorySDS, "EMPLOYMENT_HISTORY_TABLE_ID").toInt();
}

QString TMemberJobHistoryPage::MemberEmployerCode() const { return Text(*form_.MemberSDS, "EMPLOYER_CODE"); }

// Writes one field of the form's member row. If the user is already editing that row, the value
// joins the pending edit and is posted with it; a Post here would also post the user's unfinished
// changes. Otherwise the row is edited and posted at once.
void TMemberJobHistoryPage::SetMemberField(const char* name, const QString& value) {
    TDataSet& member = *form_.MemberSDS;
    // Edited and posted only when the row was not already being edited.
    const bool editing = member.State() == dsEdit || member.State() == dsInsert;
    if (!editing)
        member.Edit();
    TField* field = member.FieldByName(QString::fromLatin1(name));
    // An empty value clears the field instead of storing an empty string, which is how the Clear
    // commands remove a code.
    if (value.isEmpty())
        field->Clear();
    else
        field->SetAsString(value);
    if (!editing)
        member.Post();
}

void TMemberJobHistoryPage::SetMemberEmployer(const QString& code) { SetMemberField("EMPLOYER_CODE", code); }

void TMemberJobHistoryPage::IMHClearEmploymentInfo() {
    if (CurrentMemberTableID() <= 0)
        return;
    if (host_->Ask(QStringLiteral("Clear employer and worksite for this member?"), mtConfirmation))
        SetMemberEmployer(QString());  // the worksite follows the employer
}

void TMemberJobHistoryPage::IMHClearWorksiteInfo() {
    if (CurrentMemberTableID() <= 0)
        return;
    if (host_->Ask(QStringLiteral("Clear worksite for this member?"), mtConfirmation))
        SetMemberField("WORKSITE_CODE", QString());
}

void TMemberJobHistoryPage::IMHBasicWorksiteCustomEditButtonClick() {
    if (CurrentMemberTableID() <= 0)
        return;
    QString worksite = Text(*form_.MemberSDS, "WORKSITE_CODE");
    // The worksite goes in as the current code and comes back as the chosen one. It is written
    // only on true, so a declined choice leaves the member's row alone.
    if (Rules(*host_).ChooseMemberWorksite(MemberEmployerCode(), worksite))
        SetMemberField("WORKSITE_CODE", worksite);
}

// Passes the row's former employer, its new one and the member's present one to the rules, and
// changes the member's row only if they return true. An empty oldCode means there is no former
// employer to compare, as for a new row.
void TMemberJobHistoryPage::OfferCurrentEmployer(const QString& oldCode, const QString& newCode, const QString& newName) {
    if (Rules(*host_).ChangeCurrentEmployer(oldCode, newCode, newName, MemberEmployerCode()))
        SetMemberEmployer(newCode);
}

void TMemberJobHistoryPage::IMHRefreshJobRelatedDatasets() {
    // Noted before the close, because the cursor position is lost with it.
    const int current = CurrentHistoryID();
    for (TtvnSQLDataSet* ds : {MemberEmplHistorySDS.get(), JobApplicantSDS.get()})
        if (ds->Active())
            ds->Close();
    // With both sets closed, the links run the selects again and pick up what the rules have
    // written.
    for (auto& link : links_)
        link->Requery();
    if (current != 0)
        MemberEmplHistorySDS->Locate(QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"), current);
    // AfterOpen does this only for a set that did open. If the applicant set stayed closed, the
    // status reads as empty and the button is settled from that.
    IMHJobApplicantSDSAfterScroll();
}

void TMemberJobHistoryPage::IMHJobApplicantSDSAfterScroll() {
    // Both conditions are needed: on a page that is not writable the button stays off whatever the
    // status. Without an applicant row the rules are asked about an empty code.
    bbTerminate->setEnabled(writable_ && TMemberJobHistoryRules::TerminateAllowed(Text(*JobApplicantSDS, "REFERRAL_STATUS_CODE")));
}

// The order matters: the employer is chosen before anything is written, the row is added, the
// last-history pointer is moved to it, the grid is re-read, and only then is the employer offered
// as the member's current one.
void TMemberJobHistoryPage::IMHNewHistoryRow() {
    RequireWritable();
    const int member = CurrentMemberTableID();
    if (member <= 0)
        return;
    TMemberJobHistoryRules rules = Rules(*host_);
    QString code, name;
    if (!rules.GetMeAnEmployer(code, name, true))
        return;  // no employer: no row
    const int row = rules.AddHistoryRow(member, code, name);
    rules.KeepLastHistory(member, row);
    IMHRefreshJobRelatedDatasets();
    // The refresh goes back to the row that was current before. If that was row 41 and the new row
    // is 57, the cursor would stay on 41 without this.
    MemberEmplHistorySDS->Locate(QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"), row);
    OfferCurrentEmployer(QString(), code, name);
}

void TMemberJobHistoryPage::IMHEmploymentHistEmployerEditButtonClick() {
    RequireWritable();
    const int row = CurrentHistoryID();
    if (row == 0)
        return;
    TMemberJobHistoryRules rules = Rules(*host_);
    // Read before the change and the refresh, since afterwards the row holds the new code and the
    // former employer could no longer be passed to the offer.
    const QString oldCode = Text(*MemberEmplHistorySDS, "EMPLOYER_CODE");
    QString code = oldCode;
    QString name = Text(*MemberEmplHistorySDS, "EMPLOYER_NAME");
    // code and name go in as the row's present employer and come back as the chosen one; on false
    // nothing has been written yet.
    if (!rules.GetMeAnEmployer(code, name, true))
        return;
    rules.SetRowEmployer(row, code, name);
    rules.KeepLastHistory(CurrentMemberTableID(), row);
    IMHRefreshJobRelatedDatasets();
    OfferCurrentEmployer(oldCode, code, name);
}

void TMemberJobHistoryPage::IMHWorksiteEditButtonClick() {
    RequireWritable();
    const int row = CurrentHistoryID();
    if (row == 0)
        return;
    // The rules write the worksite to the row themselves, so all that is left here is to re-read
    // it, and only if it changed.
    if (Rules(*host_).ChooseRowWorksite(row))
        IMHRefreshJobRelatedDatasets();
}

void TMemberJobHistoryPage::IMHDeleteHistoryRow() {
    RequireWritable();
    const int row = CurrentHistoryID();
    if (row == 0)
        return;
    // Asked through MessageDlg and not through host_, so a host set by SetHost does not answer
    // this question.
    if (MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOKCancel) != mrOk)
        return;
    // The member's employer code goes along because the delete may clear it too, and true reports
    // that. Left on the screen, the old code could be written back when the member is saved. The
    // refresh below runs in either case.
    if (Rules(*host_).DeleteHistoryRow(row, MemberEmployerCode()))
        SetMemberEmployer(QString());  // the database row is cleared; the screen's copy follows
    IMHRefreshJobRelatedDatasets();
}

// Works on the member, not on the grid's current row, so it does not need a history row to be
// selected.
void TMemberJobHistoryPage::IMHbbTerminateClick() {
    RequireWritable();
    const int member = CurrentMemberTableID();
    if (member <= 0)
        return;
    if (Rules(*host_).Terminate(member, Text(*form_.MemberSDS, "FULL_NAME")))
        IMHRefreshJobRelatedDatasets();
}

void TMemberJobHistoryPage::ReplicateLastJob() {
    RequireWritable();
    const int row = CurrentHistoryID();
    if (row == 0)
        return;
    // The current grid row's key goes to the rules along with the member; the page is re-read only
    // if they report a copy.
    if (Rules(*host_).ReplicateLastJob(CurrentMemberTableID(), row))
        IMHRefreshJobRelatedDatasets();
}

// There is no RequireWritable here, so the slip can also be printed on a page that is not
// writable. A row without a job request passes 0 as its request key.
void TMemberJobHistoryPage::IMHbbPrintJobSlipClick() {
    const int row = CurrentHistoryID();
    if (row == 0)
        return;
    host_->PrintJobSlip(row, Text(*MemberEmplHistorySDS, "JOB_REQUEST_TABLE_ID").toInt(), CurrentMemberTableID());
}

void TMemberJobHistoryPage::IMHUpdateCurrentEmployer() {
    RequireWritable();
    const QString code = Text(*MemberEmplHistorySDS, "EMPLOYER_CODE");
    if (code.isEmpty())
        return;
    // The row itself does not change, so no former employer is passed, just as for a new row.
    OfferCurrentEmployer(QString(), code, Text(*MemberEmplHistorySDS, "EMPLOYER_NAME"));
}
