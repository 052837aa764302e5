// Whole templates run over in-memory data sets: loops, blocks, tag replacement and format errors.
#include "RTFTestSupport.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The opening of the format error messages, up to and including the carriage return. The tests add
// the part that names the offending text.
const QByteArray kFormat = "Bad format of RTF file.\r";
}

// Without a scan tag the whole body is repeated for each record, with \page after each copy, the
// last one too, while the font table is written once. The line end after the font table vanishes,
// the one after \par becomes the blank that ends the control word, and fcharset0 takes the number
// from DefaultCharset.
TEST_F(RTFEngineTest, ALetterWithoutTagsIsCopiedOncePerRecordWithAPageBetween) {
    AddA({"Smith"});
    AddA({"Jones"});
    report.DefaultCharset = 238;
    const QByteArray letter = "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}}\r\nHello\\par\r\nWorld}";
    EXPECT_EQ(Run(letter), "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}Hello\\par World\\page Hello\\par World\\page }");
}

TEST_F(RTFEngineTest, GoldenLoops) {
    struct Case {
        const char* what;
        QByteArray templ, expected;
    };
    AddA({"Smith", 1010, 1});
    AddA({"Jones", 2020, 2});
    AddA({"Brown", 3033, 3});
    AddB("x");
    AddB("y");
    const Case cases[] = {
        {"header and footer", "\\\\scan(A)\\\\Members:\\\\scanentry(A)\\\\ \\\\A.NAME\\\\;\\\\scanfooter(A)\\\\ End.\\\\endscan(A)\\\\",
         "Members: Smith; Jones; Brown; End."},
        {"a paragraph after the loop tags is dropped", "\\\\scan(A)\\\\\\par \\\\A.NAME\\\\\\par \\\\endscan(A)\\\\\\par Bye",
         "Smith\\par Jones\\par Brown\\par Bye"},
        {"newpage only between produced records", "\\\\scan(A);newpage;skipif(A.NAME=\"Smith\")\\\\\\\\A.NAME\\\\\\\\endscan(A)\\\\",
         "Jones\\page Brown"},
        {"a skipped middle record leaves one break", "\\\\scan(A);newpage;skipif(A.COUNT=2)\\\\\\\\A.NAME\\\\\\\\endscan(A)\\\\",
         "Smith\\page Brown"},
        {"newcol", "\\\\scan(A);newcol\\\\\\\\A.COUNT\\\\\\\\endscan(A)\\\\", "1\\column 2\\column 3"},
        {"while stops at the first false", "\\\\scan(A);while(A.COUNT<3)\\\\\\\\A.NAME\\\\ \\\\endscan(A)\\\\", "Smith Jones "},
        {"nested loop restarts per record", "\\\\scan(A)\\\\\\\\A.NAME\\\\:\\\\scan(B)\\\\ \\\\B.NAME\\\\\\\\endscan(B)\\\\;\\\\endscan(A)\\\\",
         "Smith: x y;Jones: x y;Brown: x y;"},
        {"if decided once, iif per record",
         "\\\\scan(A)\\\\\\\\if(A.NAME=\"Smith\")\\\\S\\\\elseif\\\\O\\\\endif\\\\\\\\iif(A.NAME=\"Smith\")\\\\s\\\\elseiif\\\\o\\\\endiif\\\\,"
         "\\\\endscan(A)\\\\",
         "Ss,So,So,"},
        {"nested iif blocks", "\\\\scan(A)\\\\\\\\iif(A.COUNT>1)\\\\\\\\iif(A.COUNT>2)\\\\big\\\\elseiif\\\\mid\\\\endiif\\\\\\\\elseiif\\\\small\\\\endiif\\\\ "
         "\\\\endscan(A)\\\\",
         "small mid big "},
        {"a typed tag after a blank keeps the blank", "\\\\scan(A)\\\\Dear \\\\A.NAME\\\\,\\\\endscan(A)\\\\", "Dear Smith,Dear Jones,Dear Brown,"},
        {"two adjacent tags are both filled", "\\\\scan(A)\\\\\\\\A.NAME\\\\\\\\A.COUNT\\\\ \\\\endscan(A)\\\\", "Smith1 Jones2 Brown3 "},
        {"a finished loop leaves its fields empty in its footer",
         "\\\\scan(A)\\\\\\\\A.NAME\\\\,\\\\scanfooter(A)\\\\[\\\\A.NAME\\\\]\\\\endscan(A)\\\\", "Smith,Jones,Brown,[]"},
        {"info lines are collected and removed", "\\\\info(Letter of dues)\\\\\\\\scan(A);nofirst\\\\.\\\\endscan(A)\\\\", "..."},
        {"text that is no tag stays", "\\\\scan(A);noifempty\\\\\\\\#x\\\\ \\\\endscan(A)\\\\\\\\*y\\\\", "\\\\#x\\\\ \\\\#x\\\\ \\\\#x\\\\ \\\\*y\\\\"},
    };
    // The same report and data sets serve every row, so the rows also show that a run starts again
    // at the first record and is not disturbed by the one before.
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.templ), c.expected) << c.what;
    EXPECT_EQ(report.ExtendedInfo, QStringList()) << "emptied at the start of the next run";
    // The last row of the table has no info tag, hence the empty list above. This run has one, and
    // its text is kept for the caller after the run.
    Run("\\\\info(Letter of dues)\\\\\\\\scan(A)\\\\\\\\endscan(A)\\\\");
    EXPECT_EQ(report.ExtendedInfo, QStringList{"Letter of dues"});
}

// Jones has a count of 5 and ends the loop. Brown's 2 would pass the condition again but is never
// reached, and the data set is not moved on past Jones.
TEST_F(RTFEngineTest, WhileLeavesTheDataSetOnTheRecordThatEndedTheLoop) {
    AddA({"Smith", 0, 1});
    AddA({"Jones", 0, 5});
    AddA({"Brown", 0, 2});
    Run("\\\\scan(A);while(A.COUNT<3)\\\\\\\\A.NAME\\\\\\\\endscan(A)\\\\");
    EXPECT_EQ(a.FieldByName("NAME")->AsString(), "Jones");
}

// B gets no records here, while A needs one so that the outer loop runs at all. With noifempty
// nothing is left between the brackets; without it header and footer still appear, but not the
// entry.
TEST_F(RTFEngineTest, NoIfEmptyLeavesOutHeaderAndFooterOfAnEmptySet) {
    AddA({"Smith"});
    EXPECT_EQ(Run("\\\\scan(A)\\\\[\\\\scan(B);noifempty\\\\H\\\\scanentry(B)\\\\x\\\\scanfooter(B)\\\\F\\\\endscan(B)\\\\]\\\\endscan(A)\\\\"), "[]");
    EXPECT_EQ(Run("\\\\scan(A)\\\\[\\\\scan(B)\\\\H\\\\scanentry(B)\\\\x\\\\scanfooter(B)\\\\F\\\\endscan(B)\\\\]\\\\endscan(A)\\\\"), "[HF]");
}

TEST_F(RTFEngineTest, AMembersDataCannotOpenOrCloseGroupsOfTheLetter) {
    AddA({"a{b}c\\d \xC5\xBD\xC3\xA9 \xCE\xA9"});  // Ž é Ω
    EXPECT_EQ(Run("\\\\scan(A)\\\\{\\\\A.NAME\\\\}\\\\endscan(A)\\\\"), "{a\\{b\\}c\\\\d \\'8E\\'E9 \\u937?}");
}

namespace {

// The groups of an RTF text, counted as a reader counts them: -1 when a "}" closes more than was
// opened, otherwise the groups left open.
int OpenGroups(const QByteArray& rtf) {
    int open = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++open;
        } else if (rtf[i] == '}' && --open < 0) {
            // Stops at the first brace too many instead of comparing totals, since "}{" has equal
            // numbers of both and is still broken.
            return -1;
        }
    }
    return open;
}

}  // namespace

TEST_F(RTFEngineTest, ControlBytesAndLoneLineEndsOfAValueBecomeRtf) {
    struct Case {
        QString value;
        QByteArray expected;
    };
    // A carriage return with a line feed counts as one line end, two line feeds as two, each
    // giving a \par. A tab becomes \tab, and the other control bytes are written as \' with two
    // hex digits.
    const Case cases[] = {
        {QStringLiteral("line1\nline2"), "{line1\\par line2}"},
        {QStringLiteral("line1\rline2"), "{line1\\par line2}"},
        {QStringLiteral("line1\r\nline2\n\nend"), "{line1\\par line2\\par \\par end}"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "{a\\'00b}"},
        {QStringLiteral("bell\x07 esc\x1b unit\x1f"), "{bell\\'07 esc\\'1b unit\\'1f}"},
        {QStringLiteral("one\ttwo"), "{one\\tab two}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Emptied first so that the letter holds the value of this row alone.
        a.EmptyDataSet();
        AddA({c.value});
        const QByteArray letter = Run("\\\\scan(A)\\\\{\\\\A.NAME\\\\}\\\\endscan(A)\\\\");
        EXPECT_EQ(letter, c.expected);
        // The template has no control bytes of its own, so one found here could only have come
        // from the value.
        for (char byte : letter)
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "no control byte goes into the letter raw";
    }
}

TEST_F(RTFEngineTest, AMemoOfRtfCanNeverUnbalanceTheLettersGroups) {
    struct Case {
        const char* memo;
        QByteArray expected;
    };
    // With :rtf the memo goes in as RTF and is not escaped, so it is balanced instead. In the
    // first row the three closing braces without a partner are dropped, and the group opened after
    // them is closed at the end. A lone backslash at the end and \bin with its data are left out,
    // while a balanced memo stays as written.
    const Case cases[] = {
        {"note\\par }}}{\\rtf1 x", "note\\par {\\rtf1 x}"},
        {"{\\b bold", "{\\b bold}"},
        {"ends in a backslash\\", "ends in a backslash"},
        {"\\bin5 }}}}}", ""},
        {"kept \\{ \\} \\\\ {\\i as written}", "kept \\{ \\} \\\\ {\\i as written}"},
    };
    AddA({"Smith"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo);
        a.Edit();
        a.FieldByName("NOTES")->SetAsString(QString::fromLatin1(c.memo));
        a.Post();
        const QByteArray letter = Run("{\\rtf1 \\\\scan(A)\\\\{\\\\A.NOTES:rtf\\\\} after\\\\endscan(A)\\\\}");
        EXPECT_EQ(letter, "{\\rtf1 {" + c.expected + "} after}");
        EXPECT_EQ(OpenGroups(letter), 0) << letter.constData();
    }
}

// A control word ends at the first character that cannot belong to it. Dropping the line end after
// \b would give \bBold, and putting the value straight after \i would give \iSmith, both different
// words, so a blank is written. After \'e9 none is needed, as that code has a fixed length.
TEST_F(RTFEngineTest, LineBreaksAndTagsNeverRunIntoAControlWord) {
    AddA({"Smith"});
    EXPECT_EQ(Run("\\\\scan(A)\\\\{\\b\r\nBold\\par\nnext\\'e9\r\n\\'abNAME\\'bb}{\\i\\\\A.NAME\\\\}\\\\endscan(A)\\\\"),
              "{\\b Bold\\par next\\'e9Smith}{\\i Smith}");
}

TEST_F(RTFEngineTest, TheOutputKeepsEveryByteOfTheLetter) {
    AddA({"Smith"});
    QByteArray text;
    // Every byte from 0x20 to 0xFF except the three that RTF itself uses. The raw bytes 0xAB and
    // 0xBB are among them and stay text; it is the escape \'ab that opens a field, as the check
    // after this shows with its missing end.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != '\\' && b != '{' && b != '}')
            text.append(char(b));
    }
    EXPECT_EQ(Run("\\\\scan(A)\\\\" + text + "\\\\endscan(A)\\\\"), text);
    EXPECT_EQ(Failure("\\\\scan(A)\\\\\\'abNAME\\\\endscan(A)\\\\"), "no trailing >> for a field");
}

// The closing brace was typed inside the tag. It is written after the value, because losing it
// would leave the bold group open for the rest of the letter.
TEST_F(RTFEngineTest, ATagHoldingOneBraceGivesItBackAfterTheValue) {
    AddA({"Smith"});
    EXPECT_EQ(Run("\\\\scan(A)\\\\{\\b \\\\A.NAME}\\\\ \\\\endscan(A)\\\\"), "{\\b Smith} ");
}

TEST_F(RTFEngineTest, FormatErrorsNameTheOffendingText) {
    AddA({"Smith"});
    struct Case {
        QByteArray templ;
        QString message;
    };
    const Case cases[] = {
        {"\\\\scan(A)\\\\x", "\"endscan(A)\" not found."},
        {"\\\\scan(AB)\\\\x\\\\endscan(A)\\\\", "Incorrect dataset \"scan(AB)\", (A..Z allowed)"},
        {"\\\\scan(A);sideways\\\\x\\\\endscan(A)\\\\", "Incorrect tag \"scan(A);sideways\"."},
        {"\\\\scan(A);newpage(x)\\\\x\\\\endscan(A)\\\\", "Incorrect tag \"scan(A);newpage(x)\"."},
        {"\\\\scan(A);while(A.COUNT>1)z\\\\x\\\\endscan(A)\\\\", "Incorrect tag \"scan(A);while(A.COUNT>1)z\"."},
        {"\\\\scan(A)\\\\\\\\=(1+2\\\\\\\\endscan(A)\\\\", "Bracket error in function: \"(1+2\"."},
        {"\\\\scan(A)\\\\\\\\=1+foo\\\\\\\\endscan(A)\\\\", "Calculation error in function \"foo\"."},
        {"\\\\scan(A)\\\\\\\\=Sum[A.X]\\\\\\\\endscan(A)\\\\", "Calculation error in database field \"A.X\"."},
        {"\\\\scan(A)\\\\\\\\if(\"TRUE\")\\\\x\\\\endscan(A)\\\\", "\"endif\" not found."},
        {"\\\\scan(A)\\\\\\\\next(AB)\\\\\\\\endscan(A)\\\\", "Incorrect dataset \"next(AB)\", (A..Z allowed)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Failure(c.templ), QString::fromLatin1(kFormat) + c.message) << c.templ.constData();
    // Data sets are named by the letters A to Z, so 27 of them are one too many. The same set can
    // stand in for each, as only the number matters.
    std::vector<TDataSet*> many(27, &a);
    EXPECT_THROW(report.BindDataSets(many), ERTFReportError);
}

TEST_F(RTFEngineTest, ALoopNestedOverTheSameSetEndsTheOuterLoopAtTheInnerEnd) {
    AddA({"Smith"});
    AddA({"Jones"});
    // The outer body runs to the first \endscan(A)\, so the inner loop inside it has no end.
    EXPECT_EQ(Failure("\\\\scan(A)\\\\<\\\\scan(A)\\\\\\\\A.NAME\\\\\\\\endscan(A)\\\\>\\\\endscan(A)\\\\"),
              QString::fromLatin1(kFormat) + "\"endscan(A)\" not found.");
}

TEST_F(RTFEngineTest, ExecuteReadsWritesAndOpensTheOutput) {
    AddA({"Smith"});
    QTemporaryDir dir;
    QFile in(dir.filePath("letter.rtf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The template has no scan tag and names its field without a data set letter, between \'ab and
    // \'bb.
    in.write("{\\rtf1 Dear \\'abNAME\\'bb\\par\r\n}");
    in.close();
    struct Host : IRTFReportHost {
        QStringList opened;
        bool OpenFile(const QString& file) override {
            opened << file;
            return true;
        }
    } host;
    SetRTFReportHost(&host);
    report.ReportFile = in.fileName();
    report.OutputFile = dir.filePath("out.rtf");
    a.First();
    report.Execute({&a});
    QFile out(report.OutputFile);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "{\\rtf1 Dear Smith\\par \\page }");
    EXPECT_EQ(host.opened, QStringList{report.OutputFile});

    // Printing is not available: the failure is said, and the person may open the file instead.
    TDialogTestScope dialogs;
    // The yes queued here answers the offer to open the file, which is why the host counts a
    // second opened file below.
    TDialogTestHook::Push(mrYes);
    report.ActionAfter = aaPrint;
    report.Execute({&a});
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, "Error");
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Cannot print file \"" + report.OutputFile + "\"."));
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.endsWith("Open file \"" + report.OutputFile + "\"?"));
    EXPECT_EQ(host.opened.size(), 2);
    // The host is a local object, so the report must let go of it before the test ends.
    SetRTFReportHost(nullptr);

    report.ReportFile = dir.filePath("missing.rtf");
    try {
        report.Execute({&a});
        FAIL();
    } catch (const ERTFReportError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + report.ReportFile + "\".\rFile not exist (probably).");
    }
}

TEST_F(RTFEngineTest, AnAbortStopsTheRunAndWritesNothing) {
    AddA({"Smith"});
    AddA({"Jones"});
    // The handler asks to stop once the record number goes above 1. Two records are needed for
    // that, and the run then ends with an error instead of a letter.
    report.OnReportProcess = [](TRTFReport2&, int recNbr, bool& abort) { abort = recNbr > 1; };
    EXPECT_EQ(Failure("\\\\scan(A)\\\\\\\\A.NAME\\\\\\\\endscan(A)\\\\"), "Action aborted.");
}
