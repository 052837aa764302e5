// What single tags yield: formats by field type, memos, functions, variables, expressions, conditions,
// calculated fields and pictures.
#include "RTFTestSupport.h"

#include "comms/letters/rtf/RTFEditMask.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {
// Feeds single tags, expressions and conditions to one report object and compares the bytes,
// numbers or messages that come back. The fixture puts one member row into A and binds A and B, so
// A.NAME can be read without a template around it. Totals need rows to run over, so they are
// tested with a whole template or by accumulating by hand. A tag can move a data set or store a
// variable, so the order of checks within a test matters.
const QString kFormat = QStringLiteral("Bad format of RTF file.\r");
}

class RTFTagsTest : public RTFEngineTest {
protected:
    // The base class creates the fields, so it has to run first. LAST_SEEN stays null on purpose
    // of the tests below. Tags address a data set by its place in the bound list: a is named
    // Members and still answers to A.
    void SetUp() override {
        RTFEngineTest::SetUp();
        a.FieldByName("NAME")->SetDisplayLabel("Last name");
        AddA({"mcdonald", 123450, 7});
        a.Edit();
        a.FieldByName("RATE")->SetAsFloat(0.125);
        a.FieldByName("DUE")->SetAsDate(QDate(2025, 1, 31));
        a.FieldByName("ACTIVE")->SetAsBoolean(true);
        a.FieldByName("PHONE")->SetAsString("5551234567");
        a.FieldByName("CITY")->SetAsString("Boston");
        a.Post();
        a.First();
        report.BindDataSets({&a, &b});
    }
    // Keeps an empty result apart from no result: next(B) is a tag that yields nothing, while x is
    // no tag at all.
    QByteArray Tag(const QByteArray& content) { return report.EvaluateTag(content).value_or("<not a tag>"); }
    QString Error(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERTFReportError& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(RTFTagsTest, FieldsAreFormattedByTheirType) {
    struct Case {
        QByteArray content, expected;
    };
    // 0.125 is exact in binary, so 0.13 shows that a half rounds up. One word after ACTIVE is no
    // Yes;No pair and falls back to True. #8 counts fields from 0: NAME is 0, PHONE 7, CITY 8. An
    // unknown field or data set yields text, not an exception.
    const Case cases[] = {
        {"A.DUE:mm/dd/yyyy", "01/31/2025"},
        {"A.DUE", "1/31/2025"},
        {"A.LAST_SEEN:mm/dd/yyyy", ""},
        {"A.ACTIVE:Yes;No", "Yes"},
        {"A.ACTIVE:Yes", "True"},
        {"A.AMOUNT:#,##0.00", "1,234.50"},
        {"A.AMOUNT", "1234.5"},
        {"A.COUNT:000", "007"},
        {"A.RATE", "0.125"},
        {"A.RATE:0.00", "0.13"},
        {"A.NAME:mixed", "McDonald"},
        {"A.NAME:upper", "MCDONALD"},
        {"A.NAME:label", "Last name"},
        {"A.PHONE:(000) 000-0000", "(555) 123-4567"},
        {"A.#8", "Boston"},
        {"A.MISSING", "?A.MISSING?"},
        {"Z.NAME", "unknown dataset"},
        {"=A.COUNT*2", "14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tag(c.content), c.expected) << c.content.constData();
    report.FieldNotFoundValue = "(none)";
    EXPECT_EQ(Tag("A.MISSING"), "(none)");
    EXPECT_EQ(Tag("x"), "<not a tag>") << "one character is no tag";
}

TEST_F(RTFTagsTest, MemosAsRtfOrAsText) {
    const auto notes = [&](const QString& text) {
        a.Edit();
        a.FieldByName("NOTES")->SetAsString(text);
        a.Post();
    };
    // The view word, the source line break and the trailing blanks go. The blank after \viewkind4
    // stays, hence the leading blank in the results.
    notes("\\viewkind4 {\\b Hi}\\par \r\nthere\\par   ");
    EXPECT_EQ(Tag("A.NOTES:rtf"), " {\\b Hi}\\par there\\par");
    EXPECT_EQ(Tag("A.NOTES:rtfline"), " {\\b Hi}\\par there");
    EXPECT_EQ(Tag("A.NOTES"), " {\\b Hi}\\par there\\par") << "told apart by its paragraph marks";
    // Without a \par the memo counts as plain text: its line break becomes \par and its braces are
    // escaped. With mfRTF as the default it is taken as RTF, and the line break vanishes.
    notes("Line 1\r\nLine {2}");
    EXPECT_EQ(Tag("A.NOTES"), "Line 1\\par Line \\{2\\}");
    report.DefaultMemoFormat = mfRTF;
    EXPECT_EQ(Tag("A.NOTES"), "Line 1Line {2}");
}

TEST_F(RTFTagsTest, FunctionsAndVariables) {
    AddB("x", 100);
    AddB("y", 200);
    b.First();
    report.BindDataSets({&a, &b});
    EXPECT_EQ(Tag("seplist(\", \", A.NAME, A.LAST_SEEN, A.CITY)"), "mcdonald, Boston");
    EXPECT_EQ(Tag("seplist(\"-\",A.CITY, , A.NAME)"), "Boston") << "an empty piece ends the list";
    EXPECT_EQ(Tag("seplist(\"-\", ,A.CITY)"), "");
    EXPECT_EQ(Tag("next(B)"), "");
    EXPECT_EQ(Tag("B.NAME"), "y");
    EXPECT_EQ(Tag("next(B)"), "");
    EXPECT_EQ(Tag("B.NAME"), "") << "run out";
    EXPECT_EQ(Tag("first(b)"), "");
    EXPECT_EQ(Tag("B.NAME"), "x");

    EXPECT_EQ(Tag("defvar(GREETING,\"Dear friend\")"), "");
    EXPECT_EQ(Tag("GREETING"), "Dear friend");
    EXPECT_EQ(Tag("defvar(GREETING,A.CITY)"), "");
    EXPECT_EQ(report.Variables, QStringList{"GREETING=Boston"});
    // A blank before the quote: the quoted text is a name to look up, not a literal.
    QStringList asked;
    // calc carries both question and answer: the handler reads the name from it and writes the
    // replacement back. The quotes around "KNOWN" arrive as part of the name, so that one is
    // declined.
    report.OnUserCalc = [&](TRTFReport2&, QString& calc, bool& replace) {
        asked << calc;
        replace = calc == "KNOWN";
        calc = replace ? QStringLiteral("from the program") : calc;
    };
    EXPECT_EQ(Tag("defvar(V, \"KNOWN\")"), "");
    EXPECT_EQ(asked, QStringList{"\"KNOWN\""});
    EXPECT_EQ(Tag("KNOWN"), "from the program");
    EXPECT_EQ(Tag("UNKNOWN"), "<not a tag>") << "declined names stay in the letter";

    // A backslash is doubled for the field instruction and again for RTF, so one in the path
    // becomes four in the result, eight in the C++ literal.
    report.Variables << "PHOTO=C:\\pics\\me.jpg";
    EXPECT_EQ(Tag("picture(PHOTO)"),
              "{\\field{\\*\\fldinst { INCLUDEPICTURE \"C:\\\\\\\\pics\\\\\\\\me.jpg\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {}}}");
    EXPECT_EQ(Tag("listallfields").left(22), "\\par A (Members)\\par N");
}

TEST_F(RTFTagsTest, ExpressionsFollowTheUsualPrecedence) {
    struct Case {
        QString text;
        double value;
    };
    // Equal operators group from the left; from the right, 10-4-3 would be 9 and 8/4/2 would be 4.
    // A comma counts as a decimal point, a true boolean as 1, an empty text as 0.
    const Case cases[] = {
        {"2*-3", -6},   {"10-4-3", 3},     {"8/4/2", 1},          {"(1+2)*3", 9}, {"-(2+3)", -5},
        {"1,5+1", 2.5}, {"A.COUNT/2", 3.5}, {"A.ACTIVE+1", 2},     {"", 0},        {" 2 + 3 * 4 ", 14},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(report.EvaluateExpression(c.text), c.value) << c.text.toStdString();
    EXPECT_EQ(Tag("=1/3:0.00"), "0.33");
    // A date is a count of days from 30 December 1899: 31 January 2025 is 45688, and adding 1
    // gives 1 February.
    const int days = int(QDate(1899, 12, 30).daysTo(QDate(2025, 1, 31)));
    EXPECT_EQ(Tag("=" + QByteArray::number(days) + "+1:#yyyy-mm-dd#"), "2025-02-01");
    EXPECT_EQ(Error([&] { report.EvaluateExpression("2+nothing"); }), kFormat + "Calculation error in function \"nothing\".");
    EXPECT_EQ(Error([&] { report.EvaluateExpression("(2+3"); }), kFormat + "Bracket error in function: \"(2+3\".");
    EXPECT_EQ(Error([&] { report.EvaluateExpression("1/(2-2)"); }), kFormat + "Calculation error in function \"1/(2-2)\".")
        << "no infinite value in a letter";
}

TEST_F(RTFTagsTest, Conditions) {
    a.Edit();
    a.FieldByName("NAME")->SetAsString("Smith");
    a.Post();
    struct Case {
        QString text;
        bool value;
    };
    // = ignores case and == respects it. not covers the whole and: not ("TRUE" and "FALSE") is
    // true, where (not "TRUE") and "FALSE" would be false. DUE counts as midnight, so it lies
    // before noon of its own day. B.0 is true because B has no rows here.
    const Case cases[] = {
        {"A.NAME=\"smith\"", true},
        {"A.NAME==\"smith\"", false},
        {"A.NAME==\"Smith\"", true},
        {"A.NAME<>\"smith\"", false},
        {"A.COUNT>=7", true},
        {"A.COUNT<7", false},
        {"A.COUNT=7.0", true},
        {"\"TRUE\" and \"TRUE\" and \"FALSE\"", false},
        {"\"FALSE\" or \"FALSE\" or \"TRUE\"", true},
        {"(\"TRUE\" and \"TRUE\") and \"FALSE\"", false},
        {"not \"TRUE\" and \"FALSE\"", true},
        {"NOT A.ACTIVE", false},
        {"(A.COUNT=7) and (A.CITY=\"BOSTON\")", true},
        {"A.DUE=#20250131#", true},
        {"A.DUE<#20250131120000#", true},
        {"B.0", true},
        {"A.0", false},
        {"A.ACTIVE", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report.EvaluateCondition(c.text), c.value) << c.text.toStdString();
    EXPECT_EQ(Error([&] { report.EvaluateCondition("whatever"); }), kFormat + "Calculation error in function \"whatever\".");
    EXPECT_EQ(Error([&] { report.EvaluateCondition("A.DUE=#2025#"); }), kFormat + "Calculation error in function \"#2025#\".");
}

TEST_F(RTFTagsTest, CalculatedFieldsAddUpToTheCent) {
    // The row from SetUp would enter the totals. Without it they are 10.10 + 20.20 + 30.33 =
    // 60.63, and 20.21 on average.
    a.Delete();
    AddA({"Smith", 1010, 1});
    AddA({"Jones", 2020, 2});
    AddA({"Brown", 3033, 3});
    const QByteArray loop = "\\\\scan(A);calc(AMOUNT, TWICE=A.COUNT*2)\\\\\\\\scanfooter(A)\\\\\\\\=Sum[A.AMOUNT]:0.00\\\\ "
                            "\\\\=Max[TWICE]\\\\ \\\\=Avg[a.amount]:0.000\\\\ \\\\=Count[TWICE]\\\\ \\\\=GrandSum[A.AMOUNT]:0.00\\\\;"
                            "\\\\endscan(A)\\\\";
    EXPECT_EQ(Run(loop), "60.63 6 20.210 3 60.63;");
    // Sum, Max, Avg and Count start again with the second loop; GrandSum carries on to 60.63 +
    // 60.63 = 121.26.
    EXPECT_EQ(Run(loop + loop), "60.63 6 20.210 3 60.63;60.63 6 20.210 3 121.26;");
    EXPECT_TRUE(report.LCalcField.empty()) << "freed at the end of the run";
    EXPECT_EQ(Run("\\\\scan(B);calc(AMOUNT)\\\\\\\\scanfooter(B)\\\\\\\\=Avg[B.AMOUNT]\\\\\\\\endscan(B)\\\\\\\\scan(A)\\\\\\\\endscan(A)\\\\"), "0");
    EXPECT_EQ(Failure("\\\\scan(A);calc(X=nothing)\\\\\\\\endscan(A)\\\\"), kFormat + "Calculation error in database field \"NOTHING\".");
}

TEST_F(RTFTagsTest, MoneyAddsUpInTheMoneyTypeAndOtherNumbersInFloatingPoint) {
    a.Delete();
    for (int i = 0; i < 3; ++i) {
        AddA({"M", 10});
        a.Edit();
        a.FieldByName("RATE")->SetAsFloat(0.1);
        a.Post();
    }
    report.DeclareCalcFields(0, "AMOUNT, RATE");
    for (a.First(); !a.Eof(); a.Next())
        report.AccumulateCalcFields(0);
    // Needs the exact comparison: 0.1 added three times in floating point is 0.30000000000000004,
    // which EXPECT_DOUBLE_EQ would accept as 0.3.
    EXPECT_EQ(report.GetAggregate("Sum", "A.AMOUNT"), 0.3);   // exactly the nearest double to 0.30
    EXPECT_EQ(report.GetAggregate("Sum", "A.RATE"), 0.1 + 0.1 + 0.1);
    EXPECT_EQ(report.GetAggregate("GrandCount", "a.rate"), 3);
    EXPECT_EQ(report.GetAggregate("Min", "A.AMOUNT"), 0.1);
}

TEST_F(RTFTagsTest, PicturesAreSizedAndWrittenBesideTheOutput) {
    QTemporaryDir dir;
    report.OutputFile = dir.filePath("out.rtf");
    QImage image(200, 100, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    a.Edit();
    a.FieldByName("PHOTO")->SetAsBytes(bmp);
    a.Post();
    const auto link = [](const QString& name) {
        return ("{\\field{\\*\\fldinst { INCLUDEPICTURE \"" + name + "\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {}}}").toLatin1();
    };
    struct Case {
        QByteArray format;
        QSize size;
    };
    // The source is 200 by 100 and keeps its ratio. A larger size takes effect only with enlarge,
    // so w=400 alone changes nothing; a size that is no number is ignored.
    const Case cases[] = {
        {"wcm=2.5", {95, 48}},   {"w=400", {200, 100}}, {"w=400;enlarge", {400, 200}},
        {"h=50", {100, 50}},     {"h=300;enlarge", {600, 300}}, {"w=abc", {200, 100}},
    };
    // Without namefield the file is named by data set letter and record number, such as A1.bmp for
    // record 1. The cases overwrite one file, so its size is read inside the loop.
    const QString fallback = QStringLiteral("A%1.bmp").arg(a.RecNo());
    for (const Case& c : cases) {
        ASSERT_EQ(Tag("A.PHOTO:" + c.format), link(fallback)) << c.format.constData();
        EXPECT_EQ(QImage(dir.filePath(fallback)).size(), c.size) << c.format.constData();
    }
    EXPECT_EQ(Tag("A.PHOTO:saveasjpg;namefield=\"m_\"+CITY"), link("m_Boston.jpg"));
    EXPECT_TRUE(QFile::exists(dir.filePath("m_Boston.jpg")));
    // A name made of record data stays in the output folder.
    EXPECT_EQ(Tag("A.PHOTO:namefield=\"../x\""), link("x.bmp"));
    EXPECT_TRUE(QFile::exists(dir.filePath("x.bmp")));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("../x.bmp")));

    a.Edit();
    a.FieldByName("PHOTO")->SetAsBytes("not a picture");
    a.Post();
    EXPECT_EQ(Tag("A.PHOTO"), "Bad picture format.");
}

// The value holds letters and digits only; brackets, blanks and hyphens come from the mask. >
// makes letters upper case, and the backslash makes the hyphen a literal.
TEST(RTFEditMask, WritesTheMasksLiteralsAroundTheValue) {
    EXPECT_EQ(FormatMaskText("(000) 000-0000;0;", "5551234567"), "(555) 123-4567");
    EXPECT_EQ(FormatMaskText(">LL 000;0;", "ab123"), "AB 123");
    EXPECT_EQ(FormatMaskText("000\\-00;0;", "12345"), "123-45");
}
