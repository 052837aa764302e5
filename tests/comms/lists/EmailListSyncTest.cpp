// The e-mail list sync's rules on a fixture database against the responder: the comparison of a
// list's query members with the provider's contacts, the local lists refreshed from the provider, a
// new row's provider list, and one list brought in step (removals first, then the update).
#include "ProviderResponder.h"

#include "comms/lists/EmailListSync.h"
#include "comms/lists/SendGridUtils.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Drives the sync against a test database and scripted HTTP replies, then checks the database, the
// recorded requests and the log lines. The comparison test needs none of that: it builds plain
// rows and calls the comparison directly. For the others the fixture starts the responder, scripts
// the field definitions and makes the provider before the sync that is built from it. Replies and
// query files a test relies on must be in place before it calls the sync.
TEmailQueryMember Member(int key, const char* last, const char* first, const char* email) {
    return {key, QString::fromUtf8(last), QString::fromUtf8(first), QString::fromUtf8(email)};
}
TEmailProviderContact Contact(const char* id, int key, const char* list, const char* last, const char* first, const char* email) {
    // The braces fill the contact by position, in another order than the arguments: the address
    // comes second and the key last. Swapped strings would still compile.
    return {QString::fromUtf8(id), QString::fromUtf8(email), QString::fromUtf8(list), QString::fromUtf8(last),
            QString::fromUtf8(first), key};
}

// Key 2 stays paired with c2 though the last name differs, so a rename updates the contact instead
// of removing and adding it. c9 is missing from the query just as c4 is, but it sits on L2 alone
// and so is no removal from L1.
TEST(EmailListComparison, NewChangedOtherListAndGoneMembersGiveTheirRows) {
    const std::vector<TEmailProviderContact> contacts = {
            Contact("c1", 1, "L1", "Able", "Ann", "ann@example.org"),      // unchanged, in the list
            Contact("c2", 2, "L1", "Best", "Bo", "bo@example.org"),        // renamed in the office
            Contact("c3", 3, "L2", "Cole", "Cy", "cy@example.org"),        // only on another list
            Contact("c4", 4, "L1", "Dunn", "Di", "di@example.org"),        // left the query
            Contact("c9", 9, "L2", "Else", "Ed", "ed@example.org"),        // another list's, not this query's
    };
    const std::vector<TEmailQueryMember> members = {
            Member(1, "Able", "Ann", "ann@example.org"), Member(2, "Best-Ward", "Bo", "bo@example.org"),
            Member(3, "Cole", "Cy", "cy@example.org"),   Member(5, "Fox", "Flo", "flo@example.org"),
            Member(6, "Gray", "Gus", "not an address"),  Member(7, "Hale", "Hy", ""),
    };
    const TEmailSyncDiff diff = CompareEmailList(QStringLiteral("L1"), members, contacts);
    ASSERT_EQ(diff.Removals.size(), 1u);
    EXPECT_EQ(diff.Removals[0].Id, "c4");
    // The values run id, address, last name, first name, list, member key; an empty one after the
    // id means nothing to change. Besides the key, c2 carries just its new last name and c3 just
    // the list to join. Key 5 has no contact yet, hence the empty id.
    const std::vector<TEmailContactUpdate> expected = {
            {"c2", "", "Best-Ward", "", "", "2"},
            {"c3", "", "", "", "L1", "3"},
            {"", "flo@example.org", "Fox", "Flo", "L1", "5"},
    };
    EXPECT_EQ(diff.Updates, expected);
}

class EmailListSyncTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        std::string why;
        if (!responder_.Start(why))
            GTEST_SKIP() << why;
        // Has to be scripted before the helper is made, because its constructor reads the field
        // definitions at once. The PUT body later names the member key by this id, e2_N.
        responder_.On(QStringLiteral("GET /v3/marketing/field_definitions"),
                      R"({"custom_fields": [{"id": "e2_N", "name": "member_table_id"}]})");
        provider_ = std::make_unique<TSendGridHelper>(QStringLiteral("SG.key"), responder_.Root());
        sync_ = std::make_unique<TEmailListSync>(TestDatabaseName(), *provider_, false);
        sync_->QueryFolder = files_.path();
        sync_->QuerySql = [](const QString& file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
        };
        sync_->OnLog = [this](const QString& line) { log_ << line; };
    }
    // sync_ goes first, as it was made from *provider_ and its callback writes to log_; both go
    // before the base teardown, as the sync works on that fixture's database.
    void TearDown() override {
        sync_.reset();
        provider_.reset();
        NoBDEFixture::TearDown();
    }
    // A failed ASSERT ends this helper but not the calling test, which then goes on without the
    // file.
    void WriteQuery(const char* name, const QByteArray& sql) {
        QFile out(files_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sql);
    }
    QStringList LocalRows() {
        QStringList rows;
        sync_->LoadLists();
        for (const auto& list : sync_->Lists)
            rows << list.Name + u'|' + list.ListId + u'|' + QString::number(list.Count);
        return rows;
    }

    QTemporaryDir files_;
    TProviderResponder responder_;
    std::unique_ptr<TSendGridHelper> provider_;
    std::unique_ptr<TEmailListSync> sync_;
    QStringList log_;
};

TEST_F(EmailListSyncTest, RefreshRenamesAddsWithItsCountAndDeletesWhatTheProviderNoLongerHas) {
    Exec("insert into EMAIL_SYNC_LISTS values (1, 'Old name', 'L1', 'members.sql')");
    Exec("insert into EMAIL_SYNC_LISTS values (2, 'Gone', 'L9', null)");
    Exec("set generator EMAIL_SYNC_LISTS_TABLE_ID to 2");
    responder_.On(QStringLiteral("GET /v3/marketing/lists"),
                  R"({"result": [{"id": "L1", "name": "Members", "contact_count": 4}, {"id": "L2", "name": "Retirees", "contact_count": 7}]})");
    sync_->Refresh();
    ASSERT_EQ(sync_->Lists.size(), 2u);
    EXPECT_EQ(sync_->Lists[0].Name, "Members");
    EXPECT_EQ(sync_->Lists[0].QueryFile, "members.sql");
    // The reply gives 4 for L1, yet a row that was already there keeps -1; the newly added L2 does
    // take over its count of 7.
    EXPECT_EQ(sync_->Lists[0].Count, -1);
    EXPECT_EQ(sync_->Lists[1].Name, "Retirees");
    EXPECT_EQ(sync_->Lists[1].Count, 7);
    EXPECT_EQ(Scalar("select count(*) from EMAIL_SYNC_LISTS where EMAIL_SYNC_LIST_ID = 'L9'").toInt(), 0);

    // Another workstation added the same provider list meanwhile: it is not added twice.
    {
        // The commit must come before the next Refresh, or the row would not be visible to it. The
        // Lists checked above do not hold L3, so Refresh has to go by the table and not by what it
        // has in memory.
        SecondAttachment other(db_->Path());
        other.ExecuteHeld(QStringLiteral("insert into EMAIL_SYNC_LISTS values (gen_id(EMAIL_SYNC_LISTS_TABLE_ID, 1), 'New', 'L3', null)"));
        other.CommitHeld();
    }
    responder_.On(QStringLiteral("GET /v3/marketing/lists"),
                  R"({"result": [{"id": "L1", "name": "Members"}, {"id": "L2", "name": "Retirees"}, {"id": "L3", "name": "New"}]})");
    sync_->Refresh();
    EXPECT_EQ(Scalar("select count(*) from EMAIL_SYNC_LISTS where EMAIL_SYNC_LIST_ID = 'L3'").toInt(), 1);
}

TEST_F(EmailListSyncTest, ARowWithoutListIdIsMadeAtTheProviderAndKeepsItsAnswer) {
    responder_.On(QStringLiteral("POST /v3/marketing/lists"), R"({"id": "NEW-1", "name": "Stewards", "contact_count": 0})", 201);
    TEmailSyncList list;
    list.Name = QStringLiteral("Stewards");
    list.QueryFile = QStringLiteral("stewards.sql");
    const TEmailSyncList stored = sync_->SaveList(list);
    EXPECT_EQ(stored.ListId, "NEW-1");
    EXPECT_GT(stored.TableId, 0);
    EXPECT_EQ(QJsonDocument::fromJson(responder_.Requests(QStringLiteral("POST")).at(0).body).object().value("name").toString(),
              "Stewards");
    EXPECT_EQ(LocalRows(), QStringList{"Stewards|NEW-1|-1"});

    // Thirty-six characters are too long for a name. The refusal comes before the request, so the
    // POST count stays at 1 and no list is made that lacks a local row.
    list.Name = QString(36, u'x');
    EXPECT_THROW(sync_->SaveList(list), EEmailProviderError);
    EXPECT_EQ(responder_.Requests(QStringLiteral("POST")).size(), 1u);
}

TEST_F(EmailListSyncTest, SynchronisingRemovesWhoLeftAndSendsOnlyValidMembersWithTheirStoredNames) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, FIRST_NAME_MIXED, LAST_NAME_MIXED, HOME_E_MAIL) "
         "values (1, 'ANN', 'ABLE', 'Ann', 'Able', 'ann@example.org')");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, FIRST_NAME_MIXED, LAST_NAME_MIXED, HOME_E_MAIL) "
         "values (2, 'BO', 'BEST', 'Bo', 'Best', 'no-address')");
    // The query selects LAST_NAME, here COLE, but the stored mixed-case name must be sent. With
    // the query's spelling, ABLE would differ from the provider's Able and key 1 would be sent as
    // well.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, FIRST_NAME_MIXED, LAST_NAME_MIXED, HOME_E_MAIL) "
         "values (3, 'CY', 'COLE', 'Cy', 'O''Cole', 'cy@example.org')");
    WriteQuery("members.sql", "select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, HOME_E_MAIL from MEMBER");
    responder_.On(QStringLiteral("GET /v3/marketing/contacts"),
                  R"({"result": [{"id": "c1", "email": "ann@example.org", "first_name": "Ann", "last_name": "Able",
                        "list_ids": ["L1"], "custom_fields": {"member_table_id": 1}},
                       {"id": "c8", "email": "left@example.org", "first_name": "Lee", "last_name": "Left",
                        "list_ids": ["L1"], "custom_fields": {"member_table_id": 8}}]})");
    responder_.On(QStringLiteral("DELETE /v3/marketing/lists/L1/contacts"), R"({"job_id": "d1"})");
    responder_.On(QStringLiteral("PUT /v3/marketing/contacts"), R"({"job_id": "u1"})");
    sync_->Synchronise(QStringLiteral("L1"), QStringLiteral("members.sql"));
    const auto requests = responder_.Requests();
    QStringList order;
    for (const auto& request : requests)
        if (request.method != QLatin1String("GET"))
            order << request.method + u' ' + request.path;
    EXPECT_EQ(order, QStringList({"DELETE /v3/marketing/lists/L1/contacts?contact_ids=c8", "PUT /v3/marketing/contacts"}));
    const QJsonObject body = QJsonDocument::fromJson(responder_.Requests(QStringLiteral("PUT")).at(0).body).object();
    const QJsonArray contacts = body.value("contacts").toArray();
    ASSERT_EQ(contacts.size(), 1);
    EXPECT_EQ(contacts[0].toObject().value("email").toString(), "cy@example.org");
    EXPECT_EQ(contacts[0].toObject().value("last_name").toString(), "O'Cole");
    EXPECT_EQ(contacts[0].toObject().value("e2_N").toInt(), 3);

    EXPECT_EQ(log_, QStringList());
    // Contacts missing from the query count as removals, so an absent query has to raise an error
    // and not pass for one without members.
    EXPECT_THROW(sync_->Synchronise(QStringLiteral("L1"), QString()), EEmailProviderError);
}

TEST_F(EmailListSyncTest, AQueryThatCannotBeReadLeavesNoMembersAndSaysSo) {
    WriteQuery("broken.sql", "select nonsense from nowhere");
    for (const char* file : {"broken.sql", "missing.sql"}) {
        TEmailSyncList list;
        list.QueryFile = QString::fromLatin1(file);
        log_.clear();
        EXPECT_TRUE(sync_->Members(list).empty());
        EXPECT_EQ(log_, QStringList{QStringLiteral("******* Cannot load Query: %1 *******").arg(list.QueryFile)});
    }
    // RDB$DATABASE is Firebird's one-row system table, so each select gives one literal row. Zed
    // is written first but Ames is expected first: Members returns its rows in an order of its
    // own.
    WriteQuery("ok.sql", "select 1 as MEMBER_TABLE_ID, 'Zed' as LAST_NAME, 'Al' as FIRST_NAME, 'z@example.org' as HOME_E_MAIL "
                         "from RDB$DATABASE union all select 2, 'Ames', 'Bea', 'b@example.org' from RDB$DATABASE");
    TEmailSyncList ok;
    ok.QueryFile = QStringLiteral("ok.sql");
    const auto members = sync_->Members(ok);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].LastName, "Ames");
    EXPECT_EQ(members[0].MemberTableId, 2);
}

}  // namespace
