// The data set converter: how a text is cleaned on its way from one field to another (a table of
// cases), incomplete items, errors that a destination field raises, both directions, updating a
// record, the SQL writer's statements against a real table, and references to freed data sets and
// fields.
#include "db/datasets/tvnClientDS.h"
#include "db/writing/tvnSQLWriter.h"
#include "integrations/imports/convert/tvnDatasetConverter.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Copies records between two data sets, field by field, through a converter's list of items, first
// with client data sets in memory and then with a SQL writer data set on a real table. Sides gives
// a test its own pair: side A takes long texts, while side B has a CODE of 5 characters and an
// integer QTY, so that a value can be refused on arrival. A test fills a source row, sets up the
// items, converts and looks at the destination. The converter is declared last and is thus
// destroyed before the data sets it refers to.
struct Sides {
    TClientDataSet a, b;
    TStringField* nameA;
    TStringField* codeA;
    TStringField* qtyA;
    TStringField* nameB;
    TStringField* codeB;
    TIntegerField* qtyB;
    TtvnDatasetConverter converter;

    Sides() {
        nameA = a.AddField<TStringField>(QStringLiteral("NAME"));
        nameA->SetSize(20);
        codeA = a.AddField<TStringField>(QStringLiteral("CODE"));
        codeA->SetSize(20);
        qtyA = a.AddField<TStringField>(QStringLiteral("QTY"));
        qtyA->SetSize(20);
        nameB = b.AddField<TStringField>(QStringLiteral("NAME"));
        nameB->SetSize(20);
        codeB = b.AddField<TStringField>(QStringLiteral("CODE"));
        codeB->SetSize(5);
        qtyB = b.AddField<TIntegerField>(QStringLiteral("QTY"));
        a.CreateDataSet();
        b.CreateDataSet();
        converter.setObjectName(QStringLiteral("MemberConverter"));
        converter.SetDatasetA(&a);
        converter.SetDatasetB(&b);
    }
    // Leaves the posted row current, which is the one the conversion reads.
    void SourceRow(const QString& name, const QString& code, const QString& qty) {
        a.Append();
        nameA->SetAsString(name);
        codeA->SetAsString(code);
        qtyA->SetAsString(qty);
        a.Post();
    }
};

struct CleaningCase {
    const char* what;
    QString source;
    bool trimEnd, trimStart, justify, upper;
    bool intoCode;  // the size-5 string field; otherwise the integer field
    QString expected;
};

TEST(DatasetConverter, CleansTheTextOnItsWayByTheSwitches) {
    // Justifying to the 5 characters of CODE puts three blanks before AB and cuts ABCDEFG to
    // ABCDE; without it a text that long is refused, as a later test shows. Trimming the end takes
    // a tab as well as blanks.
    const CleaningCase cases[] = {
        {"default switches trim both ends", QStringLiteral("  abc  "), true, true, false, false, true, QStringLiteral("abc")},
        {"both trims off keep the blanks", QStringLiteral("  abc"), false, false, false, false, true, QStringLiteral("  abc")},
        {"only the end trimmed", QStringLiteral(" ab\t "), true, false, false, false, true, QStringLiteral(" ab")},
        {"justified short text gets blanks in front", QStringLiteral("AB"), true, true, true, false, true, QStringLiteral("   AB")},
        {"justified long text keeps its start", QStringLiteral("ABCDEFG"), true, true, true, false, true, QStringLiteral("ABCDE")},
        {"justification means nothing to an integer", QStringLiteral(" 12 "), true, true, true, false, false, QStringLiteral("12")},
        {"upper case touches a to z only", QStringLiteral("ab\u00e9c"), true, true, false, true, true, QStringLiteral("AB\u00e9C")},
    };
    for (const CleaningCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sides s;
        s.SourceRow(QString(), c.intoCode ? c.source : QString(), c.intoCode ? QString() : c.source);
        TFieldConvertItem* item = s.converter.ConvertList().Add();
        item->SetFieldA(c.intoCode ? s.codeA : s.qtyA);
        // The cast gives both branches the type TField*; a string field pointer and an integer
        // field pointer have no common type of their own for the conditional.
        item->SetFieldB(c.intoCode ? static_cast<TField*>(s.codeB) : s.qtyB);
        item->RemoveTrailingBlanks = c.trimEnd;
        item->RemoveLeadingBlanks = c.trimStart;
        item->RightJustify = c.justify;
        item->MakeUpperCase = c.upper;
        s.converter.ConvertOneRecordAtoB();
        EXPECT_EQ(s.b.State(), dsBrowse);
        ASSERT_EQ(s.b.RecordCount(), 1);
        EXPECT_EQ((c.intoCode ? static_cast<TField*>(s.codeB) : s.qtyB)->AsString(), c.expected);
    }
}

TEST(DatasetConverter, TextEventsSeeTheValueBeforeAndAfterTheSwitches) {
    Sides s;
    s.SourceRow(QStringLiteral(" smith "), QString(), QString());
    TFieldConvertItem* item = s.converter.ConvertList().Add();
    item->SetFieldA(s.nameA);
    item->SetFieldB(s.nameB);
    item->MakeUpperCase = true;
    QStringList seen;
    // The text is passed by reference, and what the event leaves in it goes on. The x is added to
    // the raw text and so is upper-cased with the rest, giving SMITH X; the exclamation mark is
    // added after trimming and casing and ends up in the field as SMITH X!.
    item->OnAfterReadFromField = [&](TFieldConvertItem&, TConvertDirection d, QString& v) {
        seen << QStringLiteral("read[%1]%2").arg(int(d)).arg(v);
        v += QStringLiteral("x");
    };
    item->OnBeforeWriteToField = [&](TFieldConvertItem&, TConvertDirection, QString& v) {
        seen << QStringLiteral("write:") + v;
        v += QStringLiteral("!");
    };
    s.converter.ConvertOneRecordAtoB();
    EXPECT_EQ(seen, QStringList({QStringLiteral("read[0] smith "), QStringLiteral("write:SMITH X")}));
    EXPECT_EQ(s.nameB->AsString(), QStringLiteral("SMITH X!"));
}

TEST(DatasetConverter, AnIncompleteItemRaisesUnlessIgnored) {
    Sides s;
    s.SourceRow(QStringLiteral("Smith"), QString(), QString());
    s.converter.ConvertList().Add()->SetFieldA(s.nameA);
    try {
        s.converter.ConvertOneRecordAtoB();
        FAIL() << "no error";
    } catch (const dsConvertException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fields must be assigned or OnConvert event coded. Converter: MemberConverter. "
                                              "FromField: NAME. ToField: Not Entered."));
    }
    // The record it was filling stays appended and unposted.
    EXPECT_EQ(s.b.State(), dsInsert);
    // Clears away the half-filled record, so the single record counted below comes from the second
    // conversion.
    s.b.Cancel();

    // The incomplete item stays first in the list and is passed over; the one added after it does
    // the copying.
    s.converter.IgnoreIncompleteItems = true;
    TFieldConvertItem* full = s.converter.ConvertList().Add();
    full->SetFieldA(s.nameA);
    full->SetFieldB(s.nameB);
    s.converter.ConvertOneRecordAtoB();
    EXPECT_EQ(s.b.State(), dsBrowse);
    EXPECT_EQ(s.b.RecordCount(), 1);
    EXPECT_EQ(s.nameB->AsString(), QStringLiteral("Smith"));
}

TEST(DatasetConverter, AFieldThatRefusesItsTextIsReportedAndTheOtherItemsStillCopied) {
    Sides s;
    s.SourceRow(QStringLiteral("Smith"), QStringLiteral("TOOLONG"), QStringLiteral("12X"));
    s.converter.CreateDefaultConvertList();
    ASSERT_EQ(s.converter.ConvertList().Count(), 3);
    QStringList errors;
    // The handler gets the message followed by both fields with their values. For CODE that is
    // CODE=TOOLONG and then a bare CODE=, as the destination holds nothing at that time.
    s.converter.OnException = [&](TFieldConvertItem& item, const std::exception& e, const QString& text) {
        EXPECT_EQ(text, ExceptionMessage(e) + QStringLiteral(".  ") + item.FieldA()->FieldName() + QStringLiteral("=") +
                            item.FieldA()->AsString() + QStringLiteral(".  ") + item.FieldB()->FieldName() + QStringLiteral("="));
        errors << text;
    };
    s.converter.ConvertOneRecordAtoB();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("CODE=TOOLONG")));  // too long for its 5 characters: refused, never cut
    EXPECT_TRUE(errors[1].contains(QStringLiteral("QTY=12X")));
    // The two refusals do not hold back the record: it is posted with NAME filled and the other
    // fields null.
    EXPECT_EQ(s.b.State(), dsBrowse);
    EXPECT_EQ(s.nameB->AsString(), QStringLiteral("Smith"));
    EXPECT_TRUE(s.codeB->IsNull());
    EXPECT_TRUE(s.qtyB->IsNull());
}

TEST(DatasetConverter, AnEmptyListChangesNothing) {
    Sides s;
    s.SourceRow(QStringLiteral("Smith"), QString(), QString());
    // The source has a row, yet without items no record is appended to B.
    s.converter.ConvertOneRecordAtoB();
    EXPECT_EQ(s.b.State(), dsBrowse);
    EXPECT_EQ(s.b.RecordCount(), 0);
}

TEST(DatasetConverter, ConvertsBackFromBtoAAndRemembersTheDirection) {
    Sides s;
    s.b.Append();
    s.nameB->SetAsString(QStringLiteral("Jones  "));
    s.qtyB->SetAsInteger(7);
    s.b.Post();
    s.converter.CreateDefaultConvertList();
    // The default list follows the order of the fields, which puts QTY at index 2.
    TFieldConvertItem* qty = s.converter.ConvertList().Items(2);
    QString eventSaw;
    // The event takes the place of the item's own copying. It is handed the A field and then the B
    // field even though the conversion runs from B, so here the source is b.
    qty->OnConvertBtoA = [&](TFieldConvertItem&, TField* a, TField* b) {
        eventSaw = b->AsString();
        a->SetAsString(QStringLiteral("seven"));
    };
    s.converter.ConvertOneRecordBtoA();
    EXPECT_EQ(s.nameA->AsString(), QStringLiteral("Jones"));
    EXPECT_EQ(s.qtyA->AsString(), QStringLiteral("seven"));
    EXPECT_EQ(eventSaw, QStringLiteral("7"));
    EXPECT_EQ(qty->Direction(), cdBtoA);
}

TEST(DatasetConverter, UpdatingCopiesNonNullTextsIntoTheCurrentRecord) {
    Sides s;
    s.b.Append();
    s.nameB->SetAsString(QStringLiteral("old"));
    s.codeB->SetAsString(QStringLiteral("KEEP"));
    s.b.Post();
    // Appended by hand because SourceRow would assign CODE, and the test needs it to be null.
    s.a.Append();
    s.nameA->SetAsString(QStringLiteral(" new"));
    s.a.Post();  // CODE stays null
    s.converter.CreateDefaultConvertList();
    s.converter.ConvertList().Items(0)->MakeUpperCase = true;
    // An update writes into B's current record and appends none. CODE is null in A and leaves KEEP
    // alone; the name is upper-cased, but the trimming switches, on by default, are not applied.
    s.converter.UpdateOneRecordAtoB();
    EXPECT_EQ(s.b.State(), dsBrowse);
    EXPECT_EQ(s.b.RecordCount(), 1);
    EXPECT_EQ(s.nameB->AsString(), QStringLiteral(" NEW"));  // no trimming when updating
    EXPECT_EQ(s.codeB->AsString(), QStringLiteral("KEEP"));
}

TEST(DatasetConverter, ListsAreBuiltFromTheFieldsAndNamedForTheEditor) {
    Sides s;
    s.converter.CreateDefaultConvertList();
    s.converter.CreateFieldAList();
    s.converter.CreateFieldBList();
    // The three calls add to the list and do not replace it: pairs at 0 to 2, A fields without a
    // partner at 3 to 5, B fields at 6 to 8. The missing side is shown as a question mark, and an
    // integer field has no size in brackets.
    ASSERT_EQ(s.converter.ConvertList().Count(), 9);
    EXPECT_EQ(s.converter.ConvertList().Items(1)->GetDisplayName(),
              QStringLiteral("CODE   (TStringField[20]) <-> CODE   (TStringField[5])"));
    EXPECT_EQ(s.converter.ConvertList().Items(5)->GetDisplayName(), QStringLiteral("QTY   (TStringField[20]) <-> ?"));
    EXPECT_EQ(s.converter.ConvertList().Items(8)->GetDisplayName(), QStringLiteral("? <-> QTY   (TIntegerField)"));

    TFieldConvertItem* copy = s.converter.ConvertList().Add();
    TFieldConvertItem* from = s.converter.ConvertList().Items(0);
    from->RightJustify = true;
    from->OnBeforeWriteToField = [](TFieldConvertItem&, TConvertDirection, QString&) {};
    // Assign takes over the fields and the RightJustify switch but not the event: the handler set
    // on the source item is missing from the copy.
    copy->Assign(*from);
    EXPECT_EQ(copy->FieldA(), s.nameA);
    EXPECT_EQ(copy->FieldB(), s.nameB);
    EXPECT_TRUE(copy->RightJustify);
    EXPECT_FALSE(copy->OnBeforeWriteToField);

    // A converter given no data sets raises EDatabaseError from building the list as well as from
    // both kinds of conversion.
    TtvnDatasetConverter lone;
    EXPECT_THROW(lone.CreateDefaultConvertList(), EDatabaseError);
    EXPECT_THROW(lone.ConvertOneRecordAtoB(), EDatabaseError);
    EXPECT_THROW(lone.ConvertOneSQLWriterRecord(tsaInsert), EDatabaseError);
}

TEST(DatasetConverter, FreedDataSetsAndFieldsAreForgotten) {
    auto a = std::make_unique<TClientDataSet>();
    a->FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 10);
    a->CreateDataSet();  // fields made at open, freed at close
    TClientDataSet b;
    TField* nameB = b.AddField<TStringField>(QStringLiteral("NAME"));
    TtvnDatasetConverter converter;
    converter.SetDatasetA(a.get());
    converter.SetDatasetB(&b);
    TFieldConvertItem* item = converter.ConvertList().Add();
    item->SetFieldA(a->FieldByName(QStringLiteral("NAME")));
    item->SetFieldB(nameB);
    // Closing frees the field the item points to, and the item must drop its pointer; the field of
    // B, still alive, stays.
    a->Close();
    EXPECT_EQ(item->FieldA(), nullptr);
    EXPECT_EQ(item->FieldB(), nameB);
    // Puts one field on both sides of the item: when it is removed, both references have to go,
    // not just the first one found.
    item->SetFieldA(nameB);
    b.Fields().Remove(nameB);
    EXPECT_EQ(item->FieldA(), nullptr);
    EXPECT_EQ(item->FieldB(), nullptr);
    a.reset();
    EXPECT_EQ(converter.DatasetA(), nullptr);
    EXPECT_EQ(converter.DatasetB(), &b);
}

// The SQL writer side, against a table of the fixture database.
class DatasetConverterWriter : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_ROW (PROBE_ID integer not null primary key, NAME varchar(10), QTY integer)"));
        // The writer's fields carry the names of the table's columns; the converter fills them and
        // the writer's statements take their values from them.
        id_ = writer_.AddField<TIntegerField>(QStringLiteral("PROBE_ID"));
        name_ = writer_.AddField<TStringField>(QStringLiteral("NAME"));
        name_->SetSize(10);
        qty_ = writer_.AddField<TIntegerField>(QStringLiteral("QTY"));
        writer_.SQLWriter().SetDatabaseName(TestDatabaseName());
        writer_.SQLWriter().SetTableName(QStringLiteral("PROBE_ROW"));
        writer_.SQLWriter().UseTVNDefaults = false;
        // The source columns are all strings, so numbers are converted on their way into the
        // integer fields and can fail there.
        source_.FieldDefs().Add(QStringLiteral("PROBE_ID"), TFieldType::ftString, 10);
        source_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        source_.FieldDefs().Add(QStringLiteral("QTY"), TFieldType::ftString, 10);
        source_.CreateDataSet();
        converter_.SetDatasetA(&source_);
        converter_.SetDatasetB(&writer_);
        converter_.SetSQLWriterDataset(&writer_);
    }
    void Source(const QString& id, const QString& name, const QString& qty) {
        source_.Append();
        source_.FieldByName(QStringLiteral("PROBE_ID"))->SetAsString(id);
        source_.FieldByName(QStringLiteral("NAME"))->SetAsString(name);
        source_.FieldByName(QStringLiteral("QTY"))->SetAsString(qty);
        source_.Post();
    }
    TtvnSQLWriterDataset writer_;
    TClientDataSet source_;
    TtvnDatasetConverter converter_;
    TField *id_, *name_, *qty_;
};

TEST_F(DatasetConverterWriter, EachActionRunsItsStatementAndOnlyTheRandomInsertAnswersAKey) {
    converter_.CreateDefaultConvertList();
    Source(QStringLiteral("1"), QStringLiteral("  first "), QStringLiteral("3"));
    EXPECT_EQ(converter_.ConvertOneSQLWriterRecord(tsaInsert), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ROW where PROBE_ID = 1")).toString(), QStringLiteral("first"));

    // The key field takes the random key drawn for it.
    Source(QString(), QStringLiteral("second"), QStringLiteral("NULL"));
    // The source has no id, so the event empties the field in place of copying; the key drawn for
    // the insert then goes there.
    converter_.ConvertList().Items(0)->OnConvertAtoB = [](TFieldConvertItem&, TField*, TField* b) { b->Clear(); };
    // A fixed source makes the key predictable. It is taken out again after the call so that later
    // tests do not draw 4711.
    SetRandomKeySource([] { return 4711; });
    EXPECT_EQ(converter_.ConvertOneSQLWriterRecord(tsaInsertRandom, id_), 4711);
    SetRandomKeySource({});
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ROW where PROBE_ID = 4711")).toString(), QStringLiteral("second"));
    // The text NULL ended in QTY as a database null, not as a refused number like the 12X of the
    // next test.
    EXPECT_TRUE(Scalar(QStringLiteral("select QTY from PROBE_ROW where PROBE_ID = 4711")).isNull());

    // Update by key: the key column marked as the where column by the item's event.
    converter_.ConvertList().Items(0)->OnConvertAtoB = [](TFieldConvertItem& item, TField* a, TField* b) {
        // The event reaches the writer through the item's converter and gives it the key column
        // with the source's id as the value to match. With id 1 the update changes the row
        // inserted first, whose QTY goes from 3 to 9.
        item.Converter()->SQLWriterDataset()->SQLWriter().SetKeyField(b, a->AsString());
    };
    Source(QStringLiteral("1"), QStringLiteral("renamed"), QStringLiteral("9"));
    EXPECT_EQ(converter_.ConvertOneSQLWriterRecord(tsaUpdate), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select QTY from PROBE_ROW where PROBE_ID = 1")).toInt(), 9);
    Source(QStringLiteral("2"), QStringLiteral("third"), QStringLiteral("1"));
    // No row has id 2, so the update finds nothing and the insert follows: rows 1, 4711 and 2 make
    // three.
    EXPECT_EQ(converter_.ConvertOneSQLWriterRecord(tsaUpdateElseInsert), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROBE_ROW")).toInt(), 3);
}

TEST_F(DatasetConverterWriter, ConvertingARecordWritesThroughTheWriterAndAFailingFieldIsReported) {
    converter_.CreateDefaultConvertList();
    QStringList errors;
    converter_.OnException = [&](TFieldConvertItem&, const std::exception&, const QString& text) { errors << text; };
    Source(QStringLiteral("5"), QStringLiteral("five"), QStringLiteral("12X"));
    // One bad field does not stop the statement: the row is inserted with its id and name although
    // QTY was refused.
    converter_.ConvertOneRecordAtoB();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("QTY=12X")));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_ROW where PROBE_ID = 5")).toString(), QStringLiteral("five"));
    // The next record cancels the unposted one first.
    Source(QStringLiteral("6"), QStringLiteral("six"), QStringLiteral("6"));
    converter_.ConvertOneRecordAtoB();
    // The sum is 6 because row 5 has no quantity to add.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(QTY) from PROBE_ROW")).toInt(), 6);
}

}  // namespace
