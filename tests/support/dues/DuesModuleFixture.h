#pragma once
// A fixture database for the transaction data module: batch 1 (open, March 2024), batch 2
// (reconciled); member 7 (card C700, credit 50.00, restricted credit 10.00) with two unpaid dues
// charges of 40.00 (101, 102, two items each), a saved transaction 500 in batch 1 whose payment 600
// (25.00) pays charge 103, a charge 104 paid by another payment and a dues paid-through row;
// member 8 without anything. Transaction numbers come from the code "T" (from 701), with reuse of
// cancelled numbers.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesQuestionStyle.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QStringList>

namespace dues::test {

// The payment screen's part the module talks to, recording the calls.
class FakePaymentScreen : public IDuesPaymentScreen {
public:
    bool Visible = true, Active = true, IsReadOnly = false;
    bool RestrictedEnabled = false;
    int BalancesShown = 0;
    int Locks = 0, DetailsOpened = 0;
    bool IsVisible() const override { return Visible; }
    bool IsActiveForm() const override { return Active; }
    bool ReadOnly() const override { return IsReadOnly; }
    void LockDownForm(bool) override { ++Locks; }
    void TransactionDetailsOpened() override { ++DetailsOpened; }
    void SetDenyPaymentTab(bool) override {}
    void ShowPage(const QString&) override {}
    void PaymentBalancesChanged(const TPaymentBalances& balances) override {
        RestrictedEnabled = !IsReadOnly && balances.SurplusToRestrict;
        ++BalancesShown;
    }
};

// A person answering through message dialogs (which the tests answer through TDialogTestHook); the
// charge-items window is the entry's and is not shown here.
class DialogHost : public IDuesActivityHost {
public:
    bool Confirm(TDuesQuestion question, const QString& text) override { return ConfirmByDialog(question, text); }
    void Tell(TDuesNote kind, const QString& text) override { TellByDialog(kind, text); }
    bool ShowChargeItems(TClientDataSet&, bool) override { return false; }
};

// A batch dialog whose answer the test sets.
class FakeBatchDialog : public IBatchSelectDialog {
public:
    struct Script {
        bool offersNone = false;
        int choose = -1;  // -1: cancelled
        int created = 0;  // the key CreateBatch answers (the test wrote the row)
        bool insertedNew = false;  // the person made the chosen batch in the dialog
        int shown = 0, createdCount = 0;
    };
    explicit FakeBatchDialog(Script& script) : script_(script) {}
    void SetDoNotChangeDefaultBatch(bool) override {}
    int BatchTableID() const override { return batch_; }
    void SetBatchTableID(int id) override { batch_ = id; }
    bool InsertedNewBatch() const override { return script_.insertedNew; }
    bool OffersNoBatch() override { return script_.offersNone; }
    int CreateBatch() override {
        ++script_.createdCount;
        return script_.created;
    }
    TModalResult ShowFormIfNeeded() override {
        ++script_.shown;
        batch_ = script_.choose;
        return script_.choose == -1 ? mrCancel : mrOk;
    }

private:
    Script& script_;
    int batch_ = -1;
};

// The new-member dialog: on "OK" it inserts the member (and a member-other row) into the module's
// data sets, as the real dialog does.
class FakeNewMemberDialog : public INewMemberDialog {
public:
    struct Script {
        int key = 900;
        QString lastName = QStringLiteral("NEWMAN");
        bool ok = true;
        bool shown = false;
    };
    explicit FakeNewMemberDialog(Script& script) : script_(script) {}
    void SetNoSSNRequired(bool) override {}
    void SetActivityChoiceEnabled(bool) override {}
    void SetDatasets(TClientDataSet* member, TClientDataSet* other, TClientDataSet*, TClientDataSet*) override {
        member_ = dynamic_cast<TtvnBatchSQLDataset*>(member);
        other_ = dynamic_cast<TtvnBatchSQLDataset*>(other);
    }
    TModalResult ShowModal() override {
        script_.shown = true;
        if (!script_.ok)
            return mrCancel;
        member_->QueryParams()[0].SetValue(-1);
        member_->Open();
        member_->CoderInsert();
        member_->FieldByName("MEMBER_TABLE_ID")->SetAsInteger(script_.key);
        member_->FieldByName("LAST_NAME")->SetAsString(script_.lastName);
        member_->Post();
        other_->QueryParams()[0].SetValue(script_.key);
        if (!other_->Active())
            other_->Open();
        other_->Insert();
        other_->FieldByName("MEMBER_TABLE_ID")->SetAsInteger(script_.key);
        other_->Post();
        return mrOk;
    }
    int NewMemberTableID() const override { return script_.ok ? script_.key : 0; }

private:
    Script& script_;
    TtvnBatchSQLDataset* member_ = nullptr;
    TtvnBatchSQLDataset* other_ = nullptr;
};

class DuesModuleFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Transaction numbers come from the database's own numbering ("T").
        Exec("set generator T_GEN1 to 700");
        Exec("set generator TRANSACTION_TABLE_ID to 1000");
        Exec("set generator PAYMENT_TABLE_ID to 2000");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (1, 'B1', '2024-03-31', 'F')");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (2, 'B2', '2024-02-29', 'T')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('D', 'M', 1)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('W', 'M', 2)");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CITY, CARD_NUMBER, CREDIT_BALANCE, "
             "RESTRICTED_CREDIT_BALANCE) values (7, 'KANE', 'OSLO', 'C700', 50, 10)");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CARD_NUMBER) values (8, 'LUND', 'C800')");
        Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)");
        Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (7)");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "TRANSACTION_NUMBER, ACTIVITY_CODE) values (500, 7, 1, '650', 'P')");
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, APPLIED) values (600, 500, 25, 'T')");
        AddCharge(101, 7, "2024-01-31", "40", QString());
        AddCharge(102, 7, "2024-02-29", "40", QString());
        AddCharge(103, 7, "2023-12-31", "25", "600");
        AddCharge(104, 7, "2023-11-30", "25", "601");
        AddCharge(105, 8, "2024-01-31", "40", QString());
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
             "values (7, 'D', '2023-12-31', '2024-02-29')");

        module = MakeModule();
        ConfigureModule();
    }
    // The fixture's user, day, options, log, dialogs and host for `module`, then its globals.
    void ConfigureModule() {
        module->CurrentUser = [] { return QStringLiteral("CASHIER"); };
        module->Today = [] { return QDate(2024, 3, 15); };
        module->OptionValue = [this](const QString& name) { return options.value(name); };
        module->DebugLog = [this](const QString& line) { log << line; };
        module->BatchSelectDialogFactory = [this] { return std::make_unique<FakeBatchDialog>(batchScript); };
        module->NewMemberDialogFactory = [this] { return std::make_unique<FakeNewMemberDialog>(memberScript); };
        module->Host = &host;
        module->InitializeGlobals();
    }
    // The module under test: the base engine (an edition fixture makes its layer).
    virtual std::unique_ptr<TCustDuesActivityDataForm> MakeModule() { return std::make_unique<TCustDuesActivityDataForm>(); }
    void TearDown() override {
        module.reset();
        NoBDEFixture::TearDown();
    }

    // A charge with two items (60 % and 40 % of its amount).
    void AddCharge(int id, int member, const char* period, const char* amount, const QString& payment) {
        const QString paid = payment.isEmpty() ? QStringLiteral("NULL") : payment;
        const QString applied = payment.isEmpty() ? QStringLiteral("'F'") : QStringLiteral("'T'");
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                            "PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID, CONTROL_FLAG) "
                            "values (%1, %2, 'D', '%3', '%3', 1, %4, %5, %6, 0)")
                 .arg(id).arg(member).arg(QString::fromLatin1(period), QString::fromLatin1(amount), applied, paid));
        const double total = QString::fromLatin1(amount).toDouble();
        for (int item = 1; item <= 2; ++item)
            Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                                "CHARGE_CODE, PAYMENT_TABLE_ID) values (%1, %2, %3, %4, 'D', %5)")
                     .arg(id).arg(item).arg(item == 1 ? total * 0.6 : total * 0.4).arg(member).arg(paid));
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    static QStringList Ids(TDataSet& ds, const char* field) {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QString::fromLatin1(field))->AsString();
        ds.First();
        return out;
    }
    static TMoney Money(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

    QMap<QString, QString> options{{QStringLiteral("LastBatchID"), QStringLiteral("1")},
                                   {QStringLiteral("FirstOpenPeriod"), QStringLiteral("03/2024")},
                                   {QStringLiteral("LastOpenPeriod"), QStringLiteral("03/2024")},
                                   {QStringLiteral("PeriodTypeStr"), QStringLiteral("M")}};
    QStringList log;
    FakeBatchDialog::Script batchScript;
    FakeNewMemberDialog::Script memberScript;
    FakePaymentScreen screen;
    DialogHost host;
    TDialogTestScope dialogs;
    std::unique_ptr<TCustDuesActivityDataForm> module;
};

}  // namespace dues::test
