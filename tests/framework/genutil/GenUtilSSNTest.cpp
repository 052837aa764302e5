// Government numbers: formats and masks as text, and against real member rows the uniqueness test,
// mock numbers and the move to enciphered storage, with the numbers enciphered by the program's SSN
// helper.
#include "framework/genutil/GenUtilSSN.h"
#include "framework/genutil/GenUtilSSNConversion.h"
#include "framework/genutil/GenUtilSSNLookup.h"

#include "support/FactorySecrets.h"
#include "support/NoBDEFixture.h"
#include "db/crypto/SSNUtils.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Converts through Latin-1, so only texts within that character set may be passed.
QString L(const char* text) { return QString::fromLatin1(text); }

TEST(SSNTextTest, FormatSSNText) {
    struct Case {
        const char* text;
        bool isSIN, padShort, keepSpaced, digitsOnly;
        const char* expected;
    };
    // Nine digits are grouped 3-2-4, or 3-3-3 for a SIN. Seven bare digits are filled with zeros
    // only when padShort is set, while text already split by dashes has its short first group
    // filled without it. Six or ten digits come back unchanged, and outer blanks are dropped.
    const Case cases[] = {
        {"123456789", false, false, false, false, "123-45-6789"},
        {"123456789", true, false, false, false, "123 456 789"},
        {"1234567", false, true, false, false, "001-23-4567"},
        {"1234567", false, false, false, false, "1234567"},
        {"12-34-5678", false, false, false, false, "012-34-5678"},
        {"1-34-5678", false, false, false, false, "001-34-5678"},
        {"123-45-6789", false, false, false, false, "123-45-6789"},
        {"123456", false, true, false, false, "123456"},
        {"1234567890", false, true, false, false, "1234567890"},
        {"123 456 78", true, false, true, false, "123 456 78"},
        {"123 456 789", true, false, false, true, "123 456 789"},
        {"123.45.678", false, true, false, true, "012-34-5678"},
        {" 123456789 ", false, false, false, false, "123-45-6789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSSNText(L(c.text), c.isSIN, c.padShort, c.keepSpaced, c.digitsOnly, 7), L(c.expected))
            << c.text << " SIN " << c.isSIN;
}

TEST(SSNTextTest, MasksAndLengths) {
    // The test is about the separated form, eleven characters once outer blanks are removed. Nine
    // bare digits do not pass.
    EXPECT_TRUE(HasFormattedSSNLength(L("123-45-6789")));
    EXPECT_TRUE(HasFormattedSSNLength(L(" 123 456 789 ")));
    EXPECT_FALSE(HasFormattedSSNLength(L("123456789")));

    // Both forms keep the last four digits and fill the rest with zeros, so 6789 becomes
    // 000-00-6789 or, grouped by three, 000 006 789. Shorter input is filled from the left, and
    // masking a mask gives the same text again.
    const std::tuple<const char*, bool, const char*> masks[] = {
        {"123-45-6789", false, "000-00-6789"}, {"89", false, "000-00-0089"}, {"", false, "000-00-0000"},
        {"123 456 789", true, "000 006 789"},  {"7", true, "000 000 007"},   {"1234", true, "000 001 234"},
        {"000 006 789", true, "000 006 789"},  {"000-00-6789", false, "000-00-6789"},
    };
    for (const auto& [text, canadian, expected] : masks)
        EXPECT_EQ(MaskSSNText(L(text), canadian), L(expected)) << text << " canadian " << canadian;

    // This mask keeps only the last three digits, joins the groups with dashes and takes its
    // filler from the caller. A single 7 is first widened to 007.
    EXPECT_EQ(MaskSINText(L("123456789"), u'0'), L("000-000-789"));
    EXPECT_EQ(MaskSINText(L("7"), u'0'), L("000-000-007"));
    EXPECT_EQ(MaskSINText(L("123456789"), u'X'), L("XXX-XXX-789"));
}

TEST(SSNTextTest, MaskForReportFollowsTheLocal) {
    EXPECT_EQ(MaskSSNForReport(L("123-45-6789")), L("000-00-6789"));
    // Text without digits gives an empty string here, whereas MaskSSNText turns an empty text into
    // a mask of zeros.
    EXPECT_EQ(MaskSSNForReport(L("no digits")), QString());
    // The first hook decides the form. Once it answers true, even a number written with dashes is
    // masked in the spaced form, so the input's own layout does not matter.
    SetSSNShellHooks({[] { return true; }, {}});
    EXPECT_EQ(MaskSSNForReport(L("123-45-6789")), L("000 006 789"));
    EXPECT_EQ(MaskSSNForReport(L("123 456 789")), L("000 006 789"));
    // The hooks are shared by the whole process; left in place, they would change the masks in
    // later tests.
    SetSSNShellHooks({});
    EXPECT_EQ(MaskSSNForReport(L("123 456 789")), L("000-00-6789"));
}

// Records what the progress box was asked to do.
struct TRecordedProgress : TPleaseWaitProgress {
    // Keeps a reference to the caller's list because the code being tested owns the box and
    // destroys it, while the entries are read afterwards. The list must outlive the box.
    explicit TRecordedProgress(QStringList& log) : log_(log) {}
    void Show(const QString& text, int maximum) override { log_ << text + QStringLiteral(" /") + QString::number(maximum); }
    void SetPosition(int position) override { log_ << QString::number(position); }
    void Close() override { log_ << QStringLiteral("closed"); }
    QStringList& log_;
};

// Each test writes member rows through db_ and lets the helpers work on the same database. The SSN
// helper, the hooks and the progress factory are shared by the process, so they are set up and
// taken down around each test.
class SSNDatabaseTest : public NoBDEFixture {
protected:
    void SetUp() override {
        // The secrets come first and the database next, because the SSN helper is initialised with
        // the open database_ that the base SetUp provides.
        UseFactorySecrets();
        NoBDEFixture::SetUp();
        SSNHelper().Initialize(L("IUOE"), L("42"), database_.get());
        SetPleaseWaitFactory([this] { return std::make_unique<TRecordedProgress>(progress_); });
    }
    void TearDown() override {
        // The factory captures this fixture, so it has to be removed before the fixture is
        // destroyed; otherwise a later progress box would write into a dead list.
        SetPleaseWaitFactory({});
        SetSSNShellHooks({});
        NoBDEFixture::TearDown();
    }

    // Numbers and enciphered texts left out are stored as NULL, and so is an empty middle initial,
    // which matches a member who has none.
    void AddMember(int key, const QVariant& number, const QVariant& enciphered = QVariant(),
                   const QString& last = L("SMITH"), const QString& first = L("JOHN"), const QString& mi = QString()) {
        db_->Exec(L("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID, LAST_NAME, FIRST_NAME, MI) "
                    "values (?, ?, ?, ?, ?, ?)"),
                  {key, number, enciphered, last, first, mi.isEmpty() ? QVariant() : QVariant(mi)});
    }
    // A member stored as the conversion leaves it: the mask in MEMBER_ID, the number enciphered.
    void AddEncipheredMember(int key, const QString& number, const QString& last, const QString& first,
                             const QString& mi = QString()) {
        AddMember(key, MaskSSNText(number, false), SSNHelper().CoderSetSSN(number), last, first, mi);
    }
    // The column name is pasted into the statement, so only fixed names may be passed; the key is
    // bound. A NULL column reads as an empty string.
    QString Column(const QString& column, int key) {
        return db_->Scalar(L("select ") + column + L(" from MEMBER where MEMBER_TABLE_ID = ?"), {key}).toString();
    }

    TGenUtilsSSN utils_;
    QStringList progress_;
};

TEST_F(SSNDatabaseTest, InUseMessageFindsPlainAndEncipheredNumbers) {
    AddMember(1, L("111-22-3333"), QVariant(), L("SMITH"), L("JOHN"), L("Q"));
    AddEncipheredMember(2, L("123-45-6789"), L("JONES"), L("MARY"));

    QString message;
    // The result arrives in message: a name when the number is taken, an empty text when it is
    // free. The initial and its full stop appear only when the member has one. An empty alias and
    // a null query are accepted.
    SSNInUseMessage(L("111-22-3333"), QString(), nullptr, message);
    EXPECT_EQ(message, L("Ostrivo shows this SSN/SIN is already in use for: SMITH, JOHN Q."));
    SSNInUseMessage(L("123-45-6789"), TestDatabaseName(), nullptr, message);
    EXPECT_EQ(message, L("Ostrivo shows this SSN/SIN is already in use for: JONES, MARY"))
        << "the full number is found although MEMBER_ID holds only its mask";
    // This number has the same mask as the one Mary Jones holds, 000-00-6789, so a search that
    // accepted equal masks would wrongly report it as taken.
    SSNInUseMessage(L("999-45-6789"), QString(), nullptr, message);
    EXPECT_TRUE(message.isEmpty()) << "another number with the same last four digits is free";

    TLiteQuery prepared;
    prepared.SetDatabaseName(TestDatabaseName());
    // The caller's query must offer both parameters: N for a number stored plainly and E for its
    // enciphered text. Finding a row by E works only because enciphering the same number again
    // gives the same text.
    prepared.SetSQLText(L("select FIRST_NAME, MI, LAST_NAME from MEMBER where MEMBER_ID = :N or E_MEMBER_ID = :E"));
    SSNInUseMessage(L("123-45-6789"), QString(), &prepared, message);
    EXPECT_EQ(message, L("Ostrivo shows this SSN/SIN is already in use for: JONES, MARY"));
}

TEST_F(SSNDatabaseTest, IsUniqueSSN) {
    AddEncipheredMember(2, L("123-45-6789"), L("JONES"), L("MARY"), L("K"));
    TDialogTestScope scope;
    // One answer is queued for each of the three refusals. The fourth number is accepted without a
    // message, which is why exactly three boxes are counted.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    // Nine digits without separators are refused as too short, since the length is judged on the
    // separated form. The digits are those of an existing member, yet the length message comes
    // first.
    EXPECT_FALSE(utils_.IsUniqueSSN(L("123456789")));
    EXPECT_FALSE(utils_.IsUniqueSSN(QString()));
    EXPECT_FALSE(utils_.IsUniqueSSN(L("123-45-6789")));
    EXPECT_TRUE(utils_.IsUniqueSSN(L("123-45-6780")));
    const auto& shown = TDialogTestHook::Shown();
    ASSERT_EQ(shown.size(), 3u);
    const QString tooShort = L("The SSN entered is either blank or does not contain enough characters.  "
                               "Please enter a different value.");
    EXPECT_EQ(shown[0].text, tooShort);
    EXPECT_EQ(shown[1].text, tooShort);
    EXPECT_EQ(shown[2].text, L("Duplicate SSN: 123-45-6789\rOstrivo shows this SSN/SIN is already in use for: "
                               "JONES, MARY K.\rPlease enter a different value."));
    EXPECT_EQ(shown[2].type, mtError);
}

TEST_F(SSNDatabaseTest, MockNumbersSkipTakenOnes) {
    // Two inputs have fixed answers: "a" gives AMEMBER and NONE comes back as it is. Other input
    // starts a count at 999-99-0000 that goes up until a number is free.
    EXPECT_EQ(CreateMockSSN(L("a"), false), L("AMEMBER"));
    EXPECT_EQ(CreateMockSSN(L("NONE"), true), L("NONE"));
    EXPECT_EQ(CreateMockSSN(L("x"), false), L("999-99-0000"));
    // One number is taken in plain form and the next in enciphered form, so the search has to pass
    // both before it arrives at 0002.
    AddMember(1, L("999-99-0000"));
    AddEncipheredMember(2, L("999-99-0001"), L("B"), L("B"));
    EXPECT_EQ(CreateMockSSN(L("x"), false), L("999-99-0002")) << "an enciphered mock number is taken too";
    EXPECT_EQ(CreateMockSSN(L(""), true), L("999 990 000"));
}

TEST_F(SSNDatabaseTest, MockNumbersFromTheGenerator) {
    // A missing generator is reported as the text "Error" and not as an exception, so callers have
    // to compare the result before storing it.
    EXPECT_EQ(MockSSNFromGenerator(false), L("Error")) << "no generator";
    Exec(L("create generator MOCK_SSN"));
    // The next value is 999990005, which the enciphered member below already holds, so the first
    // call moves on to 0006. The second call gets 0007, grouped in threes, since the generator
    // does not go back.
    Exec(L("set generator MOCK_SSN to 999990004"));
    AddEncipheredMember(1, L("999-99-0005"), L("B"), L("B"));
    EXPECT_EQ(MockSSNFromGenerator(false), L("999-99-0006"));
    EXPECT_EQ(MockSSNFromGenerator(true), L("999 990 007"));
    // One step further is 999999999, and the answer is the error text instead of a number.
    Exec(L("set generator MOCK_SSN to 999999998"));
    EXPECT_EQ(MockSSNFromGenerator(false), L("Error"));
}

TEST_F(SSNDatabaseTest, ConversionRunTwiceKeepsTheRealNumbers) {
    AddMember(1, L("123-45-6789"));
    AddMember(2, L("987-65-4321"));
    // A member without a number counts towards the total but not the converted ones, hence 3 and 2
    // below.
    AddMember(3, QVariant());
    // The old value has blanks around it to show that the audit text is trimmed before it is
    // enciphered. The LAST_NAME change in the next row must be left out, so the audit total is 1.
    db_->Exec(L("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
                "values (10, 'MEMBER', 'MEMBER_ID', ' 111-11-1111 ', '123-45-6789')"));
    db_->Exec(L("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
                "values (11, 'MEMBER', 'LAST_NAME', 'A', 'B')"));

    TDialogTestScope scope;
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    TSSNConversionCounts first = ConvertMemberSSNs(false, false, false, false, false);
    EXPECT_EQ(first.members, 3);
    EXPECT_EQ(first.membersConverted, 2);
    EXPECT_EQ(first.auditRowsConverted, 1);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              L("Member SSN Conversion complete.\rTotal records: 3\rConverted count: 2\r\r"
                "Data conversion of audit data will begin when you press OK"));
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, L("Audit Data Conversion complete.\rTotal records: 1\rConverted count: 1"));
    EXPECT_EQ(progress_.first(), L("Please wait, converting SSNs... /3"));
    EXPECT_TRUE(progress_.contains(L("Please wait, converting audit records... /1")));

    EXPECT_EQ(Column(L("MEMBER_ID"), 1), L("000-00-6789"));
    EXPECT_EQ(SSNHelper().CoderGetSSN(Column(L("E_MEMBER_ID"), 1)), L("123-45-6789"));
    // The audit row is moved to the field name E_MEMBER_ID along with its values, so a later run
    // no longer finds it under MEMBER_ID.
    EXPECT_EQ(db_->Scalar(L("select count(*) from AUTO_AUDIT where FIELD_NAME = 'E_MEMBER_ID'")).toInt(), 1);
    EXPECT_EQ(SSNHelper().CoderGetSSN(db_->Scalar(L("select OLD_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = 10")).toString()),
              L("111-11-1111"));

    TDialogTestHook::Push(mrOk);
    // MEMBER_ID now holds masks such as 000-00-6789. Enciphering one would replace the real number
    // for good, so the second run must recognise converted members and change none.
    TSSNConversionCounts second = ConvertMemberSSNs(false, true, false, false, false);
    EXPECT_EQ(second.membersConverted, 0);
    EXPECT_EQ(second.auditRows, 0);
    EXPECT_EQ(SSNHelper().CoderGetSSN(Column(L("E_MEMBER_ID"), 1)), L("123-45-6789")) << "the mask was not enciphered over it";
    EXPECT_EQ(SSNHelper().CoderGetSSN(Column(L("E_MEMBER_ID"), 2)), L("987-65-4321"));

    TLiteQuery none;
    QString message;
    // The search has to go through the enciphered column, as MEMBER_ID shows only 000-00-4321 by
    // now.
    SSNInUseMessage(L("987-65-4321"), QString(), nullptr, message);
    EXPECT_FALSE(message.isEmpty()) << "converted numbers are still found as duplicates";
}

TEST_F(SSNDatabaseTest, CanadianConversionWithLastFourAndSINMask) {
    AddMember(1, L("123 456 789"));
    TSSNConversionCounts counts = ConvertMemberSSNs(true, true, true, true, true);
    EXPECT_EQ(counts.membersConverted, 1);
    // The SIN mask shows three digits while LAST4 keeps four, so 6789 can still be read from its
    // own column.
    EXPECT_EQ(Column(L("MEMBER_ID"), 1), L("000-000-789"));
    EXPECT_EQ(Column(L("LAST4"), 1), L("6789"));
    EXPECT_TRUE(progress_.isEmpty()) << "silent and without the audit part";
    EXPECT_EQ(ConvertMemberSSNs(true, true, true, true, true).membersConverted, 0);
}

TEST_F(SSNDatabaseTest, ConversionFailureLeavesEverythingAsItWas) {
    AddMember(1, L("123-45-6789"));
    // Both rows become E_MEMBER_ID changes of one transaction: the second update collides with the
    // key of the first, and the whole conversion rolls back.
    db_->Exec(L("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
                "values (10, 'MEMBER', 'MEMBER_ID', '1', '2')"));
    db_->Exec(L("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
                "values (10, 'MEMBER', 'E_MEMBER_ID', '1', '2')"));
    TDialogTestScope scope;
    // The member is converted before the audit rows fail. Finding the plain number and an empty
    // E_MEMBER_ID afterwards shows that both parts share one transaction.
    EXPECT_ANY_THROW(ConvertMemberSSNs(false, true, false, false, false));
    EXPECT_EQ(Column(L("MEMBER_ID"), 1), L("123-45-6789"));
    EXPECT_TRUE(Column(L("E_MEMBER_ID"), 1).isEmpty());
    EXPECT_FALSE(database_->InTransaction());
    // The progress box has to be closed on the way out even when the conversion throws.
    EXPECT_EQ(progress_.last(), L("closed"));
}

TEST_F(SSNDatabaseTest, FullNumberTableNeedsTheRight) {
    try {
        // With no hook to grant the right, the call is refused by an exception of its own type
        // before any number is written out.
        MakeFullSSNTable(false);
        FAIL() << "no right";
    } catch (const ESSNAuthorizationError& e) {
        EXPECT_EQ(e.Message(), L("User is not authorized to generate Full SSN's"));
    }
    AddEncipheredMember(1, L("123-45-6789"), L("A"), L("B"));
    // Only the second hook, the one that grants the right, is set; the first stays empty.
    SetSSNShellHooks({{}, [] { return true; }});
    TDialogTestScope scope;
    // The numbers are there for the report's own transaction, and for nobody else.
    EXPECT_THROW(MakeFullSSNTable(true), ESSNHelperError);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    // The call needs a transaction that the caller has already opened and does not start one
    // itself. The refused attempt above showed no message either.
    database_->StartTransaction();
    TDialogTestHook::Push(mrOk);
    MakeFullSSNTable(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, L("Full SSN's are now available for reports."));
    // The query uses the same alias and so runs inside the open transaction, where the deciphered
    // number can be read. The count through db_ at the same moment is 0.
    TLiteQuery report;
    report.SetDatabaseName(TestDatabaseName());
    report.SetSQLText(L("select GOV_ID from MEMBER_GOV_ID where MEMBER_TABLE_ID = 1"));
    report.Open();
    EXPECT_EQ(report.Fields().Field(0)->AsString(), L("123-45-6789"));
    report.Close();
    EXPECT_EQ(db_->Scalar(L("select count(*) from MEMBER_GOV_ID")).toInt(), 0) << "another attachment";
    // The commit ends the numbers' life: the table is still empty for others afterwards, so a
    // report must read them before its transaction ends.
    database_->Commit();
    EXPECT_EQ(db_->Scalar(L("select count(*) from MEMBER_GOV_ID")).toInt(), 0);
}

}  // namespace
