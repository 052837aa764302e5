// The one-row writer against a real database: the statements it builds from the marks, the values
// the marking operations store, its own transaction against a caller's, the insert-or-update pairs,
// keyed inserts and reading a row back by key.
#include "support/NoBDEFixture.h"
#include "db/datasets/ScriptedRandomKeys.h"

#include "db/datasets/tvnDefaults.h"
#include "db/writing/tvnSQLWriter.h"
#include "platform/data/TypedFields.h"
#include "support/TestDatabaseName.h"

#include <functional>

namespace {

// Marks fields of a small client data set through its writer, then compares the built SQL text,
// the field values and the rows left in a scratch table. The fixture creates the table and the
// data set before a case runs, and the cases read the table back with plain queries, so that the
// writer is not its own witness. Marks live in the fields' provider flags: pfInUpdate puts a field
// among the values, pfInWhere makes it part of the key. Marks and values outlast a statement, so
// many cases change one field and run again, and call Clear where an old mark would get into the
// next statement.
const QString Alias = TestDatabaseName();
// Day zero of the serial dates. The writer treats it as no date, and the cases also count days
// from it.
const QDateTime ZeroDate(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

// Runs the work and returns the message of what it threw. An empty result means that nothing was
// thrown, so cases that only need some failure test for a text that is not empty.
QString ErrorText(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
    return QString();
}

class SQLWriter : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The check on QTY gives the cases a statement that is well formed but refused by the
        // database, by writing -1. A NULL passes the check, so cases that clear QTY still write
        // their row.
        Exec(QStringLiteral(
            "create table PROBE_NOTE (PROBE_NOTE_ID integer not null primary key, AMOUNT numeric(9,2), "
            "RATE double precision, NOTE varchar(40), CODE char(3), LAST_NAME varchar(30), "
            "FIRST_NAME varchar(30), NOTE_DATE date, STAMP timestamp, QTY integer check (QTY >= 0), "
            "MEMO blob sub_type text)"));
        id_ = ds_.AddField<TIntegerField>(QStringLiteral("PROBE_NOTE_ID"));
        amount_ = ds_.AddField<TBCDField>(QStringLiteral("AMOUNT"));
        rate_ = ds_.AddField<TFloatField>(QStringLiteral("RATE"));
        note_ = ds_.AddField<TStringField>(QStringLiteral("NOTE"));
        note_->SetSize(40);
        // Adopted rather than added so that the field has the fixed-length type of its char(3)
        // column, which is a type of its own next to the plain strings.
        code_ = ds_.AdoptField(std::make_unique<TStringField>(TFieldType::ftFixedChar));
        code_->SetFieldName(QStringLiteral("CODE"));
        code_->SetSize(3);
        lastName_ = ds_.AddField<TStringField>(QStringLiteral("LAST_NAME"));
        lastName_->SetSize(30);
        firstName_ = ds_.AddField<TStringField>(QStringLiteral("FIRST_NAME"));
        firstName_->SetSize(30);
        noteDate_ = ds_.AddField<TDateField>(QStringLiteral("NOTE_DATE"));
        stamp_ = ds_.AddField<TDateTimeField>(QStringLiteral("STAMP"));
        qty_ = ds_.AddField<TIntegerField>(QStringLiteral("QTY"));
        memo_ = ds_.AddField<TMemoField>(QStringLiteral("MEMO"));
        ds_.SetName(QStringLiteral("NoteWriter"));
        // Only names and marks are set here, no values. The data set therefore stays closed, which
        // the case about marking opening it relies on.
        w().SetDatabaseName(Alias);
        w().SetTableName(QStringLiteral("PROBE_NOTE"));
        w().Clear();
    }
    void TearDown() override {
        // The key source and the application defaults are shared by the whole process. Without
        // this reset, a scripted key or a generator mapping would carry over into the next test.
        SetRandomKeySource({});
        AppDefaults().Active = false;
        AppDefaults().GeneratorSettings = TtvnGeneratorSettings();
        NoBDEFixture::TearDown();
    }
    TtvnCustomSQLWriter& w() { return ds_.SQLWriter(); }
    // Back to the writer of SetUp, every mark and value cleared.
    void ResetWriter() {
        // The names come first because a case may have emptied them. Clear drops the marks but
        // leaves values, so the values need their own call.
        w().SetDatabaseName(Alias);
        w().SetTableName(QStringLiteral("PROBE_NOTE"));
        w().Clear();
        w().ClearAllFieldValues();
    }
    // A value of the field's own type, so that a case shows whether the marking changed it.
    static void Preset(TField* field) {
        // Dates and date-times get a typed value; the other types parse "9", which suits text,
        // integers and amounts alike. No case expects these values, so one that is left over shows
        // up as a mismatch.
        switch (field->DataType()) {
        case TFieldType::ftDate: field->SetValue(QDate(2000, 1, 1)); break;
        case TFieldType::ftDateTime: field->SetValue(QDateTime(QDate(2000, 1, 1), QTime(1, 0), Qt::UTC)); break;
        default: field->SetAsString(QStringLiteral("9"));
        }
    }
    // Inserts past the writer, so a seeded row doesn't depend on the code being tested. The note
    // goes between quotes as it is, so it must hold no apostrophe, and qty must not be negative.
    void AddNote(int id, const QString& note, int qty = 0) {
        Exec(QStringLiteral("insert into PROBE_NOTE (PROBE_NOTE_ID, NOTE, QTY) values (%1, '%2', %3)")
                 .arg(id)
                 .arg(note)
                 .arg(qty));
    }
    int Count(const QString& where = QStringLiteral("1=1")) {
        return Scalar(QStringLiteral("select count(*) from PROBE_NOTE where ") + where).toInt();
    }
    // The column may be an expression, such as a cast of AMOUNT to double. The cases read an
    // invalid variant as NULL.
    QVariant Column(const QString& column, int id) {
        return Scalar(QStringLiteral("select %1 from PROBE_NOTE where PROBE_NOTE_ID = %2").arg(column).arg(id));
    }

    // Owns the writer's data set and the fields; the pointers below refer into it and are good
    // only as long as it lives.
    TtvnSQLWriterDataset ds_;
    TField *id_, *amount_, *rate_, *note_, *code_, *lastName_, *firstName_, *noteDate_, *stamp_, *qty_, *memo_;
};

}  // namespace

// --- statement texts

TEST_F(SQLWriter, NumbersAndDatesAreLiteralsAndTextIsAParameter) {
    AddNote(77, QStringLiteral("before"));
    w().SetFloatField(amount_, 12.5);
    w().SetKeyField(id_, 77);
    // The number and the key stand in the text itself, so the query that ran has no parameters, as
    // the count below confirms.
    EXPECT_EQ(w().UpdateSQL(), QStringLiteral("UPDATE PROBE_NOTE SET AMOUNT=12.5 WHERE PROBE_NOTE_ID=77"));
    EXPECT_TRUE(w().Update());
    EXPECT_EQ(w().WriteQuery().ParamCount(), 0);
    EXPECT_EQ(w().State(), swUpdate);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("cast(AMOUNT as double precision)"), 77).toDouble(), 12.5);

    w().Clear();
    // After Clear the AMOUNT mark of the update is gone, and the field is marked afresh further
    // down.
    w().SetKeyField(id_, 5);
    w().SetField(note_, QStringLiteral("it's \"quoted\" `here`"));
    w().SetField(noteDate_, QDate(2021, 3, 4));
    w().SetField(stamp_, QDateTime(QDate(2021, 3, 4), QTime(13, 5, 9), Qt::UTC));
    // -250 cents become the literal -2.5, without a trailing zero. AMOUNT is marked after NOTE but
    // comes before it in the statement, because columns follow the order of the data set's fields,
    // not of the marking.
    w().SetCurrencyField(amount_, TMoney::FromCents(-250));
    // The last argument turns a zero into NULL; without it the zero would be written as 0.
    w().SetField(qty_, 0, true);
    // An insert lists key and value fields alike. Date literals are month first, so 4 March 2021
    // reads 3/4/2021, and a date-time adds its time.
    EXPECT_EQ(w().InsertSQL(),
              QStringLiteral("INSERT INTO PROBE_NOTE ( PROBE_NOTE_ID, AMOUNT, NOTE, NOTE_DATE, STAMP, QTY) "
                             "VALUES( 5, -2.5, :NOTE, '3/4/2021', '3/4/2021 13:05:09', NULL)"));
    EXPECT_TRUE(w().Insert());
    EXPECT_EQ(w().WriteQuery().ParamCount(), 1);
    // Text reaches the row exactly as given: quotes and backticks are data, not statement text.
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 5).toString(), QStringLiteral("it's \"quoted\" `here`"));
    EXPECT_EQ(Column(QStringLiteral("STAMP"), 5).toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(13, 5, 9), Qt::UTC));
    EXPECT_FALSE(Column(QStringLiteral("QTY"), 5).isValid());
}

// Inserts two rows, one with set values and one with NULLs, and requires the same statement for
// both. That is what lets a prepared statement serve row after row.
TEST_F(SQLWriter, WithEveryValueAParameterTheTextStaysAndTheRowsHoldWhatLiteralsWouldWrite) {
    w().ValuesAsParameters = true;
    // The 678 milliseconds are there to be dropped: the row is expected to hold 13:05:09 exactly.
    const QDateTime stamp(QDate(2021, 3, 4), QTime(13, 5, 9, 678), Qt::UTC);
    // Writes one row whose values derive from its id and returns the text that was run. Id 2, for
    // example, gives a rate of 0.125 * 2 = 0.25 and a stamp two days after 4 March, so 6 March.
    auto insert = [&](int id, TMoney amount, const QVariant& noteDate, bool withQty) {
        w().Clear();
        w().SetField(id_, id);
        w().SetCurrencyField(amount_, amount);
        w().SetFloatField(rate_, 0.125 * id);
        w().SetField(note_, QStringLiteral("note %1").arg(id));
        w().SetField(stamp_, stamp.addDays(id));
        // Set directly, so that the zero date reaches the writer as a value.
        noteDate_->SetValue(noteDate);
        // Setting a value directly leaves no mark, so the flag is given by hand; otherwise
        // NOTE_DATE would be missing from the statement.
        noteDate_->SetProviderFlags({pfInUpdate});
        // Without a quantity, zero goes in with the flag that makes it NULL, and the field stays
        // marked all the same.
        w().SetField(qty_, withQty ? id : 0, true);
        EXPECT_TRUE(w().Insert());
        return w().WriteQuery().CommandText();
    };
    const QString first = insert(1, TMoney::FromCents(-250), QDate(2021, 3, 4), true);
    EXPECT_EQ(first, QStringLiteral("INSERT INTO PROBE_NOTE ( PROBE_NOTE_ID, AMOUNT, RATE, NOTE, NOTE_DATE, STAMP, QTY) "
                                    "VALUES( :PROBE_NOTE_ID, :AMOUNT, :RATE, :NOTE, :NOTE_DATE, :STAMP, :QTY)"));
    // The zero date and the missing quantity would be the word NULL among literals; here they must
    // leave the text as it was for the first row.
    EXPECT_EQ(insert(2, TMoney::FromCents(1999), ZeroDate, false), first) << "NULLs are parameters too";
    EXPECT_TRUE(w().WriteQuery().Prepared());
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("cast(AMOUNT as double precision)"), 1).toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("cast(AMOUNT as double precision)"), 2).toDouble(), 19.99);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("RATE"), 2).toDouble(), 0.25);
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 2).toString(), QStringLiteral("note 2"));
    EXPECT_EQ(Column(QStringLiteral("NOTE_DATE"), 1).toDate(), QDate(2021, 3, 4));
    EXPECT_FALSE(Column(QStringLiteral("NOTE_DATE"), 2).isValid()) << "the zero date is NULL under Nullify";
    // Whole seconds, as the literal's text carried them.
    EXPECT_EQ(Column(QStringLiteral("STAMP"), 2).toDateTime(), QDateTime(QDate(2021, 3, 6), QTime(13, 5, 9), Qt::UTC));
    EXPECT_EQ(Column(QStringLiteral("QTY"), 1).toInt(), 1);
    EXPECT_FALSE(Column(QStringLiteral("QTY"), 2).isValid());

    // An update's text is the same whether its values are set or NULL.
    w().Clear();
    w().SetKeyField(id_, 2);
    w().SetField(qty_, 4);
    const QString update = w().UpdateSQL();
    // The key is a parameter here too, and the text gains spaces around its equals sign. The
    // comparison is exact, so spacing counts.
    EXPECT_EQ(update, QStringLiteral("UPDATE PROBE_NOTE SET QTY= :QTY WHERE PROBE_NOTE_ID = :PROBE_NOTE_ID"));
    EXPECT_TRUE(w().Update());
    EXPECT_EQ(Column(QStringLiteral("QTY"), 2).toInt(), 4);
    // Only the value changes. The key mark for row 2 is still in place from the update before.
    w().SetField(qty_, 0, true);
    EXPECT_EQ(w().UpdateSQL(), update);
    EXPECT_TRUE(w().Update());
    EXPECT_FALSE(Column(QStringLiteral("QTY"), 2).isValid());
    // Row 1 still has its quantity, so the parameter in the WHERE clause did limit both updates to
    // row 2.
    EXPECT_EQ(Column(QStringLiteral("QTY"), 1).toInt(), 1);
}

// Compares statement texts only; nothing runs, so the marked keys need not match a row.
TEST_F(SQLWriter, KeyAndValueClausesFollowTheMarks) {
    w().SetField(note_, QStringLiteral("x"));
    w().SetField(lastName_, nullptr);  // no value field: NULL
    w().SetKeyField(code_, QStringLiteral("AB"));
    // The field is a plain date, so the literal has no time part although a date-time is passed
    // in.
    w().SetKeyField(noteDate_, QDateTime(QDate(2020, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(w().UpdateSQL(), QStringLiteral("UPDATE PROBE_NOTE SET NOTE= :NOTE, LAST_NAME=NULL "
                                              "WHERE CODE = :CODE AND NOTE_DATE='1/2/2020'"));
    EXPECT_EQ(w().DeleteSQL(), QStringLiteral("DELETE FROM PROBE_NOTE WHERE CODE = :CODE AND NOTE_DATE='1/2/2020'"));
    // Select lists key and value fields together, in field order. The double space after SELECT is
    // part of the expected text.
    EXPECT_EQ(w().SelectSQL(), QStringLiteral("SELECT  NOTE, CODE, LAST_NAME, NOTE_DATE FROM PROBE_NOTE "
                                              "WHERE CODE = :CODE AND NOTE_DATE='1/2/2020'"));
    // A zero date-time is written as NULL while Nullify is on.
    w().Clear();
    w().SetKeyField(id_, 1);
    // Set past SetField, which would have stored NULL itself and left the statement builder
    // nothing to decide.
    noteDate_->SetValue(ZeroDate);
    noteDate_->SetProviderFlags({pfInUpdate});
    EXPECT_EQ(w().UpdateSQL(), QStringLiteral("UPDATE PROBE_NOTE SET NOTE_DATE=NULL WHERE PROBE_NOTE_ID=1"));
    // Same mark and same value: only the switch differs, and the zero date now appears as
    // 12/30/1899.
    w().Nullify = false;
    EXPECT_EQ(w().UpdateSQL(), QStringLiteral("UPDATE PROBE_NOTE SET NOTE_DATE='12/30/1899' WHERE PROBE_NOTE_ID=1"));
}

TEST_F(SQLWriter, FixedLengthTextKeyIsAParameterAndKeepsItsQuote) {
    // Two codes of three characters that differ only in the kind of quote. If one quote were
    // turned into the other on the way, the update would hit row 2 instead of row 1.
    Exec(QStringLiteral("insert into PROBE_NOTE (PROBE_NOTE_ID, CODE, NOTE) values (1, 'a\"b', 'one')"));
    Exec(QStringLiteral("insert into PROBE_NOTE (PROBE_NOTE_ID, CODE, NOTE) values (2, 'a''b', 'two')"));
    w().SetKeyField(code_, QStringLiteral("a\"b"));
    w().SetField(note_, QStringLiteral("changed"));
    EXPECT_EQ(w().UpdateSQL(), QStringLiteral("UPDATE PROBE_NOTE SET NOTE= :NOTE WHERE CODE = :CODE"));
    EXPECT_TRUE(w().Update());
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 1).toString(), QStringLiteral("changed"));
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 2).toString(), QStringLiteral("two"));
}

TEST_F(SQLWriter, MissingSettingsAreReportedBeforeAnythingRuns) {
    // An empty message stands for any error at all, for the case where the exact wording does not
    // matter.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> run;
        QString message;
    };
    // Marks a value but no key, so a statement built regardless would have no WHERE clause and
    // reach the whole table.
    auto noKey = [this] { w().SetField(note_, QStringLiteral("x")); };
    const QString keys = QStringLiteral("Must provide PrimaryKeys for TtvnCustomSQLWriter");
    std::vector<Case> cases = {
        {"delete without a key", noKey, [this] { w().Delete(); }, keys},
        {"select without a key", noKey, [this] { w().Select(); }, keys},
        {"update without a key", noKey, [this] { w().Update(); }, keys},
        {"no alias", [this] { w().SetDatabaseName(QString()); w().SetKeyField(id_, 1); }, [this] { w().Insert(); },
         QStringLiteral("SQLWriter needs a DatabaseName")},
        {"no table", [this] { w().SetTableName(QString()); w().SetKeyField(id_, 1); }, [this] { w().Delete(); },
         QStringLiteral("Must set TableName for TtvnCustomSQLWriter")},
        {"table name that is not an identifier",
         [this] { w().SetTableName(QStringLiteral("PROBE_NOTE; delete from PROBE_NOTE")); w().SetKeyField(id_, 1); },
         [this] { w().Delete(); }, QString()},
        // "= NULL" would match no row and report the delete as done.
        {"key without a value", [this] { w().SetKeyField(id_, QStringLiteral("NULL")); }, [this] { w().Delete(); },
         QStringLiteral("SQLWriter: the key field PROBE_NOTE_ID of PROBE_NOTE has no value")},
    };
    // This row has the id used by the cases that do set a key. A statement that slipped through
    // would delete it and show in the count at the end.
    AddNote(1, QStringLiteral("kept"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the case's own setup, since an earlier case may have emptied the alias
        // or the table name.
        ResetWriter();
        c.setUp();
        QString message = ErrorText(c.run);
        if (c.message.isEmpty())
            EXPECT_FALSE(message.isEmpty());
        else
            EXPECT_EQ(message, c.message);
        // A refused call must not leave a transaction open behind it.
        EXPECT_FALSE(database_->InTransaction());
    }
    EXPECT_EQ(Count(), 1);

    // No data set at all.
    TtvnCustomSQLWriter bare;
    // Alias and table are given so that the data set is the one thing left to complain about.
    bare.SetDatabaseName(Alias);
    bare.SetTableName(QStringLiteral("PROBE_NOTE"));
    EXPECT_EQ(ErrorText([&] { bare.Insert(); }), QStringLiteral("Must set TtvnCustomSQLWriter.Dataset"));
    TClientDataSet noFields;
    bare.SetDataset(&noFields);
    EXPECT_EQ(ErrorText([&] { bare.InsertSQL(); }), QStringLiteral("TtvnCustomSQLWriter.Dataset must have fields"));
}

// --- values the marking stores

TEST_F(SQLWriter, SetFieldTurnsSpecialValuesIntoNull) {
    // Pairs a marking call with the field it acts on and the value that field must hold
    // afterwards.
    struct Case {
        const char* name;
        std::function<void()> set;
        TField* field;
        QVariant expected;  // invalid: NULL
    };
    // Builds a date from a day count. Minus 700000 falls before year 1 and is dropped; minus
    // 600000 falls in the third century and is kept, so the limit lies between them.
    auto serial = [](int days) { return ZeroDate.addDays(days); };
    std::vector<Case> cases = {
        {"NULL in a last name is a name", [&] { w().SetField(lastName_, "NULL"); }, lastName_, QStringLiteral("NULL")},
        {"null elsewhere is NULL", [&] { w().SetField(firstName_, "null"); }, firstName_, QVariant()},
        {"no date", [&] { w().SetField(note_, "0/0/0000"); }, note_, QVariant()},
        {"other text", [&] { w().SetField(note_, "Nullable"); }, note_, QStringLiteral("Nullable")},
        {"zero date", [&] { w().SetField(noteDate_, ZeroDate); }, noteDate_, QVariant()},
        {"far too early", [&] { w().SetField(noteDate_, serial(-700000)); }, noteDate_, QVariant()},
        {"early but kept", [&] { w().SetField(noteDate_, serial(-600000)); }, noteDate_, serial(-600000).date()},
        {"date-time", [&] { w().SetField(stamp_, serial(45000)); }, stamp_, serial(45000)},
        {"tiny amount", [&] { w().SetCurrencyField(amount_, TMoney::FromTicks(4)); }, amount_,
         QVariant::fromValue(TMoney())},
        {"tenth of a cent", [&] { w().SetCurrencyField(amount_, TMoney::FromTicks(-10)); }, amount_,
         QVariant::fromValue(TMoney::FromTicks(-10))},
        {"tiny float", [&] { w().SetFloatField(rate_, 0.0004); }, rate_, 0.0},
        {"float", [&] { w().SetFloatField(rate_, -0.001); }, rate_, -0.001},
        {"zero cleared", [&] { w().SetField(qty_, 0, true); }, qty_, QVariant()},
        {"zero kept", [&] { w().SetField(qty_, 0); }, qty_, 0},
        {"true", [&] { w().SetField(code_, true); }, code_, QStringLiteral("T")},
        {"false", [&] { w().SetField(note_, false); }, note_, QStringLiteral("F")},
        {"memo NULL", [&] { w().SetMemoBlobField(memo_, "Null"); }, memo_, QVariant()},
        {"memo from no field", [&] { w().SetMemoBlobField(memo_, nullptr); }, memo_, QVariant()},
        {"text key NULL", [&] { w().SetKeyField(note_, "NULL"); }, note_, QVariant()},
    };
    w().ClearAllFieldValues();  // opens the record
    // The cases share one open record and run in order, so the flags checked after the loop are
    // those of the last marking of a field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value other than the expected one goes in first. A marking that did nothing would
        // leave the 9 or the year 2000 and fail the comparison.
        Preset(c.field);
        c.set();
        EXPECT_EQ(c.field->Value(), c.expected);
    }
    // Marking a memo also leaves a sign in the field's Tag, even when its value became NULL.
    EXPECT_TRUE(BitIsSet(uint32_t(memo_->Tag()), 2));
    // Earlier cases marked NOTE as a value and the last one as a key. Only the key flag is left,
    // so a new marking replaces the old one.
    EXPECT_EQ(note_->ProviderFlags(), TProviderFlags{pfInWhere});
    EXPECT_EQ(qty_->ProviderFlags(), TProviderFlags{pfInUpdate});
    // A nil field is ignored.
    w().SetField(nullptr, QStringLiteral("x"));
}

TEST_F(SQLWriter, FieldFormTakesTextForTextColumnsAndTheValueOtherwise) {
    TClientDataSet source;
    TField* number = source.AddField<TIntegerField>(QStringLiteral("N"));
    TField* day = source.AddField<TDateField>(QStringLiteral("D"));
    source.CreateDataSet();
    // The record stays in edit and is never posted, so the writer must read the fields' current
    // values.
    source.Append();
    number->SetValue(42);
    day->SetValue(QDate(2022, 7, 1));

    w().SetField(note_, number);
    w().SetField(qty_, number);
    w().SetKeyField(noteDate_, day);
    // The same integer 42 arrives as the text "42" in a string column and as a number in QTY.
    EXPECT_EQ(note_->Value(), QVariant(QStringLiteral("42")));
    EXPECT_EQ(qty_->Value(), QVariant(42));
    EXPECT_EQ(noteDate_->Value(), QVariant(QDate(2022, 7, 1)));
    EXPECT_EQ(noteDate_->ProviderFlags(), TProviderFlags{pfInWhere});
}

TEST_F(SQLWriter, MarkingOpensTheWriterDataSetWithoutAChangeLog) {
    // Depends on SetUp having stored no value.
    EXPECT_FALSE(ds_.Active());
    w().SetField(note_, QStringLiteral("a"));
    EXPECT_TRUE(ds_.Active());
    EXPECT_TRUE(ds_.IsEditing());
    EXPECT_FALSE(ds_.LogChanges());

    w().SetKeyField(id_, 3);
    // LAST_NAME has no mark at this point. The round trip must bring back that empty set too, not
    // only the flags of marked fields.
    w().SaveProviderFlags();
    w().IncludeAllFields();
    // Including all fields marks them as key fields, even one that had no mark before.
    EXPECT_EQ(lastName_->ProviderFlags(), TProviderFlags{pfInWhere});
    w().RestoreProviderFlags();
    EXPECT_EQ(note_->ProviderFlags(), TProviderFlags{pfInUpdate});
    EXPECT_EQ(id_->ProviderFlags(), TProviderFlags{pfInWhere});
    EXPECT_TRUE(lastName_->ProviderFlags().IsEmpty());

    w().ClearAllFieldValues();
    EXPECT_TRUE(note_->IsNull());
    EXPECT_TRUE(id_->IsNull());
}

// --- transactions

TEST_F(SQLWriter, OwnTransactionCommitsOrRollsBack) {
    w().SetKeyField(id_, 10);
    w().SetField(note_, QStringLiteral("first"));
    EXPECT_TRUE(w().Insert());
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = 10")), 1);  // seen from another attachment: committed

    // NOTE keeps its mark and text from the first insert; only the quantity and the key are new.
    w().SetField(qty_, -1);  // breaks the check constraint
    w().SetKeyField(id_, 11);
    QString message = ErrorText([&] { w().Insert(); });
    EXPECT_FALSE(database_->InTransaction());
    // The text is built again after the failure and still matches the one in the message, which
    // works because the marks survived.
    EXPECT_TRUE(message.endsWith(QStringLiteral("\n\rSQL Text: ") + w().InsertSQL())) << message.toStdString();
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = 11")), 0);
    // The failed statement left marks and values for the caller to correct.
    EXPECT_EQ(qty_->Value(), QVariant(-1));
    // Correcting the one bad value is enough: key 11 and the note are still in the record.
    w().SetField(qty_, 1);
    EXPECT_TRUE(w().Insert());
}

TEST_F(SQLWriter, CallersTransactionIsLeftToTheCaller) {
    database_->StartTransaction();
    w().SetKeyField(id_, 20);
    w().SetField(note_, QStringLiteral("in caller's"));
    EXPECT_TRUE(w().Insert());
    EXPECT_TRUE(database_->InTransaction());

    // A failing statement does not end the caller's transaction, nor undo its earlier work.
    w().SetKeyField(id_, 21);
    // Breaks the check constraint inside the open transaction, where row 20 is written but not yet
    // committed.
    w().SetField(qty_, -5);
    EXPECT_FALSE(ErrorText([&] { w().Insert(); }).isEmpty());
    EXPECT_TRUE(database_->InTransaction());
    // The caller can still commit, and gets row 20 without row 21.
    database_->Commit();
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = 20")), 1);
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = 21")), 0);

    database_->StartTransaction();
    w().Clear();
    w().SetKeyField(id_, 20);
    w().Delete();
    EXPECT_TRUE(database_->InTransaction());
    // Brings the deleted row back, which could not happen if Delete had committed on its own.
    database_->Rollback();
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = 20")), 1);
}

// --- insert or update

TEST_F(SQLWriter, InsertElseUpdateAndUpdateElseInsertTakeBothWays) {
    // Row 30 exists, so the insert meets a key violation and the writer turns to an update. State
    // tells which statement ran last.
    AddNote(30, QStringLiteral("old"));
    w().SetKeyField(id_, 30);
    w().SetField(note_, QStringLiteral("updated"));
    EXPECT_TRUE(w().InsertElseUpdate());
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 30).toString(), QStringLiteral("updated"));
    EXPECT_EQ(w().State(), swUpdate);

    w().SetKeyField(id_, 31);
    w().SetField(note_, QStringLiteral("inserted"));
    EXPECT_TRUE(w().InsertElseUpdate());
    EXPECT_EQ(w().State(), swInsert);
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 31).toString(), QStringLiteral("inserted"));

    // Errors other than a key violation are not taken for an existing row.
    w().SetKeyField(id_, 32);
    w().SetField(qty_, -1);
    EXPECT_FALSE(ErrorText([&] { w().InsertElseUpdate(); }).isEmpty());
    // State still says insert, so no update was tried after the check constraint failed.
    EXPECT_EQ(w().State(), swInsert);
    // Puts a valid quantity back; the mark stays, and -1 would make the statements below fail as
    // well.
    w().SetField(qty_, 1);

    w().SetKeyField(id_, 30);
    w().SetField(note_, QStringLiteral("again"));
    EXPECT_TRUE(w().UpdateElseInsert());
    EXPECT_EQ(w().State(), swUpdate);
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 30).toString(), QStringLiteral("again"));
    // Only the key changes. The update finds no row 33, and the insert that follows writes the
    // note and quantity still held from before.
    w().SetKeyField(id_, 33);
    EXPECT_TRUE(w().UpdateElseInsert());
    EXPECT_EQ(w().State(), swInsert);
    EXPECT_EQ(Column(QStringLiteral("NOTE"), 33).toString(), QStringLiteral("again"));
    // Rows 30, 31 and 33; the refused 32 left nothing.
    EXPECT_EQ(Count(), 3);
}

// --- keyed inserts

TEST_F(SQLWriter, KeyedInsertsTakeKeysFromGeneratorsOrUnusedRandomIntegers) {
    // Key 1 is in use, so the ascending keys start at 2.
    AddNote(1, QStringLiteral("taken"));
    w().SetField(note_, QStringLiteral("n"));
    EXPECT_EQ(w().InsertPositiveKey(id_), 2);
    EXPECT_EQ(id_->Value(), QVariant(2));
    EXPECT_EQ(w().InsertNegativeKey(id_), -1);
    {
        ScriptedRandomKeys keys({2, 500});  // 2 is in use: drawn again
        EXPECT_EQ(w().InsertRandomKey(id_), 500);
    }
    // The older switch turns the random type into the descending generator.
    w().SetUseGeneratorKey(true);
    // The order matters: with the switch already on, asking for the random type gives the
    // descending one and turns the switch off again. The next key is -2, after the -1 above.
    w().SetGeneratorType(gtRandomGenerator);
    EXPECT_EQ(w().GeneratorType(), gtNegativeGenerator);
    EXPECT_FALSE(w().UseGeneratorKey());
    EXPECT_EQ(w().InsertIntegerKey(id_), -2);

    // The application defaults map the random type to the ascending generator.
    w().SetGeneratorType(gtRandomGenerator);
    AppDefaults().Active = true;
    AppDefaults().GeneratorSettings.RandomGenerator = gsPositiveGenerator;
    // InsertRandomInteger first tries the key the record holds, so the field is emptied to make it
    // get a new one. With 2 the highest key of the ascending run, that is 3.
    id_->Clear();
    EXPECT_EQ(w().InsertRandomInteger(id_, false), 3);
    // The defaults are still active but this writer stops following them, so the key comes from
    // the random source again.
    w().UseTVNDefaults = false;
    {
        ScriptedRandomKeys keys({700});
        id_->Clear();
        EXPECT_EQ(w().InsertRandomInteger(id_, false), 700);
    }
    // The seeded row plus the six keys 2, -1, 500, -2, 3 and 700.
    EXPECT_EQ(Count(), 7);
    EXPECT_EQ(Count(QStringLiteral("NOTE = 'n'")), 6);
}

TEST_F(SQLWriter, InsertRandomIntegerTriesTheKeyItHoldsFirst) {
    AddNote(40, QStringLiteral("taken"));
    w().SetField(note_, QStringLiteral("n"));
    {
        // An empty script: key 41 is free and must be used without a single draw.
        ScriptedRandomKeys keys({});
        id_->SetValue(41);
        EXPECT_EQ(w().InsertRandomInteger(id_, false), 41);
        EXPECT_EQ(keys.Draws(), 0u);
    }
    {
        // A negative key is not usable without allowNegatives; a taken one is replaced.
        ScriptedRandomKeys keys({900, 901});
        // -7 is free but negative, so 900 is drawn. Then 40 is allowed but taken, so 901 is drawn,
        // even with negatives permitted.
        id_->SetValue(-7);
        EXPECT_EQ(w().InsertRandomInteger(id_, false), 900);
        id_->SetValue(40);
        EXPECT_EQ(w().InsertRandomInteger(id_, true), 901);
        // The key written is the one the record holds afterwards.
        EXPECT_EQ(id_->Value(), QVariant(901));
    }
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID in (41, 900, 901)")), 3);
    EXPECT_EQ(Count(QStringLiteral("PROBE_NOTE_ID = -7")), 0);

    // When the insert itself fails, the record keeps the key it had.
    ScriptedRandomKeys keys({950});
    // A known key and a known mark, so that both can be compared after the failure. 950 is drawn,
    // the check on QTY refuses the row, and the record must go back to 0 and pfInUpdate.
    id_->SetValue(0);
    id_->SetProviderFlags({pfInUpdate});
    w().SetField(qty_, -1);
    EXPECT_FALSE(ErrorText([&] { w().InsertRandomKey(id_); }).isEmpty());
    EXPECT_EQ(id_->Value(), QVariant(0));
    EXPECT_EQ(id_->ProviderFlags(), TProviderFlags{pfInUpdate});
}

// --- reading back and blobs

TEST_F(SQLWriter, SelectReadsTheRowOfTheKey) {
    AddNote(50, QStringLiteral("fifty"), 5);
    AddNote(51, QStringLiteral("twin"), 7);
    AddNote(52, QStringLiteral("twin"), 7);
    // Marking the key opens the record, which must happen before LAST_NAME can be given a value
    // below.
    w().SetKeyField(id_, 50);
    // Marked by flag alone, since the values are to come from the row and not from the caller.
    note_->SetProviderFlags({pfInUpdate});
    qty_->SetProviderFlags({pfInUpdate});
    // Has a value but no mark, so Select must leave it as it is.
    lastName_->SetValue(QStringLiteral("untouched"));
    database_->StartTransaction();
    w().Select();
    database_->Commit();
    EXPECT_EQ(note_->Value(), QVariant(QStringLiteral("fifty")));
    EXPECT_EQ(qty_->Value(), QVariant(5));
    EXPECT_EQ(lastName_->Value(), QVariant(QStringLiteral("untouched")));
    // The row has been copied into the fields and the query is closed again.
    EXPECT_FALSE(w().WriteQuery().Active());

    // The marks of the first select still apply; only the key value moves to one that no row has.
    w().SetKeyField(id_, 99);
    try {
        w().Select();
        ADD_FAILURE() << "no row should be found";
    } catch (const EtvnRecordNotFoundException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("SQLWriter: Record not found"));
    }
    // Without this, the id 99 would stay in the WHERE clause and the select would find no row
    // instead of two.
    w().Clear();
    w().SetKeyField(note_, QStringLiteral("twin"));
    EXPECT_EQ(ErrorText([&] { w().Select(); }), QStringLiteral("SQLWriter: Too many records found"));
    // The two failing selects ran without a caller's transaction, so one opened for them must have
    // been ended.
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(SQLWriter, MemoBlobKeepsItsWholeContent) {
    QString text;
    // Adds up to 124,890 characters, more than a 16-bit length can count, so a memo cut at that
    // size would fail the comparison. The apostrophes would also break the statement if the text
    // were put into it.
    for (int i = 0; i < 9000; ++i)
        text += QStringLiteral("line %1 'x'\n").arg(i);
    w().SetKeyField(id_, 60);
    w().SetMemoBlobField(memo_, text);
    EXPECT_EQ(w().InsertSQL(), QStringLiteral("INSERT INTO PROBE_NOTE ( PROBE_NOTE_ID, MEMO) VALUES( 60, :MEMO)"));
    EXPECT_TRUE(w().Insert());
    EXPECT_EQ(Column(QStringLiteral("MEMO"), 60).toString(), text);
}

TEST_F(SQLWriter, DatabaseIsTheSessionsConnectionOfTheAlias) {
    EXPECT_EQ(w().Database(), database_.get());
    // The alias is looked up when Database is called, so a changed name takes effect at once, and
    // an unknown one gives null rather than an error.
    w().SetDatabaseName(QStringLiteral("NoSuchAlias"));
    EXPECT_EQ(w().Database(), nullptr);
    // Only an application connection has an update connection.
    w().SetDatabaseName(Alias);
    w().SetUseUpdateDatabaseOnly(true);
    // With the key present, the connection is the only thing left for Delete to object to.
    w().SetKeyField(id_, 1);
    EXPECT_EQ(ErrorText([&] { w().Delete(); }),
              QStringLiteral("The database in a TSQLWriter must be a TtvnDatabase for UseUpdateDatabaseOnly to be true."));
    // The failed call also turned the setting off, so it does not stay on for the next statement.
    EXPECT_FALSE(w().UseUpdateDatabaseOnly());
}

TEST_F(SQLWriter, DuplicateKeyStillReadsAsAKeyViolationWithTheStatement) {
    AddNote(5, QStringLiteral("there"));
    w().SetKeyField(id_, 5);
    w().SetField(note_, QStringLiteral("again"));
    try {
        w().Insert();
        FAIL() << "a duplicate key was written";
    } catch (const EDBEngineError& e) {
        // The statement text is added to the message while the exception keeps its type and its
        // error details. A caller can still tell a duplicate key from other failures.
        EXPECT_TRUE(IsKeyViolation(e));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("SQL Text: "))) << e.Message().toStdString();
    }
    EXPECT_EQ(Count(), 1);
}
