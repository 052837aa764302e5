// The rules that keep a member's paid-through dates of a code in order: which stored transactions the
// earlier-charge searches see, the latest-paid-charge and several-paid tests whatever range the working
// clones were left in, the options that move discontinuous dates, the period count to the end of a
// restriction period and the pay-all question's amounts.
#include "support/dues/DuesPayFixture.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"

namespace dues::test {
namespace {

// The tests pay and unpay charges of member 7 and check the paid-through row kept for each charge
// code. Stored transactions and unpaid charges are written to the database before the module
// opens, since opening loads them; the options, in contrast, are looked up when a rule runs and
// can change between cases. Paying moves a code's row forward and unpaying finds its date again,
// from the charges of this and other transactions. Tests with several cases on one open
// transaction call Revert between them, so that no case builds on the one before.
class DuesPaidThruRules : public DuesPayFixture {
protected:
    // A stored transaction of member 7 whose applied charge of a code was paid by another payment.
    void StoredCharge(int transaction, int charge, const char* code, const char* periodEnd, int quantity,
                      const char* chargeDate, int status = 0, const char* voided = "F") {
        // A null pointer becomes an SQL NULL, not an empty text. The quotes are added here, which
        // is why the statement has none around that placeholder.
        const QString voidedText = voided ? QStringLiteral("'%1'").arg(QString::fromLatin1(voided)) : QStringLiteral("NULL");
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, ACTIVITY_CODE, STATUS, VOIDED) "
                            "values (%1, 7, 1, '%1', 'P', %2, %3)")
                 .arg(transaction)
                 .arg(status)
                 .arg(voidedText));
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, "
                            "CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID, "
                            "CONTROL_FLAG) values (%1, 7, %2, '%3', '%4', '%5', %6, 10, 'T', 601, 4096)")
                 .arg(charge)
                 .arg(transaction)
                 .arg(QString::fromLatin1(code), QString::fromLatin1(chargeDate), QString::fromLatin1(periodEnd))
                 .arg(quantity));
    }
    // Drops every cached change of the open transaction (the next case starts from the stored rows).
    void Revert() { module->ChangesMadeSomeWhere(true); }
    // The result is a null variant when no payment is entered in the row, which the tests use to
    // see that the key was cleared.
    QVariant RowPaymentKey(const char* code) {
        TClientDataSet& rows = *module->PaidThruBDS;
        EXPECT_TRUE(rows.Locate("CHARGE_CODE", QString::fromLatin1(code)));
        return rows.FieldByName("PAYMENT_TABLE_ID")->Value();
    }
};

TEST_F(DuesPaidThruRules, ChargesOfVoidedOrReversedTransactionsDoNotBlockTheOrderAndDuplicateTests) {
    // A stored DI charge of transaction 510 covers April 2024; the new March charges test against it.
    StoredCharge(510, 260, "DI", "2024-04-30", 1, "2024-03-10");
    AddUnpaid(261, "DI", "2024-04-30", 1, "10", 0x1000 | 0x100);  // no duplicate period
    AddUnpaid(262, "DI", "2024-03-31", 1, "10", 0x1000 | 0x80);   // not before the paid-through date
    Open();
    struct Case {
        int status;
        const char* voided;
        bool counts;  // the stored charge blocks both new charges
    };
    // Only NULL and F leave a transaction in force. T and the unknown value Q both take it out,
    // and so does status 0x1000 even when the transaction is not voided.
    for (const Case& c : {Case{0, nullptr, true}, Case{0, "F", true}, Case{0, "T", false}, Case{0, "Q", false},
                          Case{0x1000, "F", false}, Case{0x2000, "T", false}}) {
        const QString voided = c.voided ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.voided)) : QStringLiteral("NULL");
        // The stored row changes while the module's transaction is open, so the searches must read
        // the database when a charge is paid, not values loaded by Open.
        Exec(QStringLiteral("update MEMBER_TRANSACTION set STATUS = %1, VOIDED = %2 where TRANSACTION_TABLE_ID = 510")
                 .arg(c.status)
                 .arg(voided));
        const std::string label = "status " + std::to_string(c.status) + " voided " + (c.voided ? c.voided : "NULL");
        for (int id : {261, 262}) {
            if (c.counts) {
                EXPECT_THROW(PayId(id), EChargeException) << label << " charge " << id;
                EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", id)) << "the refused charge stays unpaid";
            } else {
                EXPECT_TRUE(PayId(id)) << label << " charge " << id;
            }
            // Needed after a success as well: 261, once paid for April, would otherwise stand in
            // the way of 262 for March.
            Revert();
        }
    }
}

TEST_F(DuesPaidThruRules, TheLatestPaidChargeTestDoesNotDependOnTheClonesRanges) {
    module->EditTransaction(1, 500);
    struct Case {
        const char* left;
        std::function<void()> leave;
    };
    TtvnPeriodType type = ptNone;
    const Case cases[] = {
        {"no range", [] {}},
        {"paid-through clone ranged on MO", [&] { module->GetChargeCodeDateVariable("MO", *module->PaidThruClone1, true); }},
        {"charge-type clone ranged on MO", [&] { module->IsChargeCodeContinuous("MO", type); }},
        {"both", [&] {
             module->GetChargeCodeDateVariable("QT", *module->PaidThruClone1, true);
             module->IsChargeCodeContinuous("QT", type);
         }},
    };
    for (const Case& c : cases) {
        c.leave();
        // The test for the latest paid charge works on the current row of the paid list, so the
        // charge is found again in each round.
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 103));
        EXPECT_TRUE(module->IsLatestPaidCharge()) << c.left << ": 103 pays December, the row says December";
    }
}

TEST_F(DuesPaidThruRules, ASplitPartIsTheLatestOnItsRowsPeriodOrItsQuantityAfterIt) {
    // MO charges paid by payment 600 of transaction 500; the member's MO row says December 2023.
    struct Case {
        int id, flag;
        const char *master, *periodEnd;
        bool latest;
    };
    const Case cases[] = {
        {230, 0x400, "229", "2024-01-31", true},   // a part: paying it left the row where it was
        {231, 0x400, "229", "2023-12-31", true},
        {232, 0, "0", "2024-01-31", false},        // not split: it must be the row's period
        {233, 0, "0", "2023-12-31", true},
    };
    for (const Case& c : cases)
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, "
                            "CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, MASTER_CHARGE_TABLE_ID, "
                            "MASTER_CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID, CONTROL_FLAG) values (%1, 7, 500, 'MO', "
                            "'2024-01-05', '%2', 1, 10, %3, 30, 'T', 600, %4)")
                 .arg(c.id)
                 .arg(QString::fromLatin1(c.periodEnd), QString::fromLatin1(c.master))
                 .arg(c.flag));
    module->EditTransaction(1, 500);
    for (const Case& c : cases) {
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id));
        EXPECT_EQ(module->IsLatestPaidCharge(), c.latest) << c.id;
    }
}

TEST_F(DuesPaidThruRules, TheLatestDuesChargeMayBeUnpaidAfterAnotherCodeWasPaid) {
    AddUnpaid(210, "MO", "2024-01-31", 1, "10");
    Open();
    ASSERT_TRUE(PayId(101));
    ASSERT_TRUE(PayId(210));  // leaves the working paid-through clone on MO
    // Paying 210 left other rows current, and the check below judges the current paid charge.
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    EXPECT_NO_THROW(module->ValidatePaidChargeForUnPayment());
    // Only 101 was paid for D, so its row falls back to the date it had before, although MO was
    // paid in between.
    UnpayId(101);
    EXPECT_EQ(Row("D"), "2023-12-31");
}

TEST_F(DuesPaidThruRules, OnlyPaidChargesCountAsSeveralAndTheLastUnpayClearsThePaymentKey) {
    Open();
    const QVariant payment = module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->Value();
    ASSERT_TRUE(PayId(101));
    EXPECT_FALSE(module->HasSeveralPaidCharges("D")) << "102 is unpaid";
    ASSERT_TRUE(PayId(102));
    EXPECT_TRUE(module->HasSeveralPaidCharges("D"));
    // 102 is the later of the two and has to go first. The row keeps the payment's key as long as
    // one D charge of this payment is paid.
    UnpayId(102);
    EXPECT_EQ(RowPaymentKey("D"), payment) << "101 is still paid by this payment";
    UnpayId(101);
    EXPECT_TRUE(RowPaymentKey("D").isNull()) << "nothing of the code is paid any more";
}

TEST_F(DuesPaidThruRules, TheOptionsThatMoveDiscontinuousPaidThroughDates) {
    // Stored DI charges: May 2024 (entered first) and a reversal of April 2024 (entered last).
    StoredCharge(510, 270, "DI", "2024-05-31", 1, "2024-01-05");
    StoredCharge(512, 274, "DI", "2024-04-30", -1, "2024-03-01");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'DI', '2024-02-29', '2024-02-29')");
    AddUnpaid(272, "DI", "2024-03-31", 1, "10", 0x1000);
    Open();
    struct Case {
        const char* highest;
        const char* reversalMode;
        bool unpayAfter;
        const char* paidThru;
    };
    // Paying 272 sets March, or May when the highest stored period wins. After unpaying, the last
    // entered charge decides: mode 0 takes the reversal's own period, April, while mode 1 counts
    // its quantity of -1 back from there, to March. With the highest rule on, the result is May in
    // mode 1 too.
    for (const Case& c : {Case{"F", "0", false, "2024-03-31"}, Case{"T", "0", false, "2024-05-31"},
                          Case{"F", "0", true, "2024-04-30"}, Case{"F", "1", true, "2024-03-31"},
                          Case{"T", "1", true, "2024-05-31"}}) {
        options["SetPaidThruToHighestPaidThru"] = QString::fromLatin1(c.highest);
        options["DiscChargeReversalMode"] = QString::fromLatin1(c.reversalMode);
        ASSERT_TRUE(PayId(272));
        if (c.unpayAfter)
            UnpayId(272);
        EXPECT_EQ(Row("DI").toStdString(), c.paidThru)
            << "highest " << c.highest << ", reversal mode " << c.reversalMode << (c.unpayAfter ? ", unpaid" : ", paid");
        // Drops the payment of 272 and the moved row, so that each combination of options starts
        // again from February.
        Revert();
    }
}

TEST_F(DuesPaidThruRules, TheKindsListHoldsTheCodesWithAPeriodCountOrMoneyKind) {
    // The two codes differ in their kind: Z keeps a paid-through row and must be listed, N keeps
    // none and must be missing.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('MZ', 'Z', 20)");
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('XX', 'N', 21)");
    Open();
    EXPECT_EQ(Ids(module->ChargeTypeClone2, "CHARGE_CODE"), (QStringList{"CT", "D", "DI", "MO", "MZ", "QT", "W"}))
        << "by code; OT and FE have no kind, XX one that keeps no row";
}

// An edition that keeps the code DI out of the highest-paid-through rule.
class TKeepOutModule : public TCustDuesActivityDataForm {
public:
    // The rule is asked for each charge code, so other codes of such an edition still follow the
    // option.
    bool KeepOutOfHighestPaidThru(const QString& chargeCode) override { return chargeCode == "DI"; }
};

TEST_F(DuesPaidThruRules, ACodeKeptOutOfTheHighestPaidThroughRuleKeepsItsOwnLatestPaidCharge) {
    StoredCharge(510, 270, "DI", "2024-05-31", 1, "2024-01-05");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'DI', '2024-02-29', '2024-02-29')");
    AddUnpaid(272, "DI", "2024-03-31", 1, "10", 0x1000);
    options["SetPaidThruToHighestPaidThru"] = "T";
    // The replacement starts without callbacks, so each one is set again before InitializeGlobals
    // and Open. The stored rows and the options belong to the fixture and stay.
    module = std::make_unique<TKeepOutModule>();
    module->CurrentUser = [] { return QStringLiteral("CASHIER"); };
    module->CurrentRole = [this] { return role; };
    module->Today = [] { return QDate(2024, 3, 15); };
    module->OptionValue = [this](const QString& name) { return options.value(name); };
    module->InitializeGlobals();
    Open();
    // The same stored May charge and the same option gave 2024-05-31 in the options test above;
    // the override is what keeps March here.
    ASSERT_TRUE(PayId(272));
    EXPECT_EQ(Row("DI"), "2024-03-31") << "not May of the other transaction";
}

TEST_F(DuesPaidThruRules, PeriodsToTheEndOfTheRestrictionPeriodCountBothEnds) {
    Exec("update CHARGE_TYPE set RESTRICTION_PERIOD = 'Y' where CHARGE_CODE = 'MO'");
    Open();
    // Without the option a charge covers one period, whatever the restriction period of the code.
    EXPECT_EQ(module->GetChargeQuanToEndOfPeriod("MO", QDate(2024, 3, 31)), 1) << "option off";
    options["ChargeToEndOfPeriod"] = "T";
    struct Case {
        QDate chargedThru;
        int expected;
    };
    // The count runs from the first month not yet charged to December, both included: charged
    // through March gives April to December, 9 months. Through December 2023 it is the whole next
    // year, 12, and through November only December. An empty date falls back on the member's own
    // date, February, and gives 10.
    for (const Case& c : {Case{QDate(2024, 3, 31), 9}, Case{QDate(2023, 12, 31), 12}, Case{QDate(2024, 11, 30), 1},
                          Case{QDate(), 10}})
        EXPECT_EQ(module->GetChargeQuanToEndOfPeriod("MO", c.chargedThru), c.expected)
            << c.chargedThru.toString(Qt::ISODate).toStdString() << " (none: the member's February)";
    EXPECT_EQ(module->GetChargeQuanToEndOfPeriod("QT", QDate(2024, 3, 31)), 1) << "no restriction period";
}

TEST_F(DuesPaidThruRules, PeriodAndDateTextsKeepTheirOwnFormatWhateverTheShortDateFormat) {
    StoredCharge(510, 260, "DI", "2024-04-30", 1, "2024-03-10");
    AddUnpaid(262, "DI", "2024-03-31", 1, "10", 0x1000 | 0x80);
    // The format is a global setting. The destructor puts it back even when the test ends early or
    // throws, so that later tests do not run under a changed format.
    struct KeepFormat {
        QString format = FormatSettings().ShortDateFormat;
        ~KeepFormat() { FormatSettings().ShortDateFormat = format; }
    } keep;
    for (const char* format : {"M/d/yyyy", "MM/dd/yyyy", "d.M.yyyy"}) {
        // Set before Open, so that both the opened fields and the later message are made under the
        // changed format.
        FormatSettings().ShortDateFormat = QString::fromLatin1(format);
        Open();
        EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_DATE")->DisplayText().toStdString(), "03/15/2024")
            << format;
        try {
            PayId(262);
            // A non-fatal failure: the test goes on, and the clean-up below still runs for the
            // next format.
            ADD_FAILURE() << "April is paid already";
        } catch (const EChargeException& e) {
            EXPECT_EQ(e.Message().toStdString(),
                      "DI charges cannot be paid for periods (03/2024) earlier than the current paid thru date (04/2024)")
                << format;
        }
        // The refused payment may leave cached changes, so they are dropped before another
        // transaction is opened; the next round opens its own under another format.
        module->ChangesMadeSomeWhere(true);
        module->OpenTransaction(-2);
    }
}

TEST_F(DuesPaidThruRules, ThePayAllQuestionShowsTheAmountsAsMoney) {
    options["VerifyPayAll"] = "T";
    Open();
    // The answer waits in the queue because PayAll asks only with VerifyPayAll on. A cancel must
    // stop it before the first charge moves, so the paid list stays empty.
    TDialogTestHook::Push(mrCancel);
    module->PayAll();
    // A fatal check, since the next line reads the first shown dialog and there must be one.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text.toStdString(),
              "Total charges to pay: $80.00\r\rAmount to pay: $80.00\r\rContinue?");
    EXPECT_TRUE(module->PaidChargeBDS.IsEmpty()) << "cancelled";
}

}  // namespace
}  // namespace dues::test
