/*
 * Checks the text form of a query's questions: how a line is read into a TtvnParamStructure and
 * built back, how date macros become dates, and which answers are refused for a field's type.
 * Parsing and building are tested as a pair, so a change to the syntax has to be made on both
 * sides. Each case puts the short date M/d/yyyy in force first, because dates are read and written
 * in the user's format.
 */
#include "../DateFormatScope.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/params/DateMacros.h"
#include "querywriter/params/ParamSpec.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <gtest/gtest.h>

namespace {

// Starts from a fresh structure, so parts that the text does not mention keep their defaults.
// fromFilter chooses between the two spellings: false for a prompt line such as Name=value, true
// for a filter such as [Name]=value.
TtvnParamStructure Parsed(const char* text, bool fromFilter) {
    TtvnParamStructure s;
    ParseParamSpec(QString::fromUtf8(text), fromFilter, s);
    return s;
}

}  // namespace

TEST(ParamSpec, LinesReadIntoTheirPartsAndBuildBack) {
    DateFormatScope us(QStringLiteral("M/d/yyyy"));
    {
        // The tilde after the brace marks a lookup in a table, control type L. The parts split by
        // commas are the table, two fields and the condition; what follows the double semicolon is
        // the sort order.
        const TtvnParamStructure s = Parsed("Status={~STATUS_CODE,CODE,DESCRIPTION,ACTIVE = 'T',;;DESCRIPTION}", false);
        EXPECT_EQ(s.ParamName, QStringLiteral("Status"));
        EXPECT_EQ(s.ControlType, QStringLiteral("L"));
        EXPECT_EQ(s.TableName, QStringLiteral("STATUS_CODE"));
        EXPECT_EQ(s.Field1, QStringLiteral("CODE"));
        EXPECT_EQ(s.Field2, QStringLiteral("DESCRIPTION"));
        EXPECT_EQ(s.WhereClause, QStringLiteral("ACTIVE = 'T'"));
        EXPECT_EQ(s.OrderByClause, QStringLiteral("DESCRIPTION"));
        EXPECT_TRUE(s.ParamValue.isEmpty());
    }
    {
        // The commas inside IN ('A', 'B') do not end the condition, though the blank after one is
        // dropped. Nothing between two commas leaves Field2 empty, and the sort order may hold a
        // comma of its own.
        const TtvnParamStructure s = Parsed("Codes={~CODES,CODE,,KIND IN ('A', 'B'),;;NAME,CODE}", false);
        EXPECT_EQ(s.WhereClause, QStringLiteral("KIND IN ('A','B')"));
        EXPECT_EQ(s.OrderByClause, QStringLiteral("NAME,CODE"));
        EXPECT_TRUE(s.Field2.isEmpty());
    }
    {
        // Without the tilde the braces hold the choices themselves, control type P. Only a single
        // choice, as in {Only}, also becomes the value.
        const TtvnParamStructure s = Parsed("Kind={Active, Inactive,\"Retired, honorary\"}", false);
        EXPECT_EQ(s.ControlType, QStringLiteral("P"));
        EXPECT_TRUE(s.ParamValue.isEmpty()) << "a list of several choices is no default";
        EXPECT_EQ(SplitChoiceList(s.ValueList),
                  (QStringList{QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("Retired,honorary")})) << "blanks after commas go, inside quotes too";
        EXPECT_EQ(Parsed("Kind={Only}", false).ParamValue, QStringLiteral("Only"));
    }
    {
        // The letter after the backslash is the control type, and the three marks after it set the
        // three flags checked below.
        const TtvnParamStructure s = Parsed("Start Date\\D//H//M//A=@TODAY", false);
        EXPECT_EQ(s.ParamName, QStringLiteral("Start Date"));
        EXPECT_EQ(s.ControlType, QStringLiteral("D"));
        EXPECT_TRUE(s.HideShowAll && s.MultipleChoices && s.ShowAll);
        EXPECT_EQ(s.ParamValue, DateToText(QDate::currentDate())) << "defaults of the prompt are expanded";
        EXPECT_EQ(Parsed("[Start Date\\D]=@TODAY", true).ParamValue, QStringLiteral("@TODAY")) << "filters keep the macro";
    }
    // A filter with no question in it is kept whole as FilterValue, while a prompt line with no
    // equals sign leaves the structure at its defaults.
    EXPECT_EQ(Parsed("no question", true).FilterValue, QStringLiteral("no question"));
    EXPECT_EQ(Parsed("no equals", false), TtvnParamStructure());

    // Each marker and kind survives the round trip.
    for (const char* line : {"Status={~STATUS_CODE,CODE,DESCRIPTION,ACTIVE = 'T',;;DESCRIPTION}", "Kind={A,B,C}",
                             "Paid=1/31/2024 \\D", "Rate=10 \\I//A", "Names= \\T//H//M", "Month=1/31/2024 \\M//A//H//M"}) {
        SCOPED_TRACE(line);
        TtvnParamStructure s = Parsed(line, false);
        const QString built = BuildParamSpec(s);
        EXPECT_EQ(built, QString::fromUtf8(line));
        TtvnParamStructure again;
        ParseParamSpec(built, false, again);
        // ParamResult is cleared on both sides, so the comparison covers what the text carries and
        // not the result.
        again.ParamResult = s.ParamResult = QString();
        EXPECT_EQ(again, s);
    }
}

TEST(ParamSpec, DateMacrosOnAFixedDay) {
    DateFormatScope us(QStringLiteral("M/d/yyyy"));
    // The day is passed to ExpandDateMacro, so the results do not depend on the clock.
    const QDate today(2024, 5, 15);
    struct Case {
        const char* text;
        const char* letter;
        const char* expected;
    };
    // Offsets count in days, except for THISPERIOD, which counts whole periods of the given letter
    // and gives the last day: two months on from May is 7/31, one quarter back is 3/31.
    // MONTHEND_MINUS_1 is 5/31 less a day. Lower case is accepted, an offset that is no number
    // counts as none, and @THISMONTH comes back unchanged, like plain text.
    for (const Case& c : {Case{"@TODAY", "", "5/15/2024"}, Case{"@today_plus_7", "", "5/22/2024"},
                          Case{"@MONTHEND_MINUS_1", "", "5/30/2024"}, Case{"@MONTHBEGIN", "", "5/1/2024"},
                          Case{"@YEAREND", "", "12/31/2024"}, Case{"@YEARBEGIN_PLUS_1", "", "1/2/2024"},
                          Case{"@QUARTEREND", "", "6/30/2024"}, Case{"@QUARTERBEGIN", "", "4/1/2024"},
                          Case{"@THISPERIOD_PLUS_2", "M", "7/31/2024"}, Case{"@THISPERIOD_MINUS_1", "Q", "3/31/2024"},
                          Case{"@TODAY_PLUS_x", "", "5/15/2024"}, Case{"@THISMONTH", "M", "@THISMONTH"},
                          Case{"no macro", "", "no macro"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandDateMacro(QString::fromUtf8(c.text), QString::fromUtf8(c.letter), today), QString::fromUtf8(c.expected));
    }
    // A period macro with no period type to count in is refused with its text, not read as today.
    try {
        ExpandDateMacro(QStringLiteral("@THISPERIOD"), QStringLiteral("D"), today);
        // Reached only when the call above did not throw.
        ADD_FAILURE() << "no period type D";
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: The date macro [@THISPERIOD] cannot be read."));
    }
}

TEST(ParamSpec, AnswersAreCheckedForTheirType) {
    DateFormatScope us(QStringLiteral("M/d/yyyy"));
    struct Case {
        const char* value;
        TFieldType type;
        const char* problem;  // empty: passes
    };
    // An integer field refuses 1.5 as well as words, while currency takes 12.50. A date field
    // takes the word tomorrow but not soon. Quotes in a text answer pass here; ShowAllTest checks
    // that such an answer stays a single value in the statement.
    const Case cases[] = {
        {"12", TFieldType::ftInteger, ""},
        {"1 OR 1=1", TFieldType::ftInteger,
         "The value \"1 OR 1=1\" cannot be used in an integer field. Use numbers like 1, 2, 3, etc."},
        {"1.5", TFieldType::ftInteger, "The value \"1.5\" cannot be used in an integer field. Use numbers like 1, 2, 3, etc."},
        {"12.50", TFieldType::ftCurrency, ""},
        {"12a", TFieldType::ftFloat, "The value \"12a\" cannot be used in a number field. Only digits and a decimal point are allowed"},
        {"2/29/2024", TFieldType::ftDate, ""},
        {"tomorrow", TFieldType::ftDate, ""},
        {"soon", TFieldType::ftDate, "The value \"soon\" cannot be used in a date field. Use a format like \"M/d/yyyy\"."},
        {"@blank_or_null", TFieldType::ftInteger, ""},
        {"x' OR 'a'='a", TFieldType::ftString, ""},
        {"@FIELD('1=1')", TFieldType::ftString,
         "The value \"@FIELD('1=1')\" cannot be used as an answer: field and literal escapes belong in the query's own filters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ParamValueProblem(QString::fromUtf8(c.value), c.type, true), QString::fromUtf8(c.problem));
    }
    TDialogTestScope dialogs;
    // One queued answer is enough: only the refused parameter value raises a dialog, and the two
    // filter checks after it raise none.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(CheckParamValue(QStringLiteral("@LITERAL('x')"), TFieldType::ftString));
    EXPECT_TRUE(CheckFilterValue(QStringLiteral("@LITERAL('x')"), TFieldType::ftString)) << "the author may";
    EXPECT_TRUE(CheckFilterValue(QStringLiteral("@THISMONTH"), TFieldType::ftDate));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
}
