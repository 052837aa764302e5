// The member row as the screen reads it (the full name and the basic-dues paid-through date), the
// plain name and address columns kept equal to their mixed-case twins, the sound-alike code kept with
// the last name, and the card numbers any number of members share.
#include "components/search/mtph2.h"
#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "records/member/MemberRecord.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

namespace {

class MemberRecordRow : public NoBDEFixture {
protected:
    // The column name is put into the SQL text because a parameter cannot stand for an identifier;
    // the key is bound. Pass only literal column names. The default key is the first row each test
    // inserts.
    QVariant Column(const char* column, int id = 1) {
        return db_->Scalar(QStringLiteral("select %1 from MEMBER where MEMBER_TABLE_ID = ?").arg(QLatin1String(column)), {id});
    }
};

TEST_F(MemberRecordRow, TheScreensSelectJoinsTheNameAndTheBasicDuesPaidThroughDate) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI) values (1, 'KANE', 'ANN', 'Q')");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, NAME_SUFFIX, MI) values (2, 'ROSS', 'BO', 'JR', 'T')");
    // The codes are crossed on purpose. Member 1 has a payment date only under W, so a join that
    // ignored the charge code would give that member 2024-01-31 where null is expected.
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (2, 'D', '2024-03-31')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (1, 'W', '2024-01-31')");
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    // The select is a list of lines, so a clause is added as one more line. The order makes member
    // 1 the first row, which the steps below rely on.
    query.SetSQL(MemberRecord::MemberSelect() + QStringList{"order by MEMBER.MEMBER_TABLE_ID"});
    query.Open();
    EXPECT_EQ(query.FieldByName("FULL_NAME")->AsString(), "KANE,  ANN Q") << "no suffix: two blanks after the comma";
    EXPECT_TRUE(query.FieldByName("PAID_THRU_DATE")->IsNull()) << "no basic-dues row, only another code's";
    query.Next();
    // The suffix stands between the same two blanks that are left side by side for member 1.
    EXPECT_EQ(query.FieldByName("FULL_NAME")->AsString(), "ROSS, JR BO T");
    EXPECT_EQ(query.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 3, 31));
    query.Close();

    // Two members exist at this point, so the empty result comes from the added where line alone.
    query.SetSQL(MemberRecord::MemberSelect() + QStringList{MemberRecord::EmptyWhereLine()});
    query.Open();
    EXPECT_TRUE(query.IsEmpty()) << "a fresh member screen opens empty";
}

TEST_F(MemberRecordRow, PlainColumnsAndTheirMixedCaseTwinsStayEqualApartFromCase) {
    // Plain SQL naming only the mixed-case columns, with no screen involved: the capitals and the
    // sound-alike codes must be filled in below the screen, so that other writers get them too.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME_MIXED, FIRST_NAME_MIXED, ADDRESS_1_MIXED, CITY_MIXED) "
         "values (1, 'McKane', 'Ann', '12 Main St', 'Denver')");
    EXPECT_EQ(Column("LAST_NAME").toString(), "MCKANE");
    EXPECT_EQ(Column("ADDRESS_1").toString(), "12 MAIN ST");
    EXPECT_EQ(Column("METAPHONE_LAST_NAME").toString(), Metaphone("MCKANE", 200));
    // The shorter column holds the first 20 characters of the same code, which is computed from
    // the name in capitals.
    EXPECT_EQ(Column("LAST_NAME_METAPHONE").toString(), Metaphone("MCKANE", 200).left(20));

    Exec("update MEMBER set CITY_MIXED = 'Golden', LAST_NAME_MIXED = 'Smythe' where MEMBER_TABLE_ID = 1");
    EXPECT_EQ(Column("CITY").toString(), "GOLDEN");
    EXPECT_EQ(Column("LAST_NAME").toString(), "SMYTHE");
    EXPECT_EQ(Column("METAPHONE_LAST_NAME").toString(), Metaphone("SMYTHE", 200)) << "the sound-alike code follows";

    // The mixed-case twin held '12 Main St' and now takes the capitals as they are.
    Exec("update MEMBER set ADDRESS_1 = '9 IMPORT RD' where MEMBER_TABLE_ID = 1");
    EXPECT_EQ(Column("ADDRESS_1_MIXED").toString(), "9 IMPORT RD") << "a plain column written alone is copied";

    // The values are chosen so that deriving them would show: O'Brien in capitals keeps its
    // apostrophe and so differs from OBRIEN, and GIVEN is not a code computed from the name. The
    // doubled apostrophe is SQL quoting for one.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, METAPHONE_LAST_NAME) "
         "values (2, 'OBRIEN', 'O''Brien', 'GIVEN')");
    EXPECT_EQ(Column("LAST_NAME", 2).toString(), "OBRIEN") << "both given: both kept";
    EXPECT_EQ(Column("METAPHONE_LAST_NAME", 2).toString(), "GIVEN") << "a code given is kept";
}

TEST(MemberRecord, TempAndIOCorrAreCardNumbersManyMembersShare) {
    // Lower case and surrounding blanks do not matter to the comparison.
    for (const char* shared : {"TEMP", "temp", " IOCORR "})
        EXPECT_TRUE(MemberRecord::IsSharedCardNumber(QString::fromLatin1(shared))) << shared;
    // The whole text must match: TEMPS only begins with a shared number, and an empty card number
    // is not a shared one.
    for (const char* own : {"C123", "TEMPS", ""})
        EXPECT_FALSE(MemberRecord::IsSharedCardNumber(QString::fromLatin1(own))) << own;
}

}  // namespace
