// Choosing the receipt batch of the payment screen on the practice database: the screen opened the
// way the main window opens it (the user's last batch, none on the first start), the batch chooser
// behind the batch button, a new batch from the chooser, the batch made on its own (option
// AutoCreateBatch), and a second workstation writing while this one chooses or makes its batch.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/batches/BatchNew.h"
#include "entry/payment/BatchSelect.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/shell/ShellFixture.h"
#include "shell/practice/PracticeData.h"
#include "support/ModalDialogDriver.h"
#include "support/SecondAttachment.h"
#include "support/screens/ScreenLayoutCheck.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace entry::test {
namespace {

using modal_dialogs::WhenModal;

// Answers the next modal dialog of kind Form, waiting while another modal dialog is still closing.
template <class Form>
void WhenModalSoon(std::function<void(Form*)> drive, int tries = 500) {
    QTimer::singleShot(10, [drive, tries] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (form && form->isVisible()) {
            QTimer::singleShot(60000, form, [form] {
                ADD_FAILURE() << "dialog left open";
                form->reject();
            });
            drive(form);
        } else if (tries == 0) {
            ADD_FAILURE() << "no modal dialog of the expected kind";
        } else {
            WhenModalSoon<Form>(drive, tries - 1);
        }
    });
}

// The practice database as the first start makes it: the schema, the default staff user OVEXP, and the
// first login's practice fill (one open batch "DUES 06/2024" of June 2024 owned by OVEXP).
// MovePracticeDates then moves its dates to the present as the first login goes on to do.
class BatchChoice : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        {
            TIniFile ini(dataFile);
            ini.WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        }
        TDatabase::SetDataFilePath(dataFile);
        db_->CloseAttachment();
        station_ = std::make_unique<TTestWorkstation>(QStringLiteral("OVTEST"), QStringLiteral("PracticeFill"),
                                                      QStringLiteral("OVEXP"));
        TPracticeData(*station_).FillPracticeDatabase();
        db_->Exec("update or insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME) values ('OVEXP', 'Default user', "
                  "'OVEXP') matching (STAFF_CODE)");
        database_ = std::make_unique<TDatabase>();
        database_->AliasName = QStringLiteral("OVTEST");
        database_->DatabaseName = TestDatabaseName();
        database_->Open();

        module = std::make_unique<TCustDuesActivityDataForm>();
        module->CurrentUser = [] { return QStringLiteral("OVEXP"); };
        module->Today = [] { return QDate(2026, 12, 29); };
        module->OptionValue = [this](const QString& name) { return options.value(name); };
        module->OnLastBatchChosen = [this](int id) { options[QStringLiteral("LastBatchID")] = QString::number(id); };
    }
    void TearDown() override {
        form.reset();
        module.reset();
        database_.reset();
        station_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
    }
    // The first login's move of the practice data's dates to the present (December 2026): the practice
    // batch's period becomes November 2026.
    void MovePracticeDates() {
        TDialogTestScope quiet;
        TDialogTestHook::Push(mrOk);  // "Date update complete. ..."
        TPracticeData(*station_).UpdateSampleDates(true, QDate(2026, 12, 29));
        ASSERT_EQ(db_->Scalar("select BATCH_PERIOD from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = 1")
                      .toDate(),
                  QDate(2026, 11, 30));
    }
    // The first start's period options: what the options write, a date.
    void PracticePeriods(const QString& firstOpen) {
        options[QStringLiteral("FirstOpenPeriod")] = firstOpen;
        options[QStringLiteral("LastOpenPeriod")] = firstOpen;
        options[QStringLiteral("WorkingPeriod")] = firstOpen;
    }
    // The payment screen shown and opened as the main window opens it; `choose` answers the batch
    // chooser when it comes.
    void OpenScreen(std::function<void(TBatchSelectform*)> choose = {}) {
        form = std::make_unique<TDuesActivityForm>();
        form->resize(900, 700);
        form->show();
        QApplication::processEvents();
        if (choose)
            WhenModal<TBatchSelectform>(choose);
        try {
            form->OpenBatch(options.value(QStringLiteral("LastBatchID")).toInt(), true);
        } catch (const EAbort&) {
        }
        form->StartWithNoTrans();
        QApplication::processEvents();
    }
    static QStringList Names(QTableWidget& grid) {
        QStringList names;
        for (int row = 0; row < grid.rowCount(); ++row)
            names << grid.item(row, 0)->text();
        return names;
    }
    static void ChooseRow(TBatchSelectform* chooser, const QString& name) {
        const QStringList names = Names(*chooser->BatchGRD);
        ASSERT_TRUE(names.contains(name)) << names.join(", ").toStdString();
        chooser->BatchGRD->selectRow(int(names.indexOf(name)));
        chooser->OKBitBtn->click();
    }
    QString Messages() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }
    QString OpenBatchesOfOwner(const QString& period) {
        QStringList out;
        for (const auto& row : db_->Rows(QStringLiteral("select BATCH_CODE from TRANSACTION_BATCH where BATCH_OWNER = 'OVEXP' "
                                                        "and RECONCILED = 'F' and BATCH_PERIOD = '%1' order by 1")
                                             .arg(period)))
            out << row[0].toString();
        return out.join(QStringLiteral(", "));
    }
    void AddBatch(int id, const char* code, const char* period, const char* owner, const char* reconciled) {
        db_->Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                 "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (%1, '%2', '2026-12-01', '%3', '%4', '%5')")
                      .arg(id)
                      .arg(QString::fromLatin1(code), QString::fromLatin1(period), QString::fromLatin1(owner),
                           QString::fromLatin1(reconciled)));
    }

    TDialogTestScope dialogs;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TTestWorkstation> station_;
    std::unique_ptr<TDatabase> database_;
    QMap<QString, QString> options{{QStringLiteral("LastBatchID"), QStringLiteral("0")},
                                   {QStringLiteral("PeriodTypeStr"), QStringLiteral("M")}};
    std::unique_ptr<TCustDuesActivityDataForm> module;
    std::unique_ptr<TDuesActivityForm> form;
};

// The first opening on the practice database, before and after its dates are moved to the present: the
// period options hold dates, and the chooser offers the practice batch.
TEST_F(BatchChoice, TheFirstOpeningOffersThePracticeBatchWhateverDateThePeriodOptionsHold) {
    struct Case {
        const char* firstOpen;
        const char* batchPeriod;  // the practice batch's: as filled, and after its dates moved
    };
    for (const Case& c : {Case{"06/30/2024", "2024-06-30"}, Case{"11/30/2026", "2026-11-30"}}) {
        SCOPED_TRACE(c.firstOpen);
        TDialogTestHook::Reset();
        form.reset();
        if (QString::fromLatin1(c.batchPeriod) != QLatin1String("2024-06-30"))
            MovePracticeDates();
        PracticePeriods(QString::fromLatin1(c.firstOpen));
        options[QStringLiteral("LastBatchID")] = QStringLiteral("0");
        QStringList offered;
        OpenScreen([&](TBatchSelectform* chooser) {
            offered = Names(*chooser->BatchGRD);
            ChooseRow(chooser, QStringLiteral("DUES 06/2024"));
        });
        EXPECT_EQ(Messages(), "") << "no period is read from a date";
        EXPECT_EQ(offered, QStringList{"DUES 06/2024"});
        EXPECT_EQ(form->BatchtvnEdit->text(), "DUES 06/2024");
        EXPECT_EQ(form->windowTitle(), "Enter Payments and Activities for Batch DUES 06/2024");
        EXPECT_TRUE(form->NewTransButton->isEnabled());
        EXPECT_EQ(form->StatusLabel->text(), "Open");
        EXPECT_EQ(options.value("LastBatchID"), "1") << "the chosen batch is the user's default";
        EXPECT_TRUE(module->BatchIsInOpenPeriod);
    }
}

TEST_F(BatchChoice, APeriodOptionIsReadAsADateOrAsAPeriodAndRefusedOtherwise) {
    struct Case {
        const char* text;
        QDate period;
    };
    for (const Case& c : {Case{"06/30/2024", QDate(2024, 6, 30)}, Case{"6/15/2024", QDate(2024, 6, 30)},
                          Case{"11/30/2026", QDate(2026, 11, 30)}, Case{"06/2024", QDate(2024, 6, 30)},
                          Case{"", QDate()}}) {
        SCOPED_TRACE(c.text);
        options[QStringLiteral("FirstOpenPeriod")] = QString::fromLatin1(c.text);
        EXPECT_EQ(module->OptionPeriod(QStringLiteral("FirstOpenPeriod")), c.period);
    }
    options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("soon");
    try {
        module->OptionPeriod(QStringLiteral("FirstOpenPeriod"));
        ADD_FAILURE() << "no refusal";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The option FirstOpenPeriod holds \"soon\", which is neither a date nor a period. "
                               "Please correct it in the options.");
    }
    // The working period is never before the first open period.
    options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("11/30/2026");
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("3/31/2001");
    EXPECT_EQ(module->WorkingPeriodDate(), QDate(2026, 11, 30));
}

// The batch button offers the user's own open batches of the working period; the chosen one is opened
// and becomes his default; Cancel leaves the screen where it was.
TEST_F(BatchChoice, TheBatchButtonOffersTheUsersOpenBatchesOfTheWorkingPeriod) {
    MovePracticeDates();
    PracticePeriods(QStringLiteral("11/30/2026"));
    AddBatch(3, "FRONT DESK", "2026-11-30", "OVEXP", "F");
    AddBatch(4, "CLOSED ONE", "2026-11-30", "OVEXP", "T");
    AddBatch(5, "SOMEONE ELSE", "2026-11-30", "CLERK", "F");
    AddBatch(6, "LAST MONTH", "2026-10-31", "OVEXP", "F");
    options[QStringLiteral("LastBatchID")] = QStringLiteral("1");
    OpenScreen();
    ASSERT_EQ(form->BatchtvnEdit->text(), "DUES 06/2024") << Messages().toStdString();

    QStringList offered;
    WhenModal<TBatchSelectform>([&](TBatchSelectform* chooser) {
        offered = Names(*chooser->BatchGRD);
        EXPECT_EQ(chooser->windowTitle(), "Select Batch");
        EXPECT_EQ(chooser->BatchGRD->currentRow(), 0) << "on the default batch";
        EXPECT_EQ(ScreenLayoutFaults(chooser, {}).join("\n"), "");
        SaveScreenPng(chooser, QStringLiteral("BatchSelectform"));
        ChooseRow(chooser, QStringLiteral("FRONT DESK"));
    });
    form->BatchEditAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(offered, (QStringList{"DUES 06/2024", "FRONT DESK"}));
    EXPECT_EQ(form->BatchtvnEdit->text(), "FRONT DESK");
    EXPECT_EQ(options.value("LastBatchID"), "3");
    EXPECT_TRUE(form->NewTransButton->isEnabled());
    EXPECT_EQ(form->StatusLabel->text(), "Open");

    WhenModal<TBatchSelectform>([](TBatchSelectform* chooser) { chooser->CancelBitBtn->click(); });
    form->BatchEditAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->BatchtvnEdit->text(), "FRONT DESK");
    EXPECT_EQ(options.value("LastBatchID"), "3");
    EXPECT_TRUE(form->NewTransButton->isEnabled());
    EXPECT_EQ(Messages(), "");
}

// Without a batch the screen takes nothing: the light says what it says of a batch that is closed or
// does not exist.
TEST_F(BatchChoice, CancellingTheFirstChoiceLeavesTheScreenWithoutABatch) {
    PracticePeriods(QStringLiteral("06/30/2024"));
    OpenScreen([](TBatchSelectform* chooser) { chooser->CancelBitBtn->click(); });
    EXPECT_EQ(form->BatchtvnEdit->text(), "");
    EXPECT_FALSE(form->NewTransButton->isEnabled());
    EXPECT_FALSE(form->FindTransButton->isEnabled());
    EXPECT_EQ(form->StatusLabel->text(), "Closed");
    EXPECT_EQ(form->StatusLabel->toolTip(), "The batch this transaction is in has been closed or does not exist.");
    EXPECT_EQ(form->StatusLight->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(options.value("LastBatchID"), "0");
}

// A user with no open batch of his own in the working period gets the batch dialog at once, filled for
// a new batch of the working period under the proposed name; the new batch is opened without the list
// being shown. A cancelled dialog makes no batch: the (empty) list is shown, and its New Batch opens
// the dialog again.
TEST_F(BatchChoice, WithNothingToChooseTheNewBatchIsAskedForAtOnce) {
    PracticePeriods(QStringLiteral("11/30/2026"));  // the practice batch is of June 2024
    options[QStringLiteral("DefaultBatchNameCode")] = QStringLiteral("Name+Period");
    QString caption, proposed;
    QDate period;
    bool periodEnabled = false;
    QStringList offered{"-"};
    WhenModalSoon<TBatchNewForm>([&](TBatchNewForm* dialog) {
        caption = dialog->windowTitle();
        proposed = dialog->BatchNameEDT->text();
        period = dialog->PeriodDTP->PeriodDate();
        periodEnabled = dialog->PeriodDTP->isEnabled();
        dialog->CancelBtn->click();
        WhenModalSoon<TBatchSelectform>([&](TBatchSelectform* chooser) {
            offered = Names(*chooser->BatchGRD);
            WhenModalSoon<TBatchNewForm>([](TBatchNewForm* again) {
                again->BatchNameEDT->setText(QStringLiteral("  front desk "));
                // The office's receipt option goes with the batch.
                EXPECT_TRUE(again->BAReceiptCB->isChecked());
                again->BAReceiptCB->setChecked(false);
                again->OKBtn->click();
            });
            chooser->NewBatchBTN->click();
            ChooseRow(chooser, QStringLiteral("FRONT DESK"));
        });
    });
    OpenScreen();
    EXPECT_EQ(caption, "Start New Batch");
    EXPECT_EQ(proposed, "OVEXP 11/2026") << "the name the option proposes";
    EXPECT_EQ(period, QDate(2026, 11, 30)) << "the working period";
    EXPECT_TRUE(periodEnabled) << "a new batch's period may be chosen";
    EXPECT_EQ(offered, QStringList());
    EXPECT_EQ(db_->Scalar("select count(*) from TRANSACTION_BATCH where BATCH_CODE starting with 'OVEXP'").toInt(), 0)
        << "the cancelled dialog wrote nothing";
    EXPECT_EQ(OpenBatchesOfOwner("2026-11-30"), "FRONT DESK");
    EXPECT_EQ(db_->Scalar("select PRINT_BA_RECEIPTS from TRANSACTION_BATCH where BATCH_CODE = 'FRONT DESK'").toString(), "F");
    EXPECT_EQ(form->BatchtvnEdit->text(), "FRONT DESK");
    EXPECT_TRUE(form->NewTransButton->isEnabled());
    EXPECT_EQ(options.value("LastBatchID"),
              db_->Scalar("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_CODE = 'FRONT DESK'")
                  .toString());
}

// Confirmed at once: the batch the dialog made is chosen and opened, the list never shown; with
// ForceUniqueBatchName the proposed name is already unique in the period.
TEST_F(BatchChoice, TheNewBatchOfTheDialogIsConfirmedWithoutTheList) {
    PracticePeriods(QStringLiteral("11/30/2026"));
    options[QStringLiteral("DefaultBatchNameCode")] = QStringLiteral("EVENING");
    options[QStringLiteral("ForceUniqueBatchName")] = QStringLiteral("T");
    AddBatch(900, "EVENING", "2026-11-30", "OTHER", "T");
    QString proposed;
    WhenModalSoon<TBatchNewForm>([&](TBatchNewForm* dialog) {
        proposed = dialog->BatchNameEDT->text();
        dialog->OKBtn->click();
    });
    OpenScreen();
    EXPECT_EQ(proposed, "EVENING_1");
    EXPECT_EQ(OpenBatchesOfOwner("2026-11-30"), "EVENING_1");
    EXPECT_EQ(form->BatchtvnEdit->text(), "EVENING_1");
    EXPECT_EQ(options.value("LastBatchID"),
              db_->Scalar("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_CODE = 'EVENING_1'")
                  .toString());
}

// With option AutoCreateBatch and one open period, a user without an open batch of his own gets one
// made for him, named by DefaultBatchNameCode; the next opening finds it again.
TEST_F(BatchChoice, AutoCreateBatchMakesTheUsersBatchOnce) {
    struct Case {
        const char* nameCode;
        const char* name;
    };
    for (const Case& c : {Case{"None", "Payment Batch 12/29/2026"}, Case{"Name+Date", "OVEXP 12/29/2026"},
                          Case{"Name+Period", "OVEXP 11/2026"}, Case{"Front desk", "Front desk"}}) {
        SCOPED_TRACE(c.nameCode);
        form.reset();
        db_->Exec("delete from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID <> 1");
        PracticePeriods(QStringLiteral("11/30/2026"));
        options[QStringLiteral("AutoCreateBatch")] = QStringLiteral("True");
        options[QStringLiteral("DefaultBatchNameCode")] = QString::fromLatin1(c.nameCode);
        options[QStringLiteral("LastBatchID")] = QStringLiteral("0");
        OpenScreen();
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(OpenBatchesOfOwner("2026-11-30"), c.name);
        EXPECT_EQ(form->BatchtvnEdit->text(), c.name);
        EXPECT_TRUE(form->NewTransButton->isEnabled());
        const QString made = db_->Scalar("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_OWNER = "
                                         "'OVEXP' and BATCH_PERIOD = '2026-11-30'")
                                 .toString();
        EXPECT_EQ(options.value("LastBatchID"), made);

        // The default batch is gone: with the option on nothing is asked, and as the user has a batch
        // the chooser offers it.
        options[QStringLiteral("LastBatchID")] = QStringLiteral("999");
        form.reset();
        QStringList offered;
        OpenScreen([&](TBatchSelectform* chooser) {
            offered = Names(*chooser->BatchGRD);
            ChooseRow(chooser, QString::fromLatin1(c.name));
        });
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(OpenBatchesOfOwner("2026-11-30"), c.name) << "no second batch";
        EXPECT_EQ(options.value("LastBatchID"), made);
    }
}

// Two workstations of the user open the payments at the same moment: the other one holds the user's
// row while it makes his batch, and this one waits for it and takes that batch instead of a second.
TEST_F(BatchChoice, AutoCreateBatchTakesTheBatchAnotherWorkstationIsMaking) {
    PracticePeriods(QStringLiteral("11/30/2026"));
    options[QStringLiteral("AutoCreateBatch")] = QStringLiteral("True");
    SecondAttachment other(db_->Path());
    other.HoldCursor(QStringLiteral(
        "update STAFF set STAFF_CODE = STAFF_CODE where STAFF_CODE = 'OVEXP' returning STAFF_CODE"));
    int retries = 0;
    module->BatchLockRetry = [&](int) {
        if (++retries == 1) {
            other.ReleaseCursor();
            other.Rows(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                      "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (77, 'OTHER WORKSTATION', "
                                      "'2026-12-29', '2026-11-30', 'OVEXP', 'F') returning TRANSACTION_BATCH_TABLE_ID"));
        }
    };
    OpenScreen();
    EXPECT_EQ(Messages(), "");
    EXPECT_GE(retries, 1) << "the held row was waited for";
    EXPECT_EQ(OpenBatchesOfOwner("2026-11-30"), "OTHER WORKSTATION");
    EXPECT_EQ(form->BatchtvnEdit->text(), "OTHER WORKSTATION");
    EXPECT_EQ(options.value("LastBatchID"), "77");
    EXPECT_TRUE(form->NewTransButton->isEnabled());
}

// The chosen batch is read again when it is opened: a batch another workstation closed while the
// chooser was open takes no payment.
TEST_F(BatchChoice, ABatchClosedElsewhereWhileChoosingTakesNoPayment) {
    MovePracticeDates();
    PracticePeriods(QStringLiteral("11/30/2026"));
    SecondAttachment other(db_->Path());
    OpenScreen([&](TBatchSelectform* chooser) {
        other.Rows(QStringLiteral("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1 "
                                  "returning TRANSACTION_BATCH_TABLE_ID"));
        ChooseRow(chooser, QStringLiteral("DUES 06/2024"));
    });
    EXPECT_FALSE(form->NewTransButton->isEnabled());
    EXPECT_EQ(form->StatusLabel->text(), "Closed");
    EXPECT_EQ(form->BatchtvnEdit->text(), "DUES 06/2024");
    EXPECT_FALSE(module->BatchOpen);
}

// The road on the practice database from its first start: the practice batch chosen, New for a sample
// member, the amount received, Save.
TEST_F(BatchChoice, APaymentIsTakenIntoTheChosenPracticeBatch) {
    MovePracticeDates();
    PracticePeriods(QStringLiteral("11/30/2026"));
    OpenScreen([](TBatchSelectform* chooser) { ChooseRow(chooser, QStringLiteral("DUES 06/2024")); });
    ASSERT_TRUE(form->NewTransButton->isEnabled()) << Messages().toStdString();
    form->ChooseMember = [](TCustDuesActivityForm&) { return 7; };
    form->NewTransButton->click();
    ASSERT_TRUE(module->TransactionBDS.Active()) << Messages().toStdString();
    EXPECT_TRUE(form->HeaderLabel->text().startsWith("BRANNIGAN")) << form->HeaderLabel->text().toStdString();
    form->PaymentAmountEdit->setText(QStringLiteral("42.50"));
    emit form->PaymentAmountEdit->editingFinished();
    form->SaveButton->click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION T join PAYMENT P on P.TRANSACTION_TABLE_ID = "
                          "T.TRANSACTION_TABLE_ID where T.TRANSACTION_BATCH_TABLE_ID = 1 and T.MEMBER_TABLE_ID = 7 "
                          "and P.PAYMENT_AMOUNT = 42.50")
                  .toInt(),
              1);
}

}  // namespace
}  // namespace entry::test
