/*
 * Turns a data model into its text form and back, and checks that the second text equals the first
 * and that bad input is refused with a message naming the culprit and its line. Fill builds the
 * model for the round trip, including a table and a join that are deleted again. The writer and
 * the reader are also used directly, without a model, for string lists, bytes and numbers.
 * Refusals arrive as EmpqError thrown from ReadText.
 */
#include "querywriter/model/Model.h"
#include "querywriter/schema/ComponentText.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <gtest/gtest.h>

namespace {

// A model of two tables joined by one field pair, as a person would have built it.
void Fill(TmpqModel& model) {
    model.SetDatabaseType(mpqInterBase);
    // The apostrophe is there for the writer, which has to put it out as #39 between two quoted
    // pieces.
    model.ModelName = QStringLiteral("Members' model");
    // The empty third argument leaves the alias to the model: MEMBER becomes Member, the name the
    // joins below refer to.
    model.CreateTable(QStringLiteral("Ostrivo32Q"), QStringLiteral("MEMBER"), QString(), false);
    TmpqTable* member = model.Table(0);
    member->CreateField(QStringLiteral("MEMBER_ID"), QStringLiteral("MEMBER_ID"), TFieldType::ftInteger, 0);
    member->CreateField(QStringLiteral("LAST_NAME"), QStringLiteral("Last name"), TFieldType::ftString, 30);
    member->FieldAt(1)->Position = 1;
    // One value that needs each kind of escaping: an apostrophe, a run long enough to be cut into
    // pieces, a letter outside ASCII and a tab.
    member->FieldAt(1)->Format = QStringLiteral("O'Brien ") + QString(70, u'x') + QStringLiteral(" \u00e9\ttab");
    model.CreateTable(QStringLiteral("Ostrivo32Q"), QStringLiteral("DUES"), QString(), false);
    model.Table(1)->CreateField(QStringLiteral("MEMBER_ID"), QStringLiteral("MEMBER_ID"), TFieldType::ftInteger, 0);
    model.CreateTable(QStringLiteral("Ostrivo32Q"), QStringLiteral("GONE"), QString(), false);
    const int join = model.AddJoin(QStringLiteral("Member"), mpqJoinLeft, QStringLiteral("Dues"), 0,
                                   QStringLiteral("Dues.AMOUNT > 0\nAND Dues.VOID = 'F'"), false);
    model.Join(join)->AddField(QStringLiteral("MEMBER_ID"), mpqJoinEqual, QStringLiteral("MEMBER_ID"));
    // This join must be added while its table still exists, since AddJoin returns -1 for an alias
    // the model does not know. Removing the table afterwards takes the join along.
    const int gone = model.AddJoin(QStringLiteral("Member"), mpqJoinInner, QStringLiteral("Gone"), 0, QString(), false);
    model.Join(gone)->AddField(QStringLiteral("MEMBER_ID"), mpqJoinEqual, QStringLiteral("MEMBER_ID"));
    model.RemoveTable(QStringLiteral("Gone"));
}

}  // namespace

TEST(ComponentText, AModelRoundTripsWithoutItsDeletedObjects) {
    TmpqModel model;
    Fill(model);
    const QString text = model.ToText();
    EXPECT_FALSE(text.contains(u"GONE")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ModelName = 'Members'#39' model'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("      Format = \n"))) << "a long text starts on its own line";
    EXPECT_TRUE(text.contains(QStringLiteral(" +\n"))) << "and is cut into pieces";
    // The accented letter has code 233 and the tab code 9; both are written as numbers outside the
    // quotes, and the quoted text then opens again.
    EXPECT_TRUE(text.contains(QStringLiteral("#233#9'tab'")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("object TmpqModel\n")));

    TmpqModel read;
    read.ReadText(text);
    // A property the writer left out would be missing from both texts and go unnoticed here, so
    // the lines below compare single values with the source as well.
    EXPECT_EQ(read.ToText(), text);
    EXPECT_EQ(read.ListTables(), (QStringList{QStringLiteral("Member"), QStringLiteral("Dues")}));
    EXPECT_EQ(read.Table(0)->FieldAt(1)->Format, model.Table(0)->FieldAt(1)->Format);
    // Fill added two joins, but the one to the removed table is not in the text. The assertion
    // also stops the test before Join(0) is used on an empty model.
    ASSERT_EQ(read.GetJoinCount(), 1);
    EXPECT_EQ(read.Join(0)->AddedJoinCondition, QStringLiteral("Dues.AMOUNT > 0\nAND Dues.VOID = 'F'"));
    EXPECT_EQ(read.Join(0)->JoinType, mpqJoinLeft);
    EXPECT_EQ(read.DatabaseType(), mpqInterBase);
    // The tables must belong to the model that read them.
    EXPECT_EQ(read.Table(0)->Parent, &read);
}

TEST(ComponentText, StringListsAndBinaryDataRoundTrip) {
    TTextWriter writer;
    writer.BeginObject(QStringLiteral("TmpqModel"));
    // The empty last item has to survive, so the reader may not drop trailing blanks; the
    // apostrophe tests escaping inside a list.
    writer.Strings(QStringLiteral("Lines.Strings"), {QStringLiteral("one"), QStringLiteral("it's"), QString()});
    // The 80 hex digits make 40 bytes and the tail adds three more, one of them zero, so the data
    // cannot be handled as zero-terminated text.
    writer.Binary(QStringLiteral("Data"), QByteArray::fromHex(QByteArray(80, 'A') + "00ff10"));
    writer.Float(QStringLiteral("Page.MarginTop"), 0.5);
    writer.EndObject();
    const TTextObject read = ReadComponentText(writer.Text());
    // The properties are looked up by position below, in the order in which they were written.
    ASSERT_EQ(read.properties.size(), 3u);
    EXPECT_EQ(read.properties[0].value.strings, (QStringList{QStringLiteral("one"), QStringLiteral("it's"), QString()}));
    EXPECT_EQ(read.properties[1].value.bytes, QByteArray::fromHex(QByteArray(80, 'A') + "00ff10"));
    EXPECT_DOUBLE_EQ(read.properties[2].value.number, 0.5);
}

TEST(ComponentText, UnknownClassesAndPropertiesAreRefusedByNameAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case table[] = {
        {"object TmpqModel\n  object TButton\n  end\nend\n", "Error: Class TButton not found (line 2)"},
        {"object TmpqModel\n  object TmpqDataModelTable\n    TableAlias = 'A'\n    TableName = 'A'\n    OnClick = "
         "Run\n  end\nend\n",
         "Error: TmpqDataModelTable has no property OnClick (line 5)"},
        {"object TmpqModel\n  object TmpqJoinField\n  end\nend\n",
         "Error: A TmpqJoinField cannot be held by a TmpqModel (line 2)"},
        {"object TmpqModel\n  AutoJoin = 'yes'\nend\n", "Error: AutoJoin must be a name (line 2)"},
        {"object TmpqModel\n  DatabaseType = mpqNoSuch\nend\n", "Error: mpqNoSuch is no value of DatabaseType (line 2)"},
        {"object TmpqModel\n  ModelName = 'open\nend\n", "Error: unterminated text (line 2)"},
        {"object TForm1\nend\n", "Error: TForm1 is no data model (line 1)"},
    };
    for (const Case& c : table) {
        // A fresh model per case keeps whatever a refused text had already filled in away from the
        // next one.
        TmpqModel model;
        try {
            model.ReadText(QString::fromUtf8(c.text));
            // ADD_FAILURE records the miss and lets the loop go on, so one accepted text does not
            // hide the remaining cases.
            ADD_FAILURE() << c.text;
        } catch (const EmpqError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.text;
        }
    }
}
