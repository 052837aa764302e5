// How members are written as text: names, identifiers, books, status, header lines, addresses and
// the calculated fields, from data sets that hold some of the member columns; the split of typed
// names; and the texts of a member row read from the database.
#include "framework/genutil/GenUtilMembers.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"

#include "db/access/NoBDEDataSets.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Columns = std::vector<std::pair<const char*, QVariant>>;

// A one-row data set with the given text columns (PAID_THRU_DATE as a date), calculated text fields
// named in `calculated`, and `calc` as its calculated-fields handler.
std::unique_ptr<TClientDataSet> MemberRow(const Columns& columns, const QStringList& calculated = {},
                                          std::function<void(TDataSet&)> calc = nullptr) {
    auto ds = std::make_unique<TClientDataSet>();
    QVariantList values;
    for (const auto& [name, value] : columns) {
        const QString fieldName = QString::fromLatin1(name);
        if (fieldName.compare(QLatin1String("PAID_THRU_DATE"), Qt::CaseInsensitive) == 0) {
            ds->AddField<TDateField>(fieldName);
        } else {
            ds->AddField<TStringField>(fieldName)->SetSize(60);
        }
        values << value;
    }
    for (const QString& name : calculated) {
        ds->AddField<TStringField>(name, fkCalculated)->SetSize(200);
        values << QVariant();
    }
    if (calc)
        ds->OnCalcFields = [calc](TDataSet& d) { calc(d); };
    ds->CreateDataSet();
    ds->AppendRecord(values);
    return ds;
}

TEST(MemberTextTest, FullNameTable) {
    TGenUtilsMembers utils;
    struct Case {
        Columns columns;
        bool mixed;
        const char* expected;
    };
    const Case cases[] = {
        {{{"LAST_NAME", "SMITH"}, {"NAME_SUFFIX", "JR"}, {"FIRST_NAME", "JOHN"}, {"MI", "Q"}}, false, "SMITH JR, JOHN Q"},
        {{{"LAST_NAME", "SMITH"}, {"NAME_SUFFIX", ""}, {"FIRST_NAME", "JOHN"}, {"MI", ""}}, false, "SMITH, JOHN"},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}}, false, "SMITH, JOHN"},  // no suffix or MI columns
        {{{"FIRST_NAME", "JOHN"}}, false, "JOHN"},
        {{{"LAST_NAME", ""}, {"FIRST_NAME", "JOHN"}, {"MI", "Q"}}, false, "JOHN Q"},
        {{{"LAST_NAME", "SMITH"}}, false, "SMITH,"},  // the comma stays, only blanks are trimmed
        {{{"MEMBER_TABLE_ID", "1"}}, false, ""},  // no name columns at all
        {{{"Last_Name", "SMITH"}, {"Last_Name_Mixed", "Smith"}, {"Name_Suffix_Mixed", "Jr"},
          {"First_Name_Mixed", "John"}, {"First_Name", "JOHN"}, {"MI", "Q"}},
         true, "Smith Jr, John Q"},
        {{{"Last_Name", "SMITH"}, {"Last_Name_Mixed", "Smith"}, {"First_Name_Mixed", "John"}, {"First_Name", "JOHN"}},
         false, "SMITH, JOHN"},
        {{{"last_name", "SMITH  "}, {"first_name", "JOHN "}, {"mi", " "}}, false, "SMITH, JOHN"},  // any case of name
    };
    for (const Case& c : cases) {
        const auto ds = MemberRow(c.columns);
        EXPECT_EQ(utils.GetFullName(*ds, c.mixed), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(MemberTextTest, IdentifierAndBookTable) {
    TGenUtilsMembers utils;
    struct Case {
        Columns columns;
        const char* id;
        const char* book;
        const char* idAndBook;
        const char* nameAndIdAndBook;
        const char* nameAndId;
        const char* nameAndBook;
    };
    const Case cases[] = {
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", "123-45-6789"}, {"BOOK_NUMBER", "12"}},
         "123-45-6789", "12", "(123-45-6789 / 12)", "SMITH, JOHN (123-45-6789 / 12)", "SMITH, JOHN 123-45-6789",
         "SMITH, JOHN 12"},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", "123-45-6789"}, {"BOOK_NUMBER", ""},
          {"CARD_NUMBER", "C77"}},
         "123-45-6789", "C77", "(123-45-6789 / C77)", "SMITH, JOHN (123-45-6789 / C77)", "SMITH, JOHN 123-45-6789",
         "SMITH, JOHN C77"},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", ""}, {"BOOK_NUMBER", "12"}}, "", "12", "(12)",
         "SMITH, JOHN (12)", "SMITH, JOHN", "SMITH, JOHN 12"},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", "123-45-6789  "}}, "123-45-6789  ", "",
         "(123-45-6789)", "SMITH, JOHN (123-45-6789)", "SMITH, JOHN 123-45-6789", "SMITH, JOHN"},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}}, "", "", "", "SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN"},
    };
    for (const Case& c : cases) {
        const auto ds = MemberRow(c.columns);
        EXPECT_EQ(utils.GetID(*ds), QString::fromLatin1(c.id));
        EXPECT_EQ(utils.GetBook(*ds), QString::fromLatin1(c.book));
        EXPECT_EQ(utils.GetIDAndBook(*ds), QString::fromLatin1(c.idAndBook)) << c.idAndBook;
        EXPECT_EQ(utils.GetFullNameAndIDandBook(*ds), QString::fromLatin1(c.nameAndIdAndBook));
        EXPECT_EQ(utils.GetFullNameandID(*ds), QString::fromLatin1(c.nameAndId));
        EXPECT_EQ(utils.GetFullNameandBook(*ds), QString::fromLatin1(c.nameAndBook));
    }
}

TEST(MemberTextTest, CalculatedNameFieldsTable) {
    TGenUtilsMembers utils;
    const QStringList targets = {"FullName", "FullNameAndID", "FullNameAndBook", "FullNameAndIDandBook", "IDandBook"};
    const auto calc = [&utils](TDataSet& ds) {
        utils.CalcFullMemberName(ds);
        utils.CalcFullMemberNameandID(ds);
        utils.CalcFullMemberNameandBook(ds);
        utils.CalcFullMemberNameandIDandBook(ds);
        utils.CalcMemberIDAndBook(ds);
    };
    struct Case {
        Columns columns;
        const char* expected[5];
    };
    const Case cases[] = {
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MI", "Q"}, {"MEMBER_ID", "123-45-6789"}, {"BOOK_NUMBER", "12"}},
         {"SMITH, JOHN Q", "SMITH, JOHN Q (123-45-6789)", "SMITH, JOHN Q (12)", "SMITH, JOHN Q (123-45-6789/12)",
          " (123-45-6789/12)"}},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", "123-45-6789"}, {"BOOK_NUMBER", ""}},
         {"SMITH, JOHN", "SMITH, JOHN (123-45-6789)", "SMITH, JOHN", "SMITH, JOHN (123-45-6789)", " (123-45-6789)"}},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"BOOK_NUMBER", "12"}},
         {"SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN (12)", "SMITH, JOHN (12)", " (12)"}},
        {{{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}},
         {"SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN", ""}},
    };
    for (const Case& c : cases) {
        const auto ds = MemberRow(c.columns, targets, calc);
        for (int i = 0; i < targets.size(); ++i)
            EXPECT_EQ(ds->FieldByName(targets[i])->AsString(), QString::fromLatin1(c.expected[i]))
                << targets[i].toStdString() << " " << c.expected[0];
    }

    // Without its target field a calculation does nothing, and a data set without any stays intact.
    const auto plain = MemberRow({{"LAST_NAME", "SMITH"}});
    calc(*plain);
    EXPECT_EQ(plain->FieldCount(), 1);
}

TEST(MemberTextTest, StatusAndSuspension) {
    const QDate today = QDate::currentDate();
    const QDate fiveMonthsAgo = today.addMonths(-5);
    const QDate lastMonth = today.addMonths(-1);
    struct Case {
        Columns columns;
        bool custom;
        const char* expected;
    };
    const Case cases[] = {
        {{{"DESCRIPTION", "Active"}, {"MEMBER_STATUS_CODE", "A"}}, false, "Active"},
        {{{"DESCRIPTION", ""}, {"MEMBER_STATUS_CODE", "A"}}, false, "A"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"MEMBER_SUBSTATUS_CODE", "RET"}}, false, "A / RET"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", fiveMonthsAgo}}, false, "A"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", fiveMonthsAgo}}, true, "Suspended"},
        {{{"DESCRIPTION", "Active"}, {"PAID_THRU_DATE", fiveMonthsAgo}}, true, "Suspended"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", fiveMonthsAgo}, {"MEMBER_SUBSTATUS_CODE", "RET"}}, true,
         "Suspended / RET"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", lastMonth}, {"MEMBER_SUBSTATUS_CODE", "RET"}}, true, "A / RET"},
        {{{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", QVariant()}}, true, "A"},
        {{{"MEMBER_STATUS_CODE", "A"}}, true, "A"},  // no paid-through column
        {{{"MEMBER_STATUS_CODE", "W"}, {"PAID_THRU_DATE", fiveMonthsAgo}}, true, "W"},
        {{{"MEMBER_STATUS_CODE", "a"}, {"PAID_THRU_DATE", fiveMonthsAgo}}, true, "a"},
    };
    for (const Case& c : cases) {
        TGenUtilsMembers utils;
        utils.UseCustomSuspendedStatus = c.custom;
        const auto ds = MemberRow(c.columns);
        EXPECT_EQ(utils.GetStatus(*ds), QString::fromLatin1(c.expected)) << c.expected;
    }

    TGenUtilsMembers utils;
    EXPECT_FALSE(utils.UseCustomSuspendedStatus) << "off after creation";
    utils.UseCustomSuspendedStatus = true;
    utils.GetStatus(*MemberRow({{"MEMBER_STATUS_CODE", "A"}}));
    EXPECT_EQ(utils.SuspendedCutoffDate, LastDayOfMonth(today.addMonths(-4))) << "the cut-off is computed once";
    utils.SuspendedCutoffDate = today;  // a cached cut-off is kept as it is
    EXPECT_EQ(utils.GetStatus(*MemberRow({{"MEMBER_STATUS_CODE", "A"}, {"PAID_THRU_DATE", lastMonth}})),
              QStringLiteral("Suspended"));
}

TEST(MemberTextTest, HeaderValues) {
    TGenUtilsMembers utils;
    const auto ds = MemberRow({{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_ID", ""},
                               {"BOOK_NUMBER", "12"}, {"MEMBER_STATUS_CODE", "A"}, {"MEMBER_TYPE_CODE", "JW"}},
                              {"Header"});
    struct Case {
        TtvnHeaderTypes types;
        const char* expected;
    };
    const Case cases[] = {
        {{htName}, "SMITH, JOHN"},
        {{htName, htType}, "SMITH, JOHN / JW"},
        {{htType, htName}, "SMITH, JOHN / JW"},  // the order is fixed, not the caller's
        {{htName, htID, htBook}, "SMITH, JOHN /  / 12"},  // an empty identifier keeps its separator
        {{htBook, htStatus, htType}, "12 / A / JW"},
        {{htID, htBook}, "12"},  // an empty first part leaves the text empty, so no separator follows
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utils.GetHeaderValue(*ds, c.types), QString::fromLatin1(c.expected)) << c.expected;

    const auto calculated = MemberRow({{"LAST_NAME", "SMITH"}, {"FIRST_NAME", "JOHN"}, {"MEMBER_STATUS_CODE", "A"}},
                                      {"Header"}, [&utils](TDataSet& d) {
                                          utils.CalcHeaderField(d, {htName, htStatus}, d.FieldByName("Header"));
                                          utils.CalcHeaderField(d, {htName}, nullptr);
                                      });
    EXPECT_EQ(calculated->FieldByName("Header")->AsString(), QStringLiteral("SMITH, JOHN / A"));
}

TEST(MemberTextTest, AddressTable) {
    TGenUtilsMembers utils;
    struct Case {
        const char* address1;
        const char* address2;
        const char* plus4;
        const char* oneLine;      // GetFullAddressStr
        const char* lines;        // CalcFullMemberAddress
        const char* fieldLine;    // CalcFullMemberAddressField
    };
    const Case cases[] = {
        {"12 Main St", "Apt 4", "1234", "12 Main St Apt 4, Springfield, IL  62701-1234",
         "12 Main St\rApt 4\rSpringfield, IL  62701-1234", "12 Main St / Apt 4 / Springfield, IL  62701-1234"},
        {"12 Main St", "", "", "12 Main St, Springfield, IL  62701", "12 Main St\rSpringfield, IL  62701",
         "12 Main St / Springfield, IL  62701"},
        {"", "Apt 4", "", " Apt 4, Springfield, IL  62701", "Apt 4\rSpringfield, IL  62701",
         "Apt 4 / Springfield, IL  62701"},
        {"", "", "", ", Springfield, IL  62701", "Springfield, IL  62701", "Springfield, IL  62701"},
    };
    for (const Case& c : cases) {
        const Columns columns = {{"Address_1", c.address1}, {"Address_2", c.address2}, {"City", "Springfield"},
                                 {"State", "IL"}, {"Zip", "62701"}, {"Plus_4", c.plus4},
                                 {"Mailing_Address_1", "PO Box 9"}, {"Mailing_Address_2", ""},
                                 {"Mailing_City", "Peoria"}, {"Mailing_State", "IL"}, {"Mailing_Zip", "61601"},
                                 {"Mailing_Plus_4", "0009"}};
        const auto lines = MemberRow(columns, {"FullAddress"}, [&](TDataSet& d) { utils.CalcFullMemberAddress(d); });
        const auto field = MemberRow(columns, {"FullAddress"}, [&](TDataSet& d) { utils.CalcFullMemberAddressField(d); });
        EXPECT_EQ(utils.GetFullAddressStr(*lines), QString::fromLatin1(c.oneLine));
        EXPECT_EQ(lines->FieldByName("FullAddress")->AsString(), QString::fromLatin1(c.lines)) << c.oneLine;
        EXPECT_EQ(field->FieldByName("FullAddress")->AsString(), QString::fromLatin1(c.fieldLine)) << c.oneLine;
        EXPECT_EQ(utils.GetFullMailingAddressStr(*lines), QStringLiteral("PO Box 9, Peoria, IL  61601-0009"));
    }

    // The address texts need every column they name.
    const auto partial = MemberRow({{"Address_1", "12 Main St"}, {"City", "Springfield"}}, {"FullAddress"});
    EXPECT_THROW(utils.GetFullAddressStr(*partial), EDatabaseError);
    EXPECT_THROW(utils.GetFullMailingAddressStr(*partial), EDatabaseError);
    // ...but only when there is a target to fill.
    const auto noTarget = MemberRow({{"Address_1", "12 Main St"}});
    EXPECT_NO_THROW(utils.CalcFullMemberAddress(*noTarget));
}

TEST(MemberTextTest, SplitNameAndSuffixTable) {
    struct Case {
        const char* text;
        const char* last;
        const char* first;
        const char* mi;
    };
    const Case cases[] = {
        {"Smith Jr., John A", "Smith", "John", "A"},
        {"Smith III, Mary", "Smith", "Mary", ""},
        {"Smith, John  Q", "Smith", "John", "Q"},  // two blanks: the initial after the second
        {"  Smith ,  John Andrew ", "Smith", "John", "A"},
        {"Smith, Jr., John A", "Smith", "John", "A"},
        {"Smith, Sr., John", "Smith", "John", ""},
        {"John Q", "", "John", "Q"},  // no comma: all is the first name part
        {"Jones Sr, Bob", "Jones", "Bob", ""},
        {"Smith II, Ann", "Smith", "Ann", ""},
        {"Smith IV, Ann", "Smith", "Ann", ""},
        {"Divine, Ann", "Divine", "Ann", ""},  // "iv" is not "IV": only the exact case goes...
        {"DIVINE, Ann", "DINE", "Ann", ""},    // ...but the capitals IV inside a name go too
        {"HAWAII, Ann", "HAWA", "Ann", ""},    // and II
        {"Hensrud, Ann", "Henud", "Ann", ""},  // and sr
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        QString last = QStringLiteral("old"), first = QStringLiteral("old"), mi = QStringLiteral("old");
        SplitNameAndSuffix(QString::fromLatin1(c.text), last, first, mi);
        EXPECT_EQ(last, QString::fromLatin1(c.last)) << c.text;
        EXPECT_EQ(first, QString::fromLatin1(c.first)) << c.text;
        EXPECT_EQ(mi, QString::fromLatin1(c.mi)) << c.text;
    }
}

class MemberTextDatabaseTest : public NoBDEFixture {};

TEST_F(MemberTextDatabaseTest, MemberRowFromTheDatabase) {
    db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, BOOK_NUMBER, CARD_NUMBER, LAST_NAME, "
                             "NAME_SUFFIX, FIRST_NAME, MI, LAST_NAME_MIXED, NAME_SUFFIX_MIXED, FIRST_NAME_MIXED, "
                             "ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, PLUS_4, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {1, "123-45-6789", QVariant(), "C77", "SMITH", "JR", "JOHN", "Q", "Smith", "Jr", "John", "12 Main St",
               QVariant(), "Springfield", "IL", "62701", QVariant(), "A", "JW"});
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    query.SetSQL({QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :ID")});
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    query.Open();
    TGenUtilsMembers utils;
    EXPECT_EQ(utils.GetFullName(query, false), QStringLiteral("SMITH JR, JOHN Q"));
    EXPECT_EQ(utils.GetFullName(query, true), QStringLiteral("Smith Jr, John Q"));
    EXPECT_EQ(utils.GetFullNameAndIDandBook(query), QStringLiteral("SMITH JR, JOHN Q (123-45-6789 / C77)"));
    EXPECT_EQ(utils.GetHeaderValue(query, {htName, htBook, htStatus, htType}),
              QStringLiteral("SMITH JR, JOHN Q / C77 / A / JW"));
    EXPECT_EQ(utils.GetFullAddressStr(query), QStringLiteral("12 Main St, Springfield, IL  62701"));
}

}  // namespace
