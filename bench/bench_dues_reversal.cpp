// A returned payment (NSF reversal) of a saved payment of 20 charges (one item each) through the
// program's engine, beside the same rows written in one transaction by statements of the bare client
// library prepared once: the old transaction's marks and note, the replacement with its payment, 20
// negative paid charges and their items, 20 charges owed again and their items, the fee and the note.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "platform/data/Field.h"

#include <QString>
#include <memory>

using namespace Firebird;

namespace {

// Twenty charges of 5 make the payment of 100 that the bare half writes back as -100. That amount
// is spelled out in its SQL, so a change here has to be carried over.
constexpr int kCharges = 20;
// The SQL texts below contain the member's key as a literal 7; the two have to be changed
// together.
constexpr int kMember = 7;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    // Adds what the payments need: the charge types 'FE' and 'NSF', the activity type and one
    // member with no credit. The charges are not made here, since each pass of the engine's
    // benchmark needs unpaid ones of its own.
    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('FE', NULL, 1, 'T')");
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('NSF', NULL, 2, 'T')");
        DuesBenchExec("insert into ACTIVITY_TYPE (ACTIVITY_CODE) values ('X')");
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
                      "CREDIT_BALANCE) values (7, 'KANE', 'ANNA', 'A', 'A', 0)");
        DuesBenchExec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)");
        DuesBenchExec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (7)");
        StartDuesBenchKeysAt1000();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// The batch dialog answers the open batch B1.
class BenchBatchDialog : public IBatchSelectDialog {
public:
    void SetDoNotChangeDefaultBatch(bool) override {}
    // The same key that the benchmark opens for work and that CreateBatch returns, so whichever
    // way the batch is asked for, the answer is batch 1.
    int BatchTableID() const override { return 1; }
    void SetBatchTableID(int) override {}
    bool InsertedNewBatch() const override { return false; }
    bool OffersNoBatch() override { return false; }
    int CreateBatch() override { return 1; }
    // Answers mrOk at once and shows nothing, so the timed reversal does not wait for a user.
    TModalResult ShowFormIfNeeded() override { return mrOk; }
};

void NSFReversal_ours(benchmark::State& state) {
    Data();
    // One module serves all passes; its setup is done once and is not timed.
    TORVUEXPDuesActivityDataForm module;
    module.BatchAction = true;
    UseDuesBenchUserAndPeriods(module);
    // Fixed answers for the options. Both open periods are March 2024, the month of the date given
    // as today and of the charges; any other name gets an empty QString.
    module.OptionValue = [](const QString& name) {
        if (name == QLatin1String("PeriodTypeStr"))
            return QStringLiteral("M");
        if (name == QLatin1String("FirstOpenPeriod") || name == QLatin1String("LastOpenPeriod"))
            return QStringLiteral("03/2024");
        if (name == QLatin1String("AllowShortBalances"))
            return QStringLiteral("T");
        return QString();
    };
    // A fixed day, so the outcome does not depend on when the benchmark is run.
    module.Today = [] { return QDate(2024, 3, 15); };
    module.BatchSelectDialogFactory = [] { return std::make_unique<BenchBatchDialog>(); };
    // Comes after the hooks above, so whatever it asks of them is answered by the bench's values.
    module.InitializeGlobals();
    // Prepared once for all passes; the key is the only value that changes.
    auto charge = DuesBenchStatement(
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
        "CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (:ID, 7, 'FE', '2024-03-01', 1, 5, 'F', 0)");
    auto item = DuesBenchStatement("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                                   "CHARGE_CODE) values (:ID, 1, 5, 7, 'FE')");
    // Static, because the benchmark library calls this function more than once and charges paid in
    // earlier calls stay in the table. Counting on from the last key keeps the new ones from
    // colliding with them.
    static int key = 900000;
    int replacements = 0;
    for (auto _ : state) {
        // Everything up to ResumeTiming is preparation. Each pass needs a freshly saved payment,
        // since the one before it has already been reversed.
        state.PauseTiming();
        // The charges owed again by the last run are not this run's.
        DuesBenchExec("delete from CHARGE_ITEM where CHARGE_TABLE_ID in (select CHARGE_TABLE_ID from CHARGE where APPLIED = 'F')");
        // Comes after the items have been deleted: they are found through their charges, so with
        // the charges gone first the subselect would no longer find them.
        DuesBenchExec("delete from CHARGE where APPLIED = 'F'");
        // Gives the member 20 unpaid charges of 5, each with one item of the same amount.
        for (int i = 0; i < kCharges; ++i) {
            const int id = ++key;
            charge->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            charge->ExecSQL();
            item->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            item->ExecSQL();
        }
        module.OpenBatchForWork(1);
        // SkipWithError only marks the run as failed and does not leave the loop, hence the break
        // here and after the save.
        if (!module.StartTransaction(kMember)) {
            state.SkipWithError("no transaction");
            break;
        }
        // The charges are chosen before the payment is entered, and the payment of 5 * 20 = 100
        // covers them exactly.
        module.PayAllCharges();
        module.SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = TMoney::FromUnits(5 * kCharges)});
        // Besides the save itself, the number of paid charges is checked, so a reversal of fewer
        // than 20 cannot pass for a fast one.
        if (!module.SaveTransaction() || module.PaidChargeBDS.RecordCount() != kCharges) {
            state.SkipWithError("the payment was not saved");
            break;
        }
        // The key of the transaction just saved. It is then looked up again, still untimed, so
        // that the reversal starts from a stored transaction.
        const int old = module.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
        module.FindTransaction(old);
        state.ResumeTiming();
        // The only call that is timed. A returned key above the old one counts as a replacement
        // made; any other result is not counted, so the counter equals the number of passes when
        // all of them succeeded.
        if (module.ReverseTransaction(old, kMember, true) > old)
            ++replacements;
    }
    state.counters["replacements"] = replacements;
}

void NSFReversal_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // Used for preparing and committed before the loop. The statements stay prepared and run in
    // the transaction that each pass starts for itself.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // The bit is added to those already set, and coalesce lets a null STATUS count as 0: 3 becomes
    // 4099, null becomes 4096.
    BareStatement markOld(att, prep, st,
                          "update MEMBER_TRANSACTION set STATUS = bin_or(coalesce(STATUS, 0), 4096), VOIDED = 'Q' "
                          "where TRANSACTION_TABLE_ID = ?");
    // In SQL, joining text to null gives null. Without coalesce a payment with no note would lose
    // the new words as well.
    BareStatement noteOld(att, prep, st,
                          "update PAYMENT set PAYMENT_NOTE = '- NSF on 03/15/2024 - ' || coalesce(PAYMENT_NOTE, '') "
                          "where TRANSACTION_TABLE_ID = ?");
    BareStatement transaction(
        att, prep, st,
        "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
        "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, USER_CODE, STATUS, VOIDED) values (?, 7, 1, ?, 'O', "
        "'2024-03-15', 'BENCH', 16384, 'Q')");
    BareStatement payment(att, prep, st,
                          "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, "
                          "APPLIED, PAYMENT_NOTE) values (?, ?, -100, 0, 'T', '- NSF Correction of Trans #: 1 -')");
    // The opposite of a paid charge: quantity -1 and amount -5, tied to the new payment. Twenty of
    // them add up to its -100.
    BareStatement paidCharge(
        att, prep, st,
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
        "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAID_PERIOD, CONTROL_FLAG) values (?, 7, ?, ?, 'FE', "
        "'2024-03-15', -1, -5, 'T', '2024-03-31', 1208287238)");
    // Names no payment, so that column stays null, and APPLIED is 'F': the charge is owed once
    // more.
    BareStatement owedCharge(
        att, prep, st,
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
        "CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (?, 7, ?, 'FE', '2024-03-15', 1, 5, 'F', "
        "1208287238)");
    // The fee is a single charge of amount 0 and gets no item.
    BareStatement fee(att, prep, st,
                      "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, "
                      "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (?, 7, ?, 'NSF', "
                      "'2024-03-15', 1, 0, 'F', 1208287238)");
    BareStatement paidItem(att, prep, st,
                           "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                           "CHARGE_CODE, PAYMENT_TABLE_ID) values (?, 1, -5, 7, 'FE', ?)");
    BareStatement owedItem(att, prep, st,
                           "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                           "CHARGE_CODE) values (?, 1, 5, 7, 'FE')");
    BareStatement note(att, prep, st,
                       "insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, NOTE, PRIORITY, HOT) values "
                       "(?, 7, '2024-03-15', 'NSF for payment made on 3/15/2024 for $100.00 in Transaction #1', 'T', 'T')");
    // Has no parameters, so it is run below without any being set.
    BareStatement member(att, prep, st, "update MEMBER set EXPORT_FLAG = 'T' where MEMBER_TABLE_ID = 7");
    prep->commit(&st.wrapper);
    static int key = 5000000;  // the benchmark calls this function more than once
    for (auto _ : state) {
        // Each pass uses 45 new keys: three here, two for each of the 20 charges, one for the fee
        // and one for the note. The declarations are evaluated from left to right, so each key is
        // one above the last.
        const int old = ++key, trans = ++key, pay = ++key;
        // All the writes of a pass, 87 statements, go into one transaction. Its commit is timed,
        // as saving is part of what the engine does.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        markOld.SetInt(0, old);
        markOld.Execute(tra);
        noteOld.SetInt(0, old);
        noteOld.Execute(tra);
        transaction.SetInt(0, trans);
        transaction.SetText(1, QString::number(trans));
        transaction.Execute(tra);
        payment.SetInt(0, pay);
        payment.SetInt(1, trans);
        payment.Execute(tra);
        for (int i = 0; i < kCharges; ++i) {
            // The negative charge and the one owed again are separate rows with their own keys,
            // and each item carries the key of its charge, written just before it.
            const int negative = ++key, owed = ++key;
            paidCharge.SetInt(0, negative);
            paidCharge.SetInt(1, trans);
            paidCharge.SetInt(2, pay);
            paidCharge.Execute(tra);
            paidItem.SetInt(0, negative);
            paidItem.SetInt(1, pay);
            paidItem.Execute(tra);
            owedCharge.SetInt(0, owed);
            owedCharge.SetInt(1, trans);
            owedCharge.Execute(tra);
            owedItem.SetInt(0, owed);
            owedItem.Execute(tra);
        }
        fee.SetInt(0, ++key);
        fee.SetInt(1, trans);
        fee.Execute(tra);
        note.SetInt(0, ++key);
        note.Execute(tra);
        member.Execute(tra);
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(NSFReversal_ours)->Name("NSFReversal20/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NSFReversal_bare)->Name("NSFReversal20/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The engine may take three times as long as the bare writes.
    SetRatioGoal("NSFReversal20", 3.0);
    // Called before the benchmarks start, so it is in force for every pass.
    AnswerEveryMessage();
    return RunBenchmarks(argc, argv);
}
