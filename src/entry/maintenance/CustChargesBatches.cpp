/*
 * Lists the charge batches, the charges of the current batch and the totals or items behind them,
 * and deletes a batch. FormCreate opens the batch list and stands on its last row; moving in it
 * restarts Timer1, which loads the charges once the movement stops. Delete Batch hands the work to
 * TChargeBatchDeletion, with the form itself as the host that asks, shows progress and reports.
 * Commands run through Guarded, which shows an exception as a message and then sets the buttons
 * anew. The progress window and the wait cursor last at most from Confirm to the end of that one
 * deletion.
 */
#include "entry/maintenance/CustChargesBatches.h"

#include "components/grid/tvnDBGrid.h"
#include "components/progress/tvnProgressForm.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/maintenance/ChargeBatchDeletion.h"
#include "dues/maintenance/CurrencyText.h"
#include "entry/maintenance/DetailViewForm.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilMembers.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/features/TransactionOpener.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Names the database and the statements of the data sets but opens none of them; the batches and
// charges wait for FormCreate, the items of a charge for ChargeDetailsBtnClick.
TCustomChargesBatchesForm::TCustomChargesBatchesForm(QWidget* owner)
    : TEntryForm(owner), ChargeBatchSDS(std::make_unique<TtvnSQLDataSet>()), ChargeSDS(std::make_unique<TtvnSQLDataSet>()),
      ChargeDetailsSDS(std::make_unique<TtvnSQLDataSet>()), ChargeBatchSource(new TtvnDataSource),
      ChargeSource(new TtvnDataSource) {
    setObjectName(QStringLiteral("ChargesBatchesForm"));
    setWindowTitle(QStringLiteral("Delete Charges & Batches"));
    setProperty("HelpContext", 83580);

    ChargeBatchSDS->SetName(QStringLiteral("ChargeBatchSDS"));
    ChargeBatchSDS->SetDatabaseName(ProgramDatabaseName());
    ChargeBatchSDS->SetSQL({QStringLiteral("SELECT * FROM CHARGE_BATCH"), QStringLiteral("ORDER BY BATCH_DATE")});
    ChargeBatchSDS->SetReadOnly(true);
    ChargeSDS->SetName(QStringLiteral("ChargeSDS"));
    ChargeSDS->SetDatabaseName(ProgramDatabaseName());
    // The outer join keeps a charge whose member row is missing; it is listed with empty name
    // columns.
    ChargeSDS->SetSQL({QStringLiteral("SELECT C.CHARGE_BATCH_TABLE_ID, C.CHARGE_CODE, "),
                       QStringLiteral("              C.PAID_THRU_DATE, C.CHARGE_AMOUNT, C.CHARGE_PERIOD,"),
                       QStringLiteral("              C.CHARGE_DATE, M.LAST_NAME, M.FIRST_NAME, M.MI,"),
                       QStringLiteral("              M.NAME_SUFFIX,M.MEMBER_ID,C.Charge_Table_ID,C.Payment_Table_ID"),
                       QStringLiteral("FROM CHARGE C "),
                       QStringLiteral("Left Outer JOIN MEMBER M ON (C.MEMBER_TABLE_ID=M.MEMBER_TABLE_ID)"),
                       QStringLiteral("WHERE C.CHARGE_BATCH_TABLE_ID=:CHARGE_BATCH_TABLE_ID"),
                       QStringLiteral("Order by M.LAST_NAME, M.FIRST_NAME, M.MI, C.PAID_THRU_DATE")});
    ChargeSDS->SetReadOnly(true);
    ChargeSDS->AddField<TStringField>(QStringLiteral("FULLNAME"), fkCalculated)->SetSize(100);
    // FULLNAME is no column of the query: it is put together for a row from the name columns
    // selected above, so those must stay in the statement.
    ChargeSDS->OnCalcFields = [](TDataSet& dataSet) {
        dataSet.FieldByName(QStringLiteral("FULLNAME"))->SetAsString(GenUtils().GetFullName(dataSet, false));
    };
    ChargeDetailsSDS->SetName(QStringLiteral("ChargeDetailsSDS"));
    ChargeDetailsSDS->SetDatabaseName(ProgramDatabaseName());
    ChargeDetailsSDS->SetSQL({QStringLiteral("Select CI.*, CTI.Description from Charge_Item CI"), QStringLiteral("Join Charge C"),
                              QStringLiteral("On (C.Charge_Table_ID=CI.Charge_Table_ID)"), QStringLiteral("Join Charge_Type_Item CTI"),
                              QStringLiteral("On ((C.Charge_Code=CTI.Charge_Code) and (CTI.Item_Number=CI.Item_Number))"),
                              QStringLiteral("where (CI.Charge_Table_ID=:Charge_Table_ID)"), QStringLiteral("Order by  Item_Number")});
    ChargeDetailsSDS->SetReadOnly(true);
    ChargeBatchSource->SetDataSet(ChargeBatchSDS.get());
    ChargeSource->SetDataSet(ChargeSDS.get());

    BatchGrid = new TtvnDBGrid(this);
    BatchGrid->setObjectName(QStringLiteral("BatchGrid"));
    BatchGrid->SetDataSource(ChargeBatchSource);
    // An entry holds the field, a width and the column title, separated by tabs.
    BatchGrid->SetSelected({QStringLiteral("BATCH_CODE\t30\tBatch Name"), QStringLiteral("BATCH_DATE\t10\tDate"),
                            QStringLiteral("BATCH_PERIOD\t10\tPeriod"), QStringLiteral("BATCH_OWNER\t15\tBatch Owner")});
    BatchGrid->Loaded();
    BatchGrid->SetReadOnly(true);
    ChargeGrid = new TtvnDBGrid(this);
    ChargeGrid->setObjectName(QStringLiteral("ChargeGrid"));
    ChargeGrid->SetDataSource(ChargeSource);
    ChargeGrid->SetSelected({QStringLiteral("MEMBER_ID\t11\tSSN"), QStringLiteral("FULLNAME\t30\tName"),
                             QStringLiteral("CHARGE_CODE\t10\tCharge Code"), QStringLiteral("CHARGE_DATE\t10\tCharge Date"),
                             QStringLiteral("CHARGE_PERIOD\t10\tCharge Period"), QStringLiteral("CHARGE_AMOUNT\t10\tCharge Amt"),
                             QStringLiteral("PAID_THRU_DATE\t10\tChargeThru Date")});
    ChargeGrid->Loaded();
    ChargeGrid->SetReadOnly(true);

    DeleteBatchBtn = Button(this, "DeleteBatchBtn", "Delete &Batch");
    BatchDetailsBtn = Button(this, "BatchDetailsBtn", "Batch Details");
    ChargeDetailsBtn = Button(this, "ChargeDetailsBtn", "Charge Details");
    ChargeDetailsBtn->setToolTip(QStringLiteral("View details of a charge"));
    FindChargeBtn = Button(this, "FindChargeBtn", "Find Charge");
    FindChargeBtn->setToolTip(QStringLiteral("Search for a transaction"));
    FindChargeBtn->hide();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(BatchGrid);
    splitter->addWidget(ChargeGrid);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {DeleteBatchBtn, BatchDetailsBtn, ChargeDetailsBtn, FindChargeBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    // Starting a running timer sets it back to its full interval. With moves at 0, 400 and 800 ms
    // the charges are loaded once, at 1800 ms, instead of once per row passed.
    ChargeBatchSDS->AfterScroll = [this](TDataSet&) { Timer1->start(); };
    connect(DeleteBatchBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteBatchBtnClick(); }); });
    connect(BatchDetailsBtn, &QPushButton::clicked, this, [this] { Guarded([this] { BatchDetailsBtnClick(); }); });
    connect(ChargeDetailsBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ChargeDetailsBtnClick(); }); });
    connect(FindChargeBtn, &QPushButton::clicked, this, [this] { Guarded([this] { FindChargeBtnClick(); }); });
}

// The two sources have no parent and are deleted here by hand. The grids are child widgets and
// outlive this body, so they let go of the sources first; the handler goes too, so that no scroll
// during the teardown starts the timer.
TCustomChargesBatchesForm::~TCustomChargesBatchesForm() {
    BatchGrid->SetDataSource(nullptr);
    ChargeGrid->SetDataSource(nullptr);
    ChargeBatchSDS->AfterScroll = nullptr;
    delete ChargeBatchSource;
    delete ChargeSource;
}

// Keeps exceptions from leaving a Qt slot. EAbort ends the command without a message, and the
// buttons are updated after a failure as well as after a success.
void TCustomChargesBatchesForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    UpdateButtons();
}

// Looks the connection up at each call instead of keeping it, and throws when it is missing or
// closed, so callers need no null test.
TDatabase& TCustomChargesBatchesForm::Database() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

void TCustomChargesBatchesForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    Guarded([this] {
        ChargeBatchSDS->Open();
        // The batches are sorted by ascending date, so the last row is the newest batch and the
        // form starts there.
        ChargeBatchSDS->Last();
        OpenCharges();
    });
}

int TCustomChargesBatchesForm::CurrentBatchID() const {
    if (!ChargeBatchSDS->Active() || ChargeBatchSDS->IsEmpty())
        return 0;
    return ChargeBatchSDS->FieldByName(QStringLiteral("CHARGE_BATCH_TABLE_ID"))->AsInteger();
}

// Loads the charges of the current batch at once. A timer still running would only load them a
// second time, so it is stopped first; with no current batch the parameter is 0.
void TCustomChargesBatchesForm::OpenCharges() {
    Timer1->stop();
    ChargeSDS->Close();
    ChargeSDS->QueryParams().ParamByName(QStringLiteral("CHARGE_BATCH_TABLE_ID")).SetAsInteger(CurrentBatchID());
    ChargeSDS->Open();
}

void TCustomChargesBatchesForm::Timer1Timer() {
    if (ChargeBatchSDS->Active() && !ChargeBatchSDS->IsEmpty())
        OpenCharges();
}

// Only the two batch buttons depend on the batch list. The charge commands test the charge list
// themselves when they are clicked.
void TCustomChargesBatchesForm::UpdateButtons() {
    const bool any = ChargeBatchSDS->Active() && !ChargeBatchSDS->IsEmpty();
    DeleteBatchBtn->setEnabled(any);
    BatchDetailsBtn->setEnabled(any);
}

void TCustomChargesBatchesForm::DeleteBatchBtnClick() {
    const int batch = CurrentBatchID();
    if (batch == 0)
        return;
    dues::TChargeBatchDeletion deletion(Database());
    // The option is asked for only when it exists; without it the deletion works with the period
    // type read from "M".
    TtvnOptionItem* type = OptionExists(QStringLiteral("PeriodTypeStr")) ? FindOption(QStringLiteral("PeriodTypeStr")) : nullptr;
    deletion.PeriodType = PeriodTypeFromString(type ? type->AsString() : QStringLiteral("M"));
    // Its destructor runs on a return and on an exception alike, so neither the progress window
    // nor the wait cursor outlasts the deletion. Report may have taken the cursor off already,
    // hence the test before restoring.
    struct TCleanUp {
        TCustomChargesBatchesForm& form;
        ~TCleanUp() {
            delete form.progress_;
            form.progress_ = nullptr;
            if (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        }
    } cleanUp{*this};
    const dues::TChargeBatchDeletionResult result = deletion.Run(batch, this);
    // A deletion that did not run changes nothing here: both lists keep their rows and their
    // position.
    if (!result.Ran)
        return;
    // Reopening reads the batches afresh and loses the position. When the batch row itself is
    // still there, Locate goes back to it.
    ChargeBatchSDS->Close();
    ChargeBatchSDS->Open();
    if (!result.BatchRowDeleted)
        ChargeBatchSDS->Locate(QStringLiteral("CHARGE_BATCH_TABLE_ID"), batch);
    // Loads the charges now instead of a second later, and stops the timer if the reopening above
    // has started it.
    OpenCharges();
}

// Answers the deletion's question; anything but OK returns false before a window or cursor is set
// up. After OK the window and the cursor belong to the clean-up in DeleteBatchBtnClick.
bool TCustomChargesBatchesForm::Confirm(const QString& text) {
    if (MessageDlg(text, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
        return false;
    progress_ = new TfrmProgress(this);
    progress_->setWindowTitle(QStringLiteral("Deleting Charges"));
    // The bar's maximum is the batch's number of unpaid charges. CurrentBatchID still gives the
    // batch being deleted, because the list is reopened only after the run.
    progress_->SetMax(dues::TChargeBatchDeletion(Database()).Counts(CurrentBatchID()).Unpaid);
    progress_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void TCustomChargesBatchesForm::Progress(int position, int) {
    if (progress_)
        progress_->SetPosition(position);
    // The deletion runs on the window's own thread, so the progress window is repainted only when
    // waiting events are handled here.
    QApplication::processEvents();
}

// Takes the wait cursor off before the message, which waits for the user.
void TCustomChargesBatchesForm::Report(const QString& text) {
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ShowMessage(text);
}

// Counts and sums in the database instead of in the charge list, which may still show the previous
// batch until Timer1 fires.
void TCustomChargesBatchesForm::BatchDetailsBtnClick() {
    const int batch = CurrentBatchID();
    if (batch == 0)
        return;
    TLiteQuery q;
    q.SetDatabaseName(ProgramDatabaseName());
    q.SetSQL({QStringLiteral("Select Count(*), Sum(Charge_Amount) "), QStringLiteral("from Charge"),
              QStringLiteral("Where Charge_Batch_Table_ID = :Charge_Batch_Table_ID")});
    q.ParamByName(QStringLiteral("Charge_Batch_Table_ID")).SetAsInteger(batch);
    q.Open();
    const int count = q.Fields().Field(0)->AsInteger();
    // SUM over no rows is NULL, so an empty batch reports a count of 0 and a zero amount.
    const TMoney sum = q.Fields().Field(1)->IsNull() ? TMoney() : q.Fields().Field(1)->AsCurrency();
    q.Close();
    ShowMessage(QStringLiteral("Total Charges in Batch: ") + QLocale(QLocale::English).toString(count) +
                QStringLiteral("\r\n\r\n") + QStringLiteral("Total Charge Amount: ") + dues::CurrencyText(sum));
}

void TCustomChargesBatchesForm::ChargeDetailsBtnClick() {
    if (!ChargeSDS->Active() || ChargeSDS->IsEmpty())
        return;
    // The data set is closed before its parameter changes, so that Open runs the query for the
    // charge now current.
    ChargeDetailsSDS->Close();
    ChargeDetailsSDS->QueryParams().ParamByName(QStringLiteral("Charge_Table_ID"))
            .SetAsInteger(ChargeSDS->FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger());
    ChargeDetailsSDS->Open();
    TDetailViewForm view(this);
    view.setWindowTitle(QStringLiteral("View Charge Details"));
    view.DataSource1->SetDataSet(ChargeDetailsSDS.get());
    view.resize(400, 200);
    view.ShowModal();
    // The dialog lets go of the data set before it is closed; the data set belongs to the form and
    // is used again for the next charge.
    view.DataSource1->SetDataSet(nullptr);
    ChargeDetailsSDS->Close();
}

// Goes from the charge by its PAYMENT_TABLE_ID to the payment, from there to the transaction, and
// opens that transaction by its batch and its own key. An unpaid charge has no payment key and
// ends in a message.
void TCustomChargesBatchesForm::FindChargeBtnClick() {
    if (!ChargeSDS->Active() || ChargeSDS->IsEmpty())
        return;
    TField* payment = ChargeSDS->FieldByName(QStringLiteral("PAYMENT_TABLE_ID"));
    if (payment->IsNull())
        throw EDatabaseError(QStringLiteral("This charge has not been paid"));
    TDatabase& database = Database();
    const TSqlParamValues key{{QStringLiteral("Payment_Table_ID"), payment->AsInteger()}};
    const QString from = QStringLiteral(" from Payment P Left Outer Join Member_Transaction T on "
                                        "T.Transaction_Table_ID=P.Transaction_Table_ID Where P.Payment_Table_ID=:Payment_Table_ID");
    // Because of the outer join a payment without a transaction still counts as one row and passes
    // this test; the two keys read next are therefore tested on their own.
    if (SelectOne(database, QStringLiteral("Select count(*)") + from, key).toInt() != 1)
        throw EDatabaseError(QStringLiteral("Problem with payment and transaction."));
    const QVariant batch = SelectOne(database, QStringLiteral("Select T.Transaction_Batch_Table_ID") + from, key);
    const QVariant trans = SelectOne(database, QStringLiteral("Select T.Transaction_Table_ID") + from, key);
    if (!batch.isValid() || !trans.isValid())
        throw EDatabaseError(QStringLiteral("This transaction cannot be viewed"));
    TransactionOpener()(batch.toInt(), trans.toInt(), false);
}
