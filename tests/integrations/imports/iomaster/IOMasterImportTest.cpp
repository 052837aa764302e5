// The international office's master import run by the process controller over source records like
// the master file's, the web transfer through a fake fetcher, and the PURL key update.
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "integrations/imports/iomaster/IOMasterImport.h"
#include "integrations/imports/process/tvnProcessController.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/audit/OVAudit.h"
#include "shell/factories/RecordFactories.h"
#include "support/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

// SetUp turns each name into a 50-character string field. Record() dereferences the field it looks
// up by name, so a column that a test fills has to be listed here first.
const char* const kColumns[] = {"Local", "Card_Number", "CUSTOMER_CLASS", "Last_Name", "First_Name", "Middle_NAME",
                                "Name_Suffix", "BirthDate", "SSN", "JOIN_DATE", "PAID_THROUGH", "DUE_LU", "PAID_LU",
                                "PAID_IO", "ORVU_OLD_LOCAL", "Address_1", "City", "State", "Zip", "CUSTOMER_Status",
                                "BADADDRESS", "Email"};

// The run on the workstation's connection, its audit through the shell's audit form and record
// factories of that workstation (the data module's in the program).
class IOMasterImportTest : public ShellFixture {
protected:
    // The base class goes first because the audit form and the factories are built on its
    // workstation, and the import on its connection. The import and the controller receive plain
    // pointers to these members.
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* name : kColumns)
            source_.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 50);
        source_.CreateDataSet();
        auditForm_ = std::make_unique<TOstrivoAuditForm>(Station());
        factories_ = std::make_unique<TRecordFactories>(Station());
        import_ = std::make_unique<TIOMasterImport>(Db());
        // This code ends up as USER_CODE of the audit transaction. The owner of the batch comes
        // from elsewhere and differs, as the update test shows with CLERK against CLERK1.
        import_->UserCode = QStringLiteral("CLERK");
        import_->AuditForm = auditForm_.get();
        import_->Factories = factories_.get();
        // The controller gets the same object below, so rows reported by either of them land in
        // the one data set that ExceptionCodes() reads.
        import_->Exceptions = &exceptions_;
        controller_.Title = QStringLiteral("IO Master File Import");
        controller_.Options = {poManageTransactions};
        controller_.Database = &Db();
        controller_.ProcessCode = QStringLiteral("IO_MASTER");
        controller_.SetDataset(&source_);
        controller_.SetExceptionController(&exceptions_);
        controller_.SetActionController(&actions_);
        // Binding happens inside Execute, before the first record is processed, so a test can
        // still change the import's settings, or replace this handler, after SetUp.
        controller_.BeforeProcess = [this](QObject*) { import_->Bind(source_); };
        actions_.DefaultAction = [this](QObject*) {
            ++actions_.ActionCount;
            import_->ProcessRecord();
        };
    }
    // The import goes first because it holds plain pointers to the form and the factories. All
    // three go before the base class tears down the workstation and connection they were built on.
    void TearDown() override {
        import_.reset();
        factories_.reset();
        auditForm_.reset();
        ShellFixture::TearDown();
    }
    // A source record: the columns given, the others empty.
    void Record(const std::map<QString, QString>& values) {
        source_.Append();
        for (const auto& [name, value] : values)
            source_.FieldByName(name)->SetAsString(value);
        source_.Post();
    }
    // Codes come in the order of the rows, and the walk leaves the data set at its end. A caller
    // that reads fields afterwards has to position it again.
    QStringList ExceptionCodes() {
        QStringList codes;
        TClientDataSet* d = exceptions_.Dataset();
        for (d->First(); !d->Eof(); d->Next())
            codes << d->FieldByName(QStringLiteral("Exception_Code"))->AsString();
        return codes;
    }
    // A null value turns into an empty string here, so a test that has to tell null from empty
    // reads the QVariant itself.
    QString Text(const QString& sql) { return Scalar(sql).toString(); }

    TDialogTestScope dialogs_;
    TClientDataSet source_;
    std::unique_ptr<TOstrivoAuditForm> auditForm_;
    std::unique_ptr<TRecordFactories> factories_;
    std::unique_ptr<TIOMasterImport> import_;
    TtvnProcessController controller_;
    TtvnProcessExceptionController exceptions_;
    TtvnActionController actions_;
};

// UpdateExisting keeps its default here. The first record matches the stored member by SSN and
// must change nothing, while the second has an unknown SSN and must create a member with its side
// rows.
TEST_F(IOMasterImportTest, AddOnlyCreatesNewMembersAndLeavesExistingOnesAlone) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, CITY) values (1, '111-11-1111', 'KEEP', 'ELKO')");
    // Counted before the run and compared at the end, so a column added to or dropped from
    // MEMBER_CUSTOM by the import would show up.
    const int customColumns = Scalar("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MEMBER_CUSTOM'").toInt();
    Record({{"SSN", "111-11-1111"}, {"Last_Name", "Changed"}, {"City", "Reno"}, {"Local", "77"}});
    // PAID_THROUGH and the amounts are left out on purpose, because the override checks below rely
    // on their being empty.
    Record({{"SSN", "222-22-2222"}, {"Last_Name", "Newman"}, {"First_Name", "Nora"}, {"Local", "77"}, {"City", "Reno"},
            {"Card_Number", "C100"}, {"JOIN_DATE", "03/15/2020"}, {"BADADDRESS", "True"}, {"BirthDate", "07/04/1980"}});
    EXPECT_TRUE(controller_.Execute());
    // The existing member: exception 200 and nothing else.
    EXPECT_EQ(ExceptionCodes(), QStringList({QStringLiteral("200")}));
    EXPECT_EQ(Text("select LAST_NAME || '/' || CITY from MEMBER where MEMBER_TABLE_ID = 1"), QStringLiteral("KEEP/ELKO"));
    // The new one.
    const QString key = Text("select MEMBER_TABLE_ID from MEMBER where MEMBER_ID = '222-22-2222'");
    // The key is pasted into the statements that follow. Without it they would be malformed SQL,
    // so the test stops here.
    ASSERT_FALSE(key.isEmpty());
    const auto member = db_->Rows(QStringLiteral("select LOCAL_CODE, CREATED_BY, LAST_NAME, CARD_NUMBER, INITIATION_DATE, "
                                                 "INACTIVE_RECORD, BIRTHDATE from MEMBER where MEMBER_TABLE_ID = ") + key);
    ASSERT_EQ(member.size(), 1u);
    // The local number is padded to four digits: "77" in the source becomes "0077".
    EXPECT_EQ(member[0][0].toString(), QStringLiteral("0077"));
    EXPECT_EQ(member[0][1].toString(), QStringLiteral("IO"));
    // The plain name column holds capitals, so "Newman" is stored as "NEWMAN". The spelling of the
    // source goes to a separate _MIXED column, which the update test checks.
    EXPECT_EQ(member[0][2].toString(), QStringLiteral("NEWMAN"));
    EXPECT_EQ(member[0][3].toString(), QStringLiteral("C100"));
    EXPECT_EQ(member[0][4].toDateTime().date(), QDate(2020, 3, 15));
    EXPECT_EQ(member[0][5].toString(), QStringLiteral("F"));
    EXPECT_EQ(member[0][6].toDateTime().date(), QDate(1980, 7, 4));
    // The overrides: no paid-through without PAID_THROUGH, the initiation at the end of its month, 0 amounts.
    const auto overrides = db_->Rows(QStringLiteral("select CHARGE_CODE, PAID_THRU_DATE, cast(PAID_AMOUNT * 100 as integer), "
                                                    "OVERRIDE_COMMENT from MEMBER_PAYMENT_DATE_OVERRIDE where MEMBER_TABLE_ID = ") +
                                     key + QStringLiteral(" order by CHARGE_CODE"));
    ASSERT_EQ(overrides.size(), 2u);
    // Sorting by CHARGE_CODE puts D before I, so row 0 is the one without a date. Row 1 takes its
    // date from JOIN_DATE: 03/15/2020 moves to 2020-03-31, although INITIATION_DATE keeps the
    // 15th.
    EXPECT_EQ(overrides[0][0].toString(), QStringLiteral("D"));
    EXPECT_TRUE(overrides[0][1].isNull());
    EXPECT_EQ(overrides[1][0].toString(), QStringLiteral("I"));
    EXPECT_EQ(overrides[1][1].toDateTime().date(), QDate(2020, 3, 31));
    EXPECT_EQ(overrides[1][2].toInt(), 0);
    EXPECT_EQ(overrides[1][3].toString(), QStringLiteral("IO Master File Import"));
    EXPECT_EQ(Text(QStringLiteral("select BAD_ADDRESS from MEMBER_OTHER where MEMBER_TABLE_ID = ") + key), QStringLiteral("T"));
    EXPECT_EQ(Text(QStringLiteral("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = ") + key),
              QStringLiteral("UNEMPLOYED"));
    // The union row is expected even though the record gives no ORVU_OLD_LOCAL.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMBER_UNION where MEMBER_TABLE_ID = ") + key).toInt(), 1);
    // The office's own columns are never touched.
    EXPECT_EQ(Scalar("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MEMBER_CUSTOM'").toInt(), customColumns);
}

// The member is matched by SSN and updated. Source values that equal the stored ones after
// conversion must leave no audit row, so the record mixes equal and different values.
TEST_F(IOMasterImportTest, UpdatingAuditsTheColumnsThatChanged) {
    // Local "77" equals the stored '0077' once padded, and State is the same, so neither is
    // audited. The _MIXED columns are not filled here, which is why "Same" still counts as a
    // change of LAST_NAME_MIXED.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, CITY, STATE, LOCAL_CODE) "
         "values (5, '555-55-5555', 'SAME', 'ELKO', 'NV', '0077')");
    // The stored date is earlier than the record's. The new date goes to the override table, moved
    // to the end of its month: 02/10/2024 becomes 2024-02-29, in a leap year.
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (5, 'D', '2024-01-31')");
    Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID, BAD_ADDRESS) values (5, 'T')");
    import_->UpdateExisting = true;
    Record({{"SSN", "555-55-5555"}, {"Last_Name", "Same"}, {"City", "Reno"}, {"State", "NV"}, {"Local", "77"},
            {"PAID_THROUGH", "02/10/2024"}, {"ORVU_OLD_LOCAL", "12"}, {"BADADDRESS", "no"}});
    EXPECT_TRUE(controller_.Execute());
    QStringList codes = ExceptionCodes();
    // Sorted as text, because this test fixes which codes appear and not their order.
    codes.sort();
    EXPECT_EQ(codes.join(u',').toStdString(), "100,300,900");
    EXPECT_EQ(Text("select CITY from MEMBER where MEMBER_TABLE_ID = 5"), QStringLiteral("RENO"));
    const auto audit = db_->Rows("select A.TABLE_NAME, A.FIELD_NAME, A.OLD_VALUE, A.NEW_VALUE from AUTO_AUDIT A "
                                 "order by A.TABLE_NAME, A.FIELD_NAME");
    // An entry reads TABLE.FIELD=new value. CITY itself changes to RENO, yet the audit lists the
    // change under CITY_MIXED with the source's spelling.
    QStringList audited;
    for (const auto& row : audit)
        audited << row[0].toString() + QLatin1Char('.') + row[1].toString() + QLatin1Char('=') + row[3].toString();
    EXPECT_EQ(audited.join(u'|').toStdString(), "MEMBER.CITY_MIXED=Reno|MEMBER.LAST_NAME_MIXED=Same|MEMBER_UNION.PRIOR_LOCAL_CODE=12");
    EXPECT_EQ(Scalar("select count(distinct TRANSACTION_TABLE_ID) from AUTO_AUDIT").toInt(), 1);
    // Mind the small "f" in "file": the batch code is spelled differently from the process title
    // and the override comment, so one shared constant would not fit both.
    EXPECT_EQ(Text("select BATCH_CODE from TRANSACTION_BATCH"), QStringLiteral("IO Master file Import"));
    // The rows are the hidden audit's own: the transaction of the audit form with the member's
    // snapshot, under the special batch that the record factories made for the logged-in user.
    const auto transaction = db_->Rows("select T.TRANSACTION_NUMBER, T.ACTIVITY_CODE, T.USER_CODE, T.MEMBER_TABLE_ID, "
                                       "T.SNAP_LAST_NAME, T.SNAP_MEMBER_ID, B.BATCH_TYPE_CODE, B.CHECK_NUMBER, B.BATCH_OWNER "
                                       "from MEMBER_TRANSACTION T join TRANSACTION_BATCH B on "
                                       "B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID join AUTO_AUDIT A on "
                                       "A.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID group by 1, 2, 3, 4, 5, 6, 7, 8, 9");
    ASSERT_EQ(transaction.size(), 1u);
    QStringList columns;
    // Trimming drops blank padding, so the comparison does not depend on whether a column has a
    // fixed width.
    for (const QVariant& v : transaction[0])
        columns << v.toString().trimmed();
    EXPECT_EQ(columns.join(u'|').toStdString(), "-999|CN|CLERK|5|Same|555-55-5555|MEM|IMPORT|CLERK1");
    EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE_OVERRIDE where CHARGE_CODE = 'D'").toDateTime().date(),
              QDate(2024, 2, 29));
    EXPECT_EQ(Text("select BAD_ADDRESS from MEMBER_OTHER where MEMBER_TABLE_ID = 5"), QStringLiteral("F"));
}

TEST_F(IOMasterImportTest, WithoutTheHiddenAuditTheRunEndsBeforeItWritesAnything) {
    // No audit form or record factories given, and no data module in this test executable.
    import_->AuditForm = nullptr;
    import_->Factories = nullptr;
    Record({{"SSN", "222-22-2222"}, {"Last_Name", "Newman"}, {"Local", "77"}});
    // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        // The controller has an exception controller here, yet this error must leave Execute and
        // not become an exception row of the record.
        controller_.Execute();
        ADD_FAILURE() << "the run went on without its audit";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The data module is not available for the master import's audit."));
    }
    EXPECT_EQ(Scalar("select count(*) from MEMBER").toInt(), 0);
    EXPECT_EQ(Scalar("select count(*) from TRANSACTION_BATCH").toInt(), 0);
}

TEST_F(IOMasterImportTest, TheWebTransferNeedsAValidLocalNumberAndAFetcher) {
    TClientDataSet web;
    // "12" is a valid number, so this throw is due to the absent fetcher alone. The check has to
    // come before a fetcher is set.
    EXPECT_THROW(FetchLocalUnionData(QStringLiteral("12"), web), EDatabaseError);  // no fetcher in this build
    // -1 means that the fetcher was not called, which is checked after the refused numbers.
    int fetched = -1;
    // The fetcher is set through a free function and captures a local by reference, so it has to
    // be cleared before the test returns. Otherwise a later call would use a dead variable.
    SetLocalUnionFetcher([&](TClientDataSet& target, int local) {
        fetched = local;
        target.FieldDefs().Clear();
        target.FieldDefs().Add(QStringLiteral("CARD_NUMBER"), TFieldType::ftString, 10);
        target.CreateDataSet();
        target.AppendRecord({QStringLiteral("C1")});
    });
    // Text around the digits, zero, a negative number and no text at all: each must be refused
    // before the fetcher is reached.
    for (const char* option : {"Local 7", "0", "-12", ""}) {
        try {
            FetchLocalUnionData(QString::fromLatin1(option), web);
            ADD_FAILURE() << "the local number \"" << option << "\" was fetched";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Local number in Admin Options is not valid.")) << option;
        }
    }
    EXPECT_EQ(fetched, -1);
    // Blanks around the number are accepted, and the fetcher receives the integer 2401.
    FetchLocalUnionData(QStringLiteral(" 2401 "), web);
    EXPECT_EQ(fetched, 2401);
    EXPECT_EQ(web.RecordCount(), 1);
    SetLocalUnionFetcher({});
}

// The three web rows cover a member without a key (C1, code 200), one with another key (C2, code
// 300) and a card number that is not on file (C9, code 100). The codes follow the order of the web
// rows.
TEST_F(IOMasterImportTest, ThePurlUpdateReportsAddedAndChangedKeys) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, CARD_NUMBER, PURL_KEY) values (1, 'C1', NULL)");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, CARD_NUMBER, PURL_KEY) values (2, 'C2', 'OLD')");
    // A member without a card number, which no web row matches.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, CARD_NUMBER) values (3, NULL)");
    TClientDataSet web;
    for (const char* name : {"CARD_NUMBER", "LAST_NAME", "FIRST_NAME", "PURL_KEY", "PURL_KEY_SEQ"})
        web.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
    web.CreateDataSet();
    web.AppendRecord({QStringLiteral("C1"), QString(), QString(), QStringLiteral("P1"), QStringLiteral("1")});
    web.AppendRecord({QStringLiteral("C2"), QString(), QString(), QStringLiteral("P2"), QStringLiteral("2")});
    web.AppendRecord({QStringLiteral("C9"), QString(), QString(), QStringLiteral("P9"), QStringLiteral("9")});
    import_->ReportAdded = true;
    controller_.SetDataset(&web);
    // Loading the members here repeats it at each Execute, so the second run picks up the changed
    // key and the OnlyWithoutPurl setting.
    controller_.BeforeProcess = [&](QObject*) {
        import_->LoadPurlMembers();
        import_->Bind(web);
    };
    actions_.DefaultAction = [this](QObject*) { import_->ProcessPurlRecord(); };
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(ExceptionCodes(), QStringList({QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("100")}));
    EXPECT_EQ(Text("select PURL_KEY || '/' || PURL_KEY_SEQ from MEMBER where MEMBER_TABLE_ID = 2"), QStringLiteral("P2/2"));

    // "Records with no PURL #": only members with a card number and no key yet.
    Exec("update MEMBER set PURL_KEY = NULL where MEMBER_TABLE_ID = 1");
    // C1 has lost its key again and gives 200. C2 now has one, so it is left out of the loaded
    // members and reports 100, just like the unknown C9.
    import_->OnlyWithoutPurl = true;
    EXPECT_TRUE(controller_.Execute());
    // Three codes and not six: the second run starts with an empty exception data set.
    EXPECT_EQ(ExceptionCodes(), QStringList({QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("100")}));
    EXPECT_EQ(Text("select PURL_KEY from MEMBER where MEMBER_TABLE_ID = 2"), QStringLiteral("P2"));
}

TEST(IOMasterCanadianForm, MemberIdsAndPostalCodes) {
    // Both functions get each text, so an id also passes through the postal code rule and the
    // reverse. With Canada on, dashes in the 4th and 8th places become blanks ("123-456-789" gives
    // "123 456 789"), and six letters and digits are split after the third ("K1A0B1" gives "K1A
    // 0B1"). Other texts in the table, and those with Canada off, come back unchanged.
    struct Case {
        const char* text;
        bool canada;
        const char* memberId;
        const char* zip;
    } cases[] = {
        {"123-456-789", true, "123 456 789", "123-456-789"},
        {"123-456-", true, "123 456 ", "123-456-"},
        {"123-4567", true, "123-4567", "123-4567"},  // seven characters
        {"123 456-789", true, "123 456-789", "123 456-789"},  // the 4th is no "-"
        {"123-45-6789", true, "123-45-6789", "123-45-6789"},  // a US SSN: its 7th is the "-"
        {"K1A0B1", true, "K1A0B1", "K1A 0B1"},
        {"K1A0B-", true, "K1A0B-", "K1A0B-"},
        {"K1A 0B1", true, "K1A 0B1", "K1A 0B1"},
        {"89501", true, "89501", "89501"},
        {"123-456-789", false, "123-456-789", "123-456-789"},
        {"K1A0B1", false, "K1A0B1", "K1A0B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.canada ? " (Canada)" : ""));
        EXPECT_EQ(IOMasterMemberId(QString::fromLatin1(c.text), c.canada).toStdString(), c.memberId);
        EXPECT_EQ(IOMasterZip(QString::fromLatin1(c.text), c.canada).toStdString(), c.zip);
    }
}

// The stored id has blanks and the source has dashes, so the match succeeds only if the id is
// converted before the lookup. The second record shows that a new member is stored in the
// converted forms too.
TEST_F(IOMasterImportTest, TheCanadianEditionMatchesAndStoresTheCanadianForms) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME) values (1, '123 456 789', 'KEEP')");
    import_->Canada = true;
    Record({{"SSN", "123-456-789"}, {"Last_Name", "Changed"}});
    Record({{"SSN", "987-654-321"}, {"Last_Name", "North"}, {"Zip", "K1A0B1"}});
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(ExceptionCodes(), QStringList({QStringLiteral("200")})) << "the first record is the member on file";
    EXPECT_EQ(Text("select ZIP from MEMBER where MEMBER_ID = '987 654 321'"), QStringLiteral("K1A 0B1"));
}

}  // namespace
