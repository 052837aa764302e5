// Rows of a data set as JSON and JSON applied back to them.
#include "components/json/BaseJsonDataSet.h"

#include "db/datasets/tvnSQLDataset.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// A list of contacts as the e-mail list clients keep them: one field of every kind the mapping knows.
class ContactSet {
public:
    // CreateDataSet has to come last, because it builds the in-memory set from the definitions
    // added above it.
    ContactSet() {
        auto& d = ds.FieldDefs();
        d.Add("ID", TFieldType::ftString, 10);
        d.Add("NAME", TFieldType::ftString, 40);
        d.Add("FLAG", TFieldType::ftFixedChar, 1);
        d.Add("ACTIVE", TFieldType::ftBoolean);
        d.Add("VISITS", TFieldType::ftInteger);
        d.Add("RATE", TFieldType::ftFloat);
        d.Add("DUES", TFieldType::ftBCD, 4);
        d.Add("SINCE", TFieldType::ftDate);
        d.Add("SEEN", TFieldType::ftDateTime);
        d.Add("AT", TFieldType::ftTime);
        d.Add("NOTES", TFieldType::ftMemo);
        d.Add("PHOTO", TFieldType::ftBlob);
        ds.CreateDataSet();
    }
    // Fields other than ID and NAME stay unassigned, so they are written as JSON null. The cursor
    // stays on the posted row, which is the row JsonInstance and F then work on.
    void Add(const QString& id, const QString& name) {
        ds.Append();
        ds.FieldByName("ID")->SetAsString(id);
        ds.FieldByName("NAME")->SetAsString(name);
        ds.Post();
    }
    // Gives every field a value, so a test can tell a field that was cleared from one that never
    // held anything.
    void Fill(const QString& id) {
        ds.Append();
        ds.FieldByName("ID")->SetAsString(id);
        ds.FieldByName("NAME")->SetAsString("Full");
        ds.FieldByName("FLAG")->SetAsString("T");
        ds.FieldByName("ACTIVE")->SetAsBoolean(true);
        ds.FieldByName("VISITS")->SetAsInteger(3);
        ds.FieldByName("RATE")->SetAsFloat(1.5);
        ds.FieldByName("DUES")->SetAsCurrency(TMoney::FromCents(1250));
        ds.FieldByName("SINCE")->SetAsDate(QDate(2020, 1, 2));
        ds.FieldByName("SEEN")->SetAsDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
        ds.FieldByName("AT")->SetAsTime(QTime(8, 30));
        ds.FieldByName("NOTES")->SetAsString("some notes");
        ds.FieldByName("PHOTO")->SetAsBytes("\x89PNG");
        ds.Post();
    }
    TClientDataSet ds;
};

class JsonRecordSetTest : public ::testing::Test {
protected:
    // The key is named in lower case while the field is "ID". The look-ups below still find their
    // rows, so key names match fields without regard to case.
    JsonRecordSetTest() : set(&contacts.ds, "contact") { set.SetKeyFields("id"); }
    // Reads the current row only. A test must Locate or append the row it means before calling
    // this.
    TField* F(const char* name) { return contacts.ds.FieldByName(name); }
    // Must stay declared before set: members are constructed in declaration order, and set takes
    // the address of contacts.ds. Destruction runs the other way, so set goes first.
    ContactSet contacts;
    TBaseJsonDataSet set;
};

TEST_F(JsonRecordSetTest, RowsBecomeValidJsonObjectsWithTrimmedTextsButExactKeys) {
    // Both texts carry outer spaces, but only NAME loses them. ID is the key, and a trimmed key
    // would no longer find its row when the client sends it back.
    contacts.Add("  K1 ", "  Ann Lee ");
    F("PHOTO")->SetVisible(false);
    contacts.ds.Edit();
    F("RATE")->SetAsFloat(0.1);
    // A tick is a ten-thousandth of the unit: 12345000 ticks are 1234.5, whereas FromCents(1250)
    // in Fill is 12.50.
    F("DUES")->SetAsCurrency(TMoney::FromTicks(12345000));
    F("NOTES")->SetAsString("tab\there \"quoted\"");
    contacts.ds.Post();
    const QString text = set.JsonInstance();
    const QJsonObject o = StrToJsonObject(text);
    EXPECT_EQ(o.value("ID").toString(), "  K1 ") << "key texts are written unchanged";
    EXPECT_EQ(o.value("NAME").toString(), "Ann Lee");
    EXPECT_DOUBLE_EQ(o.value("RATE").toDouble(), 0.1);
    EXPECT_TRUE(o.value("RATE").isDouble()) << "numbers are unquoted";
    EXPECT_DOUBLE_EQ(o.value("DUES").toDouble(), 1234.5);
    EXPECT_EQ(o.value("NOTES").toString(), "tab\there \"quoted\"");
    // VISITS was never assigned. It appears as an explicit null, not as a missing member, and
    // applying JSON back to a row treats those two differently.
    EXPECT_TRUE(o.value("VISITS").isNull());
    EXPECT_FALSE(o.contains("PHOTO")) << "hidden fields are left out";

    // Adds a "_destroy" member, false by default, to the row. A client can set it to true and send
    // the object to Save to have the row deleted.
    set.IncludeDestroy = true;
    EXPECT_EQ(StrToJsonObject(set.JsonInstance()).value("_destroy"), QJsonValue(false));
}

TEST_F(JsonRecordSetTest, AnEmptyDataSetGivesNullAndAnEmptyArray) {
    // The answers are compared as exact text. Without a current row the single instance is the
    // word null, and the empty row list keeps two spaces between its brackets while the packet
    // list has none.
    EXPECT_EQ(set.JsonInstance(), "null");
    EXPECT_EQ(set.JsonInstances(), "[  ]");
    EXPECT_EQ(set.JsonPacketNumbers(), "[]");
    // NewJsonInstance needs no current row. It names the fields with null values, as a form for a
    // new record.
    const QJsonObject blank = StrToJsonObject(set.NewJsonInstance());
    EXPECT_TRUE(blank.contains("NAME"));
    EXPECT_TRUE(blank.value("NAME").isNull());
}

TEST_F(JsonRecordSetTest, AMissingMemberLeavesTheFieldAndANullMemberEmptiesIt) {
    contacts.Fill("1");
    contacts.Fill("2");
    // Every member null for row 1, none at all for row 2.
    QJsonObject nulls{{"ID", "1"}};
    // PHOTO gets a null too but has no entry in the cases table, since it alone keeps its value.
    // It is checked separately below.
    for (const char* name : {"NAME", "FLAG", "ACTIVE", "VISITS", "RATE", "DUES", "SINCE", "SEEN", "AT", "NOTES", "PHOTO"})
        nulls.insert(name, QJsonValue::Null);
    // The row is found through the key in the object, not through the cursor: row 2 is current
    // after the second Fill, yet row 1 is the one changed.
    EXPECT_EQ(set.UpdateObject(nulls), R"({ "result":true })");
    EXPECT_EQ(set.UpdateObject(QJsonObject{{"ID", "2"}}), R"({ "result":true })");

    // What a null member leaves behind depends on the field type. Text fields become empty strings
    // and the boolean becomes false, while numbers, money, dates and times are cleared and read as
    // an invalid QVariant.
    const struct {
        const char* field;
        QVariant afterNull;  // invalid: cleared
    } cases[] = {
        {"NAME", QString()}, {"FLAG", QString()}, {"NOTES", QString()}, {"ACTIVE", false},
        {"VISITS", {}},      {"RATE", {}},        {"DUES", {}},         {"SINCE", {}},
        {"SEEN", {}},        {"AT", {}},
    };
    ASSERT_TRUE(contacts.ds.Locate("ID", "2"));
    std::map<QString, QVariant> untouched;
    for (const auto& c : cases)
        untouched[c.field] = F(c.field)->Value();
    ASSERT_TRUE(contacts.ds.Locate("ID", "1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(F(c.field)->Value(), c.afterNull);
    }
    EXPECT_EQ(F("PHOTO")->AsBytes(), QByteArray("\x89PNG")) << "a blob has no JSON reading and stays";

    ASSERT_TRUE(contacts.ds.Locate("ID", "2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Fill gave each of these fields a value, so an invalid variant here would mean that an
        // absent member had cleared the field.
        EXPECT_TRUE(F(c.field)->Value().isValid());
        EXPECT_EQ(F(c.field)->Value(), untouched[c.field]);
    }
}

TEST_F(JsonRecordSetTest, ValuesWrittenOutReadBackUnchanged) {
    contacts.Fill("1");
    const QJsonObject out = StrToJsonObject(set.JsonInstance());
    // Removes the original row, so the values checked below can only have come from the JSON text.
    contacts.ds.EmptyDataSet();
    EXPECT_EQ(set.Insert(QString::fromUtf8(QJsonDocument(out).toJson())), R"({ "result":true })");
    ASSERT_EQ(contacts.ds.RecordCount(), 1);
    EXPECT_EQ(F("FLAG")->AsString(), "T");
    EXPECT_EQ(F("ACTIVE")->AsBoolean(), true);
    EXPECT_EQ(F("DUES")->AsCurrency(), TMoney::FromCents(1250));
    EXPECT_EQ(F("SINCE")->AsDate(), QDate(2020, 1, 2));
    EXPECT_EQ(F("SEEN")->AsDateTime().time(), QTime(3, 4, 5));
    EXPECT_EQ(F("AT")->AsTime(), QTime(8, 30));
}

// Save picks the action from the object. A true "_destroy" deletes; otherwise an empty or unknown
// key inserts and a known key updates. Starting with one row, the keyless object and key 9 add
// two, and the update of key 1 adds none, which makes three.
TEST_F(JsonRecordSetTest, SaveInsertsNewKeysUpdatesKnownOnesAndDeletesOnRequest) {
    contacts.Add("1", "One");
    EXPECT_EQ(set.Save(R"({"ID":"", "NAME":"keyless"})"), R"({ "result":true })");
    EXPECT_EQ(set.Save(R"({"ID":"9", "NAME":"Nine"})"), R"({ "result":true })") << "an unknown key inserts";
    EXPECT_EQ(set.Save(R"({"ID":"1", "NAME":"Uno"})"), R"({ "result":true })");
    EXPECT_EQ(contacts.ds.RecordCount(), 3);
    EXPECT_EQ(contacts.ds.Lookup("ID", "1", "NAME"), QVariant("Uno"));
    EXPECT_EQ(set.Save(R"({"ID":"9", "_destroy":true})"), R"({ "result":true })");
    // The flag is accepted as the text "true" as well as the boolean.
    EXPECT_EQ(set.Save(R"({"ID":"404", "_destroy":"true"})"), R"({ "result":true })") << "a missing row counts as deleted";
    // Delete called directly does report a missing row, unlike Save with "_destroy". The word
    // "contact" in the message is the name given to the constructor.
    EXPECT_EQ(set.Delete(R"({"ID":"404"})"), R"({ "result":false , "message":"Unable to locate contact for deletion" })");
    EXPECT_FALSE(contacts.ds.Locate("ID", "9"));
    // The object holds both spellings. The member spelled like the field, "ID", supplies the key
    // value, since "x" would match no row.
    EXPECT_TRUE(set.Locate(R"({"id":"x", "ID":"1"})"));
}

TEST_F(JsonRecordSetTest, AnArrayWhoseSecondElementIsRefusedSavesNothing) {
    contacts.Add("1", "One");
    // Merging makes row 1 part of the base data, so it no longer counts as a change. With logging
    // then switched off, the set keeps no undo record of its own, and SaveArray still has to be
    // able to take its first element back.
    contacts.ds.MergeChangeLog();
    contacts.ds.SetLogChanges(false);
    // Raising in BeforePost refuses the row before it is stored, for inserts and updates alike.
    contacts.ds.BeforePost = [](TDataSet& ds) {
        if (ds.FieldByName("NAME")->AsString() == "refuse")
            throw EDatabaseError("refused by the rule");
    };
    // The refused element has the known key 1, so it is an update, and its error comes back as a
    // failed result. A refused insert, as further down, raises EJsonError instead. Either way row
    // 2 is gone again.
    const QString answer = set.SaveArray(R"([{"ID":"2","NAME":"Two"}, {"ID":"1","NAME":"refuse"}, {"ID":"3","NAME":"Three"}])");
    EXPECT_EQ(answer, R"({ "result":false , "message":"refused by the rule" })");
    EXPECT_EQ(contacts.ds.RecordCount(), 1) << "the first element was undone, the third never ran";
    EXPECT_EQ(contacts.ds.Lookup("ID", "1", "NAME"), QVariant("One"));
    EXPECT_FALSE(contacts.ds.LogChanges()) << "the data set's own setting is restored";

    // An insert that raises undoes the elements before it as well.
    EXPECT_THROW(set.SaveArray(R"([{"ID":"2","NAME":"Two"}, {"ID":"5","NAME":"refuse"}])"), EJsonError);
    EXPECT_EQ(contacts.ds.RecordCount(), 1);
    // The refused insert must not stay pending; a set left in insert state would carry the
    // half-filled row into the next operation.
    EXPECT_EQ(contacts.ds.State(), dsBrowse);
    // The number 7 is not an object, so the array is refused as a whole although its first element
    // is valid.
    EXPECT_THROW(set.SaveArray(R"([{"ID":"2","NAME":"Two"}, 7])"), EJsonError);
    EXPECT_EQ(contacts.ds.RecordCount(), 1);

    EXPECT_EQ(set.SaveArray(R"([{"ID":"2","NAME":"Two"}, {"ID":"1","NAME":"Uno"}])"), R"({ "result":true })");
    EXPECT_EQ(contacts.ds.RecordCount(), 2);
    EXPECT_EQ(contacts.ds.ChangeCount(), 0) << "a data set without a change log keeps none afterwards";
}

TEST_F(JsonRecordSetTest, PacketsOfFiftyOverOneHundredTwentyRows) {
    for (int i = 1; i <= 120; ++i)
        contacts.Add(QString::number(i), QStringLiteral("Name %1").arg(i));
    // 120 rows in packets of 50 give 50, 50 and 20. Packet numbers start at 1, so packet 2 covers
    // rows 51 to 100.
    set.PacketRecords = 50;
    EXPECT_EQ(set.NumPackets(), 3);
    EXPECT_EQ(set.JsonPacketNumbers(), "[1, 2, 3]");
    const QJsonArray second = StrToJsonArray(set.JsonPacket(2));
    ASSERT_EQ(second.size(), 50);
    EXPECT_EQ(second.first().toObject().value("ID").toString(), "51");
    EXPECT_EQ(second.last().toObject().value("ID").toString(), "100");
    EXPECT_EQ(StrToJsonArray(set.JsonPacket(3)).size(), 20);
    // A packet number past the end gives an empty array, not an error.
    EXPECT_EQ(set.JsonPacket(4), "[  ]");
    EXPECT_EQ(set.JsonArray().size(), 120);
}

TEST_F(JsonRecordSetTest, TooManyRowsAreRefusedAlsoWhenTheDataSetWasClosed) {
    TMemoryPacketProvider provider;
    provider.Defs.Add("ID", TFieldType::ftInteger);
    for (int i = 0; i < 11; ++i)
        provider.Rows.push_back(TRowValues{i});
    // Nothing here opens this set, so the rows must be fetched on request before the limit can be
    // judged.
    TClientDataSet closed;
    closed.SetProvider(&provider);
    TBaseJsonDataSet limited(&closed, "row");
    limited.MaxRecords = 10;
    try {
        limited.JsonInstances();
        FAIL() << "eleven rows passed a limit of ten";
    } catch (const EJsonTooManyRecords& e) {
        EXPECT_EQ(e.Message(), "Too many matches found.  Please provide a more specific request.");
    }
    EXPECT_THROW(limited.JsonPacket(1), EJsonTooManyRecords);
    // The limit is inclusive: eleven rows fail at 10 and pass at 11.
    limited.MaxRecords = 11;
    EXPECT_EQ(limited.JsonArray().size(), 11);

    // A data set that fetches on demand holds fewer rows than it delivers; the walk still counts.
    TClientDataSet paged;
    paged.SetProvider(&provider);
    // This is the fetch size of the data set itself, not the packet size of the JSON wrapper.
    // After one fetch only 5 rows are held, below the limit of 10, though 11 will arrive, so a
    // check of the held rows alone would let them through.
    paged.PacketRecords = 5;
    TBaseJsonDataSet pagedSet(&paged, "row");
    pagedSet.MaxRecords = 10;
    EXPECT_THROW(pagedSet.JsonInstances(), EJsonTooManyRecords);
}

TEST_F(JsonRecordSetTest, AnswersEscapeTheirNamesAndMessages) {
    contacts.Add("1", "One");
    TBaseJsonDataSet odd(&contacts.ds, "odd \"kind\"");
    // The current row is placed under the name given to the constructor. That name becomes a JSON
    // member name, so its quotes need escaping just as those in the message do.
    const QString answer = odd.JsonResult(true, contacts.ds, "said \"hi\"");
    const QJsonObject o = StrToJsonObject(answer);
    EXPECT_EQ(o.value("odd \"kind\"").toObject().value("NAME").toString(), "One");
    EXPECT_EQ(o.value("message").toString(), "said \"hi\"");
    EXPECT_THROW(odd.Locate(R"({"ID":"1"})"), EJsonError) << "no key fields";
}

// A data set that writes each post to the database: the array is one transaction.
class JsonRecordSetDatabaseTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The check constraint makes the database itself refuse a negative DUES, so the failure
        // comes from the write and not from the JSON mapping.
        Exec("create table PROBE_JSON_CONTACT (ID integer not null primary key, NAME varchar(30), "
             "DUES numeric(9,2) check (DUES >= 0))");
        Exec("insert into PROBE_JSON_CONTACT (ID, NAME, DUES) values (1, 'One', 5)");
        TableIndexManager().Clear();
        ds.SetName("ContactSDS");
        ds.SetDatabaseName(TestDatabaseName());
        ds.SetSQLText("select ID, NAME, DUES from PROBE_JSON_CONTACT order by ID");
        ds.Open();
    }
    // Counts what the database holds, while ds.RecordCount() counts what the data set holds. Both
    // have to go back after a refused array.
    int Rows() { return Scalar("select count(*) from PROBE_JSON_CONTACT").toInt(); }
    TtvnSQLDataSet ds;
};

TEST_F(JsonRecordSetDatabaseTest, ARefusedElementRollsBackTheRowsWrittenBeforeIt) {
    TBaseJsonDataSet set(&ds, "contact");
    set.SetKeyFields("ID");
    // Key 2 is inserted, then the update of key 1 breaks the constraint with -1, so the third
    // element must not be saved either.
    const char* array = R"([{"ID":2,"NAME":"Two","DUES":1}, {"ID":1,"DUES":-1}, {"ID":3,"NAME":"Three"}])";
    const QString answer = set.SaveArray(array);
    EXPECT_TRUE(JsonTextResultIsFalse(answer)) << answer.toStdString();
    EXPECT_EQ(Rows(), 1) << "row 2 was written and rolled back with the refused change";
    EXPECT_EQ(ds.RecordCount(), 1);
    // No transaction was open before the call, so the one used for the array must be finished when
    // it returns.
    EXPECT_FALSE(database_->InTransaction());

    // Inside the caller's transaction the array's own writes go back to the save point.
    database_->StartTransaction();
    EXPECT_TRUE(JsonTextResultIsFalse(set.SaveArray(array)));
    // The caller's transaction must survive the failure, because only the caller may end it. The
    // commit that follows then has no rows of the array to make permanent.
    EXPECT_TRUE(database_->InTransaction());
    database_->Commit();
    EXPECT_EQ(Rows(), 1);

    EXPECT_EQ(set.SaveArray(R"([{"ID":2,"NAME":"Two","DUES":1}, {"ID":1,"DUES":7.25}])"), R"({ "result":true })");
    EXPECT_EQ(Rows(), 2);
    // Scaling to a whole number avoids comparing decimals: 7.25 becomes 725.
    EXPECT_EQ(Scalar("select cast(DUES * 100 as integer) from PROBE_JSON_CONTACT where ID = 1").toInt(), 725);
}

}  // namespace
