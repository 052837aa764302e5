/*
 * Drives the payroll deduction screen: choosing a batch, entering its payment rows, pricing,
 * reporting and finalizing them. BatchLabelTag holds the screen's batch id, and rows are opened
 * for it only while the batch dataset stands on that same record; otherwise a key for no batch
 * gives an empty grid. The first show loads the kept settings, then InitializeGrid either takes up
 * a batch or starts a timer that opens the batch dialog. A change of batch goes through
 * OpenPaymentRows and then SetBatchButtonStates, which reads the rows just opened. Amounts,
 * BatchRules, Import and the finalizer do the detailed work on the shared Data, and ShowErrors
 * turns exceptions from the handlers wrapped in it into message boxes.
 */
#include "entry/payroll/ORVUEXPPayrollDeductionForm.h"

#include "framework/genutil/OpenDocument.h"

#include "components/grid/tvnGridModel.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/login/ServiceAccount.h"
#include "entry/batches/CustBatchNGo.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/generate/PayrollGenerateAction.h"
#include "entry/payroll/journal/PayrollJournalAction.h"
#include "entry/payroll/PayrollGridEditors.h"
#include "entry/payroll/PayrollErrorReport.h"
#include "entry/payroll/PayrollGridRules.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "entry/payroll/PayrollHotNotes.h"
#include "framework/genutil/GenUtilSSN.h"
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "entry/payroll/PayrollRowFill.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/data.h"
#include "framework/registry/Formutil.h"
#include "shell/mainwindow/edition/ORVUMain.h"
#include "shell/options/OptionAccessor.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QPalette>
#include <QProgressBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

// The batch key that stands for no batch: an empty grid.
constexpr int kNoBatch = -9919;

// An option that does not exist, or whose item is not found, gives 0, so callers cannot tell it
// from a stored 0.
int IntegerOption(const char* name) {
    const QString option = QString::fromLatin1(name);
    if (!OptionExists(option))
        return 0;
    TtvnOptionItem* item = FindOption(option);
    return item ? item->AsInteger() : 0;
}

}  // namespace

const QString TORVUEXPPayrollDeductionForm::kNoMemberMessage = QStringLiteral(
        "The program cannot save the current record  because it does not have a valid SSN listed.  Press retry to "
        "enter a valid SSN, or  press cancel to cancel the record.");
const QString TORVUEXPPayrollDeductionForm::kGenerateQuestion =
        QStringLiteral("Do you want to generate payments for this batch now?");
const QString TORVUEXPPayrollDeductionForm::kSkipChargesNote = QStringLiteral(
        "Please Note: Charges amounts displayed here are for the purprose of calculating deposit amounts only.  "
        "Charges will not be created during finalize process.  ");

// The program database must already be open: the initializers call Database(), which throws
// otherwise, and then no screen is made. Widgets come first, then signals, options and dataset
// handlers. The payment rows are first opened in showEvent, so the handlers set here are in place
// by then.
TORVUEXPPayrollDeductionForm::TORVUEXPPayrollDeductionForm(QWidget* parent)
    : TEntryForm(parent),
      Amounts(Database(), Data, MyChargeCalcForm, *this),
      BatchRules(Database(), Data),
      MemberLookup(Database()),
      Import(Database(), Data, BatchRules, MemberLookup, *this),
      QeraStar(QeraStarCDS, *this),
      autoStart_(std::make_unique<TQtDebounceTimer>()),
      colMove_(std::make_unique<TQtDebounceTimer>()) {
    setObjectName(QStringLiteral("ORVUEXPPayrollDeductionForm"));
    setWindowTitle(QStringLiteral("Prepare Payroll Deduction Payments"));
    SetMDIChildForm(this, true);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    lblBatchName = new QLabel(this);
    lblBatchName->setObjectName(QStringLiteral("lblBatchName"));
    lblContractorName = new QLabel(this);
    lblContractorName->setObjectName(QStringLiteral("lblContractorName"));
    WorkPeriodLabel = new QLabel(this);
    WorkPeriodLabel->setObjectName(QStringLiteral("WorkPeriodLabel"));
    ReportPeriodLabel = new QLabel(this);
    ReportPeriodLabel->setObjectName(QStringLiteral("ReportPeriodLabel"));
    ReportPeriodLabel->setAutoFillBackground(true);
    for (QLabel* label : {lblBatchName, lblContractorName, WorkPeriodLabel, ReportPeriodLabel})
        header->addWidget(label);
    header->addStretch();
    layout->addLayout(header);

    auto* buttons = new QHBoxLayout;
    // Buttons stand from left to right in the order of these calls. The stretch added before
    // BitBtn1 pushes Close to the far edge.
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    SelectBatchButton = button("SelectBatchButton", QStringLiteral("Select"));
    NewBatchButton = button("NewBatchButton", QStringLiteral("New"));
    bbEditBatchDetails = button("bbEditBatchDetails", QStringLiteral("Details"));
    bbReport = button("bbReport", QStringLiteral("Journal"));
    bbErrorReport = button("bbErrorReport", QStringLiteral("Error Report"));
    bbException = button("bbException", QStringLiteral("Exceptions"));
    bbException->setToolTip(QStringLiteral("Reports which compare payments with current employees"));
    FinalizeBatchButton = button("FinalizeBatchButton", QStringLiteral("Finalize"));
    bbGeneratePayments = button("bbGeneratePayments", QStringLiteral("Auto-Generate"));
    bbAddPayment = button("bbAddPayment", QStringLiteral("Insert New"));
    bbDeletePayment = button("bbDeletePayment", QStringLiteral("Delete"));
    bbSearch = button("bbSearch", QStringLiteral("Search"));
    buttons->addStretch();
    BitBtn1 = button("BitBtn1", QStringLiteral("Close"));
    layout->addLayout(buttons);

    MessagePanel = new QLabel(kSkipChargesNote, this);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    MessagePanel->setWordWrap(true);
    MessagePanel->hide();
    layout->addWidget(MessagePanel);
    // The bar's visibility is also read as a state: RefreshHotNotes passes isVisible() on to the
    // notes panel. It therefore has to be hidden again after finalizing, on failure too.
    Timewaster = new QProgressBar(this);
    Timewaster->setObjectName(QStringLiteral("Timewaster"));
    Timewaster->setRange(0, 100);
    Timewaster->hide();
    layout->addWidget(Timewaster);

    PaymentGrid = new TPayrollGridView(this);
    PaymentGrid->setObjectName(QStringLiteral("PaymentGrid"));
    PaymentModel = new TPayrollGridModel(this);
    PaymentModel->SortFieldNames = [this] { return TPayrollGridRules::SortFields(Data.WorkingFeeSDS); };
    TPayrollGridRules::ShowComputedSubTotal(Data.WorkingFeeSDS, [this] { return Amounts.RowSubTotal(); });
    // An invalid QColor, returned for a column without a field or a cell without a shade, means no
    // colour of its own. Model rows count from 0 and records from 1, so grid row 0 peeks at record
    // 1.
    PaymentModel->CellColor = [this](int row, int column) {
        TField* field = PaymentModel->FieldForColumn(column);
        if (!field)
            return QColor();
        TPayrollCellShade shade = TPayrollCellShade::None;
        Data.WorkingFeeSDS.PeekRecord(row + 1, [&] {
            // The subtotal from the row's amounts: a reopened row does not carry it.
            shade = TPayrollGridRules::CellShade(Data.WorkingFeeSDS, *field,
                                                 Amounts.RowSubTotal());
        });
        switch (shade) {
        case TPayrollCellShade::ButtonFace:
            return palette().color(QPalette::Button);
        case TPayrollCellShade::Yellow:
            return QColor(Qt::yellow);
        case TPayrollCellShade::Aqua:
            return QColor(Qt::cyan);
        case TPayrollCellShade::None:
            break;
        }
        return QColor();
    };
    WorkingFeeSource.SetDataSet(&Data.WorkingFeeSDS);
    PaymentModel->SetDataSource(&WorkingFeeSource);
    PaymentGrid->setModel(PaymentModel);
    PaymentGridEditors = new TPayrollGridDelegate(Database(), *PaymentModel, Amounts, this);
    // Rows saved from the grid's editors go through the screen's own SavePaymentRow, so they meet
    // the same missing-member question as rows saved by a button.
    PaymentGridEditors->SaveRow = [this] { return SavePaymentRow(); };
    PaymentGrid->setItemDelegate(PaymentGridEditors);
    PaymentGrid->verticalHeader()->hide();
    PaymentGrid->horizontalHeader()->setSectionsMovable(true);
    PaymentGrid->horizontalHeader()->setSectionsClickable(true);
    connect(PaymentGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ShowErrors([&] { SortByColumn(column); }); });
    PaymentGrid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PaymentGrid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ShowErrors([&] {
            QHeaderView* header = PaymentGrid->horizontalHeader();
            // popup() returns at once, so the menu has to delete itself when it closes. Without
            // that attribute each right click would leave another menu hanging on the screen until
            // the screen is destroyed. A column without a field gives no menu.
            if (QMenu* menu = MakeTitleMenu(header->logicalIndexAt(at))) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(header->mapToGlobal(at));
            }
        });
    });
    connect(PaymentGrid, &QTableView::doubleClicked, this, [this] { ShowErrors([this] { OpenRowsMember(); }); });
    // The layout is stored at once, while TabStopFix waits for the timer. Moves made by
    // ApplyGridLayout arrive here too; StoreGridLayout ignores those through applyingLayout_, but
    // the timer still starts.
    connect(PaymentGrid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        StoreGridLayout();
        colMove_->Start(200);
    });
    // The timer made in the initializer list has no timeout handler yet. Handing it to the setter
    // and back attaches one, the same way as for a timer supplied from outside.
    SetColMoveTimer(std::move(colMove_));
    connect(PaymentGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { StoreGridLayout(); });
    layout->addWidget(PaymentGrid, 1);
    HotNoticePanel = new TPayrollHotNotesPanel(ProgramDatabaseName(), this);
    layout->addWidget(HotNoticePanel);
    WorkingFeeSearchLookupDlg = new TtvnDBLookupDlg(this);
    WorkingFeeSearchLookupDlg->setObjectName(QStringLiteral("WorkingFeeSearchLookupDlg"));
    WorkingFeeSearchLookupDlg->SearchFormClassName = QStringLiteral("TtvnWorkingFeeMemberSearchForm");
    WorkingFeeSearchLookupDlg->Caption = QStringLiteral("Find Payment Record");
    WorkingFeeSearchLookupDlg->SearchAction = saDoNothing;
    WorkingFeeSearchLookupDlg->DataBaseName = ProgramDatabaseName();
    WorkingFeeSearchLookupDlg->DefaultMatchType = dmtBeginning;
    TotalsLabel = new QLabel(this);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    layout->addWidget(TotalsLabel);

    connect(SelectBatchButton, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { SelectBatchButtonClick(TBatchAction::Select); }); });
    connect(NewBatchButton, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { SelectBatchButtonClick(TBatchAction::New); }); });
    connect(bbEditBatchDetails, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { SelectBatchButtonClick(TBatchAction::Details); }); });
    connect(bbAddPayment, &QPushButton::clicked, this, [this] { ShowErrors([this] { AddPaymentClick(); }); });
    connect(bbReport, &QPushButton::clicked, this, [this] { ShowErrors([this] { PrintPayrollJournal(*this); }); });
    connect(bbException, &QPushButton::clicked, this, [this] {
        TExceptionReportDlg dialog(*this);
        dialog.exec();
    });
    connect(bbGeneratePayments, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { GeneratePaymentsFromWizard(*this); }); });
    connect(bbSearch, &QPushButton::clicked, this, [this] { ShowErrors([this] { SearchClick(); }); });
    connect(bbErrorReport, &QPushButton::clicked, this, [this] { ShowErrors([this] { bbErrorReportClick(); }); });
    connect(FinalizeBatchButton, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { FinalizeBatchButtonClick(); }); });
    connect(bbDeletePayment, &QPushButton::clicked, this, [this] { ShowErrors([this] { bbDeletePaymentClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
    // This is the same handler that SetAutoStartSelectBatchTimer attaches to a replacement timer,
    // so a change to one belongs in both.
    autoStart_->OnTimeout = [this] { ShowErrors([this] { AutoSelectBatch(); }); };

    // --- creation
    MyChargeCalcForm.DatabaseName = ProgramDatabaseName();
    TRecordScreenHost& host = RecordScreenHost();
    MyChargeCalcForm.LocalNumber = host.LocalNumber();
    MyChargeCalcForm.DoSystemCouncil = host.DoSystemCouncil();
    MyChargeCalcForm.PayRateSourceLetter = PayRateSourceLetter(host.PayRateSource());
    Amounts.LocalNumber = host.LocalNumber();
    Amounts.PayRateSource = host.PayRateSource();
    ReadOptions();
    // UserCode has to be known before the administrator check below, which falls back on it when
    // there is no main window of the expected type, and before the batches are opened for that
    // user.
    if (TDataForm* data = DataForm())
        UserCode = data->CurrentUserID();
    // An administrator (as the main window knows him) sees every open batch.
    if (auto* main = dynamic_cast<TORVUMainForm*>(TCustomMainForm::Instance()))
        IsAdministrator = main->UserIsAdministrator();
    else
        IsAdministrator = IsDatabaseAdminUser(UserCode);
    BatchRules.UserCode = UserCode;
    Data.Setup(ProgramDatabaseName());
    Amounts.InstallRowHandlers();
    // The rows' fields are made at each opening: the credit balance's column takes the kept choice.
    Data.OnRowsOpened = [this, rowsOpened = Data.OnRowsOpened] {
        // The handler that was there before is captured before the assignment replaces it, and
        // still runs first. Code that later sets OnRowsOpened without wrapping it in the same way
        // would lose both steps.
        if (rowsOpened)
            rowsOpened();
        if (TField* credit = Data.WorkingFeeSDS.FindField(QStringLiteral("CREDIT_BALANCE")))
            credit->SetTag(creditBalanceTag_);
    };
    Data.PayrollBatchSDS.OnNewRecord = [this](TDataSet&) { BatchRules.SetNewBatchDefaults(); };
    // The notes follow the current row, so moving through the grid refreshes them for the member
    // now under the cursor.
    Data.WorkingFeeSDS.AfterScroll = [this](TDataSet&) { RefreshHotNotes(); };
    // Null amounts are saved as 0.
    Data.WorkingFeeSDS.BeforePost = [this](TDataSet& rows) {
        // The former value is put back afterwards instead of a plain false, so a post made while
        // Initializing was already raised leaves it raised for the code that set it.
        const bool was = Amounts.Initializing;
        Amounts.Initializing = true;
        for (const char* name : {"TOTAL_DEDUCTION_AMOUNT", "GROSS", "WORKING_DUES_RECEIVED", "DB_AMT", "CHARGE_1_AMT",
                                 "CHARGE_2_AMT", "CHARGE_3_AMT", "CHARGE_4_AMT", "PAY_RATE"})
            if (TField* field = rows.FieldByName(QString::fromLatin1(name)); field->IsNull())
                field->SetAsCurrency(TMoney());
        Amounts.Initializing = was;
    };
    // The search sits behind a replaceable function. AddPaymentClick treats an empty function like
    // a cancelled search.
    ChooseMember = [this] { return RunMemberSearch(); };
    DefineQeraStarColumns(QeraStarCDS);
    Import.QeraStarCDS = &QeraStarCDS;
    InstallHooks();
    // Neither saver loads or stores by itself. showEvent loads both; this one is stored when the
    // screen closes, while the second is stored by StoreGridLayout whenever the grid's layout
    // changes.
    SaveUponClosePropertySaver = new TcsPropertySaver(this);
    SaveUponClosePropertySaver->setObjectName(QStringLiteral("SaveUponClosePropertySaver"));
    SaveUponClosePropertySaver->SetAutoLoad(alNone);
    SaveUponClosePropertySaver->SetAutoStore(asNone);
    SaveUponClosePropertySaver->SetItems({QStringLiteral("BatchLabelTag"), QStringLiteral("HotNoticePanelVisible")});
    NoSecurityPropertySaver1 = new TcsPropertySaver(this);
    NoSecurityPropertySaver1->setObjectName(QStringLiteral("NoSecurityPropertySaver1"));
    NoSecurityPropertySaver1->SetAutoLoad(alNone);
    NoSecurityPropertySaver1->SetAutoStore(asNone);
    NoSecurityPropertySaver1->SetItems({QStringLiteral("GridLayout"), QStringLiteral("CreditBalanceTag")});
}

void TORVUEXPPayrollDeductionForm::InstallHooks() {
    // The member's current rate for a job class (pay-rate source 2) and the audit of a changed class.
    Amounts.CurrentPayRate = [](int memberTableID, const QString& jobClass, const QDate& date) {
        // The date is passed with an empty time, which Qt turns into midnight at the start of that
        // day. Without a data module the rate comes back as an empty amount instead of an error.
        TDataForm* data = DataForm();
        return data ? data->PayRates.GetCurrentPayRateAndGross(memberTableID, jobClass, QDateTime(date, QTime()), false)
                              .MyRate
                    : TMoney();
    };
    Amounts.AuditJobClassChange = [](int memberTableID, const QString& oldClass, const QString& newClass) {
        if (TDataForm* data = DataForm()) {
            // The member is named first, the change is noted next and the transaction is finished
            // last, so the three calls belong together in this order.
            data->PrepareAuditTransaction(memberTableID);
            data->AuditMeThis(QStringLiteral("MEMBER"), QStringLiteral("JOB_CLASS_CODE"), oldClass, newClass, false);
            data->FinishAuditTransaction();
        }
    };
}

// Acts on the fields of the present opening only, as reopening the rows makes new ones. A column
// the rows do not have is passed over without an error.
void TORVUEXPPayrollDeductionForm::ShowRowColumn(const QString& fieldName, bool shown) {
    if (TField* field = Data.WorkingFeeSDS.FindField(fieldName))
        field->SetVisible(shown);
}

// A row without a member holds the screen open. If the person answers Cancel, SavePaymentRow drops
// the row but still returns false, so this close is refused; at the next attempt no row is being
// edited and the screen closes. After Retry the row stays in edit and the close is refused again
// until it has a member.
void TORVUEXPPayrollDeductionForm::closeEvent(QCloseEvent* event) {
    bool saved = true;
    ShowErrors([&] { saved = SavePaymentRow(); });
    if (!saved) {
        event->ignore();
        return;
    }
    try {
        SaveUponClosePropertySaver->Store();
    } catch (const std::exception&) {
        // The last batch is a convenience; the screen closes without it.
    }
    TEntryForm::closeEvent(event);
}

// The model is a child widget object and is deleted by the base class only after this class's
// members, Data among them, are gone. It is cut off from the rows first, so neither the closing
// below nor the later teardown can make it read them.
TORVUEXPPayrollDeductionForm::~TORVUEXPPayrollDeductionForm() {
    PaymentModel->SetDataSource(nullptr);
    Data.WorkingFeeCloneSDS.Close();
    Data.WorkingFeeSDS.Close();
    Data.PayrollBatchSDS.Close();
}

// Also puts the working flags of Amounts back to their idle state. Finalizer() copies
// JobClassChangeOption when it is first used, so calling this again later would not reach a
// finalizer already made.
void TORVUEXPPayrollDeductionForm::ReadOptions() {
    Amounts.AlwaysRecordHoursWorked = false;
    Amounts.JobClassChangeOption = IntegerOption("PRDJobClassChange");
    Amounts.MonthsPaidAheadLimit = 99;
    DisplayWorkingDuesQty = GetBooleanOption(QStringLiteral("PRDDisplayWorkingDuesQty"), false);
    Import.Canada = SSNLocalIsCanada();
    Import.ForceNoDashSINFormat = GetBooleanOption(QStringLiteral("ForceSINSpacesInPRD"), false);
    Import.OverrideWorkPeriod = GetBooleanOption(QStringLiteral("QERAStarOverrideWorkPeriod"), false);
    Amounts.Initializing = false;
    Amounts.BatchUpdating = false;
    Amounts.InSetTotal = false;
}

// Throws instead of returning null, so callers can use the reference without a check. It runs
// inside the constructor's initializer list and so must not depend on any member of this class.
TDatabase& TORVUEXPPayrollDeductionForm::Database() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

// EAbort ends the action silently; other standard exceptions are shown, and the caller carries on
// after either. The action returns nothing, so a caller that needs a result lets it write to a
// captured variable, as closeEvent does with saved.
void TORVUEXPPayrollDeductionForm::ShowErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TORVUEXPPayrollDeductionForm::ShowError(const QString& message) { MessageDlg(message, mtError, mbOK); }

// --- remittances -----------------------------------------------------------------------------------

namespace {

// The hourglass while a remittance is read, also when the reading fails.
struct THourglass {
    // Qt keeps override cursors on a stack, so nested hourglasses work as long as each set is
    // matched by exactly one restore.
    THourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void TORVUEXPPayrollDeductionForm::PrepareImportCDS(const QString& importFileName, bool loadFromQeraStar,
                                                    const QString& employeeIDFieldType) {
    THourglass hourglass;
    Import.PrepareImportCDS(importFileName, loadFromQeraStar, employeeIDFieldType);
}

void TORVUEXPPayrollDeductionForm::FetchQeraStarRemittance() {
    THourglass hourglass;
    // Taken afresh before each fetch, because the batch may have changed since the last one. With
    // no open batch record there is no field to read, and a null date is passed.
    QeraStar.BatchReportPeriod = Data.PayrollBatchSDS.Active() && !Data.PayrollBatchSDS.IsEmpty()
                                         ? Data.PayrollBatchSDS.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate()
                                         : QDate();
    QeraStar.FetchQeraStarRemittance();
}

bool TORVUEXPPayrollDeductionForm::ContinueWithRejectedLines(const QString& question) {
    return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

bool TORVUEXPPayrollDeductionForm::ViewErrorFileNow(const QString& question) {
    return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

void TORVUEXPPayrollDeductionForm::OpenErrorFile(const QString& path) { OpenDocumentOrSayWhere(path); }

bool TORVUEXPPayrollDeductionForm::CancelImportForPeriod(const QString& question) {
    return MessageDlg(question, mtWarning, mbYesNo) == mrYes;
}

bool TORVUEXPPayrollDeductionForm::ConfirmJobClassUpdate() {
    return MessageDlg(QStringLiteral("Update classification on member record?"), mtConfirmation, mbYesNo) == mrYes;
}

// Takes ownership of the timer; the former one is destroyed together with any start still pending.
// The handler stops the timer before doing its work, so one start leads to one TabStopFix.
void TORVUEXPPayrollDeductionForm::SetColMoveTimer(std::unique_ptr<IDebounceTimer> timer) {
    colMove_ = std::move(timer);
    colMove_->OnTimeout = [this] {
        colMove_->Stop();
        PaymentGrid->TabStopFix();
    };
}

void TORVUEXPPayrollDeductionForm::SetAutoStartSelectBatchTimer(std::unique_ptr<IDebounceTimer> timer) {
    autoStart_ = std::move(timer);
    autoStart_->OnTimeout = [this] { ShowErrors([this] { AutoSelectBatch(); }); };
}

// Qt sends a show event each time the window reappears, so shown_ limits this setup to the first.
// It is raised before the work starts: a failure is reported once and not repeated at the next
// show, and StoreGridLayout is allowed to store from here on.
void TORVUEXPPayrollDeductionForm::showEvent(QShowEvent* event) {
    TEntryForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    ShowErrors([this] {
        try {
            SaveUponClosePropertySaver->Load();
            NoSecurityPropertySaver1->Load();
        } catch (const std::exception&) {
            // Without its kept settings the screen starts with no remembered batch, and
            // InitializeGrid decides from the number of open batches alone.
            BatchLabelTag = 0;
        }
        // The settings must be loaded by now, because InitializeGrid looks for the batch named by
        // the loaded BatchLabelTag. The empty row set opened here gives the grid its fields before
        // any batch is chosen.
        Data.OpenPaymentRows(kNoBatch);
        SetBatchQueryParams();
        InitializeGrid();
    });
}

// --- batches ---------------------------------------------------------------------------------------

void TORVUEXPPayrollDeductionForm::SetBatchQueryParams() { Data.OpenBatches(UserCode, IsAdministrator); }

// A single open batch is taken whatever id was remembered. With several, the remembered one is
// looked up: if BatchLabelTag is 57 and 57 is still in the list it becomes current, and if it is
// gone the batch dialog comes up instead. An empty list leads to the dialog too, started for a new
// batch.
void TORVUEXPPayrollDeductionForm::InitializeGrid() {
    TtvnSQLDataSet& batches = Data.PayrollBatchSDS;
    if (!batches.Active())
        SetBatchQueryParams();
    bool current = false;
    if (batches.RecordCount() == 1)
        current = true;
    else if (batches.RecordCount() > 1 && BatchLabelTag != 0)
        current = batches.Locate(QStringLiteral("PAYROLL_BATCH_TABLE_ID"), BatchLabelTag);
    if (current) {
        BatchLabelTag = Data.CurrentBatchID();
        ColorReportPeriod();
        autoStart_->Stop();
    } else {
        // This runs inside the first show event, and the batch dialog is modal. The timer lets
        // that event finish before the dialog takes over.
        autoStart_->Start(500);
    }
    OpenPaymentRows(true);
    SetBatchButtonStates(false);
}

// The timer is stopped before the dialog opens. The dialog runs its own event loop, in which a
// timer still running could fire again and open a second one.
void TORVUEXPPayrollDeductionForm::AutoSelectBatch() {
    autoStart_->Stop();
    const bool any = Data.PayrollBatchSDS.Active() && !Data.PayrollBatchSDS.IsEmpty();
    SelectBatchButtonClick(any ? TBatchAction::Select : TBatchAction::New);
}

// BatchLabelTag alone is not enough: the batch dataset must stand on that record as well. With
// BatchLabelTag 57 and the cursor on batch 60, batch becomes 0 and the rows are opened with
// kNoBatch, giving an empty grid. A title filter does not survive a reopening, as it is dropped
// first.
void TORVUEXPPayrollDeductionForm::OpenPaymentRows(bool) {
    TPayrollGridRules::DropFilter(Data.WorkingFeeSDS);
    const int batch = BatchLabelTag != 0 && Data.CurrentBatchID() == BatchLabelTag ? BatchLabelTag : 0;
    // The grid resets with the rows: the kept layout is laid over the defaults afterwards.
    applyingLayout_ = true;
    try {
        Data.OpenPaymentRows(batch != 0 ? batch : kNoBatch);
        ConfigureGridColumns();
        // These widths are only the starting point. Columns named in the kept layout with a
        // positive width get that width in ApplyGridLayout; columns the layout does not know stay
        // fitted to their contents.
        PaymentGrid->resizeColumnsToContents();
    } catch (...) {
        // If the flag stayed up after a failure, StoreGridLayout would refuse to keep later column
        // changes.
        applyingLayout_ = false;
        throw;
    }
    applyingLayout_ = false;
    ApplyGridLayout();
    PaymentGrid->TabStopFix();
    RefreshHotNotes();
}

bool TORVUEXPPayrollDeductionForm::HotNoticePanelVisible() const { return HotNoticePanel->Shown(); }

void TORVUEXPPayrollDeductionForm::SetHotNoticePanelVisible(bool shown) {
    HotNoticePanel->SetShown(shown);
    RefreshHotNotes();
}

// A hidden panel is not refreshed, so SetHotNoticePanelVisible calls this after showing it. Member
// 0 stands for no member, used when the rows are empty or lack the field.
void TORVUEXPPayrollDeductionForm::RefreshHotNotes() {
    TtvnSQLDataSet& rows = Data.WorkingFeeSDS;
    if (!HotNoticePanel->Shown() || !rows.Active())
        return;
    TField* member = rows.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    HotNoticePanel->RefreshFor(member && !rows.IsEmpty() ? member->AsInteger() : 0, Timewaster->isVisible());
}

void TORVUEXPPayrollDeductionForm::ShowBatchHeader(bool batchPresent) {
    const TBatchHeaderLine line = BatchRules.HeaderLine(batchPresent);
    lblBatchName->setText(line.BatchName);
    lblContractorName->setText(line.Contractor);
    WorkPeriodLabel->setText(line.WorkPeriod);
    ReportPeriodLabel->setText(line.ReportPeriod);
}

// Needs a batch record to read from. An open period gets an empty style sheet, which takes the red
// away again.
void TORVUEXPPayrollDeductionForm::ColorReportPeriod() {
    const bool valid = ValidReportPeriod(Data.PayrollBatchSDS.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate());
    ReportPeriodLabel->setStyleSheet(valid ? QString() : QStringLiteral("background-color: red;"));
}

// Call this after the rows are opened, since it reads whether there are any and recounts the
// totals. New is enabled in each case, and Select needs only a current batch record. The working
// buttons need the screen's own batch and no work in progress; Search and the grid need at least
// one row besides.
void TORVUEXPPayrollDeductionForm::SetBatchButtonStates(bool busy) {
    const bool batch = BatchLabelTag != 0 && Data.CurrentBatchID() == BatchLabelTag;
    const bool rows = Data.WorkingFeeSDS.Active() && !Data.WorkingFeeSDS.IsEmpty();
    NewBatchButton->setEnabled(true);
    SelectBatchButton->setEnabled(Data.CurrentBatchID() != 0);
    for (QPushButton* b : {FinalizeBatchButton, bbErrorReport, bbAddPayment, bbGeneratePayments, bbDeletePayment,
                           bbReport, bbEditBatchDetails})
        b->setEnabled(batch && !busy);
    bbSearch->setEnabled(batch && !busy && rows);
    PaymentGrid->setEnabled(batch && !busy && rows);
    // The test of batch comes first so that the employer field is read only when the dataset
    // stands on the screen's batch. Unlike the other working buttons, this one does not look at
    // busy.
    bbException->setEnabled(batch &&
                            !Data.PayrollBatchSDS.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString().isEmpty());
    const bool showBatch = batch && !busy;
    ShowBatchHeader(showBatch);
    PaymentGrid->setVisible(showBatch);
    TotalsLabel->setVisible(showBatch);
    MessagePanel->setVisible(showBatch && SkipCharges());
    UpdateTotals();
}

void TORVUEXPPayrollDeductionForm::UpdateTotals() {
    const TPayrollTotals totals = TPayrollGridRules::Totals(
            Data.WorkingFeeSDS, [this] { return Amounts.RowSubTotal(); });
    TotalsLabel->setText(QStringLiteral("Totals:    Count: %1    Deductions: %2    Charges: %3")
                                 .arg(totals.CountText, totals.DeductionsText, totals.ChargesText));
}

// The caller owns the dialog and holds it in a unique_ptr, although the screen is also its parent.
// The display callbacks act on the screen and not on the batch row, so cancelling the batch row
// does not reach them.
TORVUEXPPayrollDeductionBatchForm* TORVUEXPPayrollDeductionForm::CreateBatchForm() {
    auto* form = new TPayrollDeductionBatchForm(Database(), Data, BatchRules, this);
    form->GetUseWorkPeriodForWPTD = [] { return GetBooleanOption(QStringLiteral("UsePRDWorkPeriodForWPTD"), true); };
    form->SetUseWorkPeriodForWPTD = [this](bool on) {
        SetOptionValue(on ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("UsePRDWorkPeriodForWPTD"),
                       true, &Database());
    };
    form->OnDisplayWorkPaidThru = [this](bool on) { ShowRowColumn(QStringLiteral("WORK_PAID_THRU"), on); };
    form->OnDisplayPriorityNotes = [this](bool on) { SetHotNoticePanelVisible(on); };
    form->OnDisplayCreditBalance = [this](bool on) {
        ShowRowColumn(QStringLiteral("CREDIT_BALANCE"), on);
        // The tag is set before the layout is stored because both belong to the same property
        // saver. The tag, not the field's visibility, is what OnRowsOpened puts on the new fields
        // after the rows reopen.
        SetCreditBalanceTag(on ? 1 : 0);
        // Kept at once: the choice is no column move, and would otherwise wait for one.
        StoreGridLayout();
    };
    return form;
}

// One dialog serves Select, New and Details; only the starting page and the appended row differ. A
// payment row being edited is saved first, and if that is refused the dialog does not open.
// Afterwards there are three ways out: cancelled, where the old batch is sought again; new batch,
// where generating payments is offered; and existing batch, where changed periods or charge
// settings may re-price the rows.
void TORVUEXPPayrollDeductionForm::SelectBatchButtonClick(TBatchAction action) {
    TtvnSQLDataSet& batches = Data.PayrollBatchSDS;
    if (Data.WorkingFeeSDS.Active() && Data.WorkingFeeSDS.IsEditing() && !SavePaymentRow())
        return;
    if (batches.IsEditing())
        batches.Post();
    // Kept for two later uses: going back to this batch after a cancel, and telling an edited
    // batch from a different one that was picked.
    const int before = BatchLabelTag;
    if (!batches.Active())
        SetBatchQueryParams();

    std::unique_ptr<TORVUEXPPayrollDeductionBatchForm> form(CreateBatchForm());
    batchForm_ = form.get();
    struct TClear {
        TORVUEXPPayrollDeductionBatchForm*& form;
        ~TClear() { form = nullptr; }
    } clear{batchForm_};
    // Appending before the page is chosen gives the dialog a fresh row to show, with the defaults
    // set by OnNewRecord. It also puts the dataset into the insert state, by which a new batch is
    // recognised after the dialog.
    if (action == TBatchAction::New)
        batches.Append();
    form->cbDisplayPriorityNotes->setChecked(HotNoticePanel->Shown());
    TField* credit = Data.WorkingFeeSDS.FindField(QStringLiteral("CREDIT_BALANCE"));
    form->cbDisplayCreditBalance->setVisible(credit != nullptr);
    form->cbDisplayCreditBalance->setChecked(credit && credit->Tag() == 1);
    TField* workPaidThru = Data.WorkingFeeSDS.FindField(QStringLiteral("WORK_PAID_THRU"));
    form->cbDisplayWorkPaidThru->setChecked(workPaidThru && workPaidThru->Visible());
    // The report period's spinner is bounded by the open periods, where the program keeps its options.
    if (GlobalMainOptionForm())
        SetupPeriodSpin(*form->ReportPeriodSpin, false);
    form->SpecialOptionLabel->setVisible(SkipCharges());
    if (action == TBatchAction::Select)
        form->ShowManageBatches();
    else
        form->ShowBatchDetails();
    // The dialog's controls write straight into the batch row, so the charge values and both
    // periods must be remembered before it runs. Read afterwards, old and new would be the same.
    form->SaveOriginalChargeValues();
    const QDate workBefore = batches.FieldByName(QStringLiteral("WORK_PERIOD"))->AsDate();
    const QDate reportBefore = batches.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate();
    form->SetupPeriodWarning(ValidReportPeriod(reportBefore));

    const bool ok = !form->DoBeforeShowBatchForm() && form->exec() == QDialog::Accepted;
    if (!ok) {
        if (batches.IsEditing())
            batches.Cancel();
        // The dialog may have moved the cursor. If the screen had batch 57 and the person went to
        // 60 and cancelled, Locate moves back to 57 and its rows reopen. If 57 is no longer in the
        // list, the tag becomes 0 and the grid opens empty.
        if (before != 0 && !batches.Locate(QStringLiteral("PAYROLL_BATCH_TABLE_ID"), before))
            BatchLabelTag = 0;
        OpenPaymentRows(true);
        SetBatchButtonStates(false);
        return;
    }
    bool recalc = false;
    TBatchChangeMarks marks;
    // The dataset's state is tested and not the action, because the dialog has a New button of its
    // own. There are no old rows to compare or re-price here, so the branch ends with the offer to
    // generate payments.
    if (batches.State() == dsInsert) {
        batches.Post();
        BatchLabelTag = Data.CurrentBatchID();
        OpenPaymentRows(true);
        SetBatchButtonStates(false);
        AskToGeneratePayments();
        return;
    }
    if (batches.IsEditing())
        batches.Post();
    // Periods before and after can be compared only within one batch. Going from batch 57 to batch
    // 60 usually gives other dates although nobody changed them, and must not raise the messages
    // below.
    const bool sameBatch = Data.CurrentBatchID() == before;
    const bool rowsExist = Data.WorkingFeeSDS.Active() && !Data.WorkingFeeSDS.IsEmpty();
    if (form->RecalcNeeded) {
        marks = form->Marks();
        recalc = true;
    }
    const QDate reportNow = batches.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate();
    // With BASIC_MONTHS at 2 and the report period moved from March to April on a batch that has
    // rows, the person is told and the rows are re-priced. Unless the dialog also asked for it,
    // marks stays at its default. With BASIC_MONTHS at 0 the change of period alone re-prices
    // nothing.
    if (batches.FieldByName(QStringLiteral("BASIC_MONTHS"))->AsInteger() > 0 && sameBatch && reportNow != reportBefore &&
        rowsExist) {
        MessageDlg(TPayrollBatchRules::kReportPeriodChanged, mtInformation, mbOK);
        recalc = true;
    }
    if (sameBatch && batches.FieldByName(QStringLiteral("WORK_PERIOD"))->AsDate() != workBefore && rowsExist)
        WarnWorkPeriodChanged();
    BatchLabelTag = Data.CurrentBatchID();
    form.reset();
    OpenPaymentRows(true);
    if (reportNow != reportBefore)
        ColorReportPeriod();
    // Comes after OpenPaymentRows, so that it works on the rows of the batch now chosen, and
    // before SetBatchButtonStates, whose totals then show the new amounts.
    if (recalc)
        Amounts.RecalcAfterBatchChange(marks);
    SetBatchButtonStates(false);
}

// True means that the person answered Yes, not that payments were made: an error in the wizard is
// shown by ShowErrors and goes no further.
bool TORVUEXPPayrollDeductionForm::AskToGeneratePayments() {
    if (MessageDlg(kGenerateQuestion, mtConfirmation, mbYesNo) != mrYes)
        return false;
    ShowErrors([this] { GeneratePaymentsFromWizard(*this); });
    return true;
}

void TORVUEXPPayrollDeductionForm::WarnWorkPeriodChanged() {
    MessageDlg(TPayrollBatchRules::kWorkPeriodChanged, mtInformation, mbOK);
}

// --- rows ------------------------------------------------------------------------------------------

int TORVUEXPPayrollDeductionForm::RunMemberSearch() {
    TtvnDBLookupDlg search(this);
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.Caption = QStringLiteral("Select Member");
    search.SearchAction = saDoNothing;
    search.DataBaseName = ProgramDatabaseName();
    search.DefaultMatchType = dmtBeginning;
    int chosen = 0;
    // Both callbacks write to the local variable chosen by reference. That holds because the
    // dialog is local too and does not outlive this call.
    search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        chosen = row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    };
    // A new member is made by the dues engine's own new-member dialog.
    search.OnInsertBtnClick = [&](QObject*) {
        if (TCustDuesActivityDataForm* engine = TCustDuesActivityDataForm::Instance())
            chosen = engine->CreateANewMemberWithMemberEnterForm(false, false);
        if (TtvnSearchForm* form = search.SearchForm())
            form->close();
    };
    const bool ok = search.Execute();
    // Making a new member closes the search form without a selection, so Execute may report no
    // success; a positive chosen still counts. New member 812 with ok false gives 812, and leaving
    // the search without a choice gives 0.
    return ok || chosen > 0 ? chosen : 0;
}

// The row is appended before the member is asked for, so the search runs while the dataset is in
// the insert state. Each way out without a member has to cancel that row, or an empty one would
// stay in edit.
void TORVUEXPPayrollDeductionForm::AddPaymentClick() {
    TtvnSQLDataSet& rows = Data.WorkingFeeSDS;
    if (!rows.Active() || BatchLabelTag == 0)
        return;
    if (rows.IsEditing() && !SavePaymentRow())
        return;
    rows.Append();
    const int member = ChooseMember ? ChooseMember() : 0;
    if (member <= 0) {
        rows.Cancel();
        return;
    }
    try {
        FillPaymentRowFromMember(member);
    } catch (...) {
        // A row whose filling failed is not kept half filled.
        if (rows.IsEditing())
            rows.Cancel();
        SetBatchButtonStates(false);
        throw;
    }
    SetBatchButtonStates(false);
    // The filling may already have taken the row out of the insert state, and then there is
    // nothing left to save here.
    if (rows.State() == dsInsert)
        SavePaymentRow();
    UpdateTotals();
}

void TORVUEXPPayrollDeductionForm::FillPaymentRowFromMember(int memberTableID) {
    TPayrollRowFill(Database(), Data, Amounts).Fill(memberTableID);
    RefreshHotNotes();
}

// True means that no edit is left waiting for an answer, also when there was none to begin with. A
// missing member gives false for both answers: Retry leaves the row in edit, Cancel drops it.
// Callers must stop on false, while other failures arrive as exceptions.
bool TORVUEXPPayrollDeductionForm::SavePaymentRow() {
    TtvnSQLDataSet& rows = Data.WorkingFeeSDS;
    if (!rows.IsEditing())
        return true;
    if (rows.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull()) {
        if (MessageDlg(kNoMemberMessage, mtError, TMsgDlgButtons(mbCancel) | mbRetry) == mrCancel)
            rows.Cancel();
        return false;
    }
    Amounts.SavePaymentRow();
    return true;
}

void TORVUEXPPayrollDeductionForm::SearchClick() {
    // Passes the screen's batch to the search as a field value, for example
    // PAYROLL_BATCH_TABLE_ID=57. It is set at each click because the batch may have changed since
    // the last one.
    WorkingFeeSearchLookupDlg->SetExtraFieldValues(
            {QStringLiteral("PAYROLL_BATCH_TABLE_ID=") + QString::number(BatchLabelTag)});
    int chosen = 0;
    WorkingFeeSearchLookupDlg->OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        chosen = row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    };
    const bool found = WorkingFeeSearchLookupDlg->Execute();
    // This dialog lives as long as the screen, but its callback refers to the local variable
    // chosen. It must be taken away before this method returns.
    WorkingFeeSearchLookupDlg->OnAfterRecordSelection = nullptr;
    if (found && chosen > 0)
        Data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), chosen);
}

// --- finalizing and deleting -----------------------------------------------------------------------

TPayrollFinalize& TORVUEXPPayrollDeductionForm::Finalizer() {
    // Made at the first finalize or delete and then kept. The options below are read once, at that
    // first use.
    if (finalizer_)
        return *finalizer_;
    TDataForm* data = DataForm();
    if (!data)
        throw EDatabaseError(QStringLiteral("The data module is not open."));
    // The finalizer keeps working with these dialogs, so they are created first and held by the
    // screen beside it.
    finalizeDialogs_ = std::make_unique<TPayrollFinalizeDialogs>(this, Data.PayrollBatchSDS, ProgramDatabaseName());
    finalizeDialogs_->OnProgress = [this](int percent) {
        Timewaster->show();
        Timewaster->setValue(percent);
    };
    finalizer_ = std::make_unique<TPayrollFinalize>(Database(), Data, Amounts, data->RecordFactories, *finalizeDialogs_);
    finalizer_->LocalNumber = Amounts.LocalNumber;
    finalizer_->JobClassChangeOption = Amounts.JobClassChangeOption;
    finalizer_->AllowUnpaidChargesOnPRD = GetBooleanOption(QStringLiteral("AllowUnpaidChargesOnPRD"), false);
    finalizer_->UsePRDWorkPeriodForWPTD = GetBooleanOption(QStringLiteral("UsePRDWorkPeriodForWPTD"), false);
    finalizer_->ReportPeriodOpen = [this](const QDate& period) { return ValidReportPeriod(period); };
    finalizer_->UpdateGross = GetBooleanOption(QStringLiteral("PRDUpdateGross"), false);
    finalizer_->UpdatePayrate = GetBooleanOption(QStringLiteral("PRDUpdatePayrate"), false);
    // The data pointer is captured as it stands, so the data module has to outlive this finalizer.
    finalizer_->CurrentRateAndGross = [data](int member, const QString& jobClass, const QDate& date) {
        const TRateAndGrossRec current =
                data->PayRates.GetCurrentPayRateAndGross(member, jobClass, QDateTime(date, QTime()), false);
        return std::make_pair(current.MyRate, current.MyGross);
    };
    return *finalizer_;
}

// The finalizer is fetched first, so a closed data module stops the work before anything has
// changed. The row being edited is saved before the filter goes, because a refused save must leave
// the screen as it was.
void TORVUEXPPayrollDeductionForm::FinalizeBatchButtonClick() {
    TPayrollFinalize& finalize = Finalizer();
    if (!SavePaymentRow())
        return;
    // Every unposted row is finalized, also those a title filter hides.
    DropTitleFilter();
    // Keeps clicks and edits away from the rows while they are being finalized. Both ways out have
    // to enable the screen again.
    setEnabled(false);
    Timewaster->setValue(0);
    bool made = false;
    try {
        made = finalize.Finalize();
    } catch (...) {
        // Repeats the clean-up of the normal path and only then passes the exception on, so the
        // message from ShowErrors appears over a screen that is usable again and shows the rows as
        // they now stand.
        Timewaster->hide();
        setEnabled(true);
        ColorReportPeriod();
        OpenPaymentRows(true);
        ShowBatchHeader(BatchLabelTag != 0 && Data.CurrentBatchID() == BatchLabelTag);
        SetBatchButtonStates(false);
        throw;
    }
    Timewaster->hide();
    setEnabled(true);
    // The receipt-batch screen, when open, shows the new batch.
    if (made)
        if (TCustomBatchNGoForm* batches = TCustomBatchNGoForm::Current()) {
            // The list is read again before the search, since the batch just made would not be in
            // the list as it was loaded earlier.
            batches->ResetBatches();
            if (batches->LocateBatch(finalize.TransactionBatchID))
                batches->DisplayTransactions(true);
        }
    OpenPaymentRows(true);
    ShowBatchHeader(BatchLabelTag != 0 && Data.CurrentBatchID() == BatchLabelTag);
    SetBatchButtonStates(false);
    // Must follow SetBatchButtonStates, which enables the grid: a disabled widget cannot take the
    // focus.
    if (!Data.WorkingFeeSDS.IsEmpty())
        PaymentGrid->setFocus();
}

// The rows are read again whatever the outcome, as no result of DeleteRows is looked at here.
void TORVUEXPPayrollDeductionForm::bbDeletePaymentClick() {
    Finalizer().DeleteRows();
    OpenPaymentRows(true);
    ShowBatchHeader(BatchLabelTag != 0 && Data.CurrentBatchID() == BatchLabelTag);
    SetBatchButtonStates(false);
}

// --- the grid --------------------------------------------------------------------------------------

void TORVUEXPPayrollDeductionForm::ConfigureGridColumns() {
    // The columns are set from the batch record's own display options, so without a batch record
    // they are left as the opening made them.
    TtvnSQLDataSet& rows = Data.WorkingFeeSDS;
    if (!rows.Active() || !Data.PayrollBatchSDS.Active() || Data.PayrollBatchSDS.IsEmpty())
        return;
    TPayrollGridRules::ConfigureGridColumns(Data.PayrollBatchSDS, rows, DisplayWorkingDuesQty);
}

// False means that nothing was sorted, because the column has no field or the field cannot be
// sorted. The header is repainted by hand, as its sort marks are read from the dataset through
// SortFieldNames.
bool TORVUEXPPayrollDeductionForm::SortByColumn(int column) {
    TField* field = PaymentModel->FieldForColumn(column);
    if (!field || !TPayrollGridRules::CanSort(*field))
        return false;
    Data.WorkingFeeSDS.SetIndexFieldNames(field->FieldName());
    PaymentGrid->horizontalHeader()->viewport()->update();
    return true;
}

// The caller shows the menu and sees to its deletion; null comes back for a column without a
// field. Which entries are enabled is settled now, when the menu is made, not when one is chosen.
QMenu* TORVUEXPPayrollDeductionForm::MakeTitleMenu(int column) {
    TField* field = PaymentModel->FieldForColumn(column);
    if (!field)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TitleMenu"));
    const bool sortable = TPayrollGridRules::CanSort(*field);
    const QString fieldName = field->FieldName();
    // Each action finds its field again: the rows may have reopened since the menu was made.
    auto add = [&](const QString& text, const char* name, bool enabled, std::function<void(TField&)> act) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        // The field name and the step are captured by value because the action fires after this
        // method has returned.
        connect(action, &QAction::triggered, this, [this, fieldName, act = std::move(act)] {
            ShowErrors([&] {
                // A row being edited is saved with the screen's refusals before the rows reorder.
                if (!SavePaymentRow())
                    return;
                if (TField* target = Data.WorkingFeeSDS.FindField(fieldName))
                    act(*target);
                AfterTitleMenu();
            });
        });
    };
    add(QStringLiteral("Sort Ascending"), "SortAscending", sortable,
        [this](TField& target) { TPayrollGridRules::SortRows(Data.WorkingFeeSDS, target, false); });
    add(QStringLiteral("Sort Descending"), "SortDescending", sortable,
        [this](TField& target) { TPayrollGridRules::SortRows(Data.WorkingFeeSDS, target, true); });
    menu->addSeparator();
    // Leaving the input box with Cancel keeps the rows and any present filter as they are.
    add(QStringLiteral("Filter..."), "FilterRows", sortable, [this](TField& target) {
        QString beginning;
        if (InputQuery(QStringLiteral("Filter"),
                       QStringLiteral("Show the rows whose %1 begins with:").arg(target.DisplayLabel()), beginning))
            TPayrollGridRules::FilterRows(Data.WorkingFeeSDS, target, beginning);
    });
    add(QStringLiteral("Remove Filter"), "RemoveFilter", Data.WorkingFeeSDS.Filtered(),
        [this](TField&) { TPayrollGridRules::DropFilter(Data.WorkingFeeSDS); });
    menu->addSeparator();
    add(QStringLiteral("Create Index"), "CreateIndex", sortable,
        [this](TField& target) { TPayrollGridRules::CreateIndex(Data.WorkingFeeSDS, target); });
    return menu;
}

void TORVUEXPPayrollDeductionForm::DropTitleFilter() {
    if (!Data.WorkingFeeSDS.Filtered())
        return;
    TPayrollGridRules::DropFilter(Data.WorkingFeeSDS);
    AfterTitleMenu();
}

// Sorting or filtering can put other rows in view and make another row current, so title marks,
// totals and notes are brought up to date together.
void TORVUEXPPayrollDeductionForm::AfterTitleMenu() {
    PaymentGrid->horizontalHeader()->viewport()->update();
    UpdateTotals();
    RefreshHotNotes();
}

QString TORVUEXPPayrollDeductionForm::GridLayout() const {
    // Read before the rows are open, the layout is the one last loaded.
    if (PaymentModel->columnCount() == 0)
        return gridLayout_;
    QStringList entries;
    QHeaderView* header = PaymentGrid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Each entry is field=position,width with the position as seen on the screen, for example
        // GROSS=0,80;PAY_RATE=1,60. Columns without a field are left out but still use up their
        // position number.
        if (TField* field = PaymentModel->FieldForColumn(logical))
            entries << QStringLiteral("%1=%2,%3").arg(field->FieldName()).arg(visual).arg(header->sectionSize(logical));
    }
    return entries.join(QLatin1Char(';'));
}

// When the settings are loaded there may be no columns yet. ApplyGridLayout then does nothing, and
// the text kept here is applied by the next OpenPaymentRows.
void TORVUEXPPayrollDeductionForm::SetGridLayout(const QString& layout) {
    gridLayout_ = layout;
    ApplyGridLayout();
}

// The tag is kept even when the present rows have no such field, so the choice is there for the
// next opening.
void TORVUEXPPayrollDeductionForm::SetCreditBalanceTag(int tag) {
    creditBalanceTag_ = tag;
    if (TField* credit = Data.WorkingFeeSDS.FindField(QStringLiteral("CREDIT_BALANCE")))
        credit->SetTag(tag);
}

void TORVUEXPPayrollDeductionForm::ApplyGridLayout() {
    if (gridLayout_.isEmpty() || PaymentModel->columnCount() == 0)
        return;
    struct Entry {
        QString field;
        int position, width;
    };
    std::vector<Entry> entries;
    // GROSS=2,80 splits into the field GROSS, position 2 and width 80. An entry without both
    // numbers, such as GROSS or GROSS=2, is dropped; value(1) gives an empty text when there is no
    // equals sign, so such entries do not fail.
    for (const QString& item : gridLayout_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('='));
        const QStringList numbers = parts.value(1).split(QLatin1Char(','));
        if (parts.size() == 2 && numbers.size() == 2)
            entries.push_back({parts[0], numbers[0].toInt(), numbers[1].toInt()});
    }
    // Columns are placed from left to right, so a move shifts only those not yet placed. To get C,
    // A, B from A, B, C, moving C to 0 already gives C, A, B, and the moves of A to 1 and B to 2
    // change nothing.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
    // The moves and resizes below raise the header's signals, which call StoreGridLayout. Without
    // the flag a half-applied layout would be stored over the kept one.
    applyingLayout_ = true;
    QHeaderView* header = PaymentGrid->horizontalHeader();
    for (const Entry& entry : entries) {
        TField* field = Data.WorkingFeeSDS.FindField(entry.field);
        const int logical = field ? PaymentModel->ColumnOfField(field) : -1;
        if (logical < 0)
            continue;
        // The kept position may lie beyond the present columns: position 9 in a grid of 6 is
        // brought down to 5. Fields no longer in the rows or the grid were skipped above.
        header->moveSection(header->visualIndex(logical), std::min(entry.position, header->count() - 1));
        // Qt reports a hidden column's width as 0. Such an entry keeps its place in the order but
        // does not squeeze the column to nothing.
        if (entry.width > 0)
            header->resizeSection(logical, entry.width);
    }
    applyingLayout_ = false;
}

// Three states are refused: a layout being applied, a screen not yet shown, whose kept layout is
// not loaded and would be overwritten, and a grid without columns, which has nothing to keep.
void TORVUEXPPayrollDeductionForm::StoreGridLayout() {
    if (applyingLayout_ || !shown_ || PaymentModel->columnCount() == 0)
        return;
    gridLayout_ = GridLayout();
    try {
        NoSecurityPropertySaver1->Store();
    } catch (const std::exception&) {
        // The layout is a convenience; the grid works without it.
    }
}

// --- the error report ------------------------------------------------------------------------------

void TORVUEXPPayrollDeductionForm::bbErrorReportClick() {
    // The report lists every noted row, also those a title filter hides.
    DropTitleFilter();
    const std::vector<TPayrollErrorRow> noted = TPayrollErrorReport::NotedRows(
            Data.WorkingFeeSDS, [this] { return Amounts.RowSubTotal(); });
    const QString batch = lblBatchName->text().trimmed();
    const TScreenPrintHooks& hooks = ScreenPrintHooks();
    // The hook can supply another printer; otherwise a default one is made. It is declared before
    // the preview that uses its pointer, and so is destroyed after it.
    std::unique_ptr<QPrinter> printer = hooks.MakePrinter ? hooks.MakePrinter() : std::make_unique<QPrinter>();
    printer->setDocName(TPayrollErrorReport::kReportName);
    QPrintPreviewDialog preview(printer.get(), this);
    preview.setObjectName(QStringLiteral("PRDErrorPreview"));
    preview.setWindowState(Qt::WindowMaximized);
    const QDate today = BatchRules.Today ? BatchRules.Today() : QDate::currentDate();
    // The preview may ask for painting several times, so rows, batch name and date are gathered
    // beforehand and each drawing shows the same content. Capturing them by reference works
    // because exec() blocks until the preview is closed.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { TPayrollErrorReport::Draw(*target, batch, noted, today); });
    preview.exec();
}

void TORVUEXPPayrollDeductionForm::OpenRowsMember() {
    TtvnSQLDataSet& rows = Data.WorkingFeeSDS;
    if (!rows.Active() || rows.IsEmpty())
        return;
    const QString member = rows.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsString();
    if (member.isEmpty())
        return;
    // The cast gives null when no form came back or it is of another type, and the double click
    // then ends without a search.
    if (auto* form = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TMemberForm"))))
        form->GetFormRecord(QStringLiteral("SEARCH"), {QStringLiteral("MEMBER_TABLE_ID=") + member});
}
