// Merge-field markers, their translation into engine tags, the loop wrapped around a letter and the
// text routines of the letter unit.
#include "comms/letters/rtf/tvnRTFTrans.h"

#include <gtest/gtest.h>

namespace {

// Braces that open and close groups (escaped ones do not count) balance.
bool BracesBalance(const QByteArray& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // Skipping the byte after a backslash covers \{ and \}, and also \\, so in \\{ the brace
        // still opens a group. A closing brace that comes too early fails at once, because }{
        // would end at 0 again.
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// Two backslashes are the engine's tag mark, four in a C++ literal. A letter put between these
// constants has its own loop, so the translation adds nothing around it.
const QByteArray kLoop = "\\\\scan(A)\\\\";
const QByteArray kEnd = "\\\\endscan(A)\\\\";

}  // namespace

TEST(RTFMarkers, EveryFormBecomesAnEngineTagStandingExactlyWhereTheMarkerStood) {
    struct Case {
        const char* what;
        QByteArray body, expected;
    };
    // \'ab and \'bb are the guillemets of code page 1252. A plain marker gets data set A and an
    // empty format. A full one already carries its tag as hidden text, which is kept while the
    // shown name goes. Hidden text that is not closed loses only its \v tvn and is no error here.
    const Case cases[] = {
        {"plain marker", "Dear \\'abFIRST_NAME\\'bb,", "Dear \\\\A.FIRST_NAME:\\\\,"},
        {"full marker with a case word", "\\'ab\\v tvn \\\\A.NAME:upper\\\\\\v0 NAME\\'bb!", "\\\\A.NAME:upper\\\\!"},
        {"full marker with a date pattern", "\\'ab\\v tvn \\\\A.DUE:mm/dd/yyyy\\\\\\v0 DUE\\'bb", "\\\\A.DUE:mm/dd/yyyy\\\\"},
        {"two markers side by side", "\\'abA1\\'bb\\'abB2\\'bb", "\\\\A.A1:\\\\\\\\A.B2:\\\\"},
        {"hidden-only marker", "x\\v tvn \\\\A.CITY:\\\\\\v0 y", "x\\\\A.CITY:\\\\ y"},
        {"hidden text without its closing shows its text", "a\\v tvn rest", "arest"},
        {"no marker at all", "plain \\b text\\b0", "plain \\b text\\b0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateFieldMarkers(kLoop + c.body + kEnd), kLoop + c.expected + kEnd)
            << c.what;
}

TEST(RTFMarkers, BrokenMarkersStopTheTranslationWithTheirOwnMessages) {
    // The end mark is there, but more than 200 bytes on, which counts as missing: the search for
    // it has a limit.
    const QByteArray open = kLoop + "\\'abNAME" + QByteArray(200, 'x') + "\\'bb" + kEnd;
    try {
        TranslateFieldMarkers(open);
        FAIL() << "no error for a marker without its end";
    } catch (const ERTFTranslateError& e) {
        EXPECT_STREQ(e.what(), "no trailing >> for a field");
    }
    try {
        // The \v0 is present; what is missing is the pair of backslashes that closes the tag
        // before it. That is reported as a missing \v0.
        TranslateFieldMarkers(kLoop + "\\'ab\\v tvn \\\\A.NAME:\\v0 NAME\\'bb" + kEnd);
        FAIL() << "no error for a hidden part without its end";
    } catch (const ERTFTranslateError& e) {
        EXPECT_STREQ(e.what(), "no trailing \\v0 for a field");
    }
}

TEST(RTFMarkers, ALetterWithItsOwnLoopInAnyCaseIsNotWrapped) {
    const QByteArray letter = "{\\rtf1 \\\\Scan(a)\\\\\\'abX\\'bb\\\\endscan(a)\\\\}";
    const QByteArray out = TranslateFieldMarkers(letter);
    EXPECT_EQ(out, "{\\rtf1 \\\\Scan(a)\\\\\\\\A.X:\\\\\\\\endscan(a)\\\\}");
    EXPECT_FALSE(out.contains("\\page"));
    // A loop of its own with options counts too: wrapping it would nest a loop over A in itself.
    const QByteArray withOptions = "{\\rtf1 \\\\scan(A);newpage\\\\x\\\\endscan(A)\\\\}";
    EXPECT_EQ(TranslateFieldMarkers(withOptions), withOptions);
}

TEST(RTFMarkers, WrappingPutsTheLoopAfterTheHeaderAndThePageBreakBeforeTheEnd) {
    struct Case {
        const char* what;
        QByteArray letter, header, body;
    };
    // The loop opens after the parts that belong to the document as a whole (tables, info,
    // generator, view and page words) and before the first text or formatting, so \pard and {\b
    // Bold} repeat with the letter. The last brace stays outside, or the first pass would end the
    // document.
    const Case cases[] = {
        {"bare document words", "{\\rtf1\\ansi\\deff0 Hello\\par }", "{\\rtf1\\ansi\\deff0 ", "Hello\\par "},
        {"editor letter with tables, generator and view words",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}{\\colortbl ;\\red0\\green0\\blue0;}"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \\pard\\sa200\\f0\\fs22 Dear \\'abNAME\\'bb\\par }",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}{\\colortbl ;\\red0\\green0\\blue0;}"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 ",
         "\\pard\\sa200\\f0\\fs22 Dear \\\\A.NAME:\\\\\\par "},
        {"word-processor letter with style sheet, info and page words",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title Letter}{\\author X}}"
         "\\paperw12240\\margl1440 {\\b Bold} text\\par}",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title Letter}{\\author X}}"
         "\\paperw12240\\margl1440 ",
         "{\\b Bold} text\\par"},
    };
    for (const Case& c : cases) {
        const QByteArray out = TranslateFieldMarkers(c.letter);
        EXPECT_EQ(out, c.header + kLoop + c.body + "\\page " + kEnd + "}") << c.what;
        // The expected text comes from the table above, so a slip there could agree with a wrong
        // output; the brace count does not depend on it.
        EXPECT_TRUE(BracesBalance(out)) << c.what;
    }
}

TEST(RTFMarkers, TheLetterKeepsEveryByteOfCodePage1252) {
    QByteArray text;
    // Backslash and braces are RTF syntax and are left out. The bytes AB and BB do occur, raw, and
    // in that form they are not taken for markers.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != '\\' && b != '{' && b != '}')
            text.append(char(b));
    }
    const QByteArray letter = kLoop + text + kEnd;
    EXPECT_EQ(TranslateFieldMarkers(letter), letter);
}

TEST(RTFField, ReadsAMarkerAndWritesOnlyItsSpan) {
    TRTFField field;
    field.SetRTF("Dear \\'ab\\v tvn \\\\A.NAME:mixed\\\\\\v0 NAME\\'bb, see \\'abCITY\\'bb");
    EXPECT_TRUE(field.WordStyleFieldFound());
    EXPECT_TRUE(field.CzechStyleFieldFound());
    // Counted from 1: the five bytes of "Dear " come before the marker.
    EXPECT_EQ(field.StartPos(), 6);
    EXPECT_EQ(field.FieldName(), "NAME");
    EXPECT_EQ(field.FormatStr(), "mixed");
    EXPECT_EQ(field.TextCase(), "mixed");

    // Setting the case changes the field in memory; SaveFieldInfo writes it into the text. Only
    // the span of the first marker is replaced, so CITY after it has to stay as it was.
    field.SetTextCase("upper");
    field.SaveFieldInfo(false);
    EXPECT_EQ(field.RTF(), "Dear \\'ab\\v tvn \\\\A.NAME:upper\\\\\\v0 NAME\\'bb, see \\'abCITY\\'bb");
    field.SetTextCase("");
    EXPECT_EQ(field.FormatStr(), "");

    TRTFField plain;
    plain.SetRTF("x \\'abCITY\\'bb y");
    EXPECT_FALSE(plain.CzechStyleFieldFound());
    EXPECT_EQ(plain.FieldName(), "CITY");
    // The flags of the two methods run opposite ways: true here drops the shown marker and leaves
    // the hidden part, while true in CreateFieldStr adds the shown marker.
    plain.SaveFieldInfo(true);
    EXPECT_EQ(plain.RTF(), "x \\v tvn \\\\A.CITY:\\\\\\v0 y");

    EXPECT_EQ(TRTFField::CreateFieldStr("N", "F", true), "\\'ab\\v tvn \\\\A.N:F\\\\\\v0 N\\'bb");
    EXPECT_EQ(TRTFField::CreateFieldStr("N", "F", false), "\\v tvn \\\\A.N:F\\\\\\v0");
}

TEST(RTFTextRoutines, FindCutAndReplaceAsTheEngineUsesThem) {
    // Positions count from 1, and 0 means not found, which is also the answer for a start beyond
    // the end.
    EXPECT_EQ(PosText("b", "abcb", 1, true), 2);
    EXPECT_EQ(PosText("b", "abcb", 3, true), 4);
    EXPECT_EQ(PosText("b", "abcb", -5, true), 2);   // from below 1 counts as 1
    EXPECT_EQ(PosText("B", "abcb", 1, true), 0);
    EXPECT_EQ(PosText("B", "abcb", 1, false), 2);
    EXPECT_EQ(PosText("b", "abcb", 9, false), 0);

    // Without case: ASCII letters only, wherever the tag's first letter stands; a tag that begins with
    // marks is found at its marks and the letters after them compared.
    struct Caseless {
        const char* sub;
        const char* text;
        int from;
        int at;
    } caseless[] = {
        {"\\\\scan(a)", "x\\\\\\\\SCAN(A)\\\\", 1, 4},   // the first pair of marks is no match
        {"\\\\scan", "\\\\sca\\\\Scan", 1, 6},
        {"\\\\scan", "\\\\sca", 1, 0},                    // runs out before the letters do
        {"\\\\iif", "\\\\IIF\\\\IIF", 2, 6},               // from after the first one
        {"fcharset0", "\\FCharSet0 ", 1, 2},
        {"\xe9t\xe9", "\xc9T\xc9 \xe9T\xe9", 1, 5},      // accented letters keep their case
        {"ab", "aAab", 1, 3},
    };
    for (const Caseless& c : caseless)
        EXPECT_EQ(PosText(c.sub, c.text, c.from, false), c.at) << c.sub << " in " << c.text;

    // Pieces count from 1. With case ignored aXbxc splits into a, b and c; with case respected
    // only the small x splits it, into aXb and c.
    EXPECT_EQ(GetPiece("a;b;c", ";", 2, true), "b");
    EXPECT_EQ(GetPiece("a;b;c", ";", 3, true), "c");
    EXPECT_EQ(GetPiece("a;b;c", ";", 4, true), "");   // past the end
    EXPECT_EQ(GetPiece("   ", ";", 1, true), "");
    EXPECT_EQ(GetPiece("aXbxc", "x", 2, false), "b");
    EXPECT_EQ(GetPiece("aXbxc", "x", 2, true), "c");

    // The result keeps the opening mark, leaves out the closing one and stops at the first >.
    // Without a closing mark it is empty.
    EXPECT_EQ(TextBetween("<", ">", "a<b>c>", true), "<b");
    EXPECT_EQ(TextBetween("<", "]", "a<b>c", true), "");
    EXPECT_EQ(DeleteAll("ab", "xAByab", false), "xy");
    EXPECT_EQ(DeleteAll("ab", "xAByab", true), "xABy");
    EXPECT_EQ(ReplaceText("a", "aa", "aXa", true, true), "aaXaa");   // goes on after the replacement
    EXPECT_EQ(ReplaceText("a", "b", "aXa", true, false), "bXa");
    EXPECT_EQ(ReplaceBetween("{", "}", "#", "a{1}b{2}c", true, true, true), "a#b#c");
    // With the last two flags off, the closing mark stays and only the first span changes: {1
    // gives way to #, which leaves #}.
    EXPECT_EQ(ReplaceBetween("{", "}", "#", "a{1}b{2}c", true, false, false), "a#}b{2}c");
}
