/*
 * Checks how typed values become SQL text: dates, quoted names and decimal numbers, and how a
 * stored query's text is tidied. The results depend on settings outside the arguments, namely the
 * machine's date format and decimal separator, so the tests set these first. Date errors appear as
 * dialogs, which a test scope records and answers. The tidying test needs none of this and works
 * on a plain list of lines.
 */
#include "../DateFormatScope.h"
#include "querywriter/vocabulary/QueryText.h"
#include "querywriter/vocabulary/SqlLiterals.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>


TEST(SqlLiterals, DateLiterals) {
    DateFormatScope us(QStringLiteral("M/d/yyyy"));
    TDialogTestScope dialogs;
    struct Case {
        const char* format;
        const char* pattern;
        const char* value;
        const char* expected;
    };
    // Values are read in the machine's order, so "2/3/2024" is 3 February here, then written in
    // the given format and wrapped. A pattern containing a semicolon has it replaced by the value;
    // a pattern without one goes on both sides.
    const Case table[] = {
        // A four-digit year keeps its century, however far ahead.
        {"yyyy-mm-dd", "'", "12/31/2055", "'2055-12-31'"},
        {"yyyy-mm-dd", "\"", "2/3/2024", "\"2024-02-03\""},
        {"yyyy-mm-dd", "\"", "2/3/2024 14:05:09", "\"2024-02-03 14:05:09\""},
        {"dd-mmm-yyyy", "TO_DATE(';', 'dd-mon-yyyy')", "2/3/2024", "TO_DATE('03-Feb-2024', 'dd-mon-yyyy')"},
        {"mm\"/\"dd\"/\"yyyy", "#", "2/3/2024", "#02/03/2024#"},
        // The date words pass as typed, blanks and all.
        {"yyyy-mm-dd", "'", " today ", "' today '"},
        {"yyyy-mm-dd", "'", "NOW", "'NOW'"},
    };
    // The second argument is the format for values that carry a time, which is why only the
    // 14:05:09 row shows one.
    for (const Case& c : table)
        EXPECT_EQ(FormatDateLiteral(QString::fromUtf8(c.format), QString::fromUtf8(c.format) + QStringLiteral(" hh:nn:ss"),
                                    QString::fromUtf8(c.pattern), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected))
            << c.value;
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    {
        // On a day-month-year machine the typed date reads day first; Firebird still gets year first.
        DateFormatScope dmy(QStringLiteral("dd/MM/yyyy"));
        // Day first, "03/02/2024" is again 3 February. The empty date-and-time format does no
        // harm, as the value has no time.
        EXPECT_EQ(FormatDateLiteral(QStringLiteral("yyyy-mm-dd"), QString(), QStringLiteral("\""), QStringLiteral("03/02/2024")),
                  QStringLiteral("\"2024-02-03\""));
    }
    // The answer is queued before the call, because the error dialog comes up inside it.
    TDialogTestHook::Push(mrOk);
    // An unreadable date is reported, yet the text still comes back wrapped as typed, not empty.
    EXPECT_EQ(FormatDateLiteral(QStringLiteral("yyyy-mm-dd"), QString(), QStringLiteral("'"), QStringLiteral("soon")),
              QStringLiteral("'soon'"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown().front().text.startsWith(QStringLiteral("Error: ")));
}

TEST(SqlLiterals, WrapQuoteAndReorder) {
    EXPECT_EQ(WrapText(QStringLiteral("1/2/2024"), QStringLiteral("CAST(';' AS DATE)")),
              QStringLiteral("CAST('1/2/2024' AS DATE)"));
    EXPECT_EQ(WrapText(QStringLiteral("x"), QStringLiteral("#")), QStringLiteral("#x#"));

    // Quoting depends on the database: InterBase and MSSQL quote each part of the name, Paradox
    // takes the whole as one name with the dot inside, and Sybase gets no double quotes at all.
    EXPECT_EQ(QuoteQualifiedName(QStringLiteral("SCHEMA.TABLE"), mpqInterBase, mpqQuoteDouble),
              QStringLiteral("\"SCHEMA\".\"TABLE\""));
    EXPECT_EQ(QuoteQualifiedName(QStringLiteral("SCHEMA.TABLE"), mpqParadox, mpqQuoteDouble),
              QStringLiteral("\"SCHEMA.TABLE\""));
    EXPECT_EQ(QuoteQualifiedName(QStringLiteral("SCHEMA.TABLE"), mpqSybase, mpqQuoteDouble), QStringLiteral("SCHEMA.TABLE"));
    EXPECT_EQ(QuoteQualifiedName(QStringLiteral("A.B"), mpqMSSQL, mpqQuoteBracket), QStringLiteral("[A].[B]"));
    // A quote inside the text is doubled, so it does not end the literal early.
    EXPECT_EQ(ApplyQuoteType(QStringLiteral("O'Brien"), mpqQuoteSingle), QStringLiteral("'O''Brien'"));

    {
        DateFormatScope dmy(QStringLiteral("dd/MM/yyyy"));
        // Orders are numbered 0 for month-day-year, 1 for day-month-year and 2 for year-month-day.
        EXPECT_EQ(LocaleDateOrder(), 1);
        // The order read comes from the machine's format and the order written from the last
        // argument: 31/12/2024 with 2 becomes 2024/12/31. Pieces after the third are dropped, as
        // "extra" is in the next check.
        EXPECT_EQ(ReorderDate(QStringLiteral("31/12/2024"), u'/', 2), QStringLiteral("2024/12/31"));
        EXPECT_EQ(ReorderDate(QStringLiteral("31/12/2024/extra"), u'/', 0), QStringLiteral("12/31/2024"));
    }
    {
        DateFormatScope ymd(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(LocaleDateOrder(), 2);
        EXPECT_EQ(ReorderDate(QStringLiteral("2024-12-31"), u'-', 1), QStringLiteral("31-12-2024"));
    }
}

TEST(SqlLiterals, DecimalSeparators) {
    struct Case {
        char16_t locale;
        const char* text;
        const char* expected;
    };
    // Either separator is accepted and turned into the machine's own, so "1,5" becomes "1.5" under
    // a point and stays as it is under a comma. Blank or empty text becomes "0", which keeps a
    // number in the statement.
    const Case table[] = {{u',', "1.5", "1,5"}, {u',', "1,5", "1,5"}, {u'.', "1,5", "1.5"},
                          {u'.', "   ", "0"},   {u'.', "", "0"},      {u'.', "2.25", "2.25"}};
    for (const Case& c : table) {
        SetDecimalSeparator(QChar(c.locale));
        EXPECT_EQ(FixDecimalSeparator(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    }
    // The separator outlives the test, so the last case's point is not left set for those that
    // follow.
    SetDecimalSeparator(QChar());
}

TEST(QueryText, DropsOnlyTheNamedPropertiesAndGivesPageMeasuresADecimal) {
    QStringList lines = {
        QStringLiteral("object TmpqPowerQuery"),
        QStringLiteral("  DataModel = ORVUDataModel"),
        QStringLiteral("  Page.PageHeight = 11"),
        QStringLiteral("  Page.PageWidth = 8.5"),
        QStringLiteral("  Labels.LabelWidth = 3"),
        QStringLiteral("  Page.TitleFont.Charset = DEFAULT_CHARSET"),
        QStringLiteral("  Preview = False"),
        QStringLiteral("  Caption = 'Members by DataModel and DataQuery'"),
        QStringLiteral("  Memo.Strings = ("),
        QStringLiteral("    'DisplayParams = shown as typed'"),
        QStringLiteral("    'Font.Charset of the title')"),
        QStringLiteral("  object TmpqQuery"),
        QStringLiteral("    Page.MarginTop = 1"),
        QStringLiteral("    DataQuery = qryData"),
        QStringLiteral("  end"),
        QStringLiteral("end"),
    };
    // The list is edited in place, 16 lines becoming 12. DataModel, the font's Charset, Preview
    // and the nested DataQuery go. A property is known by the name before its equals sign, so the
    // caption mentioning DataModel stays, and so do the quoted memo lines, even the one that looks
    // like a property. Whole page measures gain ".0", as 11 becomes 11.0, while 8.5 is left alone.
    NormalizeQueryText(lines);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("object TmpqPowerQuery"),
                         QStringLiteral("  Page.PageHeight = 11.0"),
                         QStringLiteral("  Page.PageWidth = 8.5"),
                         QStringLiteral("  Labels.LabelWidth = 3.0"),
                         QStringLiteral("  Caption = 'Members by DataModel and DataQuery'"),
                         QStringLiteral("  Memo.Strings = ("),
                         QStringLiteral("    'DisplayParams = shown as typed'"),
                         QStringLiteral("    'Font.Charset of the title')"),
                         QStringLiteral("  object TmpqQuery"),
                         QStringLiteral("    Page.MarginTop = 1"),
                         QStringLiteral("  end"),
                         QStringLiteral("end"),
                     }));
}
