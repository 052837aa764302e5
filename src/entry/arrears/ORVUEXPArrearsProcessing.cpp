/*
 * Shows the members in arrears in a grid and starts the report, the letters and the status change
 * for them. The list is loaded into members_ and drawn from there, one grid row for each element
 * in the same order. Exempt ticks and reasons live in the grid until ReadGrid copies them back, so
 * code that needs them goes through Members or calls ReadGrid first. The database work is left to
 * the TArrearsRun object, and errors raised by a button's work end in a message box.
 */
#include "entry/arrears/ORVUEXPArrearsProcessing.h"

#include "entry/arrears/ArrearsReports.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/arrears/GetMeNoteInfo.h"
#include "entry/payroll/GetMeABatchNameAndPeriodDlg.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/options/ShellOptions.h"

#include "shell/mainwindow/CustMAIN.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

const QString TORVUEXPArrearsProcessingDlg::kDoneMessage = QStringLiteral("Membership changes complete.");

TORVUEXPArrearsProcessingDlg::TORVUEXPArrearsProcessingDlg(const TArrearsSettings& settings, QWidget* parent)
    : TScaledForm(parent), settings_(settings) {
    TDataForm& data = RunScreenData();
    // The run keeps references to the data module and its parts, so the data module must outlive
    // this screen.
    run_ = std::make_unique<TArrearsRun>(data, data.RecordFactories, data.Registration, settings_);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Dues Paid Thru Less than:"), this));
    PTDSpinner = new TtvnDBPeriodSpin(this);
    PTDSpinner->setObjectName(QStringLiteral("PTDSpinner"));
    PTDSpinner->SetPeriodType(ptMonthly);
    top->addWidget(PTDSpinner);
    MemberCountLabel = new QLabel(this);
    MemberCountLabel->setObjectName(QStringLiteral("MemberCountLabel"));
    top->addWidget(MemberCountLabel);
    top->addStretch();
    layout->addLayout(top);
    DelinquentGrid = new QTableWidget(this);
    DelinquentGrid->setObjectName(QStringLiteral("DelinquentGrid"));
    DelinquentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DelinquentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DelinquentGrid, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    bbQuery = button("bbQuery", "Refresh");
    bbLetter = button("bbLetter", "Create Letters");
    bbEmployers = button("bbEmployers", "Empl. Letters");
    bbReport = button("bbReport", "Report");
    buttons->addStretch();
    bbProcess = button("bbProcess", "Process");
    bbClose = button("bbClose", "Close");
    layout->addLayout(buttons);
    // Work that can throw is wrapped because an exception must not escape a slot into Qt's event
    // loop.
    connect(bbQuery, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Refresh(); }); });
    connect(bbLetter, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Letters(false); }); });
    connect(bbEmployers, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Letters(true); }); });
    connect(bbReport, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Report(); }); });
    connect(bbProcess, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Process(); }); });
    connect(bbClose, &QPushButton::clicked, this, [this] { close(); });
    // Closing deletes the object, so the screen must be created with new, and a plain pointer to
    // it is dead after close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 520);
    // Only the period is set here. The derived constructors call Refresh themselves once their own
    // set-up is done.
    PTDSpinner->SetPeriodDate(GetArrearsCutoffDate());
    // With the word "Drop" the file looked for is DropEmployerLetter.mrw.
    bbEmployers->setVisible(StandardReportExists(settings_.FArrearsType + QStringLiteral("EmployerLetter.mrw")));
}

// Without a main window or a report path the answer is false, which hides the button instead of
// raising an error. A folder of that name does not count as a report.
bool TORVUEXPArrearsProcessingDlg::StandardReportExists(const QString& fileName) {
    const TCustomMainForm* main = TCustomMainForm::Instance();
    return main && !main->StandardReportPath.isEmpty() &&
           QFileInfo(QDir(main->StandardReportPath).filePath(fileName)).isFile();
}

TORVUEXPArrearsProcessingDlg::~TORVUEXPArrearsProcessingDlg() = default;

QDate TORVUEXPArrearsProcessingDlg::GetArrearsCutoffDate() {
    return ArrearsCutoffDate(settings_, QDate::currentDate());
}

// Turns the chosen period into its month end, whichever day the spinner holds: February 2024 gives
// "02/29/2024".
QString TORVUEXPArrearsProcessingDlg::CutoffText() const {
    return ArrearsMonthEnd(PTDSpinner->PeriodDate()).toString(QStringLiteral("MM/dd/yyyy"));
}

// Uses the same strict comparison with the month end as the member list, so a member paid through
// exactly that day is in neither.
QStringList TORVUEXPArrearsProcessingDlg::ReportFilters() {
    return {QStringLiteral("Paid_Thru_Date < ") + CutoffText()};
}

void TORVUEXPArrearsProcessingDlg::Refresh() {
    setEnabled(false);
    // The new list replaces the old one whole: unsaved ticks and reasons are dropped, and rows
    // taken off with Delete can come back.
    members_ = run_->List(PTDSpinner->PeriodDate());
    FillGrid();
    setEnabled(true);
    MemberCountLabel->setText(QStringLiteral("Member count: ") + QString::number(members_.size()));
}

// Rebuilds the grid from members_, which overwrites ticks and reasons not yet read back. Row
// numbers are used as indexes into members_ elsewhere, so the grid must keep this order; sorting
// it by column would attach ticks to the wrong members.
void TORVUEXPArrearsProcessingDlg::FillGrid() {
    QStringList headers{QStringLiteral("Name"),           QStringLiteral("Member Type"), QStringLiteral("Card Number"),
                        QStringLiteral("Job Class"),      QStringLiteral("Credit Balance"),
                        QStringLiteral("Dues Paid Thru"), QStringLiteral("Exempt")};
    if (showReasons_)
        headers << QStringLiteral("Inactive Reason");
    DelinquentGrid->clear();
    DelinquentGrid->setColumnCount(headers.size());
    DelinquentGrid->setHorizontalHeaderLabels(headers);
    DelinquentGrid->setRowCount(int(members_.size()));
    for (int row = 0; row < int(members_.size()); ++row) {
        const TArrearsMember& m = members_[row];
        // These cells fill the columns before Exempt in header order. A new column has to be added
        // to the headers and here, and kExemptColumn moved with it.
        const QStringList cells{m.FullName(), m.MemberType, m.CardNumber, m.JobClassification,
                                m.CreditBalance.ToString(), m.PaidThruDate.toString(QStringLiteral("MM/yyyy"))};
        for (int column = 0; column < cells.size(); ++column)
            DelinquentGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
        auto* exempt = new QTableWidgetItem;
        // The check box responds to clicks even though the grid has no edit triggers, because
        // checking depends on the item's flags.
        exempt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        exempt->setCheckState(m.Exempt ? Qt::Checked : Qt::Unchecked);
        DelinquentGrid->setItem(row, kExemptColumn, exempt);
        if (showReasons_) {
            auto* reasons = new QComboBox(DelinquentGrid);
            reasons->setObjectName(QStringLiteral("DropReasonCombo"));
            reasons->addItems(TArrearsRun::kInactiveReasons);
            // The combo is not editable, so a reason that is not among its items leaves the first
            // one selected, and ReadGrid would then store that one.
            reasons->setCurrentText(m.InactiveReason);
            DelinquentGrid->setCellWidget(row, ReasonColumn(), reasons);
        }
    }
    DelinquentGrid->resizeColumnsToContents();
}

// Nothing writes a tick or reason to members_ as the user makes it, so this must run before
// members_ is used or the grid is refilled. The double bound and the null checks let it run on an
// empty or partly filled grid.
void TORVUEXPArrearsProcessingDlg::ReadGrid() {
    for (int row = 0; row < int(members_.size()) && row < DelinquentGrid->rowCount(); ++row) {
        if (QTableWidgetItem* exempt = DelinquentGrid->item(row, kExemptColumn))
            members_[row].Exempt = exempt->checkState() == Qt::Checked;
        if (showReasons_)
            if (auto* reasons = qobject_cast<QComboBox*>(DelinquentGrid->cellWidget(row, ReasonColumn())))
                members_[row].InactiveReason = reasons->currentText();
    }
}

// The reference is to the live list, which Refresh and Delete change; take a copy to keep it
// across either.
const std::vector<TArrearsMember>& TORVUEXPArrearsProcessingDlg::Members() {
    ReadGrid();
    return members_;
}

// Delete takes the row off the list only; nothing stored is deleted.
void TORVUEXPArrearsProcessingDlg::keyPressEvent(QKeyEvent* event) {
    // The current row is -1 when no cell is current, and the key then goes on to the base class.
    const int row = DelinquentGrid->currentRow();
    if (event->key() == Qt::Key_Delete && row >= 0 && row < int(members_.size())) {
        // Saves the ticks and reasons of the other rows first, since FillGrid redraws them from
        // members_. It must precede the erase, while row numbers still match.
        ReadGrid();
        members_.erase(members_.begin() + row);
        FillGrid();
        MemberCountLabel->setText(QStringLiteral("Member count: ") + QString::number(members_.size()));
        return;
    }
    TScaledForm::keyPressEvent(event);
}

// The report is selected by the filters alone, so exempt ticks and rows removed with Delete make
// no difference to it.
void TORVUEXPArrearsProcessingDlg::Report() {
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("BatchTransfer.mrw");
    request.Filters = ReportFilters();
    ShowArrearsReport(request);
}

void TORVUEXPArrearsProcessingDlg::Letters(bool employer) {
    if (MessageDlg(QStringLiteral("This will generate a ") + settings_.FArrearsType +
                           QStringLiteral(" letter for each member included on the list.  Proceed?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    TArrearsReportRequest request;
    request.ReportFile = settings_.FArrearsType + (employer ? QStringLiteral("EmployerLetter.mrw")
                                                            : QStringLiteral("Letter.mrw"));
    // An empty MemberType is sent as "A", so the inactive run asks for "MemberType = A" and the
    // withdrawal run for "MemberType = BA".
    request.Filters << QStringLiteral("MemberType = ") + (settings_.MemberType.isEmpty() ? QStringLiteral("A")
                                                                                         : settings_.MemberType)
                    << QStringLiteral("Paid_Thru_Date < ") + CutoffText();
    request.Labels.insert(QStringLiteral("BusMgrLabel"), RunScreenData().Options().Value(QStringLiteral("FinancialSecretary")));
    // Only the members listed and not exempt get a letter.
    request.MemberKeys = TArrearsRun::NonExemptKeys(Members());
    // Set apart from the keys, because the key list is empty when every listed member is exempt.
    request.FilterOnMembers = true;
    ShowArrearsReport(request);
}

// Collects everything the run needs before anything is changed: confirmation, note, then batch
// name and period. Backing out at any of these prompts leaves the members untouched.
void TORVUEXPArrearsProcessingDlg::Process() {
    // A copy, so the run works on the ticks and reasons as they stood when the button was pressed.
    const std::vector<TArrearsMember> members = Members();
    if (MessageDlg(run_->ConfirmationText(), mtConfirmation, mbYesNo) != mrYes)
        return;
    const QDate today = QDate::currentDate();
    TArrearsRunInput input;
    input.Today = today;
    input.Now = QDateTime::currentDateTime();
    input.Note.Text = run_->DefaultNoteText(today);
    input.Note.Date = today;
    input.Note.Type = settings_.NoteType();
    // The prompt is shown with Yes and No and a required text. Text, date, type and flags go in as
    // proposals and come back as the user left them.
    const int answer = GetMeANote(QStringLiteral("Member note"),
                                  QStringLiteral("Do you want to generate a \"") + settings_.FArrearsType +
                                          QStringLiteral("\" note for each member included on the list."),
                                  input.Note.Text, false, true, true, input.Note.Priority, input.Note.Hot,
                                  input.Note.Date, input.Note.Type);
    // Cancel abandons the whole run, while No carries on without notes.
    if (answer == mrCancel)
        return;
    input.Note.Make = answer == mrYes;
    // Passed in as the proposed batch name and overwritten with the user's choice.
    QString name = settings_.ABatchName;
    if (!GetMeABatchNameAndPeriod(input.BatchPeriod, name, ptMonthly))
        return;
    input.BatchName = name.trimmed();
    input.LocalNumber = RecordScreenHost().LocalNumber();
    // If this throws, the lines below are skipped: the list stays as it was with its ticks, and
    // the error is shown instead of the completion message.
    run_->Process(members, input);
    // Changed members are no longer active, so reloading takes them off the list and they cannot
    // be processed twice from it.
    Refresh();
    MessageDlg(kDoneMessage, mtInformation, mbOK);
}
