// "Batch Management" over a fresh database: each batch's totals as columns of the list (in money,
// voided transactions left out, membership batches never listed), the batch dialog's edition layers
// (the receipt option, the period of a new batch, the warning before an existing batch changes its
// period), and the Journal command reaching the per-capita preparation by class name, which can reach
// the open batch screen back to have it take up a new first open period.
#include "entry/batches/BatchGridModels.h"
#include "entry/batches/BatchNGo.h"
#include "entry/batches/BatchNew.h"

#include "db/access/NoBDESession.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "support/ModalDialogDriver.h"
#include "support/dues/DuesModuleFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace entry::test {
namespace {

class EditionBatchScreen : public dues::test::DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
        options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("03/2024");
        options[QStringLiteral("LastOpenPeriod")] = QStringLiteral("04/2024");
        Exec("insert into TRANSACTION_BATCH_TYPE (BATCH_TYPE_CODE, DESCRIPTION) values ('WEBAUTO', 'Web payments')");
        Exec("insert into TRANSACTION_BATCH_TYPE (BATCH_TYPE_CODE, DESCRIPTION) values ('MEM', 'Membership')");
        AddBatch(30, "WEB", "WEBAUTO", "T");
        AddBatch(31, "COUNTER", "", "F");
        AddBatch(32, "MEMBERSHIP", "MEM", "T");
    }
    void AddBatch(int id, const char* code, const char* type, const char* printBA) {
        Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, "
                            "BATCH_TYPE_CODE, BATCH_DATE, BATCH_OWNER, RECONCILED, PRINT_BA_RECEIPTS) values (%1, '%2', "
                            "'2024-03-31', %3, '%4', 'CASHIER', 'F', '%5')")
                 .arg(id)
                 .arg(QString::fromLatin1(code))
                 .arg(*type ? QStringLiteral("'%1'").arg(QString::fromLatin1(type)) : QStringLiteral("null"))
                 .arg(QDate(2024, 3, 1).addDays(id - 30).toString(Qt::ISODate))
                 .arg(QString::fromLatin1(printBA)));
    }
    void AddTrans(int id, int batch, const char* voided, const char* amount) {
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, ACTIVITY_CODE, VOIDED, TRANSACTION_NUMBER) "
                            "values (%1, 8, %2, 'X', '%3', '%1')")
                 .arg(id)
                 .arg(batch)
                 .arg(QString::fromLatin1(voided)));
        if (amount)
            Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) "
                                "values (%1, %2, %3)")
                     .arg(id + 5000)
                     .arg(id)
                     .arg(QString::fromLatin1(amount)));
    }
    template <class Screen = TBatchNGoForm>
    std::unique_ptr<Screen> Open() {
        auto screen = std::make_unique<Screen>();
        record_.UserPeriodPermission = record_.UserPeriodPreference = prAny;
        screen->Preferences = &record_;
        screen->RightsUser = [] { return TBatchRightsUser{2, 2, 2, false}; };
        screen->ResetBatches();
        return screen;
    }
    QString Batch(const char* column, int id) {
        return Scalar(QStringLiteral("select %1 from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %2")
                          .arg(QString::fromLatin1(column))
                          .arg(id))
            .toString()
            .trimmed();
    }
    QString Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }

    TPermissionRecord record_;
};

QString Cell(const TCustomBatchNGoForm& screen, int batchId, TBatchColumn column) {
    const auto* model = static_cast<const TBatchRowsModel*>(screen.BatchGRD->model());
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::UserRole).toInt() == batchId)
            return model->index(row, model->ColumnOf(column)).data().toString();
    return QStringLiteral("<not listed>");
}

TEST_F(EditionBatchScreen, TheListShowsEachBatchsTotalsAsColumnsWithoutVoidedOrMembershipBatches) {
    AddTrans(901, 30, "F", "0.1");
    AddTrans(902, 30, "F", "0.2");
    AddTrans(903, 30, "F", "0.1");
    AddTrans(904, 30, "T", "100");      // voided: neither counted nor added
    AddTrans(905, 30, "F", nullptr);    // no payment: counted, nothing added
    AddTrans(906, 31, "F", "1234.56");
    AddTrans(907, 32, "F", "5");
    Exec("update TRANSACTION_BATCH set LAST_JOURNAL_DATE = '2024-03-20' where TRANSACTION_BATCH_TABLE_ID = 30");
    auto screen = Open();
    const QAbstractItemModel* model = screen->BatchGRD->model();
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Batch Name", "Creation Date", "IO Period", "Owner", "Closed", "Check #", "Batch Type",
                                   "Total Count", "Total Received", "Last Trans. Date", "Journal Date", "Description"}));
    struct Case {
        int batch;
        QString count, received, journal, type, description;
    } cases[] = {
        {30, "4", "$0.40", "03/20/2024", "WEBAUTO", "Web payments"},
        {31, "1", "$1,234.56", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batch);
        EXPECT_EQ(Cell(*screen, c.batch, bcTotalCount), c.count);
        EXPECT_EQ(Cell(*screen, c.batch, bcTotalReceived), c.received);
        EXPECT_EQ(Cell(*screen, c.batch, bcJournalDate), c.journal);
        EXPECT_EQ(Cell(*screen, c.batch, bcBatchType), c.type);
        EXPECT_EQ(Cell(*screen, c.batch, bcDescription), c.description);
        // The database noted the transactions written today.
        EXPECT_EQ(Cell(*screen, c.batch, bcLastTransactionDate), QDate::currentDate().toString("MM/dd/yyyy"));
    }
    EXPECT_EQ(Cell(*screen, 32, bcName), "<not listed>") << "a membership batch never shows";
}

// The transactions of a batch in the clerk's words: the activity's and the payment type's
// descriptions from their code tables (the code where a table has none), the amount to the cent, and
// a voided transaction marked on its note and said on every cell.
TEST_F(EditionBatchScreen, TheTransactionsShowDescriptionsCentsAndTheVoidedRowMarked) {
    Exec("update or insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('X', 'Payment') matching (ACTIVITY_CODE)");
    Exec("update or insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('C', 'Check') "
         "matching (PAYMENT_TYPE_CODE)");
    AddTrans(901, 30, "F", "42.5");
    AddTrans(902, 30, "T", "10");
    Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'C' where TRANSACTION_TABLE_ID = 901");
    Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'ZZ' where TRANSACTION_TABLE_ID = 902");
    auto screen = Open();
    ASSERT_TRUE(screen->LocateBatch(30));
    screen->DisplayTransactions(true);
    const QAbstractItemModel* model = screen->TransactionGrid->model();
    ASSERT_EQ(model->rowCount(), 2);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return model->index(row, column).data(role); };
    EXPECT_EQ(cell(0, 3).toString(), "Payment");
    EXPECT_EQ(cell(0, 4).toString(), "42.50");
    EXPECT_EQ(cell(0, 5).toString(), "Check");
    EXPECT_EQ(cell(1, 5).toString(), "ZZ") << "a code with no description shows as it is";
    EXPECT_FALSE(cell(0, 9, Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(1, 9, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_EQ(cell(1, column, Qt::ToolTipRole).toString(), "This payment was voided") << column;
}

// New Batch: the office's layout, the receipt option ticked, the working period in a yellow spinner
// (more than one open period), and the option as the person leaves it written with the batch.
TEST_F(EditionBatchScreen, ANewBatchStartsInTheWorkingPeriodWithTheReceiptOption) {
    auto screen = Open();
    bool checked = false;
    modal_dialogs::WhenModal<TBatchNewForm>([&](TBatchNewForm* dialog) {
        checked = true;
        EXPECT_TRUE(dialog->BAReceiptCB->isVisibleTo(dialog));
        EXPECT_TRUE(dialog->BAReceiptCB->isChecked());
        EXPECT_FALSE(dialog->SharingGRD->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->UserLookupCombo->isVisibleTo(dialog));
        EXPECT_EQ(qobject_cast<QLabel*>(dialog->findChild<QFormLayout*>()->labelForField(dialog->RefEdit))->text(),
                  "Check #:");
        EXPECT_TRUE(dialog->PeriodDTP->isEnabled());
        EXPECT_EQ(dialog->PeriodDTP->PeriodDate(), QDate(2024, 3, 31));
        EXPECT_EQ(dialog->PeriodDTP->MinValue(), PeriodToString(ptMonthly, QDate(2024, 3, 31)));
        EXPECT_EQ(dialog->PeriodDTP->MaxValue(), PeriodToString(ptMonthly, QDate(2024, 4, 30)));
        EXPECT_TRUE(dialog->PeriodDTP->styleSheet().contains("yellow"));
        EXPECT_TRUE(dialog->TypeLookup->isEnabled());
        dialog->BatchNameEDT->setText(QStringLiteral("NO BA"));
        dialog->BAReceiptCB->setChecked(false);
        dialog->OKBtn->click();
    });
    screen->NewBatchBTN->click();
    ASSERT_TRUE(checked);
    EXPECT_EQ(Scalar("select PRINT_BA_RECEIPTS from TRANSACTION_BATCH where BATCH_CODE = 'NO BA'").toString(), "F");

    // With one open period only, the spinner is not yellow.
    options[QStringLiteral("LastOpenPeriod")] = QStringLiteral("03/2024");
    screen = Open();
    modal_dialogs::WhenModal<TBatchNewForm>([](TBatchNewForm* dialog) {
        EXPECT_FALSE(dialog->PeriodDTP->styleSheet().contains("yellow"));
        dialog->CancelBtn->click();
    });
    screen->NewBatchBTN->click();
}

// Edit Batch: the receipt option as the batch has it, the period fixed, a web batch's type kept.
TEST_F(EditionBatchScreen, AnEditedBatchShowsItsReceiptOptionAndKeepsItsPeriodAndWebType) {
    struct Case {
        int batch;
        bool ticked, typeEnabled;
        const char* written;  // PRINT_BA_RECEIPTS after the box is toggled
    } cases[] = {{30, true, false, "F"}, {31, false, true, "T"}};
    Exec("update TRANSACTION_BATCH set PRINT_BA_RECEIPTS = 'F' where TRANSACTION_BATCH_TABLE_ID = 31");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batch);
        auto screen = Open();
        ASSERT_TRUE(screen->LocateBatch(c.batch));
        bool checked = false;
        modal_dialogs::WhenModal<TBatchNewForm>([&](TBatchNewForm* dialog) {
            checked = true;
            EXPECT_EQ(dialog->BAReceiptCB->isChecked(), c.ticked);
            EXPECT_FALSE(dialog->PeriodDTP->isEnabled());
            EXPECT_EQ(dialog->TypeLookup->isEnabled(), c.typeEnabled);
            dialog->BAReceiptCB->setChecked(!c.ticked);
            dialog->OKBtn->click();
        });
        screen->EditBatchBtn->click();
        ASSERT_TRUE(checked);
        EXPECT_EQ(Batch("PRINT_BA_RECEIPTS", c.batch), QString::fromLatin1(c.written));
        EXPECT_EQ(Batch("BATCH_TYPE_CODE", c.batch), c.batch == 30 ? "WEBAUTO" : "");
    }
}

// A screen on which an existing batch's period may be changed.
class PeriodEditingScreen : public TBatchNGoForm {
public:
    bool AllowPeriodEdit() const override { return true; }
};

// Changing an existing batch's period warns first: No keeps the batch as it was, name and all; Yes
// writes it.
TEST_F(EditionBatchScreen, ChangingAnExistingBatchsPeriodIsWarnedAndOnlyYesWritesIt) {
    for (TModalResult answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        TDialogTestHook::Reset();
        auto screen = Open<PeriodEditingScreen>();
        ASSERT_TRUE(screen->LocateBatch(31));
        modal_dialogs::WhenModal<TBatchNewForm>([answer](TBatchNewForm* dialog) {
            ASSERT_TRUE(dialog->PeriodDTP->isEnabled());
            dialog->BatchNameEDT->setText(QStringLiteral("COUNTER APRIL"));
            dialog->PeriodDTP->SetPeriodDate(QDate(2024, 4, 30));
            TDialogTestHook::Push(answer);
            dialog->OKBtn->click();
        });
        screen->EditBatchBtn->click();
        EXPECT_TRUE(Shown().startsWith("You have changed the period on an existing batch.  This is NOT recommended"))
            << Shown().toStdString();
        EXPECT_EQ(Batch("BATCH_CODE", 31), answer == mrYes ? "COUNTER APRIL" : "COUNTER");
        EXPECT_EQ(Batch("BATCH_PERIOD", 31).left(10), answer == mrYes ? "2024-04-30" : "2024-03-31");
    }
    // Keeping the period asks nothing.
    TDialogTestHook::Reset();
    auto screen = Open<PeriodEditingScreen>();
    ASSERT_TRUE(screen->LocateBatch(31));
    modal_dialogs::WhenModal<TBatchNewForm>([](TBatchNewForm* dialog) {
        dialog->BatchNameEDT->setText(QStringLiteral("COUNTER MAY"));
        dialog->OKBtn->click();
    });
    screen->EditBatchBtn->click();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Batch("BATCH_CODE", 31), "COUNTER MAY");

    // A batch of a period after the last open one keeps its period when only its name changes: the
    // spinner's bounds do not move the value it was given.
    Exec("update TRANSACTION_BATCH set BATCH_PERIOD = '2024-06-30' where TRANSACTION_BATCH_TABLE_ID = 31");
    TDialogTestHook::Reset();
    screen = Open<PeriodEditingScreen>();
    ASSERT_TRUE(screen->LocateBatch(31));
    modal_dialogs::WhenModal<TBatchNewForm>([](TBatchNewForm* dialog) {
        EXPECT_EQ(dialog->PeriodDTP->PeriodDate(), QDate(2024, 6, 30));
        dialog->BatchNameEDT->setText(QStringLiteral("COUNTER JUNE"));
        dialog->OKBtn->click();
    });
    screen->EditBatchBtn->click();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Batch("BATCH_CODE", 31), "COUNTER JUNE");
    EXPECT_EQ(Batch("BATCH_PERIOD", 31).left(10), "2024-06-30");
}

// The office's dialog refuses OK without a period, saying so.
TEST_F(EditionBatchScreen, TheOfficesDialogAsksForAPeriod) {
    TBatchNewForm dialog(*Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias()));
    TBatchValues values;
    values.Code = QStringLiteral("NO PERIOD");
    values.Date = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    values.Owner = QStringLiteral("CASHIER");
    dialog.LoadBatch(values, ptMonthly);
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    dialog.OKBtnClick();
    EXPECT_EQ(Shown(), "You must enter a Period.");
    EXPECT_EQ(dialog.SavedBatchID(), 0);
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH where BATCH_CODE = 'NO PERIOD'"), 0);
}

// A stand-in for the per-capita preparation that another part of the program brings: it records what
// the batch screen gives it and, as the real one does after storing a new period, has the open batch
// screen take up the new first open period.
class StandInPerCapitaPrep : public QDialog, public IPerCapitaJournalPrep {
public:
    static inline std::function<void()> storeNewPeriod;
    static inline QList<int> listed;
    static inline int selected = 0;
    static inline bool journalPrepared = false, shown = false, freed = false;
    ~StandInPerCapitaPrep() override { freed = true; }

    void SetBatchSDS(std::unique_ptr<TClientDataSet> batches) override {
        for (batches->First(); !batches->Eof(); batches->Next())
            listed << batches->FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
        batches_ = std::move(batches);
    }
    void SelectBatch(int batchTableId) override { selected = batchTableId; }
    void InitializeCJ() override { journalPrepared = true; }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        shown = !isHidden();
        if (storeNewPeriod)
            storeNewPeriod();
        QWidget* open = TFormUtility::GetForm(QStringLiteral("TBatchNGoForm"));
        if (IReceiptBatchScreen* batchScreen = ScreenInterface<IReceiptBatchScreen>(open))
            batchScreen->CheckForFirstOpenPeriodChange(false, true);
    }

private:
    std::unique_ptr<TClientDataSet> batches_;
};

TEST_F(EditionBatchScreen, JournalReachesThePerCapitaPreparationByClassNameOrSaysItIsNotInThisBuild) {
    auto screen = Open();
    ASSERT_TRUE(screen->LocateBatch(31));
    ASSERT_FALSE(IsFormClassRegistered(QStringLiteral("TPerCapitaPrepForm")));
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    screen->JournalBTN->click();
    EXPECT_EQ(Shown(), "The screen \"Cash Receipts Journal\" (TPerCapitaPrepForm) is not in this build yet.");

    RegisterFormClass(QStringLiteral("TPerCapitaPrepForm"), [] { return new StandInPerCapitaPrep; });
    struct Unregister {
        ~Unregister() {
            UnregisterFormClass(QStringLiteral("TPerCapitaPrepForm"));
            StandInPerCapitaPrep::storeNewPeriod = nullptr;
        }
    } unregister;
    StandInPerCapitaPrep::storeNewPeriod = [this] { options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("04/2024"); };
    modal_dialogs::WhenModal<QDialog>([](QDialog* prep) {
        EXPECT_NE(dynamic_cast<StandInPerCapitaPrep*>(prep), nullptr);
        prep->accept();
    });
    TDialogTestHook::Reset();
    screen->JournalBTN->click();
    EXPECT_EQ(Shown(), "") << "the forced, quiet period check tells no one";
    // A copy of the list as the screen shows it, in its order.
    QList<int> shown;
    for (int row = 0; row < screen->BatchGRD->model()->rowCount(); ++row)
        shown << screen->BatchGRD->model()->index(row, 0).data(Qt::UserRole).toInt();
    EXPECT_TRUE(shown.contains(30) && shown.contains(31));
    EXPECT_EQ(StandInPerCapitaPrep::listed, shown);
    EXPECT_EQ(StandInPerCapitaPrep::selected, 31);
    EXPECT_TRUE(StandInPerCapitaPrep::journalPrepared);
    EXPECT_TRUE(StandInPerCapitaPrep::shown);
    // The batch screen took up the new first open period.
    EXPECT_EQ(screen->FirstOpenPeriodDate, QDate(2024, 4, 30));
    EXPECT_TRUE(StandInPerCapitaPrep::freed) << "freed after use";
}

}  // namespace
}  // namespace entry::test
