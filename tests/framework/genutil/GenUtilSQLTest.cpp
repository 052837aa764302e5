// The one-off statement helpers and the data-set helpers against a real database: parameters,
// transactions (a caller's stays open), generators, the catalogue checks, the built data sets, the
// lists of ticked keys and refreshing a grid in place.
#include "framework/genutil/GenUtilSQL.h"
#include "db/datasets/tvnClientDS.h"

#include "support/NoBDEFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/periods/tvnDBPeriodLabel.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Set during static initialisation, before main runs, so TestDatabaseName has to work without a
// QApplication or a fixture. Helpers that take an alias find the database by this name; the
// fixture's own db_ and database_ are used directly.
const QString Alias = TestDatabaseName();

// Rows are prepared and checked through Exec, Scalar and db_, while the helpers under test work
// through the alias or database_. That split is what lets a test tell committed rows from pending
// ones.
class GenUtilSQLTest : public NoBDEFixture {
protected:
    // The base SetUp comes first because Exec needs the connection it makes. PROBE_ITEM is created
    // without a check or a drop, so each test has to start with a database that does not hold it
    // yet.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_ITEM (ID integer not null primary key, NAME varchar(40), "
                            "AMOUNT integer)"));
    }
    // Leaving out the amount binds an invalid QVariant, which stores NULL rather than 0. The
    // parameters are positional here, unlike the named ones the helpers take, so the order of the
    // list must follow the column list.
    void AddItem(int id, const QString& name, const QVariant& amount = QVariant()) {
        db_->Exec(QStringLiteral("insert into PROBE_ITEM (ID, NAME, AMOUNT) values (?, ?, ?)"), {id, name, amount});
    }
    int ItemCount() { return Scalar(QStringLiteral("select count(*) from PROBE_ITEM")).toInt(); }
};

TEST_F(GenUtilSQLTest, StatementsRunAndFetchWithParameters) {
    // The name holds an apostrophe and a semicolon, which would break the statement if the value
    // were pasted into its text. Only a bound parameter brings it back unchanged. AMOUNT is left
    // out, so row 1 also serves as the NULL case for GetSingleValue below.
    ExecuteSQL(QStringLiteral("insert into PROBE_ITEM (ID, NAME) values (:ID, :NAME)"), Alias,
               {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("O'Hara; drop table X")}});
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ITEM where ID = 1")).toString(),
              QStringLiteral("O'Hara; drop table X"));

    const QString byName = QStringLiteral("select ID from PROBE_ITEM where NAME = :NAME");
    EXPECT_TRUE(RecordExists(byName, Alias, {{QStringLiteral("NAME"), QStringLiteral("O'Hara; drop table X")}}));
    EXPECT_FALSE(RecordExists(byName, Alias, {{QStringLiteral("NAME"), QStringLiteral("Smith")}}));

    AddItem(2, QStringLiteral("Smith"), 42);
    const QString amount = QStringLiteral("select AMOUNT from PROBE_ITEM where ID = :ID");
    // The integer column comes back as text, and the default is text too. A caller therefore
    // cannot tell a stored 0 from a missing row when it passes "0" as the default.
    EXPECT_EQ(GetSingleValue(amount, Alias, QStringLiteral("0"), {{QStringLiteral("ID"), 2}}), QStringLiteral("42"));
    // No row, and a NULL first value, both give the default.
    EXPECT_EQ(GetSingleValue(amount, Alias, QStringLiteral("0"), {{QStringLiteral("ID"), 99}}), QStringLiteral("0"));
    EXPECT_EQ(GetSingleValue(amount, Alias, QStringLiteral("0"), {{QStringLiteral("ID"), 1}}), QStringLiteral("0"));
    // The program's own double-quoted literal still works.
    EXPECT_TRUE(RecordExists(QStringLiteral("select ID from PROBE_ITEM where NAME = \"Smith\""), Alias));

    // ID 2 already belongs to Smith, so the primary key rejects the insert, and the failure has to
    // reach the caller as EDatabaseError.
    EXPECT_THROW(ExecuteSQL(QStringLiteral("insert into PROBE_ITEM (ID) values (:ID)"), Alias,
                            {{QStringLiteral("ID"), 2}}),
                 EDatabaseError);
}

// Two inserts are made while one transaction is open on database_: the caller's through a query,
// and the helper's own. Counting the rows before and after the rollback shows which insert was
// committed at which point.
TEST_F(GenUtilSQLTest, ExecuteAndCommitLeavesTheCallersTransactionOpen) {
    database_->StartTransaction();
    // The query names the same alias as database_, so its insert belongs to the transaction just
    // started there and disappears with the rollback below.
    TLiteQuery callers;
    callers.SetDatabaseName(Alias);
    callers.SetSQLText(QStringLiteral("insert into PROBE_ITEM (ID, NAME) values (1, 'caller')"));
    callers.ExecSQL();

    ExecuteAndCommit(QStringLiteral("insert into PROBE_ITEM (ID, NAME) values (:ID, :NAME)"), *database_,
                     {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), QStringLiteral("own")}});
    EXPECT_TRUE(database_->InTransaction());
    // The statement's row is committed; the caller's is not yet.
    EXPECT_EQ(ItemCount(), 1);
    // Had the helper committed the caller's work, the count above would have been 2 and both rows
    // would outlast this rollback. Only 'own' remains, which is why the next select can do without
    // a where clause.
    database_->Rollback();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ITEM")).toString(), QStringLiteral("own"));

    // Without a caller's transaction the statement is committed too, and none is left open.
    ExecuteAndCommit(QStringLiteral("update PROBE_ITEM set NAME = 'changed' where ID = 2"), *database_);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ITEM")).toString(), QStringLiteral("changed"));
}

// Key 1 is taken before the statement tries to insert it again, so it fails each time. It is tried
// once inside a caller's transaction and once without, because the helper must leave the
// transaction state as it found it in both cases.
TEST_F(GenUtilSQLTest, ExecuteAndCommitOfAFailingStatementRollsBackAndSaysWhy) {
    AddItem(1, QStringLiteral("one"));
    const QString statement = QStringLiteral("insert into PROBE_ITEM (ID, NAME) values (1, 'again')");
    database_->StartTransaction();
    try {
        ExecuteAndCommit(statement, *database_);
        // FAIL returns from the test at once, so a helper that does not throw cannot carry on into
        // the transaction checks with a misleading state.
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The message is a fixed lead, the statement itself, a colon with two spaces, and then the
        // database's reason. The reason's wording is not compared; the size check only demands
        // that some text follows the prefix.
        const QString prefix = QStringLiteral("Database statement failed.  Aborting.  ") + statement + QStringLiteral(":  ");
        EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), prefix.size());
    }
    EXPECT_TRUE(database_->InTransaction());
    // Ends the caller's transaction, which the failed statement left usable, so that the next call
    // runs with none open.
    database_->Commit();
    EXPECT_THROW(ExecuteAndCommit(statement, *database_), EDatabaseError);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(GenUtilSQLTest, Generators) {
    Exec(QStringLiteral("create generator PROBE_GEN"));
    EXPECT_TRUE(GeneratorExists(Alias, QStringLiteral("PROBE_GEN")));
    EXPECT_FALSE(GeneratorExists(Alias, QStringLiteral("PROBE_NO_GEN")));

    // A step of 0 reads the generator without moving it, so asking twice gives the same number.
    // The checks are relative to that reading: if it is 0, the two steps of 1 give 1 and then 2,
    // and no particular start value is assumed.
    const qint64 current = GetNextGeneratorValue(QStringLiteral("PROBE_GEN"), Alias, 0);
    EXPECT_EQ(GetNextGeneratorValue(QStringLiteral("PROBE_GEN"), Alias, 0), current);
    EXPECT_EQ(GetNextGeneratorValue(QStringLiteral("PROBE_GEN"), Alias, 1), current + 1);
    EXPECT_EQ(GetNextGeneratorValue(QStringLiteral("PROBE_GEN"), Alias, 1), current + 2);
    // A generator's name is an identifier and cannot be bound like a value, so it ends up in the
    // statement text. A name carrying a comma, more SQL and a comment mark has to be refused with
    // EDatabaseError instead of being run.
    EXPECT_THROW(GetNextGeneratorValue(QStringLiteral("PROBE_GEN,1) from RDB$DATABASE --"), Alias, 1), EDatabaseError);
}

// The checks read the database's own catalogue, where names created without quotes are stored in
// upper case. Whether a lower-case name is found therefore depends on which of the two ways the
// helper is called.
TEST_F(GenUtilSQLTest, CatalogueChecks) {
    EXPECT_TRUE(TableExists(QStringLiteral("PROBE_ITEM"), Alias));
    EXPECT_FALSE(TableExists(QStringLiteral("PROBE_NONE"), Alias));
    EXPECT_TRUE(FieldExists(QStringLiteral("PROBE_ITEM"), QStringLiteral("AMOUNT"), Alias));
    EXPECT_FALSE(FieldExists(QStringLiteral("PROBE_ITEM"), QStringLiteral("PRICE"), Alias));
    // Without a prepared query the names keep the caller's case.
    EXPECT_FALSE(FieldExists(QStringLiteral("probe_item"), QStringLiteral("amount"), Alias));

    // With a query handed in, the helper fills its parameters and finds the lower-case names, so
    // this path raises them to upper case first. The query takes the table as :T and the field as
    // :F, and one object serves several lookups with new values.
    TLiteQuery fieldQuery;
    fieldQuery.SetDatabaseName(Alias);
    fieldQuery.SetSQLText(QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS "
                                         "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :F"));
    EXPECT_TRUE(FieldExists(QStringLiteral("probe_item"), QStringLiteral("amount"), Alias, &fieldQuery));
    EXPECT_FALSE(FieldExists(QStringLiteral("probe_item"), QStringLiteral("price"), Alias, &fieldQuery));
    // The table check follows the same pattern with the single parameter :T.
    TLiteQuery tableQuery;
    tableQuery.SetDatabaseName(Alias);
    tableQuery.SetSQLText(QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_NAME = :T"));
    EXPECT_TRUE(TableExists(QStringLiteral("probe_item"), Alias, &tableQuery));
    EXPECT_FALSE(TableExists(QStringLiteral("probe_none"), Alias, &tableQuery));
}

TEST_F(GenUtilSQLTest, BuiltSelectStatementAndItsKeyFields) {
    AddItem(1, QStringLiteral("one"), 10);
    AddItem(2, QStringLiteral("two"), 20);
    AddItem(3, QStringLiteral("three"), 30);
    // The sort text is passed without its keywords and the helper adds ORDER BY, but the filter
    // has to bring its own WHERE. Each clause becomes a separate line of the SQL list, in the
    // order select, filter, sort.
    auto dataSet = BuildSelectStatement(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("ID, NAME, AMOUNT"),
                                        QStringLiteral("ID DESC"), QStringLiteral("WHERE AMOUNT > :LEAST"));
    EXPECT_EQ(dataSet->SQL(), (QStringList{QStringLiteral("SELECT ID, NAME, AMOUNT FROM PROBE_ITEM"),
                                           QStringLiteral("WHERE AMOUNT > :LEAST"), QStringLiteral("ORDER BY ID DESC")}));
    // The built data set already knows which table its changes go to: one entry that allows
    // deletes, inserts and updates, is not ignored and has no random integer key.
    ASSERT_EQ(dataSet->TableList().Count(), 1);
    const TTableListItem* item = dataSet->TableList().Items(0);
    EXPECT_EQ(item->TableName, QStringLiteral("PROBE_ITEM"));
    EXPECT_EQ(item->DeleteRules, drAlways);
    EXPECT_EQ(item->InsertRules, irAlways);
    EXPECT_EQ(item->UpdateRules, urAlways);
    EXPECT_FALSE(item->IgnoreTable);
    EXPECT_FALSE(item->RandomIntegerKey());
    // It is returned closed, because the filter's :LEAST has no value yet. The caller sets the
    // parameters and then opens it.
    EXPECT_FALSE(dataSet->Active());

    // With LEAST at 10 the strict comparison drops the first row and keeps 20 and 30, so two
    // records remain, and the descending sort puts ID 3 in front.
    dataSet->QueryParams().ParamByName(QStringLiteral("LEAST")).SetValue(10);
    dataSet->Open();
    ASSERT_EQ(dataSet->RecordCount(), 2);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("ID"))->AsInteger(), 3);

    // The primary key is looked up in the database and written into the provider flags of the
    // fields. ID gets the key and where flags as well as update; the other columns keep only
    // update, so they take no part in finding the record to change.
    MarkPrimaryKeyFields(Alias, QStringLiteral("PROBE_ITEM"), dataSet->Fields());
    const TProviderFlags key{pfInUpdate, pfInWhere, pfInKey};
    const TProviderFlags plain{pfInUpdate};
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("ID"))->ProviderFlags(), key);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("NAME"))->ProviderFlags(), plain);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("AMOUNT"))->ProviderFlags(), plain);

    // Table and field names become part of the statement and cannot be parameters. A table name
    // with a second statement behind it, and a field list holding a subquery, both have to end in
    // EDatabaseError.
    EXPECT_THROW(BuildSelectStatement(Alias, QStringLiteral("PROBE_ITEM; delete"), QStringLiteral("*"), {}, {}),
                 EDatabaseError);
    EXPECT_THROW(BuildSelectStatement(Alias, QStringLiteral("PROBE_ITEM"), QStringLiteral("(select 1)"), {}, {}),
                 EDatabaseError);
}

TEST_F(GenUtilSQLTest, CountryOfAState) {
    // STATE is not created here; it has to come with the fixture's database, unlike PROBE_ITEM. A
    // code with no row gives the text UNKNOWN, not an empty string or an error.
    Exec(QStringLiteral("insert into STATE (STATE_CODE, COUNTRY_CODE) values ('ON', 'CANADA')"));
    TGenUtilsSQL utils;
    EXPECT_EQ(utils.GetCountryCode(QStringLiteral("ON")), QStringLiteral("CANADA"));
    EXPECT_EQ(utils.GetCountryCode(QStringLiteral("ZZ")), QStringLiteral("UNKNOWN"));
}

// Rows of a live SQL data set over PROBE_ITEM, shown in a real table view.
class RefreshInPlaceTest : public GenUtilSQLTest {
protected:
    void SetUp() override {
        GenUtilSQLTest::SetUp();
        // IDs run from 1 to 40 in sorted order, so before any delete a record's ID is its row
        // index plus one: row 22 holds ID 23. The tests below rely on this.
        for (int id = 1; id <= 40; ++id)
            AddItem(id, QStringLiteral("item %1").arg(id), id);
        dataSet_.SetDatabaseName(Alias);
        dataSet_.SetSQLText(QStringLiteral("select ID, NAME, AMOUNT from PROBE_ITEM order by ID"));
        dataSet_.Open();
        // The key is marked on the opened data set's fields, as a refresh that returns to the same
        // record needs to know what identifies it.
        MarkPrimaryKeyFields(Alias, QStringLiteral("PROBE_ITEM"), dataSet_.Fields());
        source_.SetDataSet(&dataSet_);
        model_.SetDataSource(&source_);
        view_.setModel(&model_);
        view_.resize(400, 200);
        // The view must be shown and smaller than its 40 rows, or there would be no scroll
        // position to keep and no laid-out rows for rowAt to find.
        view_.show();
        // This has to follow setModel, because a QTableView gets a new selection model with each
        // model and a connection made earlier would hang on the old one.
        connect();
    }
    // Detaches the view before the base fixture shuts the database down. The members themselves
    // live on until the fixture object is destroyed, in reverse order of declaration: view first,
    // data set last.
    void TearDown() override {
        view_.setModel(nullptr);
        GenUtilSQLTest::TearDown();
    }
    // Makes the data set's current record follow the view's current row, as a grid bound to data
    // would. When the view loses its current index, the row passed on is -1.
    void connect() {
        QObject::connect(view_.selectionModel(), &QItemSelectionModel::currentRowChanged, &model_,
                         [this](const QModelIndex& current) { model_.SetCurrentRow(current.row()); });
    }
    // Counts screen lines from 1. With row 20 at the top and row 22 current, the result is 22 - 20
    // + 1 = 3.
    int ScreenLine() { return model_.CurrentRow() - view_.rowAt(0) + 1; }

    TtvnSQLDataSet dataSet_;
    TDataSource source_;
    TDataSetModel model_;
    QTableView view_;
};

TEST_F(RefreshInPlaceTest, KeepsTheCurrentRecordOnItsScreenLine) {
    view_.scrollTo(model_.index(20, 0), QAbstractItemView::PositionAtTop);
    view_.setCurrentIndex(model_.index(22, 0));
    QApplication::processEvents();
    ASSERT_EQ(dataSet_.FieldByName(QStringLiteral("ID"))->AsInteger(), 23);
    const int line = ScreenLine();
    ASSERT_EQ(line, 3);

    // Another user changes the record and removes two rows above it.
    Exec(QStringLiteral("update PROBE_ITEM set NAME = 'renamed' where ID = 23"));
    Exec(QStringLiteral("delete from PROBE_ITEM where ID in (3, 4)"));
    TGenUtilsSQL().Refresh_PreservePosition(view_);
    QApplication::processEvents();

    EXPECT_EQ(dataSet_.FieldByName(QStringLiteral("ID"))->AsInteger(), 23);
    EXPECT_EQ(dataSet_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("renamed"));
    EXPECT_EQ(model_.CurrentRow(), 20);
    EXPECT_EQ(ScreenLine(), line);
}

TEST_F(RefreshInPlaceTest, NearTheTopTheSameRecordStaysCurrent) {
    // Here the screen line cannot be kept. ID 5 starts on row 4, the fifth line, and after three
    // deletes only ID 4 stands above it, leaving it on row 1. The record has to stay current even
    // though the line changes.
    view_.scrollTo(model_.index(0, 0), QAbstractItemView::PositionAtTop);
    view_.setCurrentIndex(model_.index(4, 0));
    QApplication::processEvents();
    Exec(QStringLiteral("delete from PROBE_ITEM where ID in (1, 2, 3)"));
    TGenUtilsSQL().Refresh_PreservePosition(view_);
    EXPECT_EQ(dataSet_.FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
    EXPECT_EQ(model_.CurrentRow(), 1);
}

TEST_F(RefreshInPlaceTest, GridListsTheSelectedKeys) {
    view_.setSelectionMode(QAbstractItemView::MultiSelection);
    view_.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows 6 and 2 hold IDs 7 and 3. They are selected out of table order on purpose, since the
    // list follows the order of selection, and sorting it would give 3 first.
    view_.selectRow(6);
    view_.selectRow(2);
    TGenUtilsSQL utils;
    EXPECT_EQ(utils.GetListFromGrid(view_, QStringLiteral("ID")), QStringLiteral("'7','3'"));
    // After the list is built the data set stands on row 2, the row selected last.
    EXPECT_EQ(dataSet_.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
    // The extra true drops the quotes, as a list of integer keys needs.
    EXPECT_EQ(utils.GetListFromGrid(view_, QStringLiteral("ID"), true), QStringLiteral("7,3"));
    try {
        utils.GetListFromGrid(view_, QStringLiteral("NOPE"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("KeyField \"NOPE\" not found."));
    }
    // The view keeps its model and source here, so only the closed data set is wrong. The bare
    // view further down has no model at all and gets a different message.
    dataSet_.Close();
    try {
        utils.GetListFromGrid(view_, QStringLiteral("ID"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GetListFromGrid requires that Grid have an active dataset."));
    }
    QTableView bare;
    try {
        utils.GetListFromGrid(bare, QStringLiteral("ID"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GetListFromGrid requires that Grid have a datasource."));
    }
}

// An in-memory data set of keys with an "Include" tick column.
std::unique_ptr<TClientDataSet> TickedKeys(const std::vector<std::pair<int, bool>>& rows) {
    auto ds = std::make_unique<TClientDataSet>();
    // The fields have to exist before CreateDataSet, and their order fixes the order of the values
    // in AppendRecord: key first, tick second.
    ds->AddField<TIntegerField>(QStringLiteral("KEY_ID"));
    ds->AddField<TBooleanField>(QStringLiteral("INCLUDE"));
    ds->CreateDataSet();
    for (const auto& [key, ticked] : rows)
        ds->AppendRecord({key, ticked});
    return ds;
}

TEST(GenUtilDataSetListTest, ListsOfTickedKeys) {
    TGenUtilsSQL utils;
    auto ds = TickedKeys({{7, true}, {8, false}, {9, true}});
    const QString include = QStringLiteral("INCLUDE"), key = QStringLiteral("KEY_ID");
    EXPECT_EQ(utils.GetListFromDataset(*ds, include, key), QStringLiteral("'7','9'"));
    EXPECT_EQ(utils.GetListFromDataset(*ds, include, key, true), QStringLiteral("7,9"));
    EXPECT_EQ(utils.GetListFromDataset(*ds, include, key, true, u';'), QStringLiteral("7;9"));
    // The lists were built by walking the rows, and afterwards the data set stands on the first
    // record.
    EXPECT_EQ(ds->RecNo(), 1);

    // Writes the same tick into each row. With none ticked the list is an empty string, so a
    // caller that puts it into an "in (...)" clause must check for that first.
    utils.SetSelectField(*ds, include, false);
    EXPECT_EQ(utils.GetListFromDataset(*ds, include, key), QString());
    utils.SetSelectField(*ds, include, true);
    EXPECT_EQ(utils.GetListFromDataset(*ds, include, key, true), QStringLiteral("7,8,9"));
    // Changing the ticks puts rows into edit state, and the last one must be posted too.
    EXPECT_FALSE(ds->IsEditing());

    // Each case has exactly one thing wrong, so the expected message does not depend on the order
    // in which the helper makes its checks.
    struct Failure {
        QString select, key;
        bool close;
        const char* message;
    };
    const Failure failures[] = {
        {include, key, true, "GetListFromDataset requires an active dataset."},
        {include, QStringLiteral("NOPE"), false, "KeyField \"NOPE\" not found."},
        {QStringLiteral("TICK"), key, false, "SelectField \"TICK\" not found."},
    };
    for (const Failure& f : failures) {
        // A new data set for each case, because one of them closes it.
        auto fresh = TickedKeys({{1, true}});
        if (f.close)
            fresh->Close();
        try {
            utils.GetListFromDataset(*fresh, f.select, f.key);
            // ADD_FAILURE notes the missing error and lets the loop go on, where FAIL would leave
            // the remaining cases untried.
            ADD_FAILURE() << f.message;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(f.message));
        }
    }
}

TEST(GenUtilDataSetListTest, QuotedListAndFieldsMatchingAGrid) {
    TGenUtilsSQL utils;
    // An apostrophe inside a value is doubled, so O'Hara stays one SQL literal. No names give an
    // empty string, without quotes.
    EXPECT_EQ(utils.MakeQuotedList({QStringLiteral("O'Hara"), QStringLiteral("Smith")}), QStringLiteral("'O''Hara','Smith'"));
    EXPECT_EQ(utils.MakeQuotedList({}), QString());

    auto ds = std::make_unique<TClientDataSet>();
    ds->AddField<TIntegerField>(QStringLiteral("KEY_ID"));
    ds->AddField<TBooleanField>(QStringLiteral("INCLUDE"));
    ds->AddField<TStringField>(QStringLiteral("NOTE"));
    ds->CreateDataSet();
    TDataSource source(ds.get());
    // Each entry is field name, width and label, separated by tabs. Its position in the list
    // becomes the field's index, so INCLUDE moves from 1 to 0, and NOTE, which is not listed, is
    // hidden.
    utils.SetFieldsToMatchGrid(&source, {QStringLiteral("INCLUDE\t4\tPick"), QStringLiteral("KEY_ID\t9\tKey")});
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("NOTE"))->Visible());
    TField* include = ds->FieldByName(QStringLiteral("INCLUDE"));
    TField* keyField = ds->FieldByName(QStringLiteral("KEY_ID"));
    EXPECT_TRUE(include->Visible());
    EXPECT_EQ(include->Index(), 0);
    EXPECT_EQ(include->DisplayLabel(), QStringLiteral("Pick"));
    EXPECT_EQ(include->DisplayWidth(), 4);
    EXPECT_EQ(keyField->Index(), 1);
    EXPECT_EQ(keyField->DisplayWidth(), 9);
}

TEST(GenUtilDataSetListTest, ControlFieldAndTheFormsDataSetAliases) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->AddField<TDateField>(QStringLiteral("PERIOD_DATE"));
    ds->CreateDataSet();
    ds->AppendRecord({QDate(2026, 1, 1)});
    TDataSource source(ds.get());
    QWidget form;
    // The form owns the label as its parent and deletes it. The form is declared after the source,
    // so the label is gone before the source it points to.
    auto* label = new TtvnDBPeriodLabel(&form);
    label->SetDataSource(&source);
    label->SetDataField(QStringLiteral("PERIOD_DATE"));
    EXPECT_EQ(GetControlField(label), ds->FieldByName(QStringLiteral("PERIOD_DATE")));
    // An unknown field name and a control that is not bound to data both give a null pointer, so
    // callers must test the result before using it.
    label->SetDataField(QStringLiteral("MISSING"));
    EXPECT_EQ(GetControlField(label), nullptr);
    EXPECT_EQ(GetControlField(new QLineEdit(&form)), nullptr);

    TtvnSQLDataSet listed;
    // The data set is not a child of the form; entering it in the form's component list is what
    // lets the helper reach it. The connection is never opened, only its name is passed on.
    TFormDataComponents::Of(&form).AddDataSet(QStringLiteral("listed"), &listed);
    TDatabase connection;
    connection.DatabaseName = QStringLiteral("OtherAlias");
    SetDatabaseNameOfComponents(&form, connection);
    EXPECT_EQ(listed.DatabaseName(), QStringLiteral("OtherAlias"));
    // The data set is declared after the form and so is destroyed first. Without this the form's
    // list would still hold its address.
    TFormDataComponents::Of(&form).Remove(&listed);
}

TEST(GenUtilDataSetListTest, FetchNSyncTurnsOnFetchingOnDemand) {
    TGenUtilsSQL utils;
    TtvnSQLDataSet sql;
    sql.FetchOnDemand = false;
    bool changed = false;
    utils.FetchNSync(sql, changed);
    EXPECT_TRUE(sql.FetchOnDemand);
    EXPECT_TRUE(changed);
    // Reset by hand so that the second call starts from false. As fetching on demand is already
    // on, the call has nothing to do and must not report a change.
    changed = false;
    utils.FetchNSync(sql, changed);
    EXPECT_FALSE(changed);
    TClientDataSet plain;
    plain.FetchOnDemand = false;
    // Fetching on demand is switched on only for the SQL data set; a plain client data set keeps
    // its setting and the flag stays false.
    utils.FetchNSync(plain, changed);
    EXPECT_FALSE(plain.FetchOnDemand);
    EXPECT_FALSE(changed);
}

}  // namespace
