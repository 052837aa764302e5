// Filling the receipt record from one payment on a real database: item slots and the locals'
// rewrites, duplicate marks, paid-through months, balances, the local number with its district,
// local 0048's official flag and amounts owed, and numbering in one transaction.
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/receipts/ReceiptFill.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "support/DuesOwedRows.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include "db/access/OneStatement.h"

#include <map>

namespace {

// For literals in these tests: the result of Parse is dereferenced unchecked, so the text must be
// a valid amount.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// Builds an empty dataset in memory, with strings 60 characters wide. The order of the fields here
// is the order in which AppendRecord expects its values.
std::unique_ptr<TClientDataSet> Set(std::initializer_list<std::pair<const char*, TFieldType>> fields) {
    auto ds = std::make_unique<TClientDataSet>();
    for (const auto& [name, type] : fields)
        ds->FieldDefs().Add(QString::fromLatin1(name), type, type == TFieldType::ftString ? 60 : 0);
    ds->CreateDataSet();
    return ds;
}

// Stands in for the program around the filler, with answers a test can change between two fills.
// It counts how often the duplicate question is put, so a test can also prove that it was not
// asked.
class TestHost : public TReceiptHost {
public:
    std::map<QString, QString> options;
    int duplicateQuestions = 0;
    bool duplicateAnswer = false;
    TMoney prior, next;
    QDate today{2024, 5, 10};
    // Only options set by a test differ from the default the caller passes in.
    QString Option(const QString& name, const QString& factory) override {
        auto it = options.find(name);
        return it == options.end() ? factory : it->second;
    }
    bool ConfirmDuplicateMark() override {
        ++duplicateQuestions;
        return duplicateAnswer;
    }
    // Hands out the two preset balances whatever the arguments, so the tests check how balances
    // are printed and not how they are worked out.
    void GetBalanceValues(int, int, TMoney, TMoney, TMoney& p, TMoney& n) override {
        p = prior;
        n = next;
    }
    QDate Today() override { return today; }
};

// The filler reads its sources from datasets in memory but writes numbers to the real database.
// The fixture therefore keeps member 7, transaction 70 and payment 700 in both places, and a test
// that changes one side must decide whether the other has to follow.
class ReceiptFill : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        using enum TFieldType;
        batch = Set({{"BATCH_PERIOD", ftDate}, {"BATCH_TYPE_CODE", ftString}});
        batch->AppendRecord({QDate(2024, 4, 30), "R"});
        trans = Set({{"TRANSACTION_TABLE_ID", ftInteger}, {"ACTIVITY_CODE", ftString}, {"EFFECTIVE_DATE", ftDate},
                     {"OFFICIAL_RECEIPT", ftString}, {"TRANSACTION_DATE", ftDateTime}, {"TRANSACTION_NUMBER", ftString},
                     {"SNAP_ATL", ftString}, {"SNAP_MEMBER_ID", ftString}, {"SNAP_FIRST_NAME", ftString}});
        trans->AppendRecord({70, "X", QDate(2024, 5, 1), "T", QDateTime(QDate(2024, 5, 1), QTime(9, 30)), "T-70",
                             QVariant(), "A123", "ANNA"});
        payment = Set({{"PAYMENT_TABLE_ID", ftInteger}, {"TRANSACTION_TABLE_ID", ftInteger}, {"PAYMENT_AMOUNT", ftCurrency},
                       {"CREDIT_AMOUNT", ftCurrency}, {"CHECK_NUMBER", ftString}, {"PAYMENT_TYPE_CODE", ftString},
                       {"RECEIPT_NUMBER", ftString}});
        // The empty RECEIPT_NUMBER means not yet numbered; tests of reprints put a number in.
        payment->AppendRecord({700, 70, 1234.5, 0.0, "881", "CHK", QVariant()});
        charges = Set({{"CHARGE_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"CHARGE_AMOUNT", ftCurrency},
                       {"CHARGE_QUANTITY", ftInteger}, {"PAID_THRU_DATE", ftDate}});
        items = Set({{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftInteger}, {"ITEM_QUANTITY", ftInteger},
                     {"ITEM_AMOUNT", ftCurrency}});
        member = Set({{"MEMBER_TABLE_ID", ftInteger}, {"CARD_NUMBER", ftString}, {"MEMBER_TYPE_CODE", ftString},
                      {"FIRST_NAME_MIXED", ftString}, {"MI", ftString}, {"LAST_NAME_MIXED", ftString},
                      {"NAME_SUFFIX_MIXED", ftString}, {"ADDRESS_1_MIXED", ftString}, {"ADDRESS_2_MIXED", ftString},
                      {"CITY_MIXED", ftString}, {"STATE", ftString}, {"ZIP", ftString}, {"PLUS_4", ftString},
                      {"JOB_CLASS_CODE", ftString}, {"MEMBER_STATUS_CODE", ftString}, {"DUES_TYPE_CODE", ftString},
                      {"LOCAL_CODE", ftString}, {"CREDIT_BALANCE", ftCurrency}});
        // The suffix, the ZIP extension and a long job class are there because the receipt joins
        // or shortens them.
        member->AppendRecord({7, "A123", "A", "Anna", "Q", "Kane", "Jr", "12 Main St", "Apt 4", "Denver", "CO",
                              "80202", "1234", "JRN", "A", "", "0123", 0.0});
        typeItems = Set({{"CHARGE_CODE", ftString}, {"ITEM_NUMBER", ftInteger}, {"IO_CODE", ftString}});
        paidThru = Set({{"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"PAID_THRU_DATE", ftDate},
                        {"PAID_THRU_COUNT", ftInteger}});
        jobClasses = Set({{"JOB_CLASS_CODE", ftString}, {"JOB_CLASS_DESCRIPTION", ftString}});
        jobClasses->AppendRecord({"JRN", "JOURNEYMAN WIREMAN LINEMAN"});
        // The same keys as in the datasets above, since numbering looks up and updates these rows.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (7, 'KANE')");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_NUMBER) values (70, 7, 'T-70')");
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) values (700, 70, 1234.50)");
        Load("0123");
    }
    void Load(const char* local) { filler.LoadReceiptOptions(QString::fromLatin1(local)); }
    // Collects borrowed pointers, by position, and is built anew for each fill so that a calc form
    // set later in a test is included. Without one, calc stays null.
    TReceiptSources Sources() {
        return {batch.get(), trans.get(), payment.get(), charges.get(), items.get(), member.get(), typeItems.get(),
                paidThru.get(), jobClasses.get(), nullptr, calc};
    }
    // A paid charge with its items: (item number, IO code, amount).
    void Charge(int id, const char* code, int quantity, QDate thru,
                std::initializer_list<std::tuple<int, const char*, const char*>> its) {
        TMoney total;
        for (const auto& [number, ioCode, amount] : its) {
            items->AppendRecord({id, number, 1, M(amount).ToDouble()});
            // The code of an item is stored once per charge code and item number. A later call
            // with the same pair keeps the first code, so tests that need another one must empty
            // typeItems first.
            if (!typeItems->Locate("CHARGE_CODE;ITEM_NUMBER", QVariantList{code, number}))
                typeItems->AppendRecord({code, number, ioCode});
            total += M(amount);
        }
        charges->AppendRecord({id, code, total.ToDouble(), quantity, thru.isValid() ? QVariant(thru) : QVariant()});
    }
    // By default this is a reprint that assigns no number and may ask about the duplicate mark.
    void Fill(bool first = false, bool assign = false, bool markWithoutAsking = false) {
        filler.FillReceiptRec(Sources(), first, assign, markWithoutAsking);
    }
    TReceiptRec& R() { return filler.CurrentReceipt(); }
    // Lists the used slots as "code=amount" in receipt order. Slots count from 1, so index 0 is
    // not read.
    QStringList Slots(bool io) {
        QStringList out;
        const int count = io ? R().IOCount : R().LUCount;
        for (int i = 1; i <= count; ++i)
            out << (io ? R().IOPayCode : R().LUPayCode)[size_t(i)] + "=" + (io ? R().IOPay : R().LUPay)[size_t(i)];
        return out;
    }

    TestHost host;
    TReceiptFiller filler{host, TestDatabaseName()};
    // Borrowed and null in all tests but the one for local 0048, which lends its own form.
    dues::TChargeCalcForm* calc = nullptr;
    std::unique_ptr<TClientDataSet> batch, trans, payment, charges, items, member, typeItems, paidThru, jobClasses;
};

}  // namespace

TEST_F(ReceiptFill, ItemsFillTheOfficeAndLocalSlotsWithTheLocalsRewrites) {
    struct Case {
        const char* local;
        QStringList io, lu;
        const char* working;
    };
    // The same charges for each local, so that the differences come from the local alone. For
    // 0123, code 1 is 22.00 + 8.00 = 30.00. 0569 adds 126 to 125, 12.00 + 3.00 = 15.00. 0357
    // prints 16 as "*" and counts it as working dues, 12.00 + 4.00 = 16.00. 1249 blanks code 125
    // and has no working dues.
    const Case cases[] = {
        {"0123", {"1=30.00", "3=21.00"}, {"50=5.00", "125=12.00", "16=4.00", "126=3.00"}, "12.00"},
        {"0569", {"1=30.00", "3=21.00"}, {"50=5.00", "125=15.00", "16=4.00"}, "15.00"},
        {"0357", {"1=30.00", "3=21.00"}, {"50=5.00", "125=12.00", "*=4.00", "126=3.00"}, "16.00"},
        {"1249", {"1=30.00", "3=21.00"}, {"50=5.00", "=12.00", "16=4.00", "126=3.00"}, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        // Charge() appends, so the rows of the previous case have to go first.
        charges->EmptyDataSet();
        items->EmptyDataSet();
        typeItems->EmptyDataSet();
        // Two items of code 1 are summed; every code outside the seven is a local one.
        Charge(1, "D", 1, QDate(2024, 4, 30), {{1, "1", "22.00"}, {2, "3", "21.00"}, {3, "50", "5.00"}});
        Charge(2, "PBF", 1, {}, {{1, "1", "8.00"}});
        Charge(3, "W", 1, QDate(2024, 4, 30), {{1, "125", "12.00"}});
        Charge(4, "X", 1, {}, {{1, "16", "4.00"}, {2, "126", "3.00"}});
        Load(c.local);
        Fill();
        EXPECT_EQ(Slots(true), c.io);
        EXPECT_EQ(Slots(false), c.lu);
        EXPECT_EQ(R().WorkingDuesAmount, M(c.working));
        // The rewrites move or rename amounts but lose none: 30 + 21 + 5 + 12 + 4 + 3 = 75 for
        // each local.
        EXPECT_EQ(R().SubTotal, M("75.00"));
    }
    // Local 1186: the dues' fifth item marks the double code; items above 2 print as 10 and then 10&17.
    charges->EmptyDataSet();
    items->EmptyDataSet();
    typeItems->EmptyDataSet();
    // Item 3 with 5.00 would print as 10; item 5 with 2.00 turns the code into 10&17, and both
    // share one slot of 7.00. Item 1 does not appear among the local slots.
    Charge(1, "D", 1, QDate(2024, 4, 30), {{1, "1", "22.00"}, {3, "40", "5.00"}, {5, "41", "2.00"}});
    Load("1186");
    Fill();
    EXPECT_TRUE(R().DoubleCode);
    EXPECT_EQ(Slots(false), (QStringList{"10&17=7.00"}));
}

TEST_F(ReceiptFill, MoreCodesThanTheSlotsHoldAreRefusedBeforeTheReceiptIsNumbered) {
    // Six different office codes for five slots; 11 is the one too many, and the message must name
    // it.
    Charge(1, "D", 1, QDate(2024, 4, 30),
           {{1, "1", "1.00"}, {2, "3", "1.00"}, {3, "5", "1.00"}, {4, "7", "1.00"}, {5, "9", "1.00"}, {6, "11", "1.00"}});
    try {
        Fill(true, true);
        FAIL() << "a sixth office code was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("11")) << e.Message().toStdString();
    }
    // Numbering was requested, so an empty column shows that the slots are checked before a number
    // is given out.
    EXPECT_TRUE(SelectOne(TestDatabaseName(), "select RECEIPT_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 700").isNull());
}

TEST_F(ReceiptFill, DuplicateMarks) {
    struct Case {
        const char* local;
        const char* stored;
        QDate today;
        bool answer;
        bool withoutAsking;
        const char* printed;
        int questions;
    };
    // The transaction is dated 1 May. For 0134 a reprint on 3 May is two days later and stays
    // unmarked without a question, while on 9 May the user is asked. 2150 asks as well, and "no"
    // leaves the number bare. In the last row the request to mark without asking overrides the
    // preset "no".
    const Case cases[] = {
        {"0123", "5001", QDate(2024, 5, 2), false, false, "5001 ***Duplicate***", 0},
        {"0134", "5001", QDate(2024, 5, 3), true, false, "5001", 0},  // within three days
        {"0134", "5001", QDate(2024, 5, 9), true, false, "5001 ***Duplicate***", 1},
        {"2150", "5001", QDate(2024, 5, 9), false, false, "5001", 1},
        {"2150", "5001", QDate(2024, 5, 9), false, true, "5001 ***Duplicate***", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " " + c.today.toString().toStdString());
        // The number is changed in the dataset alone, which is enough here because these fills
        // assign nothing.
        payment->Edit();
        payment->FieldByName("RECEIPT_NUMBER")->SetAsString(c.stored);
        payment->Post();
        host.today = c.today;
        host.duplicateAnswer = c.answer;
        host.duplicateQuestions = 0;
        Load(c.local);
        Fill(false, false, c.withoutAsking);
        EXPECT_EQ(R().ReceiptNum, c.printed);
        EXPECT_EQ(host.duplicateQuestions, c.questions);
    }
    // The first printing is never a duplicate.
    Load("0123");
    // The same stored number printed as a first printing, so the mark depends on the caller's flag
    // and not just on a number being there.
    Fill(true);
    EXPECT_EQ(R().ReceiptNum, "5001");
}

TEST_F(ReceiptFill, NumberingWritesTheRowAndTheNumberInOneTransaction) {
    // A placeholder number of local 0134 counts as none; a reprint after numbering is a duplicate.
    payment->Edit();
    // Set in the dataset and in the database alike, as numbering reads the first and updates the
    // second.
    payment->FieldByName("RECEIPT_NUMBER")->SetAsString("1111111");
    payment->Post();
    Exec("update PAYMENT set RECEIPT_NUMBER = '1111111' where PAYMENT_TABLE_ID = 700");
    Load("0134");
    Fill(true, true);
    const QString number = R().ReceiptNum;
    EXPECT_FALSE(number.isEmpty());
    EXPECT_NE(number, "1111111");
    EXPECT_EQ(SelectOne(TestDatabaseName(), "select RECEIPT_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 700").toString(),
              number);

    // A transaction without a payment row gets one, numbered.
    payment->EmptyDataSet();
    // A null payment key stands for a transaction whose payment row does not exist yet.
    payment->AppendRecord({QVariant(), 70, 10.0, 0.0, "", "CASH", QVariant()});
    Load("0123");
    Fill(true, true);
    // The fill writes the key of the new row back into the dataset, so the following fill finds
    // the row and does not insert another.
    const int newRow = payment->FieldByName("PAYMENT_TABLE_ID")->AsInteger();
    EXPECT_GT(newRow, 0);
    EXPECT_EQ(SelectOne(TestDatabaseName(), "select RECEIPT_NUMBER from PAYMENT where PAYMENT_TABLE_ID = :P",
                        {{"P", newRow}}).toString(),
              R().ReceiptNum);
    // Called with the same flags as before, but the number now in the dataset wins: it is kept and
    // marked instead of being replaced.
    Fill(true, true);
    EXPECT_TRUE(R().ReceiptNum.endsWith(" ***Duplicate***")) << "numbered already: printed again as a duplicate";
}

TEST_F(ReceiptFill, AReceiptNumberedAtAnotherWorkstationMeanwhileIsNotNumberedAgain) {
    // This fill read the payment without a number; another workstation numbers it before the write.
    Exec("update PAYMENT set RECEIPT_NUMBER = '9001' where PAYMENT_TABLE_ID = 700");
    try {
        Fill(true, true);
        FAIL() << "the other workstation's number was overwritten";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("another workstation")) << e.Message().toStdString();
    }
    EXPECT_EQ(SelectOne(TestDatabaseName(), "select RECEIPT_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 700").toString(),
              "9001");
    // The refused fill must not leave a number in the dataset that the database does not hold.
    EXPECT_TRUE(payment->FieldByName("RECEIPT_NUMBER")->IsNull());
}

TEST_F(ReceiptFill, AFailureAfterTheNumberLeavesNoNumberAndNoClearing) {
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25.00)");
    trans->Edit();
    // With activity code N, the first numbered printing also clears PRIOR_LOCAL_INIT_PAID, which
    // gives the transaction a second change to roll back.
    trans->FieldByName("ACTIVITY_CODE")->SetAsString("N");
    trans->Post();
    Exec("CREATE EXCEPTION E_NO_RECEIPT 'receipt refused'");
    // The trigger makes the database refuse any receipt number on PAYMENT, which forces a failure
    // in the middle of the write.
    Exec("CREATE TRIGGER PAYMENT_REFUSE FOR PAYMENT BEFORE UPDATE AS BEGIN IF (NEW.RECEIPT_NUMBER IS NOT NULL) THEN "
         "EXCEPTION E_NO_RECEIPT; END");
    EXPECT_ANY_THROW(Fill(true, true));
    EXPECT_TRUE(SelectOne(TestDatabaseName(), "select RECEIPT_NUMBER from PAYMENT where PAYMENT_TABLE_ID = 700").isNull());
    // The amount must still be 25.00: clearing it and numbering the payment succeed together or
    // not at all. The cast makes the value arrive as a double.
    EXPECT_EQ(SelectOne(TestDatabaseName(), "select cast(PRIOR_LOCAL_INIT_PAID as double precision) from MEMBER_UNION where MEMBER_TABLE_ID = 7")
                  .toDouble(),
              25.0);
    // The dataset is left unnumbered too, so the same payment can be tried again.
    EXPECT_TRUE(payment->FieldByName("RECEIPT_NUMBER")->IsNull());
}

TEST_F(ReceiptFill, ANewMembersEarlierInitiationIsClearedOnlyWhenReallyPrintedFirst) {
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25.00)");
    trans->Edit();
    trans->FieldByName("ACTIVITY_CODE")->SetAsString("N");
    trans->Post();
    // Queries the database at each call, so it sees what the last fill really stored.
    auto prior = [] {
        return SelectOne(TestDatabaseName(), "select cast(PRIOR_LOCAL_INIT_PAID as double precision) from MEMBER_UNION where MEMBER_TABLE_ID = 7")
            .toDouble();
    };
    // A batch run numbers it: the first printing clears the earlier initiation.
    Fill(true, true);
    EXPECT_EQ(prior(), 0.0);
    // A later payment wrote it again; the batch run's reprint (first-time flag set, numbered already)
    // leaves it.
    Exec("update MEMBER_UNION set PRIOR_LOCAL_INIT_PAID = 30.00 where MEMBER_TABLE_ID = 7");
    // The dataset kept the number from the first fill, which is what makes this a reprint despite
    // the first-time flag.
    Fill(true, true);
    EXPECT_EQ(prior(), 30.0);
}

TEST_F(ReceiptFill, PaidThroughMonthsBalancesAndTheLocalNumber) {
    // The stored date is older than both charges, and the stored count of 12 already includes this
    // payment.
    paidThru->AppendRecord({7, "D", QDate(2023, 12, 31), 0});
    paidThru->AppendRecord({7, "DBF", QVariant(), 12});
    // Two dues charges of quantity 1 make two months, and the later of their dates, 30 April,
    // becomes the paid-through date. The DBF charge has quantity 2, so the count before this
    // payment is 12 - 2 = 10.
    Charge(1, "D", 1, QDate(2024, 3, 31), {{1, "1", "22.00"}});
    Charge(2, "D", 1, QDate(2024, 4, 30), {{1, "1", "22.00"}});
    Charge(3, "DBF", 2, {}, {{1, "60", "6.00"}});
    host.prior = M("10.00");
    host.next = M("-10.00");
    Fill();
    EXPECT_EQ(R().BasicMonthsPaid, 2);
    EXPECT_EQ(R().DatePaidThrough, QDate(2024, 4, 30)) << "whatever the stored paid-through";
    EXPECT_EQ(R().DeathNumber, 2);
    EXPECT_EQ(R().CurrentDeathCount, 10) << "the count before this payment";
    // By default the sign is turned for printing: 10.00 from the host becomes $-10.00, and -10.00
    // becomes $10.00.
    EXPECT_EQ(R().PreviousBal, "$-10.00");
    EXPECT_EQ(R().NewBal, "$10.00");
    EXPECT_EQ(R().Total, "1,234.50");
    EXPECT_EQ(R().ChkNum, "Chk# 881");
    EXPECT_EQ(R().LastName, "Kane Jr");
    EXPECT_EQ(R().Zip, "80202-1234");
    // "JOURNEYMAN WIREMAN" is exactly 18 characters long, so the cut falls just before the next
    // word.
    EXPECT_EQ(R().Classst, "JOURNEYMAN WIREMAN") << "cut to 18 characters";
    // Comes from the batch period, 30 April 2024, and not from the date of the transaction in May.
    EXPECT_EQ(R().CurrentPeriod, "04/2024");
    // With the option off, the balance is printed with the sign the host returned.
    host.options["ReverseSignOnReceiptBalances"] = "False";
    Load("0123");
    Fill();
    EXPECT_EQ(R().PreviousBal, "$10.00");

    // Local 0011: the district follows the local number, or 11 alone.
    Load("0011");
    Fill();
    // There is no MEMBER_UNION row yet, so no district is added; the leading zeros are dropped.
    EXPECT_EQ(R().LocalNumber, "11");
    Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID, DISTRICT_NUMBER) values (7, '4')");
    // The district is read from the database during each fill, so the new row counts without
    // loading the options again.
    Fill();
    EXPECT_EQ(R().LocalNumber, "11-4");
}

TEST_F(ReceiptFill, Local0048CountsMembersAsOfficialAndShowsWhatIsStillOwed) {
    for (const char* sql : test_rows::kDuesOwedRates)
        Exec(QString::fromLatin1(sql));
    dues::TChargeCalcForm charges0048;
    charges0048.DatabaseName = TestDatabaseName();
    // The same day as the host's, fixed so that the number of months owed does not change with the
    // calendar.
    charges0048.Today = [] { return QDate(2024, 5, 10); };
    // The form is a local of this test and is only lent to the fixture, so fills that use it have
    // to happen inside the test.
    calc = &charges0048;
    // Paid through the end of February and filled on 10 May, the member owes March, April and May.
    paidThru->AppendRecord({7, "D", QDate(2024, 2, 29), 0});
    // An open charge without a transaction, expected under the other amounts owed.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT) values "
         "(90, 7, 'F', '2024-05-01', 25.00)");
    trans->Edit();
    trans->FieldByName("OFFICIAL_RECEIPT")->SetAsString("F");
    trans->Post();
    Load("0048");
    Fill();
    EXPECT_TRUE(R().Official) << "a member with a type other than ASSOC";
    // Two separate rules: the member type makes the receipt official, but the amounts owed look at
    // the flag of the transaction itself, which is still F.
    EXPECT_EQ(R().BasicAmtOwed, TMoney()) << "amounts owed only on a transaction marked official";
    trans->Edit();
    trans->FieldByName("OFFICIAL_RECEIPT")->SetAsString("T");
    trans->Post();
    Fill();
    // March, April and May at 59.00 (local dues 16.00 from February).
    EXPECT_EQ(R().BasicAmtOwed, M("177.00"));
    EXPECT_EQ(R().OtherAmtOwed, M("25.00"));
    member->Edit();
    // With type ASSOC and the flag back at F, neither reason for an official receipt is left.
    member->FieldByName("MEMBER_TYPE_CODE")->SetAsString("ASSOC");
    member->Post();
    trans->Edit();
    trans->FieldByName("OFFICIAL_RECEIPT")->SetAsString("F");
    trans->Post();
    Fill();
    EXPECT_FALSE(R().Official);
}
