// The union edition's rules of the posting engine, as tables of activity codes and their rows.
#include "dues/records/DuesExceptions.h"
#include "support/dues/PostingFixture.h"

#include <gtest/gtest.h>

namespace dues::test {

using EditionTransMaker = PostingFixture;

namespace {

// The first four fields are set on the engine; the other five are what the tables must hold
// afterwards. The activity given and the one stored are separate because they can differ: "X" with
// charge "D" and no payment is stored as "V".
struct TTransactionCase {
    const char* activity;
    const char* subcode;
    const char* chargeCode;
    const char* payment;
    const char* storedActivity;
    const char* display;  // "" = NULL
    const char* official;
    const char* details;  // code=value, in key order
    const char* audits;   // field:old>new, in field order
};

}  // namespace

// CreateTransaction is the only posting step run here, so the transaction, its details and its
// audits must come from that call without any update of the member row.
TEST_F(EditionTransMaker, EachActivityWritesItsTransactionDetailsAndAudits) {
    // Charge codes "D" and "I" expect an official receipt, "W" and a blank code do not. A numeric
    // subcode is kept as the old local number, padded to four digits in the detail but not in the
    // audit: "12" gives 0012 and 12>A. The subcode "W" is taken as a status, so it writes no local
    // number.
    const TTransactionCase cases[] = {
        {"X", "", "D", "0", "V", "", "T", "Member_Record_Changed=True", ""},
        {"X", "", "W", "12.00", "X", "", "F", "Member_Record_Changed=True", ""},
        {"A", "", "D", "0", "A", "A", "T", "Member_Record_Changed=True New_Member_Status=A",
         "MEMBER_STATUS_CODE:W>A"},
        {"H", "", "", "0", "H", "H", "F", "Member_Record_Changed=True New_Member_Status=W Old_Member_Status=A",
         "MEMBER_STATUS_CODE:A>W"},
        {"T", "I", "", "0", "T", "T", "F", "Member_Record_Changed=True New_Member_Status=I Old_Member_Status=A",
         "MEMBER_STATUS_CODE:A>I"},
        {"I", "1234", "I", "0", "I", "I", "T",
         "Member_Record_Changed=True New_Member_Status=A OLD_LOCAL_NUMBER=1234", "MEMBER_STATUS_CODE:1234>A"},
        {"Q", "12", "", "0", "Q", "Q", "F", "Member_Record_Changed=True New_Member_Status=A OLD_LOCAL_NUMBER=0012",
         "MEMBER_STATUS_CODE:12>A"},
        {"Q", "W", "", "0", "Q", "Q", "F", "Member_Record_Changed=True New_Member_Status=A", "MEMBER_STATUS_CODE:W>A"},
        {"CN", "IR", "", "0", "CN", "CN", "F", "Member_Record_Changed=True", "INACTIVE_RECORD:F>T"},
        {"CN", "IS", "", "0", "CN", "CN", "F", "Member_Record_Changed=True", "MEMBER_STATUS_CODE:IP>I"},
        {"N", "", "", "0", "N", "N", "F",
         "INITIATION_AMOUNT=25.00 ISSUED_NEW_CARD_NUMBER=True Member_Record_Changed=True NEW_CARD_NUMBER=C777 "
         "NEW_MEMBER_STATUS=A NEW_MEMBER_TYPE_CODE=NM",
         "CARD_NUMBER:C700>C777 INITIATION_DATE:12/30/1899>03/01/2024 MEMBER_STATUS_CODE:P>A"},
        {"M", "", "", "0", "M", "M", "F", "Member_Record_Changed=True", ""},
    };
    for (const TTransactionCase& c : cases) {
        SCOPED_TRACE(std::string(c.activity) + "/" + c.subcode);
        // The selects below read whole tables without a transaction key, so rows left by the
        // previous case would mix into the result.
        Exec("delete from AUTO_AUDIT");
        Exec("delete from ACTIVITY_DETAIL_VALUE");
        Exec("delete from MEMBER_TRANSACTION");
        // A new engine for each case keeps codes, card numbers and dates of one activity from
        // leaking into the next.
        auto engine = MakeEngine(1);
        // The key must be set before the member is read by it. The fields of the case follow the
        // read, so that they are what CreateTransaction works with.
        engine->MemberTableID = 7;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QString::fromLatin1(c.activity);
        engine->ActivitySubcode = QString::fromLatin1(c.subcode);
        engine->ChargeCode = QString::fromLatin1(c.chargeCode);
        engine->PaymentAmount = *TMoney::Parse(QString::fromLatin1(c.payment));
        // Activity "N" needs more input than the others. The values return in its expected row:
        // 25.00 and C777 as details, C700>C777 and P>A as audits.
        if (engine->ActivityCode == "N") {
            engine->InitiationAmount = *TMoney::Parse(u"25.00");
            engine->OldCardNumber = QStringLiteral("C700");
            engine->NewCardNumber = QStringLiteral("C777");
            engine->MemberType = QStringLiteral("NM");
            engine->OldStatusCode = QStringLiteral("P");
            engine->EffectiveDateStr = QStringLiteral("03/01/2024");
        }
        engine->CreateTransaction();
        engine->CleanupDatasets();
        // DISPLAY_CODE may be NULL, and in SQL one NULL makes the whole concatenation NULL, hence
        // the coalesce. The table's "" therefore stands for NULL here.
        EXPECT_EQ(Text("select ACTIVITY_CODE || '|' || coalesce(DISPLAY_CODE, '') || '|' || OFFICIAL_RECEIPT "
                       "from MEMBER_TRANSACTION"),
                  QStringLiteral("%1|%2|%3").arg(c.storedActivity, c.display, c.official));
        // The inner select sorts before list() joins the values, and upper() is used because the
        // parameter codes mix upper and lower case. No coalesce is needed, as each case expects at
        // least Member_Record_Changed.
        EXPECT_EQ(Text("select list(PARAMETER_CODE || '=' || PARAMETER_STRING, ' ') from (select * from "
                       "ACTIVITY_DETAIL_VALUE order by upper(PARAMETER_CODE))"),
                  QString::fromLatin1(c.details));
        // Activities such as "M" write no member audit, and list() over no rows is NULL; the
        // coalesce turns that into the empty text of the table.
        EXPECT_EQ(Text("select coalesce(list(FIELD_NAME || ':' || OLD_VALUE || '>' || NEW_VALUE, ' '), '') from (select * "
                       "from AUTO_AUDIT where TABLE_NAME = 'MEMBER' order by FIELD_NAME)"),
                  QString::fromLatin1(c.audits));
    }
}

// No effective date is set on the engine, so the date must come from the batch period; the test
// compares its day, 31.
TEST_F(EditionTransMaker, TheTransactionKeepsTheMembersSnapshotAndThePeriodAsItsEffectiveDate) {
    auto engine = MakeEngine(2);
    engine->MemberTableID = 7;
    engine->GetMemberInfoFromTableID();
    engine->ActivityCode = QStringLiteral("M");
    engine->SpecialDisplayCode = QStringLiteral("MX");
    engine->CreateTransaction();
    EXPECT_EQ(Text("select DISPLAY_CODE || '|' || SNAP_FIRST_NAME || '|' || SNAP_MEMBER_ID || '|' || SNAP_MEMBER_TYPE || '|' "
                   "|| extract(day from EFFECTIVE_DATE) from MEMBER_TRANSACTION"),
              "MX|Anna|111-22-3333|A|31");
    // The special display code is used once.
    engine->CreateTransaction();
    // Two transactions exist from here on, so the reads need a key. TransTableID now names the
    // second one, whose display code is back to the activity code "M".
    const QString second = QStringLiteral(" from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(engine->TransTableID);
    EXPECT_EQ(Text("select DISPLAY_CODE" + second), "M");
    // The wanted official receipt is written when it differs from the one stored, and only then.
    engine->OfficialReceipt = true;
    // The flag on the engine writes nothing by itself; this call carries it to the row.
    engine->SetOfficialReceiptOnTransaction();
    EXPECT_EQ(Text("select OFFICIAL_RECEIPT" + second), "T");
    // The "X" is put in behind the engine's back. The second call leaves it alone although it is
    // not "T", so the engine compares with the value it remembers and does not read the row again.
    Exec("update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = 'X'");
    engine->SetOfficialReceiptOnTransaction();
    EXPECT_EQ(Text("select OFFICIAL_RECEIPT" + second), "X");
    // A detail written again replaces its value; a status change is audited on the member.
    engine->CreateOrUpdateActivityDetailRecord(QStringLiteral("Member_Record_Changed"), QStringLiteral("False"));
    EXPECT_EQ(Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1")
                       .arg(engine->TransTableID)),
              "False");
    // Both calls audit the same column under one transaction. The later one replaces the new
    // value, so A>T is expected and A>S is gone.
    engine->AuditStatusChange(QStringLiteral("A"), QStringLiteral("S"));
    engine->AuditStatusChange(QStringLiteral("A"), QStringLiteral("T"));
    EXPECT_EQ(Text(QStringLiteral("select OLD_VALUE || '>' || NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = %1")
                       .arg(engine->TransTableID)),
              "A>T");
}

// The columns are checked on member 9, with no transaction created: UpdateMemberInfo and
// PostMemberinfo alone must bring about the change.
TEST_F(EditionTransMaker, EachActivitySetsTheMembersColumns) {
    // A case starts from status "W", inactive "T" and two unpaid charges, so an expected W, T and
    // 2, as for "M", means that nothing was touched. "H" and "CN" remove the unpaid charges
    // without being asked; "T" does so only when deleteOld is set.
    struct TMemberCase {
        const char* activity;
        const char* subcode;
        bool deleteOld;
        const char* status;
        const char* inactive;
        int unpaidLeft;  // of the member's two unpaid dues charges
    } cases[] = {
        {"X", "", false, "W", "F", 2},  {"A", "", false, "A", "F", 2},  {"H", "", false, "W", "T", 0},
        {"N", "", false, "A", "T", 2},  {"CN", "IR", false, "W", "T", 0}, {"CN", "IS", false, "I", "T", 0},
        {"T", "I", false, "I", "T", 2}, {"T", "I", true, "I", "T", 0},  {"T", "S", false, "S", "T", 2},
        {"I", "W", false, "A", "T", 2}, {"Q", "1234", false, "W", "T", 2}, {"M", "", false, "W", "T", 2},
    };
    for (const TMemberCase& c : cases) {
        SCOPED_TRACE(std::string(c.activity) + "/" + c.subcode + (c.deleteOld ? " deleting" : ""));
        // The cases share one member row, so its starting values are restored each time; otherwise
        // a result could be left over from the case before.
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', INACTIVE_RECORD = 'T' where MEMBER_TABLE_ID = 9");
        // The charges below reuse the keys 1 and 2, so the old ones have to go first.
        Exec("delete from CHARGE");
        for (int key : {1, 2})
            Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, APPLIED) "
                                "values (%1, 9, 'D', '2024-01-01', 'F')")
                     .arg(key));
        auto engine = MakeEngine(0);
        engine->MemberTableID = 9;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QString::fromLatin1(c.activity);
        engine->ActivitySubcode = QString::fromLatin1(c.subcode);
        engine->DeleteOldCharges = c.deleteOld;
        // The update comes before the post, and the stored row is read only after both.
        engine->UpdateMemberInfo();
        engine->PostMemberinfo();
        EXPECT_EQ(Text("select MEMBER_STATUS_CODE || '|' || INACTIVE_RECORD from MEMBER where MEMBER_TABLE_ID = 9"),
                  QStringLiteral("%1|%2").arg(c.status, c.inactive));
        EXPECT_EQ(Count("select count(*) from CHARGE where MEMBER_TABLE_ID = 9"), c.unpaidLeft);
    }
}

TEST_F(EditionTransMaker, BasicDuesArePaidByActiveMembersWithoutAnUnpaidNSF) {
    // The first three fields prepare the member; ok, activity and error are the expected outcome.
    // The activity is "X" before each call, so an "X" afterwards means the code was kept. A
    // refused payment keeps it as well.
    struct TDuesCase {
        const char* status;
        const char* paidThru;
        bool nsf;
        bool ok;
        const char* activity;
        const char* error;
    } cases[] = {
        {"W", "2024-02-29", false, true, "A", ""},
        {"I", "2024-02-29", false, false, "X", "Not an Active Member"},
        {"A", "2023-11-30", false, true, "R", ""},  // 4 months behind March
        {"A", "2023-12-31", false, true, "X", ""},  // 3 months behind keeps the code
        {"A", "2024-02-29", true, false, "X", "NSF charge exists"},
    };
    // The two "A" cases without NSF fix the limit for "R": November to March is four months and
    // changes the code, December to March is three and does not. A member of status "W" gets "A"
    // although only one month behind.
    for (const TDuesCase& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.paidThru + (c.nsf ? " NSF" : ""));
        Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.status)));
        Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '%1' where MEMBER_TABLE_ID = 7")
                 .arg(QString::fromLatin1(c.paidThru)));
        // The charges are wiped in each case, so an NSF charge exists only where the case asks for
        // one. It counts as unpaid because APPLIED is "F".
        Exec("delete from CHARGE");
        if (c.nsf)
            Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, APPLIED) "
                 "values (5, 7, 'NSF', '2024-01-01', 'F')");
        auto engine = MakeEngine(0);
        engine->MemberTableID = 7;
        engine->GetMemberInfoFromTableID();
        // The charge code is set before the payment dates are read, because MEMBER_PAYMENT_DATE
        // holds a row per member and charge code.
        engine->ChargeCode = QStringLiteral("D");
        engine->GetMemberPaymentDateInfo();
        engine->ActivityCode = QStringLiteral("X");
        QString error;
        EXPECT_EQ(engine->BasicDuesPaymentOK(error), c.ok);
        EXPECT_EQ(engine->ActivityCode, c.activity);
        EXPECT_EQ(error, c.error);
        // NSFOK is also asked directly. For status "I" it is true while the payment is refused,
        // which keeps the two reasons for a refusal apart.
        EXPECT_EQ(engine->NSFOK(7), !c.nsf);
    }
}

TEST_F(EditionTransMaker, PaidThroughRulesMoveTheDuesAndWorkingDuesRows) {
    // The first fields feed the engine; dropDuesRow removes the member's date rows, so that the
    // rule has to create one. audited says whether the dates before the change are kept as details
    // of the transaction.
    struct TRuleCase {
        const char* name;
        const char* activity;
        const char* chargeCode;
        const char* memberType;
        const char* effective;      // EffectiveDateStr
        const char* chargePeriod;   // ChargePeriodDateStr
        bool dropDuesRow;
        const char* expected;       // CHARGE_THRU|PAID_THRU after the rule
        bool audited;
    } cases[] = {
        {"1 return from withdrawal", "A", "D", "A", "", "", false, "02/29/2024|02/29/2024", true},
        {"2 working dues", "X", "W", "A", "", "05/31/2024", false, "04/30/2024|04/30/2024", false},
        {"3 consecutive months", "X", "D", "NM", "", "", false, "02/29/2024|02/29/2024", false},
        {"4 transfer in", "I", "D", "A", "03/01/2024", "", true, "03/01/2024|03/01/2024", true},
        {"5 new member", "N", "D", "A", "03/01/2024", "", true, "03/01/2024|03/01/2024", true},
    };
    // Rules 1 and 3 move a row from 12/31/2023 to 02/29/2024. Rule 2 takes the charge period
    // 05/31/2024 and ends one month earlier, on 04/30/2024. Rules 4 and 5 have no row to start
    // from and use the effective date 03/01/2024 unchanged.
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from ACTIVITY_DETAIL_VALUE");
        // Rule 2 leaves a "W" row behind, and it must itself begin without one, so the row is
        // removed in each round.
        Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'");
        // The statement inserts when no row matches and updates when one does, so a case gets its
        // December row whatever the case before it did to the table.
        Exec(c.dropDuesRow ? "delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7"
                           : "update or insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                             "PAID_THRU_DATE) values (7, 'D', '2023-12-31', '2023-12-31') matching (MEMBER_TABLE_ID, CHARGE_CODE)");
        auto engine = MakeEngine<TORVUTransMakerForm>(1);
        engine->MemberTableID = 7;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QString::fromLatin1(c.activity);
        engine->ChargeCode = QString::fromLatin1(c.chargeCode);
        engine->MemberType = QString::fromLatin1(c.memberType);
        engine->EffectiveDateStr = QString::fromLatin1(c.effective);
        engine->ChargePeriodDateStr = QString::fromLatin1(c.chargePeriod);
        // The transaction comes first because the saved old dates are detail rows, and those carry
        // a transaction key.
        engine->CreateTransaction();
        // These three calls depend on their order: read the row of the current charge code, apply
        // the rule to it, then store it.
        engine->GetMemberPaymentDateInfo();
        engine->UpdateMemberPaymentDateInfo();
        engine->PostMemberPaymentDateInfo();
        // extract() gives plain numbers, so February would read as 2; lpad brings month and day to
        // two digits to match the expected text.
        EXPECT_EQ(Text(QStringLiteral("select lpad(extract(month from CHARGE_THRU_DATE), 2, '0') || '/' || "
                                      "lpad(extract(day from CHARGE_THRU_DATE), 2, '0') || '/' || extract(year from CHARGE_THRU_DATE) "
                                      "|| '|' || lpad(extract(month from PAID_THRU_DATE), 2, '0') || '/' || "
                                      "lpad(extract(day from PAID_THRU_DATE), 2, '0') || '/' || extract(year from PAID_THRU_DATE) "
                                      "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = '%1'")
                           .arg(QString::fromLatin1(c.chargeCode))),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(Count("select count(*) from ACTIVITY_DETAIL_VALUE where PARAMETER_CODE = 'SAVED_OLD_DATES'"), c.audited ? 1 : 0);
        // With no earlier row there is no old date, and the detail then holds 12/30/1899 in its
        // place.
        if (c.dropDuesRow)
            EXPECT_EQ(Text("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where PARAMETER_CODE = 'OLD_PAID_THRU_DATE'"),
                      "12/30/1899");
    }
}

TEST_F(EditionTransMaker, TheDuesFundAccumulatesAndDuesChargesCarryTheirControlFlags) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('DF', 'T', 'M', 3)");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
         "values ('DF', 1, 'T', 'PostLUCalc', 'M')");
    // The fund starts at 10.00 so that adding can be told from overwriting: a charge of 5.00 must
    // leave 15.00, not 5.00.
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE, CHARGE_AMOUNT) "
         "values (7, 'DF', '2024-02-29', '2024-02-29', 10.00)");
    Exec("update MEMBER set MEMBER_TYPE_CODE = 'FP' where MEMBER_TABLE_ID = 7");
    auto engine = MakeEngine(2);
    TTransactionScope run(*database_);
    // An ASSERT inside this lambda leaves only the lambda. After such a failure the test goes on
    // to Commit and the checks below, so the first failure reported is the one to look at.
    engine->PostMember([&] {
        engine->MemberTableID = 7;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QStringLiteral("A");
        engine->PaymentAmount = *TMoney::Parse(u"40.00");
        engine->CreateTransaction();
        engine->CreatePayment();
        // This pass does not call UpdateMemberPaymentDateInfo, so the new amount in the fund's row
        // must come from making and inserting the charge.
        engine->ChargeCode = QStringLiteral("DF");
        engine->GetMemberPaymentDateInfo();
        ASSERT_TRUE(engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), *TMoney::Parse(u"5.00"), QDate(), nullptr,
                                       nullptr, false));
        engine->InsertCharge();
        engine->PostMemberPaymentDateInfo();
        // The charges of the first pass are cleaned up before the second charge code is started on
        // the same engine and member.
        engine->CleanupCharges();
        // Dues of a returning member: the return's flag; paid through February, not continuing December.
        engine->ChargeCode = QStringLiteral("D");
        engine->GetMemberPaymentDateInfo();
        // For the dues the date rule runs before the charge is made, because the charge's flag
        // depends on the return the rule has handled.
        engine->UpdateMemberPaymentDateInfo();
        ASSERT_TRUE(engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr, false));
        engine->InsertCharge();
        engine->PostMemberPaymentDateInfo();
    });
    run.Commit();
    EXPECT_DOUBLE_EQ(Number("select cast(CHARGE_AMOUNT as double precision) from MEMBER_PAYMENT_DATE "
                            "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'DF'"),
                     15.0);
    // Count returns the first column as a number, so here it reads the flag itself and not a
    // number of rows.
    EXPECT_EQ(Count("select CONTROL_FLAG from CHARGE where CHARGE_CODE = 'D'"), TORVUTransMakerForm::kReturnDuesControlFlag);
    // The mask picks out one bit, 524288 or 2 to the 19th, so other bits set in STATUS do not
    // disturb the comparison.
    EXPECT_EQ(Count("select bin_and(STATUS, 524288) from MEMBER_TRANSACTION"), TORVUTransMakerForm::kOutOfOrderDuesStatus);
}

TEST_F(EditionTransMaker, MemberRatesBatchErrorsAndTheReport) {
    auto engine = MakeEngine(0);
    EXPECT_TRUE(engine->InsertMemberRate(7, QDate(2024, 3, 1), *TMoney::Parse(u"31.25")));
    // The same member and date again: the rate is replaced, not added, so 32.50 is read back and
    // the table holds one row.
    EXPECT_TRUE(engine->InsertMemberRate(7, QDate(2024, 3, 1), *TMoney::Parse(u"32.50")));
    EXPECT_DOUBLE_EQ(Number("select cast(RATE as double precision) from MEMBER_RATE where MEMBER_TABLE_ID = 7"), 32.5);
    EXPECT_FALSE(engine->InsertMemberRate(7, QDate(), *TMoney::Parse(u"1.00")));  // no date: refused, no raise
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 1);
    // The exception is caught by hand because its message is checked too. FAIL is reached only if
    // nothing was thrown.
    try {
        engine->DoBatchErrorReport();
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_TRUE(e.Message().startsWith("The report writer is not in this build")) << e.Message().toStdString();
    }
}

TEST_F(EditionTransMaker, ABatchErrorIsStoredWholeOrRefusedWhenWiderThanItsColumn) {
    auto engine = MakeEngine(0);
    engine->TransBatchTableID = 55;
    engine->MemberTableID = 7;
    int errors = 0;
    // The text has 14 + 2000 + 4 = 2018 characters. The " end" at its tail would be missing if the
    // text were cut on the way.
    const QString longError = QStringLiteral("Charge Error: ") + QString(2000, u'x') + QStringLiteral(" end");
    engine->RecordBatchError(longError, errors);
    // A text of exactly the maximum length must still be stored; one character more is refused
    // below.
    const QString widest(TORVUTransMakerForm::kBatchErrorTextMax, u'w');
    engine->RecordBatchError(widest, errors);
    // The two stored texts begin with different letters, so each select finds its own row without
    // a key.
    EXPECT_EQ(Text("select ERRORSTRING from BATCH_ERROR where ERRORSTRING starting with 'Charge'"), longError);
    EXPECT_EQ(Count("select char_length(ERRORSTRING) from BATCH_ERROR where ERRORSTRING starting with 'w'"),
              TORVUTransMakerForm::kBatchErrorTextMax);
    try {
        engine->RecordBatchError(widest + u'!', errors);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_TRUE(e.Message().startsWith("The batch error text is longer than 8191")) << e.Message().toStdString();
    }
    EXPECT_EQ(Count("select count(*) from BATCH_ERROR"), 2);
    // The counter is at 3 with two rows stored: the refused text was counted before the exception
    // left the call.
    EXPECT_EQ(errors, 3);
}

TEST_F(EditionTransMaker, TheGenericDuesPaymentKeepsTheMoneyBeyondTheCharge) {
    struct TPaymentCase {
        const char* paid;
        int months;
        const char* expected;  // PAYMENT_AMOUNT|CREDIT_AMOUNT|APPLIED
    } cases[] = {
        {"50.00", 2, "5000|1500|F"},
        {"17.50", 1, "1750|0|T"},
        {"20.00", 0, "2000|2000|F"},  // no charge: everything stays as credit
    };
    for (const TPaymentCase& c : cases) {
        SCOPED_TRACE(c.paid);
        Exec("delete from PAYMENT");
        auto engine = MakeEngine(1);
        // The scope lives inside the loop, so each case is committed before its payment is read
        // and before the next case deletes it.
        TTransactionScope run(*database_);
        engine->PostMember([&] {
            engine->MemberTableID = 7;
            engine->GetMemberInfoFromTableID();
            engine->PaymentAmount = *TMoney::Parse(QString::fromLatin1(c.paid));
            engine->MakeGenericDuesPaymentTransaction(c.months);
        });
        run.Commit();
        // The amounts are compared as whole cents, 50.00 as 5000, so the text does not depend on
        // how many decimals the columns have.
        EXPECT_EQ(Text("select cast(PAYMENT_AMOUNT * 100 as integer) || '|' || cast(CREDIT_AMOUNT * 100 as integer) "
                       "|| '|' || APPLIED from PAYMENT"),
                  QString::fromLatin1(c.expected));
    }
}

}  // namespace dues::test
