// New row keys against a real database: generator keys that walk past keys in use, random keys that
// a select proves free, and posting with a random key that is drawn again on a key violation.
#include "support/NoBDEFixture.h"
#include "db/datasets/ScriptedRandomKeys.h"

#include "db/access/SqlIdentifier.h"
#include "db/datasets/GeneratorKeyBlock.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "support/TestDatabaseName.h"

#include <set>

namespace {

const QString Alias = TestDatabaseName();

// The two tables serve the two directions: ascending keys in PROBE_ITEM, descending negative ones
// in PROBE_TRANSACTION. The ascending draw uses a generator named after the key column, the
// descending one adds _GEN to that name. Set-up creates neither, so a test makes them itself or
// lets the first draw do it.
class KeyGeneration : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The check on AMOUNT gives the posting tests an error that is not a key violation: a row
        // with -1 is refused whatever its key.
        Exec(QStringLiteral("create table PROBE_ITEM (PROBE_ITEM_ID integer not null primary key, "
                            "NAME varchar(30), AMOUNT integer check (AMOUNT >= 0))"));
        Exec(QStringLiteral("create table PROBE_TRANSACTION (PROBE_TRANSACTION_ID integer not null primary key)"));
    }
    // The rows do not go through the connection under test: tests call this after closing or
    // freeing database_. They therefore stand for another workstation's writes.
    void AddItems(std::initializer_list<int> keys) {
        for (int key : keys)
            Exec(QStringLiteral("insert into PROBE_ITEM (PROBE_ITEM_ID, NAME) values (%1, 'used')").arg(key));
    }
    void AddTransactions(std::initializer_list<int> keys) {
        for (int key : keys)
            Exec(QStringLiteral("insert into PROBE_TRANSACTION (PROBE_TRANSACTION_ID) values (%1)").arg(key));
    }
    // A step of 0 reads the generator without moving it. RDB$DATABASE is the system table with a
    // single row, so the select yields one value.
    int GeneratorValue(const QString& name) {
        return Scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(name)).toInt();
    }
    bool ItemExists(int key) {
        return Scalar(QStringLiteral("select count(*) from PROBE_ITEM where PROBE_ITEM_ID = %1").arg(key)).toInt() == 1;
    }
    // The live request makes the result editable, so Append and Post write to PROBE_ITEM. The
    // query finds its connection by alias, which lets its posts take part in a transaction started
    // on database_.
    std::unique_ptr<TQuery> LiveItems() {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(Alias);
        q->SetSQLText(QStringLiteral("select * from PROBE_ITEM"));
        q->SetRequestLive(true);
        q->Open();
        return q;
    }
};

// Returns the message of the exception the work throws, or a null string when it throws none, so a
// missing exception shows up as a text mismatch. Anything not derived from std::exception passes
// through.
QString ErrorText(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
    return QString();
}

}  // namespace

// --- generator keys

TEST_F(KeyGeneration, AscendingKeyWalksPastKeysInUseAndMovesTheGenerator) {
    AddItems({7, 8, 9, 11});
    Exec(QStringLiteral("create generator PROBE_ITEM_ID"));
    Exec(QStringLiteral("set generator PROBE_ITEM_ID to 6"));

    // The generator stands on 6, so the first step gives 7. Keys 7, 8 and 9 are in use and the
    // walk ends on 10. The generator has to end there too, or the next draw would test the same
    // taken keys again.
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true), 10);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 10);
    // The next step lands on 11, which is taken: the walk goes on to 12.
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true), 12);
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true), 13);
}

TEST_F(KeyGeneration, MissingGeneratorsAreCreated) {
    ASSERT_FALSE(GeneratorExists(Alias, QStringLiteral("PROBE_TRANSACTION_ID_GEN")));
    // An absent generator is made during the draw and starts from 0, so the first descending key
    // is -1 and the next -2.
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -1);
    // The lookup ignores case and a trailing blank. The check after it shows that the descending
    // draw made only the generator with the _GEN suffix.
    EXPECT_TRUE(GeneratorExists(Alias, QStringLiteral("probe_transaction_id_gen ")));
    EXPECT_FALSE(GeneratorExists(Alias, QStringLiteral("PROBE_TRANSACTION_ID")));
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -2);

    // Ascending, with the first value taken; the key column's name may come in any case.
    AddItems({1});
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("probe_item"), QStringLiteral("probe_item_id"), true), 2);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 2);
}

TEST_F(KeyGeneration, DescendingKeyWalksDownPastKeysInUse) {
    AddTransactions({-1, -2, -3, -5});
    // The new generator starts from 0 and steps past -1, -2 and -3 to -4. The next step lands on
    // -5, which is taken, so the second draw gives -6.
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -4);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_TRANSACTION_ID_GEN")), -4);
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -6);
}

TEST_F(KeyGeneration, FreeKeyIsReturnedWithoutTouchingTheGenerator) {
    AddItems({5});
    Exec(QStringLiteral("create generator PROBE_ITEM_ID"));
    Exec(QStringLiteral("set generator PROBE_ITEM_ID to 40"));
    EXPECT_FALSE(KeyExists(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), 6));
    EXPECT_TRUE(KeyExists(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), 5));
    // Both searches include their starting value: 6 and 4 are free and come back unchanged. They
    // only look, so the generator stays on 40 and none is created.
    EXPECT_EQ(FirstFreeKeyAbove(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), 6), 6);
    EXPECT_EQ(FirstFreeKeyBelow(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), 4), 4);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 40);
    EXPECT_FALSE(GeneratorExists(Alias, QStringLiteral("PROBE_ITEM_ID_GEN")));
}

TEST_F(KeyGeneration, GeneratorKeysInsideTheCallersTransaction) {
    AddItems({1, 2});
    // The draws have to work inside the transaction already open and leave it open, because ending
    // it would also decide the fate of the caller's own unsaved work.
    database_->StartTransaction();
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true), 3);
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true), 4);
    // A generator that does not exist yet is made in the same transaction.
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -1);
    EXPECT_TRUE(database_->InTransaction());
    database_->Commit();
    // The generators were created in that transaction, so they are read only after the commit has
    // made them visible to other attachments.
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 4);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_TRANSACTION_ID_GEN")), -1);
}

TEST_F(KeyGeneration, NamesThatAreNotPlainIdentifiersAreRefused) {
    // SQL cannot bind an identifier as a parameter, so a name has to be checked before it becomes
    // part of a statement. The list covers a second statement, a blank, a leading digit, a hyphen,
    // quotes, a comment mark and a letter outside ASCII.
    const QStringList badNames = {
        QStringLiteral("ITEM_ID; drop table PROBE_ITEM"),
        QStringLiteral("ITEM ID"),
        QStringLiteral("1ITEM"),
        QStringLiteral("ITEM-ID"),
        QStringLiteral("\"ITEM_ID\""),
        QStringLiteral("ITEM_ID--"),
        QStringLiteral("ÉTAT"),
        QString(),
    };
    for (const QString& name : badNames) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_ITEM"), name, true), EDatabaseError);
        EXPECT_THROW(GetNextGeneratorKey(Alias, name, QStringLiteral("PROBE_ITEM_ID"), true), EDatabaseError);
        EXPECT_THROW(SetGenerator(Alias, name, 1, false), EDatabaseError);
        EXPECT_THROW(GetRandomUniqueKey(Alias, name, QStringLiteral("PROBE_ITEM_ID")), EDatabaseError);
        // The cast chooses the TLiteQuery overload; a bare nullptr would fit the TQuery one
        // equally well and not compile.
        EXPECT_THROW(GuaranteeUniqueKeyValue(static_cast<TLiteQuery*>(nullptr), QStringLiteral("PROBE_ITEM"), name),
                     EDatabaseError);
    }
    // The first bad name carries a drop table statement, so a count of 1 shows that it never ran.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'PROBE_ITEM'")).toInt(), 1);
    // A refused table name leaves the key column's generator alone.
    EXPECT_FALSE(GeneratorExists(Alias, QStringLiteral("PROBE_ITEM_ID")));
    // Digits, underscores and a dollar sign are accepted after the leading letter.
    EXPECT_TRUE(IsPlainSqlIdentifier(QStringLiteral("ITEM_ID$2")));
}

// --- generator keys over connections that come and go (the draws' statements stay prepared)

namespace {

// Always the same ascending draw, so that the tests below vary only the connection and the rows in
// use.
int DrawItemKey(const QString& alias = Alias) {
    return GetNextGeneratorKey(alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), true);
}

// Makes a separate attachment to the same database. DatabaseName is the name under which the key
// functions look it up, and the caller owns the result: once it is freed, a draw under that name
// fails.
std::unique_ptr<TDatabase> ConnectionNamed(const QString& name) {
    auto database = std::make_unique<TDatabase>();
    database->AliasName = QStringLiteral("OVTEST");
    database->DatabaseName = name;
    database->Open();
    return database;
}

}  // namespace

TEST_F(KeyGeneration, DrawsGoOnAcrossAConnectionClosedAndReopened) {
    AddItems({1});
    EXPECT_EQ(DrawItemKey(), 2);
    database_->Close();
    AddItems({3});  // taken by another workstation meanwhile
    database_->Open();
    // The generator kept its value 2 across the close. The next step gives 3, which was inserted
    // meanwhile, so the draw goes on to 4.
    EXPECT_EQ(DrawItemKey(), 4);
    EXPECT_EQ(DrawItemKey(), 5);
    // Closed and not reopened: the draw opens the connection as any query does.
    database_->Close();
    EXPECT_EQ(DrawItemKey(), 6);
    EXPECT_TRUE(database_->Connected());
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 6);
}

TEST_F(KeyGeneration, DrawsGoOnThroughAConnectionMadeAnewUnderTheSameName) {
    EXPECT_EQ(DrawItemKey(), 1);
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -1);
    database_.reset();
    EXPECT_THROW(DrawItemKey(), EDatabaseError);  // no connection of that name now
    AddItems({2});
    AddTransactions({-2});
    // The new object answers to the old name, so nothing prepared for the freed connection may be
    // used for it. The generators stand on 1 and -1; with 2 and -2 taken, the draws give 3 and -3.
    database_ = ConnectionNamed(Alias);
    EXPECT_EQ(DrawItemKey(), 3);
    EXPECT_EQ(GetNextGeneratorKey(Alias, QStringLiteral("PROBE_TRANSACTION"), QStringLiteral("PROBE_TRANSACTION_ID"), false), -3);
    // Renamed, the connection draws under its new name; the old name finds none.
    database_->DatabaseName = QStringLiteral("OVTEST_RENAMED");
    // The generator belongs to the database, not to the connection's name, so the count simply
    // goes on from 3 to 4.
    EXPECT_EQ(DrawItemKey(QStringLiteral("OVTEST_RENAMED")), 4);
    EXPECT_THROW(DrawItemKey(), EDatabaseError);
}

TEST_F(KeyGeneration, MissingGeneratorIsMadeAgainAfterADrawPreparedItsStatement) {
    EXPECT_EQ(DrawItemKey(), 1);
    // Dropped by another attachment while this connection keeps the draw's statement prepared.
    Exec(QStringLiteral("drop generator PROBE_ITEM_ID"));
    // The generator made anew starts from 0 again and steps to 1 first. Key 1 was drawn before but
    // never written, so without this row the draw would hand it out a second time; with it the
    // answer is 2.
    AddItems({1});
    EXPECT_EQ(DrawItemKey(), 2);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 2);
}

TEST_F(KeyGeneration, TwoAttachmentsDrawingAlternatelyNeverGetTheSameKey) {
    auto second = ConnectionNamed(QStringLiteral("OVTEST_SECOND"));
    AddItems({1});
    Exec(QStringLiteral("create generator PROBE_ITEM_ID"));
    Exec(QStringLiteral("set generator PROBE_ITEM_ID to 0"));
    std::set<int> drawn;
    // Keys written to the table without having been drawn. No draw may return one of them.
    std::set<int> taken = {1};
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // True in rounds 2, 5 and 8, so the key put in use is sometimes the very next one while
        // both connections already hold prepared statements.
        if (round % 3 == 2) {
            // A third workstation writes the key the generator gives next, without drawing it.
            int next = GeneratorValue(QStringLiteral("PROBE_ITEM_ID")) + 1;
            AddItems({next});
            taken.insert(next);
        }
        for (const QString& alias : {Alias, QStringLiteral("OVTEST_SECOND")}) {
            int key = DrawItemKey(alias);
            // The second member of insert's result is false when the key was already in the set,
            // which catches a duplicate from either connection.
            EXPECT_TRUE(drawn.insert(key).second) << key << " drawn twice";
            EXPECT_FALSE(taken.count(key)) << key << " was taken";
        }
    }
    // Nothing skipped but the keys in use: the draws and the taken keys fill 1..n.
    std::set<int> all = drawn;
    all.insert(taken.begin(), taken.end());
    // Ten rounds of two draws give 20 keys, and taken holds 4: key 1 and one from each of three
    // rounds. Together that is 24 different keys, so the highest must be 24; any number skipped
    // would push it above the count.
    EXPECT_EQ(int(drawn.size()), 20);
    EXPECT_EQ(*all.rbegin(), int(all.size()));
}

TEST_F(KeyGeneration, KeysDrawnTogetherLeaveOutThoseInUseAndMoveTheGeneratorPastThemAll) {
    // The result can be shorter than count. When a range is drawn in one step, the keys in it that
    // are in use are left out and not replaced, so a caller must go by the size of the vector.
    auto draw = [](int count, const QString& alias = Alias) {
        return GetNextGeneratorKeys(alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID"), count);
    };
    // Missing generator: made, and the keys drawn one by one past a key in use.
    AddItems({2});
    EXPECT_EQ(draw(3), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 4);
    // In one step: 5..10, of which 6, 7 and 10 are in use; the generator ends on 10.
    AddItems({6, 7, 10});
    // The generator stands on 4, so six keys cover 5 to 10. Three of those are in use, and the
    // other three come back.
    EXPECT_EQ(draw(6), (std::vector<int>{5, 8, 9}));
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 10);
    // One key walks past keys in use as a single draw does; none asked, none drawn.
    AddItems({11, 12});
    // From 10 the walk passes 11 and 12 and ends on 13, so a request for one key does not come
    // back empty because of a key in use.
    EXPECT_EQ(draw(1), (std::vector<int>{13}));
    EXPECT_TRUE(draw(0).empty());
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 13);
    // Another attachment drawing in between never gets one of them.
    auto second = ConnectionNamed(QStringLiteral("OVTEST_SECOND"));
    // This draw moves the generator from 13 to 17 before the other attachment asks, which is why
    // the two ranges cannot overlap and the next single draw gives 22.
    const std::vector<int> mine = draw(4);
    const std::vector<int> theirs = draw(4, QStringLiteral("OVTEST_SECOND"));
    EXPECT_EQ(mine, (std::vector<int>{14, 15, 16, 17}));
    EXPECT_EQ(theirs, (std::vector<int>{18, 19, 20, 21}));
    EXPECT_EQ(DrawItemKey(), 22);
    // The names are checked before the generator moves.
    EXPECT_THROW(GetNextGeneratorKeys(Alias, QStringLiteral("PROBE_ITEM;"), QStringLiteral("PROBE_ITEM_ID"), 3),
                 EDatabaseError);
    EXPECT_EQ(GeneratorValue(QStringLiteral("PROBE_ITEM_ID")), 22);
}

// --- random keys

TEST_F(KeyGeneration, UniqueRandomKeyTakesTheFirstFreeTry) {
    AddItems({7, 8});
    {
        // The script replaces the random numbers. Keys 7 and 8 have rows, so the third draw is the
        // answer, and Draws confirms that no key was drawn beyond it.
        ScriptedRandomKeys keys({7, 8, 50});
        EXPECT_EQ(GetRandomUniqueKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID")), 50);
        EXPECT_EQ(keys.Draws(), 3u);
    }
    {
        ScriptedRandomKeys keys({8, 7, 60});
        // Without a search query the table and key column say where to look. The cast selects the
        // TQuery overload, and the next block does the same for TLiteQuery.
        EXPECT_EQ(GuaranteeUniqueKeyValue(static_cast<TQuery*>(nullptr), QStringLiteral("PROBE_ITEM"),
                                          QStringLiteral("PROBE_ITEM_ID")), 60);
        EXPECT_EQ(keys.Draws(), 3u);
    }
    {
        ScriptedRandomKeys keys({7, 70});
        EXPECT_EQ(GuaranteeUniqueKeyValue(static_cast<TLiteQuery*>(nullptr), QStringLiteral("PROBE_ITEM"),
                                          QStringLiteral("PROBE_ITEM_ID")), 70);
    }
    {
        // A search query of the caller's, open or not.
        TLiteQuery search;
        search.SetName(QStringLiteral("qryItemCheck"));
        search.SetDatabaseName(Alias);
        search.SetSQLText(QStringLiteral("select PROBE_ITEM_ID from PROBE_ITEM where PROBE_ITEM_ID = :ID"));
        search.ParamByName(QStringLiteral("ID")).SetAsInteger(7);
        // Left open on key 7 on purpose: the function has to put each drawn key into the parameter
        // and run the query again. Key 8 then finds a row, while 80 finds none and is returned.
        search.Open();
        ScriptedRandomKeys keys({8, 80});
        EXPECT_EQ(GuaranteeUniqueKeyValue(&search, QString(), QString()), 80);
    }
}

TEST_F(KeyGeneration, UniqueRandomKeyGivesUpOnlyAfterFiveFoundRows) {
    AddItems({1, 2, 3, 4, 5, 6});
    {
        // All five keys have rows, so the fifth try ends in the error, which names the table. The
        // count of 5 shows that there is no sixth try.
        ScriptedRandomKeys keys({1, 2, 3, 4, 6});
        EXPECT_EQ(ErrorText([] { GuaranteeUniqueKeyValue(static_cast<TQuery*>(nullptr), QStringLiteral("PROBE_ITEM"),
                                                         QStringLiteral("PROBE_ITEM_ID")); }),
                  "Random key error in PROBE_ITEM");
        EXPECT_EQ(keys.Draws(), 5u);
    }
    {
        // A free key on the fifth and last try is still accepted.
        ScriptedRandomKeys keys({1, 2, 3, 4, 90});
        EXPECT_EQ(GetRandomUniqueKey(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("PROBE_ITEM_ID")), 90);
    }
    {
        TQuery search;
        search.SetName(QStringLiteral("qryItemCheck"));
        search.SetDatabaseName(Alias);
        search.SetSQLText(QStringLiteral("select PROBE_ITEM_ID from PROBE_ITEM where PROBE_ITEM_ID = :ID"));
        // Only the type is set, not a value, which is enough for the parameter check. No table
        // name is passed below, so the error names the query instead, and drawing the same key
        // repeatedly uses up a try each time.
        search.ParamByName(QStringLiteral("ID")).SetDataType(TFieldType::ftInteger);
        ScriptedRandomKeys keys({5, 5, 5, 5, 5});
        EXPECT_EQ(ErrorText([&] { GuaranteeUniqueKeyValue(&search, QString(), QString()); }),
                  "Random key error in qryItemCheck");
        EXPECT_EQ(keys.Draws(), 5u);
    }
}

TEST_F(KeyGeneration, SearchQueryMustStartWithAnIntegerParameter) {
    const QString message = QStringLiteral("Code error: Bad aSearchQuery params in GuaranteeUniqueKeyValue");
    TLiteQuery noParams;
    noParams.SetDatabaseName(Alias);
    noParams.SetSQLText(QStringLiteral("select PROBE_ITEM_ID from PROBE_ITEM"));
    EXPECT_EQ(ErrorText([&] { GuaranteeUniqueKeyValue(&noParams, QString(), QString()); }), message);

    // This query does have an integer parameter, but in second place. The drawn key goes into the
    // first one, so a text parameter there is refused.
    TLiteQuery textParam;
    textParam.SetDatabaseName(Alias);
    textParam.SetSQLText(QStringLiteral("select PROBE_ITEM_ID from PROBE_ITEM where NAME = :NAME and PROBE_ITEM_ID = :ID"));
    textParam.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("x"));
    textParam.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    EXPECT_EQ(ErrorText([&] { GuaranteeUniqueKeyValue(&textParam, QString(), QString()); }), message);
}

// --- posting with random keys

TEST_F(KeyGeneration, PostKeepsAKeyTheRecordHolds) {
    auto q = LiveItems();
    // The script is empty because a key already in the record must be tried as it stands; Draws
    // stays 0.
    ScriptedRandomKeys keys({});
    q->Append();
    q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))->SetAsInteger(42);
    EXPECT_EQ(PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))), 42);
    EXPECT_EQ(keys.Draws(), 0u);
    EXPECT_TRUE(ItemExists(42));

    // No key yet: the first attempt already draws one.
    ScriptedRandomKeys more({300});
    q->Append();
    EXPECT_EQ(PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))), 300);
    EXPECT_TRUE(ItemExists(300));
}

TEST_F(KeyGeneration, KeyViolationRetriesWithANewRandomKey) {
    AddItems({42, 1000});
    auto q = LiveItems();
    // The refused posts must not end this transaction: the later attempt and the commit below
    // still depend on it.
    database_->StartTransaction();
    // Three attempts with two draws: the record's own 42 is refused, then 1000 is refused, then
    // 2000 goes in.
    ScriptedRandomKeys keys({1000, 2000});
    q->Append();
    q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))->SetAsInteger(42);
    q->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("O'Hara"));
    q->FieldByName(QStringLiteral("AMOUNT"))->SetAsInteger(12);
    EXPECT_EQ(PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))), 2000);
    EXPECT_EQ(keys.Draws(), 2u);
    database_->Commit();

    // The other fields have to survive the refused attempts. The apostrophe in the name shows that
    // such text is stored unchanged.
    auto row = db_->Rows(QStringLiteral("select NAME, AMOUNT from PROBE_ITEM where PROBE_ITEM_ID = 2000"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toString(), "O'Hara");
    EXPECT_EQ(row[0][1].toInt(), 12);
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ITEM where PROBE_ITEM_ID = 42")).toString(), "used");
    // After the last attempt the query is back in browse state and its current row shows the key
    // that was actually stored.
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))->AsInteger(), 2000);
}

TEST_F(KeyGeneration, KeyViolationOnTheFourthAttemptPropagates) {
    AddItems({42, 1000, 1001, 1002});
    auto q = LiveItems();
    // The four attempts use 42, 1000, 1001 and 1002, all taken, and need three draws. 1003 is free
    // and would succeed, so its absence from the table proves that there was no fifth attempt.
    ScriptedRandomKeys keys({1000, 1001, 1002, 1003});
    q->Append();
    q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))->SetAsInteger(42);
    try {
        PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID")));
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "the fourth key violation must propagate";
    } catch (const std::exception& e) {
        EXPECT_TRUE(IsKeyViolation(e));
    }
    EXPECT_EQ(keys.Draws(), 3u);
    EXPECT_FALSE(ItemExists(1003));
}

TEST_F(KeyGeneration, OtherPostErrorsPropagateAtOnce) {
    auto q = LiveItems();
    // 500 is a free key and the row is refused for its amount, so another key would not help. 501
    // is scripted only for a retry that must not happen.
    ScriptedRandomKeys keys({500, 501});
    q->Append();
    q->FieldByName(QStringLiteral("AMOUNT"))->SetAsInteger(-1);  // the check constraint refuses it
    try {
        PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID")));
        FAIL() << "the check violation must propagate";
    } catch (const EDBEngineError& e) {
        EXPECT_FALSE(IsKeyViolation(e));
    }
    EXPECT_EQ(keys.Draws(), 1u);
    EXPECT_FALSE(ItemExists(500));
}

TEST_F(KeyGeneration, PostWithRandomKeyNeedsAFieldOfARecordBeingInserted) {
    EXPECT_EQ(ErrorText([] { PostWithRandomKey(nullptr); }), "No Field");
    TIntegerField loose;
    // The checks build on one another: first a field, then its data set, then that data set's
    // state. A field created on its own has no data set.
    EXPECT_EQ(ErrorText([&] { PostWithRandomKey(&loose); }), "Field must have Dataset");
    AddItems({1});
    auto q = LiveItems();
    EXPECT_EQ(ErrorText([&] { PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))); }),
              "Record must be in Insert mode");
    // Edit state is refused just like browse state, so the key of a row already stored is never
    // replaced by a random one.
    q->Edit();
    EXPECT_EQ(ErrorText([&] { PostWithRandomKey(q->FieldByName(QStringLiteral("PROBE_ITEM_ID"))); }),
              "Record must be in Insert mode");
}
