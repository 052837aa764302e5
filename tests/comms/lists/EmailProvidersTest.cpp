// The two outside e-mail list providers against a local HTTPS responder replaying their JSON: the
// requests they send (verbs, paths, bodies, encoding), how replies become rows, paging, error replies,
// the request log that never holds a key, and Constant Contact's bounded wait for its activities.
#include "ProviderResponder.h"

#include "comms/lists/ConstantContactUtils.h"
#include "comms/lists/EmailProviderJson.h"
#include "comms/lists/SendGridUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Points a provider helper at a local responder, then checks both the requests it sent and what it
// made of the scripted replies. A reply must be scripted before the call that needs it, and for
// SendGrid before the helper is made, since its constructor already reads the field definitions.
// Recorded requests add up within a test, so a later count includes the earlier calls. The
// record-set test at the end needs no server: it hands parsed JSON straight to the stores.
const QString kToken = QStringLiteral("SG.token-value-4471.secret-part-9902");
const QString kCcKey = QStringLiteral("cckey0123456789abcdefghij");
const QString kCcToken = QStringLiteral("6f1c2d3e-aaaa-bbbb-cccc-123456789abc");
// The field named city is there to be passed over: the member key has to go out under e2_N, the id
// of the second entry, and not under its name.
const QByteArray kFields = R"({"custom_fields": [{"id": "e1_T", "name": "city"}, {"id": "e2_N", "name": "Member_Table_ID"}]})";

std::unique_ptr<TClientDataSet> MemberRows() {
    auto ds = std::make_unique<TClientDataSet>();
    auto& d = ds->FieldDefs();
    d.Add(QStringLiteral("id"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    d.Add(QStringLiteral("LIST_ID"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("EMAIL_ADDRESS"), TFieldType::ftString, 64);
    d.Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("FIRST_NAME"), TFieldType::ftString, 35);
    ds->CreateDataSet();
    return ds;
}

// Each row needs four strings, in the order address, first name, last name, member key; they are
// indexed without a check. The key is held as text, so turning it into a JSON number is left to
// the helper under test.
std::unique_ptr<TClientDataSet> UpdateRows(const std::vector<QStringList>& rows) {
    auto ds = std::make_unique<TClientDataSet>();
    auto& d = ds->FieldDefs();
    for (const char* name : {"EmailAddress", "FirstName", "LastName", "MemberTableID"})
        d.Add(QString::fromLatin1(name), TFieldType::ftString, 64);
    ds->CreateDataSet();
    for (const QStringList& row : rows)
        ds->AppendRecord({row[0], row[1], row[2], row[3]});
    return ds;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A body that does
// not parse therefore fails the test but still gives an empty object, and the caller's lookups
// then find empty values.
QJsonObject Body(const TRecordedRequest& request) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << request.body.toStdString();
    return document.object();
}

// Turns a provider error into its message so that a test can compare text. Without an exception it
// gives "(no error)", which makes a missing error show up in the comparison, and leaves status
// untouched. Exceptions of other types pass through and fail the test.
template <class F>
QString ErrorOf(F&& run, int* status = nullptr) {
    try {
        run();
    } catch (const EEmailProviderError& e) {
        if (status)
            *status = e.Status();
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

class SendGridProvider : public ProviderResponderFixture {
protected:
    void SetUp() override {
        ProviderResponderFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to check for
        // it before it uses the responder.
        if (IsSkipped())
            return;
        On(QStringLiteral("GET /v3/marketing/field_definitions"), kFields);
    }
    std::unique_ptr<TSendGridHelper> Make() {
        auto helper = std::make_unique<TSendGridHelper>(kToken, Root());
        // Set after construction, so the constructor's own request for the field definitions
        // leaves nothing in log_.
        helper->OnStatus = [this](const QString& line) { log_ << line; };
        return helper;
    }
    QStringList log_;
};

// Upper and lower case and the underscores make no difference to the match, but the words do:
// member_id is refused. The error comes from the constructor, which is why Make itself runs inside
// ErrorOf.
TEST_F(SendGridProvider, FindsTheMemberKeyFieldInAnyCaseAndRefusesToWorkWithoutOne) {
    for (const char* name : {"Member_Table_ID", "MEMBERTABLEID", "member_table_id"}) {
        On(QStringLiteral("GET /v3/marketing/field_definitions"),
           QStringLiteral(R"({"custom_fields": [{"id": "x9", "name": "%1"}]})").arg(QString::fromLatin1(name)).toUtf8());
        EXPECT_EQ(Make()->MTIDField, "x9") << name;
    }
    const auto first = Requests().front();
    EXPECT_EQ(first.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kToken);
    EXPECT_EQ(first.headers.value(QStringLiteral("accept")), "*/*");

    On(QStringLiteral("GET /v3/marketing/field_definitions"), R"({"custom_fields": [{"id": "e1", "name": "member_id"}]})");
    EXPECT_EQ(ErrorOf([&] { Make(); }),
              "Please login to sendgrid admin panel and create a custom field called: member_table_id");
}

// The rows are counted per list membership: c-1 on three lists gives 3, c-0 on none gives 0 and
// c-2 on the second page gives 1, in all 4. Progress is 3, which fits the three contacts and
// neither the four rows nor the two pages.
TEST_F(SendGridProvider, AllMembersGiveOneRowPerListAndFollowTheNextPage) {
    On(QStringLiteral("GET /v3/marketing/contacts"),
       (R"({"result": [{"id": "c-1", "email": "ann@example.org", "first_name": "Ann", "last_name": "Able",
            "list_ids": ["L1", "L2", "L3"], "custom_fields": {"member_table_id": 41}},
           {"id": "c-0", "email": "none@example.org", "list_ids": []}],
           "_metadata": {"next": ")" + Root().toUtf8() + R"(/v3/marketing/contacts?page_token=p2"}})"));
    // The empty _metadata ends the paging. The key "x" is no number and must be stored as 0
    // without stopping the read.
    On(QStringLiteral("GET /v3/marketing/contacts?page_token=p2"),
       R"({"result": [{"id": "c-2", "email": "bo@example.org", "first_name": "Bo", "last_name": "Best",
            "list_ids": ["L2"], "custom_fields": {"MemberTableID": "x"}}], "_metadata": {}})");
    auto helper = Make();
    auto rows = MemberRows();
    int progress = 0;
    helper->GetAllMembers(*rows, [&] { ++progress; });
    ASSERT_EQ(rows->RecordCount(), 4);
    EXPECT_EQ(progress, 3);
    rows->First();
    QStringList lists;
    // Steps three times, so the cursor is left on the fourth row, which the checks on c-2 after
    // the loop depend on.
    for (int i = 0; i < 3; ++i, rows->Next()) {
        EXPECT_EQ(rows->FieldByName("id")->AsString(), "c-1");
        EXPECT_EQ(rows->FieldByName("Member_Table_ID")->AsInteger(), 41);
        EXPECT_EQ(rows->FieldByName("EMAIL_ADDRESS")->AsString(), "ann@example.org");
        lists << rows->FieldByName("LIST_ID")->AsString();
    }
    EXPECT_EQ(lists, QStringList({"L1", "L2", "L3"}));
    EXPECT_EQ(rows->FieldByName("id")->AsString(), "c-2");
    EXPECT_EQ(rows->FieldByName("Member_Table_ID")->AsInteger(), 0);
    const auto gets = Requests(QStringLiteral("GET"));
    // The first of the three GETs is the constructor's read of the field definitions; the two
    // pages follow it.
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_EQ(gets[1].path, "/v3/marketing/contacts");
    EXPECT_EQ(gets[2].path, "/v3/marketing/contacts?page_token=p2");

    auto wrong = std::make_unique<TClientDataSet>();
    wrong->FieldDefs().Add(QStringLiteral("id"), TFieldType::ftString, 50);
    wrong->CreateDataSet();
    EXPECT_EQ(ErrorOf([&] { helper->GetAllMembers(*wrong, {}); }), "MemberCDS not configured properly; check field names");
}

TEST_F(SendGridProvider, UpdateListSkipsRowsWithoutAddressRefusesABlankFirstNameAndWritesValidJson) {
    On(QStringLiteral("PUT /v3/marketing/contacts"), R"({"job_id": "job-7"})");
    auto helper = Make();
    auto rows = UpdateRows({{"", "No", "Address", "3"},
                            {"quote@example.org", "Jo \"JJ\"", "Back\\slash", "17"},
                            {"plain@example.org", "Émile", "Zola", "18"}});
    helper->UpdateList(QStringLiteral("L1"), *rows);
    const auto puts = Requests(QStringLiteral("PUT"));
    ASSERT_EQ(puts.size(), 1u);
    const QJsonObject body = Body(puts[0]);
    EXPECT_EQ(body.value("list_ids").toArray(), QJsonArray{QStringLiteral("L1")});
    const QJsonArray contacts = body.value("contacts").toArray();
    ASSERT_EQ(contacts.size(), 2);
    const QJsonObject first = contacts[0].toObject();
    EXPECT_EQ(first.value("email").toString(), "quote@example.org");
    EXPECT_EQ(first.value("first_name").toString(), "Jo \"JJ\"");
    EXPECT_EQ(first.value("last_name").toString(), "Back\\slash");
    // A JSON number has the type double in Qt; the text "17" from the data set must not go out as
    // a string.
    EXPECT_TRUE(first.value("e2_N").isDouble());
    EXPECT_EQ(first.value("e2_N").toInt(), 17);
    EXPECT_EQ(contacts[1].toObject().value("first_name").toString(), QStringLiteral("Émile"));

    // With no usable address left there is nothing to send, so the PUT count stays at 1 and no
    // request with an empty contact list goes out.
    auto noAddress = UpdateRows({{"", "A", "B", "1"}, {"", "C", "D", "2"}});
    helper->UpdateList(QStringLiteral("L1"), *noAddress);
    EXPECT_EQ(Requests(QStringLiteral("PUT")).size(), 1u);

    // Two spaces count as an empty first name. The error is raised before anything is sent, so
    // here too the count of PUTs does not move.
    auto blank = UpdateRows({{"blank@example.org", "  ", "Nobody", "5"}});
    EXPECT_EQ(ErrorOf([&] { helper->UpdateList(QStringLiteral("L1"), *blank); }),
              "The contact blank@example.org has empty first name. Please verify your query file and make sure at least "
              "the fields FIRST_NAME, HOME_E_MAIL are present on the fields list.");
    EXPECT_EQ(Requests(QStringLiteral("PUT")).size(), 1u);
}

TEST_F(SendGridProvider, RemoveFromListEncodesTheIdsAndSendsNothingForNone) {
    On(QStringLiteral("DELETE /v3/marketing/lists/L1/contacts"), R"({"job_id": "del-1"})");
    auto helper = Make();
    int progress = 0;
    helper->RemoveFromList(QStringLiteral("L1"), {}, [&] { ++progress; });
    EXPECT_TRUE(Requests(QStringLiteral("DELETE")).empty());
    helper->RemoveFromList(QStringLiteral("L1"), {QStringLiteral("c-1"), QStringLiteral("id 2"), QStringLiteral("a/b")},
                           [&] { ++progress; });
    const auto deletes = Requests(QStringLiteral("DELETE"));
    ASSERT_EQ(deletes.size(), 1u);
    // The ids are joined as c-1,"id 2",a/b and the whole is then percent-encoded: comma to %2c,
    // quote to %22, space to + and slash to %2f. One request carries all three ids, while progress
    // still advances once per id.
    EXPECT_EQ(deletes[0].path, "/v3/marketing/lists/L1/contacts?contact_ids=c-1%2c%22id+2%22%2ca%2fb");
    EXPECT_EQ(progress, 3);
    // An id that holds a comma is quoted, or it would read as two ids. The ü needs no quotes and
    // becomes its two UTF-8 bytes, c3 and bc.
    EXPECT_EQ(EncodedIdList({QStringLiteral("x,y"), QStringLiteral("ü")}), "%22x%2cy%22%2c%c3%bc");
}

TEST_F(SendGridProvider, AnErrorReplyRaisesWithItsStatusAndReply) {
    On(QStringLiteral("GET /v3/marketing/lists"), R"({"errors": [{"message": "internal"}]})", 500);
    auto helper = Make();
    int calls = 0, ends = 0;
    // Hooked up after construction, so the read of the field definitions is not counted. Both
    // counts end at 1, which shows that the end callback also runs when the reply is an error; a
    // caller can rely on the pair.
    helper->OnRequestStart = [&] { ++calls; };
    helper->OnRequestEnd = [&] { ++ends; };
    TClientDataSet lists;
    lists.FieldDefs().Add(QStringLiteral("id"), TFieldType::ftString, 50);
    lists.CreateDataSet();
    int status = 0;
    const QString message = ErrorOf([&] { helper->GetContactLists(lists); }, &status);
    EXPECT_EQ(status, 500);
    EXPECT_TRUE(message.contains(QStringLiteral("500"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("internal"))) << message.toStdString();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(SendGridProvider, TheRequestLogNeverHoldsTheKeyAndWithoutItOnlyTheStatusBlocksAreLogged) {
    On(QStringLiteral("DELETE /v3/marketing/lists/L9"), R"({"deleted": true})");
    auto helper = Make();
    log_.clear();
    helper->ClearList(QStringLiteral("L9"));
    // A blank line, the heading, the reply and the closing rule are the four lines expected when
    // full logging is off; the later check for more than 4 builds on this.
    EXPECT_EQ(log_, QStringList({QString(), QStringLiteral("********** DELETE LIST - L9 **********"),
                                 QStringLiteral(R"({"deleted": true})"),
                                 QStringLiteral("*******************************************")}));
    log_.clear();
    helper->IsLogAllRequests = true;
    helper->ClearList(QStringLiteral("L9"));
    EXPECT_GT(log_.size(), 4);
    EXPECT_TRUE(log_.filter(QStringLiteral("Request | ")).size() == 1) << log_.join('\n').toStdString();
    for (const QString& line : log_)
        EXPECT_FALSE(line.contains(kToken)) << line.toStdString();
}

class ConstantContactProvider : public ProviderResponderFixture {
protected:
    // Pause adds up the milliseconds instead of sleeping, so the tests do not really wait. Polling
    // once per 1000 ms with a limit of 4 seconds allows four polls. Because no real time passes,
    // the limit has to be reckoned from the pauses and not from a clock.
    std::unique_ptr<TConstantContactHelper> Make() {
        auto helper = std::make_unique<TConstantContactHelper>(kCcKey, kCcToken, Root());
        helper->OnStatus = [this](const QString& line) { log_ << line; };
        helper->ActivityPollMs = 1000;
        helper->ActivityWaitSeconds = 4;
        helper->Pause = [this](int ms) { paused_ += ms; };
        return helper;
    }
    QStringList log_;
    int paused_ = 0;
};

TEST_F(ConstantContactProvider, ListsAreReadFromABareArrayAndTheKeyIsNeverLogged) {
    On(QStringLiteral("GET /v2/lists"), R"([{"id": "1", "name": "Members", "contact_count": 12}, {"id": "2", "name": "Retirees"}])");
    auto helper = Make();
    helper->IsLogAllRequests = true;
    TClientDataSet lists;
    lists.FieldDefs().Add(QStringLiteral("id"), TFieldType::ftString, 50);
    lists.FieldDefs().Add(QStringLiteral("name"), TFieldType::ftString, 35);
    lists.FieldDefs().Add(QStringLiteral("contact_count"), TFieldType::ftSmallint);
    lists.CreateDataSet();
    helper->GetContactLists(lists);
    ASSERT_EQ(lists.RecordCount(), 2);
    lists.First();
    EXPECT_EQ(lists.FieldByName("name")->AsString(), "Members");
    EXPECT_EQ(lists.FieldByName("contact_count")->AsInteger(), 12);
    const auto request = Requests().front();
    EXPECT_EQ(request.path, QStringLiteral("/v2/lists?api_key=") + kCcKey);
    EXPECT_EQ(request.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kCcToken);
    // Without this check the loop below would also pass on an empty log and prove nothing.
    ASSERT_FALSE(log_.isEmpty());
    for (const QString& line : log_) {
        EXPECT_FALSE(line.contains(kCcKey)) << line.toStdString();
        EXPECT_FALSE(line.contains(kCcToken)) << line.toStdString();
    }
    EXPECT_EQ(log_.filter(QStringLiteral("api_key=(secret)")).size(), 0);  // the GET logs the path only
}

TEST(EmailProviderOverPlainHttp, NeitherProviderSendsItsTokenOrKeyToAPlainHttpAddress) {
    TLocalResponder plain;
    // The responder would answer 200 to a request, so an error here cannot come from an address
    // that does not reply: the helper itself has to refuse, before it sends anything.
    plain.Reply(TScriptedReply(200, QStringLiteral("application/json"), R"({"result": []})"));
    // Made, it reads the provider's fields at once.
    const QString sendGridError = ErrorOf([&] { TSendGridHelper(kToken, plain.Root()).ClearList(QStringLiteral("L9")); });
    EXPECT_TRUE(sendGridError.contains(QStringLiteral("https only"))) << sendGridError.toStdString();
    // Can be made outside ErrorOf because its constructor sends nothing; the refusal comes with
    // the first request. That request's address would hold the key as api_key, hence the check
    // that the message leaves it out.
    TConstantContactHelper constantContact(kCcKey, kCcToken, plain.Root());
    TClientDataSet lists;
    lists.FieldDefs().Add(QStringLiteral("id"), TFieldType::ftString, 50);
    lists.CreateDataSet();
    const QString constantContactError = ErrorOf([&] { constantContact.GetContactLists(lists); });
    EXPECT_TRUE(constantContactError.contains(QStringLiteral("https only"))) << constantContactError.toStdString();
    EXPECT_FALSE(constantContactError.contains(kCcKey)) << "the refusal does not repeat the key";
    EXPECT_TRUE(plain.Requests().empty()) << "nothing reached the address";
}

TEST_F(ConstantContactProvider, UpdateListPostsTheFourColumnsAndWaitsForTheActivity) {
    On(QStringLiteral("POST /v2/activities/addcontacts"), R"({"id": "act-1", "status": "QUEUED"})", 201);
    // The replies are given in this order: the first poll finds the activity still running and the
    // second ends the wait.
    OnInTurn(QStringLiteral("GET /v2/activities/act-1"), {R"({"status": "RUNNING"})", R"({"status": "COMPLETE"})"});
    auto helper = Make();
    helper->IsLogAllRequests = true;
    auto rows = UpdateRows({{"ann@example.org", "Ann \"A\"", "Able", "41"}, {"", "No", "Address", "3"}});
    helper->UpdateList(QStringLiteral("1733"), *rows);
    const auto posts = Requests(QStringLiteral("POST"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, QStringLiteral("/v2/activities/addcontacts?api_key=") + kCcKey);
    EXPECT_EQ(posts[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + kCcToken);
    const QJsonObject body = Body(posts[0]);
    EXPECT_EQ(body.value("column_names").toArray(),
              QJsonArray({QStringLiteral("EMAIL"), QStringLiteral("FIRST NAME"), QStringLiteral("LAST NAME"),
                          QStringLiteral("CUSTOM FIELD 1")}));
    EXPECT_EQ(body.value("lists").toArray(), QJsonArray{QStringLiteral("1733")});
    const QJsonArray data = body.value("import_data").toArray();
    // Both rows are sent, the one without an address included, whereas SendGrid's update leaves
    // such a row out. The member key stays text here, "41", inside a custom field.
    ASSERT_EQ(data.size(), 2);
    const QJsonObject first = data[0].toObject();
    EXPECT_EQ(first.value("email_addresses").toArray(), QJsonArray{QStringLiteral("ann@example.org")});
    EXPECT_EQ(first.value("first_name").toString(), "Ann \"A\"");
    EXPECT_EQ(first.value("custom_fields").toArray()[0].toObject().value("value").toString(), "41");
    EXPECT_EQ(Requests(QStringLiteral("GET")).size(), 2u);
    // Two polls and two pauses of 1000 ms: the helper also pauses before the first poll and does
    // not ask right after the POST.
    EXPECT_EQ(paused_, 2000);
    for (const QString& line : log_)
        EXPECT_FALSE(line.contains(kCcKey)) << line.toStdString();
}

// The limit of 4 seconds at one poll per second gives 4 GETs before the helper gives up, and the
// message quotes the last status it saw. The POST reply has no status at all, so the wait rests on
// the polls.
TEST_F(ConstantContactProvider, AWaitEndsAfterItsBoundOrAtOnceOnAnErrorStatus) {
    On(QStringLiteral("POST /v2/activities/removefromlists"), R"({"id": "act-2"})", 201);
    On(QStringLiteral("GET /v2/activities/act-2"), R"({"status": "RUNNING"})");
    auto helper = Make();
    const QString never = ErrorOf([&] { helper->RemoveFromList(QStringLiteral("1"), {QStringLiteral("a@example.org")}, {}); });
    EXPECT_EQ(never, "The Constant Contact activity act-2 did not complete within 4 seconds; its last status was \"RUNNING\".");
    EXPECT_EQ(Requests(QStringLiteral("GET")).size(), 4u);
    // Contacts are removed by e-mail address here, where SendGrid takes contact ids; the caller
    // has to pass the right kind to each helper.
    const QJsonObject removal = Body(Requests(QStringLiteral("POST"))[0]);
    EXPECT_EQ(removal.value("import_data").toArray()[0].toObject().value("email_addresses").toArray(),
              QJsonArray{QStringLiteral("a@example.org")});

    On(QStringLiteral("GET /v2/activities/act-2"), R"({"status": "ERROR", "errors": [{"message": "bad list"}]})");
    const QString failed = ErrorOf([&] { helper->RemoveFromList(QStringLiteral("1"), {QStringLiteral("a@example.org")}, {}); });
    EXPECT_TRUE(failed.startsWith(QStringLiteral("The Constant Contact activity act-2 ended with the status \"ERROR\"")))
            << failed.toStdString();
    // One GET more than the 4 before: ERROR ends the wait at the first poll instead of using up
    // the time.
    EXPECT_EQ(Requests(QStringLiteral("GET")).size(), 5u);

    // No contacts, no activity: the count of 2 comes from the two removals above.
    helper->RemoveFromList(QStringLiteral("1"), {}, {});
    EXPECT_EQ(Requests(QStringLiteral("POST")).size(), 2u);
}

TEST_F(ConstantContactProvider, ClearListsSendsOneActivityForAllIdsAndAFailureSaysSo) {
    On(QStringLiteral("POST /v2/activities/clearlists"), R"({"id": "act-3"})", 201);
    auto helper = Make();
    helper->ClearLists({QStringLiteral("1"), QStringLiteral("2")});
    const auto posts = Requests(QStringLiteral("POST"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Body(posts[0]).value("lists").toArray(), QJsonArray({QStringLiteral("1"), QStringLiteral("2")}));
    On(QStringLiteral("POST /v2/activities/clearlists"), R"([{"error_message": "no such list"}])", 400);
    // Scripting the same route again replaces its earlier reply. ClearList for one id uses the
    // route of ClearLists, so it meets the 400 and reports it under its own heading.
    const QString message = ErrorOf([&] { helper->ClearList(QStringLiteral("9")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Could not clear list: "))) << message.toStdString();
}

TEST(EmailProviderRecordSets, ContactsTakeTheFirstAddressAndCustomValueAndEmptyArraysGiveEmptyFields) {
    TClientDataSet contacts;
    auto& d = contacts.FieldDefs();
    d.Add(QStringLiteral("id"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("email_addresses"), TFieldType::ftString, 64);
    d.Add(QStringLiteral("custom_fields"), TFieldType::ftString, 20);
    d.Add(QStringLiteral("first_name"), TFieldType::ftString, 35);
    contacts.CreateDataSet();
    // A leftover row that Store must drop. The expected count is 2, not 3, and the second pass
    // starts with the two rows of the first, so appending would show there as well.
    contacts.AppendRecord({QStringLiteral("old"), QString(), QString(), QString()});
    // The custom value holds quotes of its own, "41" with the marks included, and must be stored
    // without them. The second contact has empty arrays, which must give null fields and not keep
    // the first contact's values.
    const QJsonArray replies = QJsonDocument::fromJson(R"([
        {"id": "1", "first_name": "Ann", "email_addresses": [{"email_address": "ann@example.org"}, {"email_address": "x@example.org"}],
         "custom_fields": [{"name": "Custom Field 1", "value": "\"41\""}]},
        {"id": "2", "first_name": "Bo", "email_addresses": [], "custom_fields": []}])")
                                       .array();
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<TJsonEmailProviderRecords> records;
        if (kind == 0)
            records = std::make_unique<TJsonSendGridContacts>(contacts);
        else
            records = std::make_unique<TJsonConstantContactContacts>(contacts);
        records->Store(replies);
        // Destroyed before the checks, so the data set has to stay open and keep its rows without
        // the store that filled it.
        records.reset();
        ASSERT_TRUE(contacts.Active());
        ASSERT_EQ(contacts.RecordCount(), 2) << kind;
        contacts.First();
        EXPECT_EQ(contacts.FieldByName("email_addresses")->AsString(), "ann@example.org");
        EXPECT_EQ(contacts.FieldByName("custom_fields")->AsString(), "41");
        EXPECT_EQ(contacts.FieldByName("first_name")->AsString(), "Ann");
        contacts.Next();
        EXPECT_TRUE(contacts.FieldByName("email_addresses")->IsNull());
        EXPECT_TRUE(contacts.FieldByName("custom_fields")->IsNull());
    }
}

}  // namespace
