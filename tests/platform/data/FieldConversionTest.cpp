/*
 * Checks how fields turn text and values into their own type and back. A fixture keeps one record
 * in insert mode with a field of each kind, and tables of cases push text through SetAsString and
 * compare what AsString or the raised message gives. Further tests cover conversion between types,
 * NULL, display formats and events, and the conditions under which a write is refused. The last
 * one finds fields by name, singly and in lists.
 */
#include "platform/data/MemberTable.h"
#include "platform/data/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// One field of each kind in an open, editing data set.
struct TypedRecord : ::testing::Test {
    TClientDataSet ds;
    void SetUp() override {
        auto& d = ds.FieldDefs();
        // Holds at most five characters, the limit that the length test runs into.
        d.Add("S", TFieldType::ftString, 5);
        d.Add("SI", TFieldType::ftSmallint);
        d.Add("I", TFieldType::ftInteger);
        d.Add("L", TFieldType::ftLargeint);
        d.Add("B", TFieldType::ftBoolean);
        d.Add("F", TFieldType::ftFloat);
        // The 4 is the number of decimals, so 12.3456 is kept in full.
        d.Add("M", TFieldType::ftBCD, 4);
        d.Add("D", TFieldType::ftDate);
        d.Add("T", TFieldType::ftTime);
        d.Add("DT", TFieldType::ftDateTime);
        d.Add("MEMO", TFieldType::ftMemo);
        ds.SetName("Typed");
        ds.CreateDataSet();
        // Leaves the data set in insert mode; without it each field write would raise.
        ds.Append();
    }
    TField* F(const char* name) { return ds.FieldByName(name); }
};

// Each value is compared in the form AsString writes, which may differ from what was typed: blanks
// and grouping commas go, \"yes\" becomes \"True\", an ISO date comes back as month/day/year, and
// a time of midnight is left out of a date and time.
TEST_F(TypedRecord, TextIsReadAsEachType) {
    struct Case { const char* field; const char* text; const char* asString; };
    const Case cases[] = {
        {"S", "abcde", "abcde"},              // exactly the field's size
        {"SI", " -12 ", "-12"},
        {"I", "2147483647", "2147483647"},
        {"L", "9007199254740993", "9007199254740993"},
        {"B", "yes", "True"},
        {"B", "F", "False"},
        {"F", "1,234.5", "1234.5"},
        {"M", "12.3456", "12.3456"},
        {"M", "-0.5", "-0.5"},
        {"D", "3/7/2024", "3/7/2024"},
        {"D", "2024-03-07", "3/7/2024"},
        {"T", "2:05 PM", "2:05:00 PM"},
        {"DT", "2024-03-07 14:05:09", "3/7/2024 2:05:09 PM"},
        {"DT", "3/7/2024", "3/7/2024"},
        {"MEMO", "long text", "long text"},
    };
    // The same record is written over and over, so a field listed twice simply takes its second
    // value.
    for (const Case& c : cases) {
        F(c.field)->SetAsString(QString::fromUtf8(c.text));
        EXPECT_EQ(F(c.field)->AsString(), QString::fromUtf8(c.asString)) << c.field << " <- " << c.text;
    }
}

TEST_F(TypedRecord, BadTextRaisesNamingFieldAndValue) {
    // Two kinds of refusal are told apart. Text that cannot be read is quoted in the message,
    // while a readable number out of range is shown bare with the limits: 40000 is past the
    // smallint maximum of 32767.
    struct Case { const char* field; const char* text; const char* message; };
    const Case cases[] = {
        {"I", "12a", "'12a' is not a valid integer value for field 'I'"},
        {"I", "1.5", "'1.5' is not a valid integer value for field 'I'"},
        {"SI", "40000", "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
        {"I", "99999999999", "99999999999 is not a valid value for field 'I'. The allowed range is -2147483648 to 2147483647"},
        {"B", "maybe", "'maybe' is not a valid boolean value for field 'B'"},
        {"F", "x1", "'x1' is not a valid floating point value for field 'F'"},
        {"M", "1.2.3", "'1.2.3' is not a valid BCD value for field 'M'"},
        {"D", "31/31/2024", "'31/31/2024' is not a valid date value for field 'D'"},
        {"T", "25:00", "'25:00' is not a valid time value for field 'T'"},
    };
    for (const Case& c : cases) {
        try {
            F(c.field)->SetAsString(QString::fromUtf8(c.text));
            // Records the miss without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.field << " accepted " << c.text;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(TypedRecord, TextLongerThanItsFieldIsRefusedNamingTheFieldAndChangesNothing) {
    // The label differs from the name \"S\", which proves that the message uses the label.
    F("S")->SetDisplayLabel(QStringLiteral("Short Code"));
    // Five characters just fit. This value must still be there after each refused write.
    F("S")->SetAsString(QStringLiteral("abcde"));
    for (const char* text : {"abcdef", "secret-value"}) {
        try {
            F("S")->SetAsString(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'Short Code'"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("at most 5"))) << e.what();
            EXPECT_FALSE(e.Message().contains(QString::fromUtf8(text))) << "the value is not shown";
        }
        EXPECT_EQ(F("S")->AsString(), QStringLiteral("abcde"));
    }
    // The limit holds for SetValue too, not just for the text setter.
    EXPECT_THROW(F("S")->SetValue(QStringLiteral("123456")), EDatabaseError);
    // Written as text, 12345 is exactly five characters and fits.
    F("S")->SetAsInteger(12345);
    EXPECT_EQ(F("S")->AsString(), QStringLiteral("12345"));
}

TEST_F(TypedRecord, ValuesConvertBetweenTypes) {
    F("F")->SetAsFloat(2.5);
    EXPECT_EQ(F("F")->AsInteger(), 3);  // half away from zero
    // The binary sum is slightly more than 0.3; storing it with four decimals gives a clean
    // 0.3000, or 3000 ticks.
    F("M")->SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(F("M")->AsCurrency().Ticks(), 3000);
    F("M")->SetAsInteger(7);
    EXPECT_EQ(F("M")->AsFloat(), 7.0);
    // 25000 ticks are 2.5, and money rounds into an integer field as a float does: to 3.
    F("I")->SetValue(QVariant::fromValue(TMoney::FromTicks(25000)));
    EXPECT_EQ(F("I")->AsInteger(), 3);
    F("DT")->SetAsDate(QDate(2024, 2, 29));
    // A date alone becomes midnight UTC in a date and time field.
    EXPECT_EQ(F("DT")->AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC));
    // A date field drops the time: 23:59 does not carry over into the next day.
    F("D")->SetAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59), Qt::UTC));
    EXPECT_EQ(F("D")->AsDate(), QDate(2024, 2, 29));
    // Any nonzero integer would do for true; 2 shows that the value is not compared with 1.
    F("B")->SetAsInteger(2);
    EXPECT_TRUE(F("B")->AsBoolean());
    F("S")->SetAsInteger(42);
    EXPECT_EQ(F("S")->AsInteger(), 42);
    F("S")->SetAsString("abc");
    // A text field accepts \"abc\"; the error comes only when it is read as a number.
    EXPECT_THROW(F("S")->AsInteger(), EDatabaseError);
}

TEST_F(TypedRecord, NullReadsAsEmptyAndBlankTextClears) {
    // The appended record has had no values written yet, so these fields are still NULL.
    for (const char* name : {"S", "I", "F", "M", "D", "B"}) {
        EXPECT_TRUE(F(name)->IsNull()) << name;
        EXPECT_EQ(F(name)->AsString(), QString()) << name;
    }
    // Typed getters do not raise on NULL but give zero or false, so IsNull is the way to tell NULL
    // from a stored zero.
    EXPECT_EQ(F("I")->AsInteger(), 0);
    EXPECT_FALSE(F("B")->AsBoolean());
    EXPECT_TRUE(F("M")->AsCurrency().IsZero());
    F("I")->SetAsInteger(5);
    // Blank text clears a number field to NULL instead of being refused as a bad integer.
    F("I")->SetAsString("  ");
    EXPECT_TRUE(F("I")->IsNull());
    F("S")->SetAsString("");
    EXPECT_FALSE(F("S")->IsNull());  // empty text is a value, not NULL
}

TEST_F(TypedRecord, DisplayTextFollowsFormatsAndEvents) {
    F("M")->SetAsString("-1234.5");
    EXPECT_EQ(F("M")->DisplayText(), "-1234.5");
    F("M")->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(F("M")->DisplayText(), "-1,234.50");
    // The part after the semicolon formats negative values. Its brackets stand for the sign, so no
    // minus is printed.
    F("M")->SetDisplayFormat("$#,##0.00;($#,##0.00)");
    EXPECT_EQ(F("M")->DisplayText(), "($1,234.50)");
    // Text ignores the display format and gives the plain value.
    EXPECT_EQ(F("M")->Text(), "-1234.5");
    F("D")->SetAsDate(QDate(2024, 3, 7));
    F("D")->SetDisplayFormat("mm/dd/yyyy");
    EXPECT_EQ(F("D")->DisplayText(), "03/07/2024");
    F("DT")->SetAsDateTime(QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::UTC));
    // Minutes are written nn, since m stands for the month: mmm gives Mar and nn gives 05.
    F("DT")->SetDisplayFormat("d mmm yyyy h:nn am/pm");
    EXPECT_EQ(F("DT")->DisplayText(), "7 Mar 2024 9:05 AM");
    F("MEMO")->SetAsString("note");
    // A memo shows a placeholder as display text; its content is read through Text.
    EXPECT_EQ(F("MEMO")->DisplayText(), "(MEMO)");
    EXPECT_EQ(F("MEMO")->Text(), "note");
    // Brackets are added just when display is true, so Text stays \"ab\". The handler reads
    // AsString because DisplayText would lead back into it.
    F("S")->OnGetText = [](TField& f, QString& text, bool display) {
        if (display)
            text = "<" + f.AsString() + ">";
    };
    F("S")->SetAsString("ab");
    EXPECT_EQ(F("S")->DisplayText(), "<ab>");
    EXPECT_EQ(F("S")->Text(), "ab");
    // Storing through SetAsString goes past OnSetText, so the handler can save its own version
    // without being called again.
    F("S")->OnSetText = [](TField& f, const QString& text) { f.SetAsString(text.toUpper()); };
    F("S")->SetText("xy");
    EXPECT_EQ(F("S")->AsString(), "XY");
}

TEST(CurrencyField, ShowsMoney) {
    TClientDataSet ds;
    ds.FieldDefs().Add("AMOUNT", TFieldType::ftCurrency);
    ds.CreateDataSet();
    ds.Append();
    TField* f = ds.FieldByName("AMOUNT");
    f->SetAsString("1234.5");
    // Without a display format, a currency field still shows the sign, grouping and two decimals;
    // Text keeps the two decimals alone.
    EXPECT_EQ(f->DisplayText(), "$1,234.50");
    EXPECT_EQ(f->Text(), "1234.50");
    f->SetAsString("-0.004");
    // Rounded to two places the amount is zero, and the minus sign goes with it.
    EXPECT_EQ(f->DisplayText(), "$0.00");
}

TEST(FieldWrites, RequireEditModeAndWritableField) {
    auto ds = MakeMembers();
    TField* last = ds->FieldByName("LAST_NAME");
    try {
        // The field is writable at this point, so browse mode is the one reason for the refusal.
        last->SetAsString("X");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Dataset not in edit or insert mode");
    }
    last->SetReadOnly(true);
    // Now the data set is editing, so the refusal can come only from the read-only field.
    ds->Edit();
    try {
        last->SetAsString("X");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'LAST_NAME' cannot be modified");
    }
    ds->Cancel();
    EXPECT_EQ(last->AsString(), "Smith");
}

TEST(FieldWrites, ValidateMayRefuseAndChangeIsTold) {
    auto ds = MakeMembers();
    TField* dues = ds->FieldByName("DUES");
    QStringList seen;
    // During validation the field already reads as the new value, so the handler judges -1 and not
    // the 5 it would replace. Raising is how it refuses.
    dues->OnValidate = [](TField& f) {
        if (f.AsCurrency() < TMoney())
            DatabaseError("Dues cannot be negative");
    };
    dues->OnChange = [&](TField& f) { seen << f.AsString(); };
    ds->Edit();
    dues->SetAsString("5");
    EXPECT_THROW(dues->SetAsString("-1"), EDatabaseError);
    // The refused write is undone, and OnChange was told of the accepted value alone.
    EXPECT_EQ(dues->AsString(), "5");
    EXPECT_EQ(seen, QStringList{"5"});
    EXPECT_TRUE(ds->Modified());
}

}  // namespace

namespace {

// Names are matched ignoring case, also where only the first letter's case differs or the first
// letter is not ASCII; names that differ only in their first letter, or in length, stay apart. A
// list of names ("A;B") and a single name with spaces round it find the same fields.
TEST(FieldNames, AreFoundIgnoringCaseAndOnlyByTheWholeName) {
    TClientDataSet ds;
    for (const char* name : {"CHARGE_CODE", "_FLAG", "ÄRGER", "BCODE", "ACODE", "Ab"})
        ds.FieldDefs().Add(QString::fromUtf8(name), TFieldType::ftString, 5);
    ds.CreateDataSet();
    // Pairs of the name asked for and the name found; nullptr means that FindField must return no
    // field.
    const std::pair<const char*, const char*> cases[] = {
        {"charge_code", "CHARGE_CODE"}, {"Charge_Code", "CHARGE_CODE"}, {"cHARGE_CODE", "CHARGE_CODE"},
        {"_flag", "_FLAG"},             {"ärger", "ÄRGER"},             {"Ärger", "ÄRGER"},
        {"acode", "ACODE"},             {"bcode", "BCODE"},             {"AB", "Ab"},
        {"DCODE", nullptr},             {"CHARGE_COD", nullptr},        {"ÖRGER", nullptr},
        {"", nullptr}};
    for (const auto& [asked, found] : cases) {
        TField* f = ds.FindField(QString::fromUtf8(asked));
        if (!found)
            EXPECT_EQ(f, nullptr) << asked;
        else
            EXPECT_TRUE(f && f->FieldName() == QString::fromUtf8(found)) << asked;
    }
    // Values follow the order of the definitions: CHARGE_CODE, _FLAG, ÄRGER, BCODE, ACODE, Ab.
    ds.AppendRecord({"D", "F", "G", "B", "A", "X"});
    ds.AppendRecord({"E", "F", "G", "B2", "A2", "X"});
    // Keys pair with the listed names by position, not by field order: ACODE is A2 and BCODE is
    // B2, which is the second record.
    EXPECT_TRUE(ds.Locate(" acode ;bcode", QVariantList{"A2", "B2"}));
    EXPECT_EQ(ds.FieldByName("CHARGE_CODE")->AsString(), "E");
    EXPECT_TRUE(ds.Locate("  charge_code ", "D"));
    EXPECT_EQ(ds.FieldByName("ACODE")->AsString(), "A");
    // \"A\" is in the first record and \"B2\" in the second. One record has to match both, so
    // nothing is found.
    EXPECT_FALSE(ds.Locate("acode;bcode", QVariantList{"A", "B2"}));
    // An unknown name raises in Locate, whereas FindField answers with a null pointer.
    EXPECT_ANY_THROW(ds.Locate("NOPE", "D"));
}

}  // namespace
