// The member screen's own dialogs on a fixture database: the report codes' typed-ahead search, the
// field-change details with government numbers masked or not, the paid-through audit history and its
// "Total Paid" column, the payment codes' all-or-none selection and the new employer code prompt.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/connection/tvnDatabase.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "records/dialogs/HoursWorkedDetailDlg.h"
#include "records/dialogs/MPDFieldAuditHistoryDlg.h"
#include "records/features/MemberFormFeatures.h"
#include "records/features/MemberHoursDataSet.h"
#include "components/edits/DBPictureEdit.h"
#include "db/datasets/tvnSQLDataset.h"
#include "support/EditKeys.h"
#include "records/dialogs/MemberAuditHistoryDlg.h"
#include "records/dialogs/MemberDialogs.h"
#include "records/dialogs/PayCodeSelection.h"
#include "records/dialogs/TypeAheadSearch.h"
#include "shell/datamodule/data.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// A clock moved by hand, so the search's timeouts can be tested without waiting. The search starts
// and stops it, the test lets time pass, and OnTimeout reports the expiry back to the search.
class FakeTimer : public ITypeAheadTimer {
public:
    bool running = false;
    int interval = 0;
    void Start(int ms) override {
        running = true;
        interval = ms;
    }
    void Stop() override { running = false; }
    // The time passed: the timer expires when it ran.
    void Pass(int ms) {
        // Time is not added up: each call is measured against the full interval, so two passes of
        // 200 ms do not make 400. `running` is cleared before the callback, so a callback that
        // starts the timer again is not undone.
        if (running && ms >= interval) {
            running = false;
            OnTimeout();
        }
    }
};

class MemberDialogs : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
    }
    // The data form's connection, which is what the dialogs are given; the tests write their rows
    // through db_.
    TDatabase& Database() { return DataForm()->Database(); }
};

// One typing session and where it must end. The keys are a small script in which two characters
// stand for time instead of letters.
struct TypedKeys {
    const char* name;
    // Letters typed; '~' lets 1.3 s pass, '_' lets 0.2 s pass, ' ' is the space bar.
    const char* keys;
    // The code on the current row after the last key.
    const char* current;
    const char* toggled;  // the code whose box was toggled, or empty
};

TEST(ReportCodeTypeAhead, FollowsTheKeysOnTheTimer) {
    // The search goes to the first code not below the typed text: BZ lies after BRAVO, so it lands
    // on CHARLIE. The D cases tell a new search from a continued one: B and D joined would give
    // BD, whose next code is BETA, while D alone gives DELTA.
    const TypedKeys cases[] = {
        {"two fast letters", "BR", "BRAVO", ""},
        {"two letters past every code after the first", "BZ", "CHARLIE", ""},
        {"a letter after 1.3 s starts a new search", "B~D", "DELTA", ""},
        {"a letter after 0.2 s continues the search", "B_E", "BETA", ""},
        {"space toggles and ends the search", "BE D", "DELTA", "BETA"},
    };
    for (const TypedKeys& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh in-memory table for each case, so neither ticks nor the row position carry over.
        // The codes are appended in sorted order, as the expected landings assume.
        TClientDataSet rows;
        rows.FieldDefs().Add(QStringLiteral("CATEGORY_CODE"), TFieldType::ftString, 35);
        rows.FieldDefs().Add(QStringLiteral("IS_PRESENT"), TFieldType::ftBoolean);
        rows.CreateDataSet();
        for (const char* code : {"ALPHA", "BETA", "BRAVO", "CHARLIE", "DELTA"}) {
            rows.Append();
            rows.FieldByName(QStringLiteral("CATEGORY_CODE"))->SetAsString(QString::fromLatin1(code));
            rows.FieldByName(QStringLiteral("IS_PRESENT"))->SetAsBoolean(false);
            rows.Post();
        }
        rows.First();
        auto timer = std::make_unique<FakeTimer>();
        // The search takes ownership of the timer, so a plain pointer is kept to move the clock.
        // It is good only as long as `search` lives.
        FakeTimer* clock = timer.get();
        TTypeAheadSearch search(rows, QStringLiteral("CATEGORY_CODE"), QStringLiteral("IS_PRESENT"), std::move(timer));
        // '~' and '_' only move the clock. Anything else is a key the search must report as
        // handled, the space included.
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '~')
                clock->Pass(1300);
            else if (*k == '_')
                clock->Pass(200);
            else
                EXPECT_TRUE(search.KeyTyped(QChar::fromLatin1(*k)));
            // The space must drop the typed text and stop the timer at once. Otherwise the D after
            // "BE " would extend the text to BED and stay on BETA.
            if (*k == ' ') {
                EXPECT_TRUE(search.CurrentSearch().isEmpty());
                EXPECT_FALSE(clock->running);
            }
        }
        // The current row has to be checked before the loop below, which moves the cursor through
        // the whole table.
        EXPECT_EQ(rows.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString(), QString::fromLatin1(c.current));
        QStringList toggled;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("IS_PRESENT"))->AsBoolean())
                toggled << rows.FieldByName(QStringLiteral("CATEGORY_CODE"))->AsString();
        // Joining the ticked codes also catches a box toggled by mistake: BETA and DELTA both
        // ticked would read "BETA,DELTA".
        EXPECT_EQ(toggled.join(u','), QString::fromLatin1(c.toggled));
    }
}

TEST_F(MemberDialogs, FieldChangeDetailsMaskTheNumberWithoutTheFullSSNRight) {
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, USER_CODE, "
              "TRANSACTION_NUMBER) values (801, 11, '2024-03-01', 'CLERK1', '-999')");
    // This transaction gets no AUTO_AUDIT rows, so it must stay out of the list of changes; 801
    // has three.
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, USER_CODE, "
              "TRANSACTION_NUMBER) values (802, 11, '2024-03-05', 'CLERK1', '7')");
    db_->Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
              "values (801, 'MEMBER', 'MEMBER_ID', '123-45-6789', '987-65-4321')");
    // The enciphered column's stored text must not reach the grid: its old and new values come out
    // blank in each of the three cases.
    db_->Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
              "values (801, 'MEMBER', 'E_MEMBER_ID', 'enc-old', 'enc-new')");
    db_->Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
              "values (801, 'MEMBER', 'CITY_MIXED', 'Denver', 'Aurora')");
    // The expected texts hold old and new value joined by '|'. The mask keeps the last four
    // digits, so 123-45-6789 becomes XXX-XX-6789, whether or not enciphering is on.
    struct Case {
        const char* name;
        bool encrypted;
        bool full;
        const char* memberID;
        const char* enciphered;
    } cases[] = {
        {"plain numbers, no right", false, false, "XXX-XX-6789|XXX-XX-4321", "|"},
        {"enciphered numbers, no right", true, false, "XXX-XX-6789|XXX-XX-4321", "|"},
        // The client's flag alone: the connection is not prepared for deciphering.
        {"enciphered numbers, the right", true, true, "123-45-6789|987-65-4321", "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemberAuditHistoryDlg dialog(Database());
        // The member and both flags are set before OpenChanges(), which fills the grids by them.
        dialog.MTID = 11;
        dialog.UseEncryptedSSN = c.encrypted;
        dialog.FullSSNAuthorized = c.full;
        dialog.OpenChanges();
        ASSERT_EQ(dialog.ChangesGrid->rowCount(), 1) << "only the transaction that changed fields";
        // Keyed by field name, so the checks do not depend on the order of the detail rows. A
        // missing field would yield an empty string without the '|' and fail.
        std::map<QString, QString> values;
        for (int row = 0; row < dialog.DetailsGrid->rowCount(); ++row)
            values[dialog.DetailsGrid->item(row, 0)->text()] =
                dialog.DetailsGrid->item(row, 1)->text() + u'|' + dialog.DetailsGrid->item(row, 2)->text();
        EXPECT_EQ(values[QStringLiteral("MEMBER_ID")], QString::fromLatin1(c.memberID));
        EXPECT_EQ(values[QStringLiteral("E_MEMBER_ID")], QString::fromLatin1(c.enciphered));
        // An ordinary field is shown in full with or without the right; masking is for the number
        // alone.
        EXPECT_EQ(values[QStringLiteral("CITY_MIXED")], "Denver|Aurora");
        // A new scope in each pass, so that the count of one message below is for this case only.
        TDialogTestScope dialogs;
        TDialogTestHook::Push(mrOk);
        dialog.findChild<QPushButton*>(QStringLiteral("ReportButton"))->click();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown().front().text, "The query and report writer is not in this build yet.");
    }
}

TEST_F(MemberDialogs, PaidThroughHistoryShowsTotalPaidOnlyForFeesAndDeathBenefit) {
    // One transaction carries the history of this test: a payment with its charge for D, and below
    // an override for each of five codes.
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, USER_CODE, "
              "TRANSACTION_NUMBER, EFFECTIVE_DATE) values (811, 11, '2024-02-01', 'CLERK1', '41', '2024-02-29')");
    db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, RECEIPT_NUMBER) "
              "values (911, 811, 80, 'R-5')");
    db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
              "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) "
              "values (921, 11, 811, 911, 'D', '2024-02-01', 2, 80, '2024-02-29', 'T')");
    for (const char* code : {"D", "DF", "I", "DB", "W"})
        db_->Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, "
                  "PAID_THRU_DATE, PAID_THRU_COUNT, PAID_AMOUNT, OVERRIDE_COMMENT) "
                  "values (811, 11, ?, '2024-03-31', 4, 25, 'Manual Override: fixed')",
                  {QString::fromLatin1(code)});
    // D has two rows, its charge and its override; the other codes have the override alone.
    // `totalPaid` tells whether the column is to be seen.
    struct Case {
        const char* code;
        bool totalPaid;
        int rows;
    } cases[] = {{"D", false, 2}, {"W", false, 1}, {"DF", true, 1}, {"I", true, 1}, {"DB", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TMPDFieldAuditHistoryDlg dialog;
        EXPECT_EQ(dialog.Open(Database(), 11, QString::fromLatin1(c.code)), c.rows);
        // The grid is asked whether the column is hidden, hence the negation.
        EXPECT_EQ(dialog.AuditGrid->isColumnHidden(TMPDFieldAuditHistoryDlg::kTotalPaidColumn), !c.totalPaid);
        // Every override holds both a count of 4 and an amount of 25, so these two checks show
        // which one is taken: DB shows the count, DF the amount as money.
        if (QString::fromLatin1(c.code) == QLatin1String("DB"))
            EXPECT_EQ(dialog.AuditGrid->item(0, TMPDFieldAuditHistoryDlg::kTotalPaidColumn)->text(), "4");
        if (QString::fromLatin1(c.code) == QLatin1String("DF"))
            EXPECT_EQ(dialog.AuditGrid->item(0, TMPDFieldAuditHistoryDlg::kTotalPaidColumn)->text(), "$25.00");
    }
    TMPDFieldAuditHistoryDlg payments;
    payments.Open(Database(), 11, QStringLiteral("D"));
    // Newest first: the override, then the payment (yellow) with its receipt and quantity.
    EXPECT_EQ(payments.AuditGrid->item(1, 8)->text(), "PAYMENT");
    // The receipt comes from the PAYMENT row and the quantity from the CHARGE row, so both must
    // have been joined to the one transaction.
    EXPECT_EQ(payments.AuditGrid->item(1, 3)->text(), "R-5");
    EXPECT_EQ(payments.AuditGrid->item(1, 6)->text(), "2");
    EXPECT_EQ(payments.AuditGrid->item(1, 0)->background().color(), QColor(Qt::yellow));

    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    // Member 12 has no history. No modal driver is armed here, since the message is expected in
    // place of the dialog.
    ShowMPDFieldAuditHistory(12, QStringLiteral("D"), QStringLiteral("Dues Paid Thru"), QString());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown().front().text, "No audit history exists.");
}

TEST_F(MemberDialogs, PaymentCodesChangeAllRowsOrNone) {
    // One item per code, so the three codes are the three rows the counts below expect.
    for (const char* code : {"D", "W", "ZZ"}) {
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values (?, 'M', 1)",
                  {QString::fromLatin1(code)});
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, TAX_RELATED) values (?, 1, 'x', 'F')",
                  {QString::fromLatin1(code)});
    }
    TPayCodeSelection selection(Database());
    // The result is the number of rows changed, not of rows looked at: all three are 'F' already.
    EXPECT_EQ(selection.SetAll(false), 0) << "Un-Select All on all-F writes nothing";
    // A row that cannot be written stops every row.
    db_->ExecScript(QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER TEST_ZZ_REFUSES FOR CHARGE_TYPE_ITEM BEFORE UPDATE AS\n"
                                   "BEGIN IF (NEW.CHARGE_CODE = 'ZZ') THEN NEW.TAX_RELATED = 'XX'; END^\nSET TERM ; ^\n"));
    // The trigger spoils the ZZ row alone. D and W could be written, so finding no 'T' afterwards
    // shows that they were taken back with it.
    EXPECT_ANY_THROW(selection.SetAll(true));
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE_TYPE_ITEM where TAX_RELATED = 'T'").toInt(), 0);
    // The trigger would stop the next call as well. With it gone, the same call changes the three
    // rows.
    db_->Exec("drop trigger TEST_ZZ_REFUSES");
    EXPECT_EQ(selection.SetAll(true), 3);

    TSelectCodesDlg dialog(Database());
    ASSERT_EQ(dialog.PayCodeGrid->rowCount(), 3);
    // The button writes to the table at once; the dialog is neither shown modally nor accepted
    // here.
    dialog.findChild<QPushButton*>(QStringLiteral("UnSelectAllButton"))->click();
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE_TYPE_ITEM where TAX_RELATED = 'F'").toInt(), 3);
    // The box in the grid must follow the table after the write, without the dialog being opened
    // again.
    EXPECT_EQ(dialog.PayCodeGrid->item(0, 3)->checkState(), Qt::Unchecked);
}

TEST_F(MemberDialogs, NewEmployerCodePromptReturnsTheCodeOnlyOnOK) {
    // Passed by reference: the old code goes in as the starting text and the new one comes out,
    // but only after OK.
    QString code = QStringLiteral("OLD-CODE");
    modal_dialogs::WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(GetNewEmployerCode(code, true));
    EXPECT_EQ(code, "OLD-CODE");
    modal_dialogs::WhenModal<QDialog>([](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("CodeEdit"));
        EXPECT_EQ(edit->text(), "OLD-CODE");
        // The limit on the typed length.
        EXPECT_EQ(edit->maxLength(), 35);
        edit->setText(QStringLiteral("acme-north"));
        dialog->accept();
    });
    EXPECT_TRUE(GetNewEmployerCode(code, true));
    // The code comes back in capitals although the text was set directly, so the conversion does
    // not depend on key strokes.
    EXPECT_EQ(code, "ACME-NORTH");
}

}  // namespace

namespace {

// Hand-entered hours through the hours dialog: OK posts the marked row, Cancel leaves nothing; a job
// class chosen copies its description.
TEST_F(MemberDialogs, HandEnteredHoursArePostedOnlyOnOK) {
    // Has to be there before the hours dialog opens, so that its list of job classes can offer it.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) "
              "values ('LINEMAN-2', 'Lineman second class', 'F')");
    TtvnSQLDataSet hours;
    MemberHours::Setup(hours, Database().DatabaseName);
    // The set is opened for one member and one charge code, after Setup() has prepared it.
    MemberHours::Open(hours, 11, QStringLiteral("HRS"));
    // A fixed time in place of the clock, because the paid-through date checked at the end is
    // derived from it.
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 0), Qt::UTC);
    modal_dialogs::WhenModal<THoursWorkedDetailDlg>([](THoursWorkedDetailDlg* dialog) { dialog->reject(); });
    EXPECT_FALSE(EnterHandHours(Database(), hours, 11, QStringLiteral("HRS"), QString(), now, nullptr));
    // The open set and the table are checked separately: a row left in the set could still be
    // posted later.
    EXPECT_TRUE(hours.IsEmpty()) << "a cancelled entry leaves no row";
    EXPECT_EQ(Count("CHARGE"), 0);
    modal_dialogs::WhenModal<THoursWorkedDetailDlg>([](THoursWorkedDetailDlg* dialog) {
        const int index = dialog->JobClassCombo->findData(QStringLiteral("LINEMAN-2"));
        // findData gives -1 for a class that is not in the list, and position 0 is not accepted as
        // a match either.
        ASSERT_GT(index, 0);
        dialog->JobClassCombo->setCurrentIndex(index);
        // Changing the index in code does not send activated(), which Qt keeps for a choice by the
        // user. It is sent by hand so that the dialog copies the description.
        emit dialog->JobClassCombo->activated(index);
        // The three amounts are typed key by key as a user would. Each field is emptied first, so
        // old content cannot mix with the new, and left afterwards so that its value is taken
        // over.
        for (const auto& [name, text] : {std::pair{"HoursEdit", "38.5"}, std::pair{"GrossEdit", "1200.00"},
                                         std::pair{"RateEdit", "31.1688"}}) {
            auto* edit = dialog->findChild<TDBPictureEdit*>(QString::fromLatin1(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->setFocus();
            edit->selectAll();
            PressKey(edit, Qt::Key_Delete);
            TypeKeys(edit, QString::fromLatin1(text));
            LeaveEdit(edit);
        }
        dialog->accept();
    });
    EXPECT_TRUE(EnterHandHours(Database(), hours, 11, QStringLiteral("HRS"), QString(), now, nullptr));
    ASSERT_EQ(hours.RecordCount(), 1);
    // The marker for hand-entered rows stands in the payment key, where a real payment's key would
    // be; the query below looks for the same number.
    EXPECT_EQ(hours.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->AsInteger(), TMemberHoursRules::kHandEntered);
    EXPECT_EQ(hours.FieldByName(QStringLiteral("JOB_CLASS_DESCRIPTION"))->AsString(), "Lineman second class");
    // The last day of the month before `now`: an entry in mid-March gives the end of February, the
    // 29th in this leap year.
    EXPECT_EQ(hours.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date(), QDate(2024, 2, 29));
    // The post wrote the row, with what the dialog took.
    EXPECT_EQ(Count("CHARGE where MEMBER_TABLE_ID = 11 and PAYMENT_TABLE_ID = -999998 and CHARGE_CODE = 'HRS' and "
                    "JOB_CLASS_CODE = 'LINEMAN-2' and HOURS = 38.5 and GROSS = 1200 and RATE = 31.1688"),
              1);
}

}  // namespace
