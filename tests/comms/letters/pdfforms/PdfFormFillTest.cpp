// The PDF form filler: the form rules as a table, a generated AcroForm PDF (text, a field in three
// parts, a check box, a radio group, a comb field) filled from a row and read back, and the screen on
// a fixture database: the W-9's check box, and SSN fields left blank without the full-SSN right.
#include "comms/letters/pdfforms/PDFFieldRules.h"
#include "comms/letters/pdfforms/PdfFormDocument.h"
#include "comms/letters/pdfforms/PdfFormFill.h"
#include "comms/letters/pdfforms/pdfFormFiller.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// A one-page PDF with an AcroForm of the given fields, written by qpdf.
class TFormMaker {
public:
    // The page is made an indirect object before addPage, so the object in the page tree is the
    // one page_ refers to. The widgets' /P entries and the /Annots set in Write therefore reach
    // the page that is written.
    TFormMaker() {
        pdf_.emptyPDF();
        page_ = pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
        QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(page_), false);
        // Two lists grow side by side: fields_ takes the top-level form fields, annots_ takes each
        // widget drawn on the page. A field in parts or a radio group adds one entry to the first
        // and one per kid to the second.
        fields_ = QPDFObjectHandle::newArray();
        annots_ = QPDFObjectHandle::newArray();
    }
    // Field and widget are one merged dictionary here, so the same object goes into both lists. No
    // field flags are set, so a comb flag read back later must have come from the filling.
    void Text(const std::string& name, int maxLength = 0) {
        QPDFObjectHandle field = Widget("<< /FT /Tx /DA (/Helv 10 Tf 0 g) >>");
        field.replaceKey("/T", QPDFObjectHandle::newString(name));
        // A maxLength of zero or less writes no /MaxLen, which leaves the field without a length
        // limit.
        if (maxLength > 0)
            field.replaceKey("/MaxLen", QPDFObjectHandle::newInteger(maxLength));
        fields_.appendItem(field);
    }
    // A text field whose parts are its kids "0", "1", "2".
    void TextInParts(const std::string& name, int parts) {
        // The parent is a plain field without a widget. It holds the type and the default
        // appearance, which the kids inherit because their own dictionaries name neither.
        QPDFObjectHandle parent = pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Tx /DA (/Helv 10 Tf 0 g) /Kids [] >>"));
        parent.replaceKey("/T", QPDFObjectHandle::newString(name));
        for (int i = 0; i < parts; ++i) {
            QPDFObjectHandle kid = Widget("<< >>");
            // A field's full name joins the /T entries of parent and kid with a period, so part 1
            // of "b12c96nfSSN" is found as "b12c96nfSSN.1".
            kid.replaceKey("/T", QPDFObjectHandle::newString(std::to_string(i)));
            // The link has to run both ways: /Kids leads a reader down to the part, /Parent leads
            // back up to the name and the inherited type.
            kid.replaceKey("/Parent", parent);
            parent.getKey("/Kids").appendItem(kid);
        }
        // Only the parent is listed as a form field. Listing the kids too would make them
        // top-level fields besides being parts.
        fields_.appendItem(parent);
    }
    // The box starts off in both places that hold its state: /V is the field's value, /AS the
    // appearance shown. The name of the on state is the key under /AP /N, here "/Yes".
    void CheckBox(const std::string& name) {
        QPDFObjectHandle field = Widget("<< /FT /Btn /V /Off /AS /Off >>");
        field.replaceKey("/T", QPDFObjectHandle::newString(name));
        field.replaceKey("/AP", States("/Yes"));
        fields_.appendItem(field);
    }
    // One named parent with a widget per state. The kids get no /T, so the group counts as a
    // single field, and the order of the states is the order of its options: {"/Male", "/Female"}
    // makes "Male" option 0 and "Female" option 1.
    void Radio(const std::string& name, const std::vector<std::string>& states) {
        QPDFObjectHandle parent =
            pdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Btn /Ff 49152 /V /Off /Kids [] >>"));
        parent.replaceKey("/T", QPDFObjectHandle::newString(name));
        for (const std::string& state : states) {
            QPDFObjectHandle kid = Widget("<< /AS /Off >>");
            // Each button's on state has its own name, which is what tells the buttons of the
            // group apart. The parent's /V names the chosen one.
            kid.replaceKey("/AP", States(state));
            kid.replaceKey("/Parent", parent);
            parent.getKey("/Kids").appendItem(kid);
        }
        fields_.appendItem(parent);
    }
    // Call this after the last field has been added: the collected lists are joined to the
    // document's root and to the page only here.
    void Write(const QString& file) {
        // The /DA strings of the text fields name the font /Helv, and /DR is where that name is
        // resolved to Helvetica.
        QPDFObjectHandle form = QPDFObjectHandle::parse(
            "<< /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
        form.replaceKey("/Fields", fields_);
        pdf_.getRoot().replaceKey("/AcroForm", form);
        page_.replaceKey("/Annots", annots_);
        const QByteArray name = QFile::encodeName(file);  // the writer keeps the pointer until it writes
        QPDFWriter writer(pdf_, name.constData());
        writer.write();
    }

private:
    // Makes the annotation and enters it in annots_, but not in fields_: the caller decides
    // whether the widget is a field itself or a kid of one. All widgets share one rectangle, which
    // does no harm as the tests find fields by name and not by place.
    QPDFObjectHandle Widget(const std::string& dictionary) {
        QPDFObjectHandle widget = pdf_.makeIndirectObject(QPDFObjectHandle::parse(dictionary));
        widget.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        widget.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
        widget.replaceKey("/Rect", QPDFObjectHandle::parse("[10 10 120 30]"));
        widget.replaceKey("/P", page_);
        annots_.appendItem(widget);
        return widget;
    }
    // Builds the /AP dictionary of a button with two states. The streams are empty because only
    // the state names matter to the tests, not the drawing.
    QPDFObjectHandle States(const std::string& on) {
        QPDFObjectHandle normal = QPDFObjectHandle::newDictionary();
        normal.replaceKey(on, QPDFObjectHandle::newStream(&pdf_, ""));
        normal.replaceKey("/Off", QPDFObjectHandle::newStream(&pdf_, ""));
        QPDFObjectHandle appearance = QPDFObjectHandle::newDictionary();
        appearance.replaceKey("/N", normal);
        return appearance;
    }
    QPDF pdf_;
    // Handles to objects of pdf_. They are declared after it, so they are destroyed before the
    // document they refer to.
    QPDFObjectHandle page_, fields_, annots_;
};

// Field numbers run from 1 to FieldCount(), which leaves 0 free to mean "no such field". The
// comparison is exact, including case, and the first match wins.
int FieldNumber(const TPdfFormDocument& document, const QString& name) {
    for (int i = 1; i <= document.FieldCount(); ++i)
        if (document.Field(i).QualifiedName == name)
            return i;
    return 0;
}

// Runs the form rules for a single field and gives back one action. A digit of -1 stands for a
// field that is not split into parts, and the other defaults describe a plain text field on a form
// without special treatment in these rows.
TPdfFieldAction Rule(const char* column, const QVariant& value, int digit = -1, TPdfFieldKind kind = TPdfFieldKind::Text,
                     const QStringList& options = {}, const QVariantMap& others = {},
                     TFieldType type = TFieldType::ftString, const char* form = "ORVU NEW MEMBER.PDF", int number = 1) {
    TPdfFieldInput input;
    input.Column = QString::fromLatin1(column);
    input.Value = value;
    input.Type = type;
    input.FormFile = QString::fromLatin1(form);
    input.FieldNumber = number;
    input.Digit = digit;
    input.Kind = kind;
    input.Options = options;
    // The rules look up other columns of the row through this function. The map is captured by
    // value so the function does not depend on the parameter, case is ignored so "Birth_Date"
    // answers to any spelling, and a column that is not there gives an invalid QVariant.
    input.ColumnValue = [others](const QString& name) {
        for (auto it = others.begin(); it != others.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    // A fixed date keeps the date and age rows stable. It lies one day before the birthday in the
    // AGE row: born 12/31/1980, the member is still 45 on 12/30/2026, not 46.
    input.Today = QDate(2026, 12, 30);
    input.DefaultAreaCode = QStringLiteral("614");
    const std::vector<TPdfFieldAction> actions = PdfFieldActions(input);
    // Where the rules give several actions the last one is taken, and an empty list counts as
    // leaving the field alone.
    return actions.empty() ? TPdfFieldAction::Leaving() : actions.back();
}

// Turns an action into a short text so that the table can hold plain strings and a failure prints
// readable values. Text is quoted, which makes an action that writes an empty text ("text ''")
// differ from "leave".
QString Shown(const TPdfFieldAction& a) {
    switch (a.What) {
    case TPdfFieldAction::Leave: return QStringLiteral("leave");
    case TPdfFieldAction::Text: return QStringLiteral("text '") + a.TextValue + u'\'';
    case TPdfFieldAction::Check: return a.Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    case TPdfFieldAction::Radio: return QStringLiteral("radio %1").arg(a.RadioOption);
    case TPdfFieldAction::Unhandled: return QStringLiteral("column text");
    }
    // The switch has no default, so this is reached only by a value outside the listed actions.
    return {};
}

TEST(PdfFieldRules, TheFormsRules) {
    const auto radio = TPdfFieldKind::Radio;
    const QStringList prefixes{QStringLiteral("Mr"), QStringLiteral("Ms"), QStringLiteral("Dr")};
    struct Case {
        TPdfFieldAction action;
        const char* expected;
    };
    // Each row runs its rule while the table is built. Part 0, 1 or 2 selects a piece: SSN
    // 123-45-6789 gives 123, 45 and 6789, and the unsplit field gets all three with blanks
    // between. A telephone of seven digits takes the default area code 614, while one of six is
    // left. DOCUMENT_DATE ignores its value "x" and uses Today, so part 1 is the day, 30. AGE
    // without a birth date gives 99.
    const Case cases[] = {
        {Rule("SSN", QStringLiteral("123-45-6789"), 0), "text '123'"},
        {Rule("SSN", QStringLiteral("123-45-6789"), 1), "text '45'"},
        {Rule("SSN", QStringLiteral("123-45-6789"), 2), "text '6789'"},
        {Rule("SSN", QStringLiteral("123-45-6789")), "text '123 45 6789'"},
        {Rule("SSN", QString()), "leave"},
        {Rule("SAFE_MEMBER_ID", QStringLiteral("123-45-6789")), "text '6789'"},
        {Rule("TELEPHONE", QStringLiteral("(503) 555-1234"), 0), "text '503'"},
        {Rule("TELEPHONE", QStringLiteral("(503) 555-1234"), 2), "text '1234'"},
        {Rule("TELEPHONE", QStringLiteral("5035551234")), "text ' 503 555 1234'"},
        {Rule("TELEPHONE", QStringLiteral("555-1234"), 0), "text '614'"},
        {Rule("TELEPHONE", QStringLiteral("555-1234")), "text ' 614 555 1234'"},
        {Rule("TELEPHONE", QStringLiteral("55-1234")), "leave"},
        {Rule("GENDER", QStringLiteral("M"), -1, radio), "radio 0"},
        {Rule("GENDER", QStringLiteral("F"), -1, radio), "radio 1"},
        {Rule("GENDER", QStringLiteral("U"), -1, radio), "radio -1"},
        {Rule("PREFIX", QStringLiteral(" DR "), -1, radio, prefixes), "radio 2"},
        {Rule("PREFIX", QString(), -1, radio, prefixes, {{"GENDER", "F"}}), "radio 1"},
        {Rule("PREFIX", QString(), -1, radio, prefixes, {}), "radio -1"},
        {Rule("SUFFIX", QStringLiteral("Jr."), -1, radio), "radio 0"},
        {Rule("SUFFIX", QStringLiteral("III"), -1, radio), "radio 3"},
        {Rule("SUFFIX", QStringLiteral("Esq"), -1, radio), "leave"},
        {Rule("RACE", QStringLiteral("Hispanic"), -1, radio), "radio 5"},
        {Rule("RACE", QStringLiteral("Native Am."), -1, radio), "radio 1"},
        {Rule("RACE", QStringLiteral("Other"), -1, radio), "radio -1"},
        {Rule("INDUSTRY", QStringLiteral("B120"), -1, radio), "radio 2"},
        {Rule("INDUSTRY", QStringLiteral("B200"), -1, radio), "radio 3"},
        {Rule("INDUSTRY", QStringLiteral("E1"), -1, radio), "radio 0"},
        {Rule("INDUSTRY", QStringLiteral("Z9"), -1, radio), "radio 8"},
        {Rule("VETERAN", QStringLiteral("F"), -1, radio), "radio 1"},
        {Rule("DOCUMENT_DATE", QStringLiteral("x"), 1), "text '30'"},
        {Rule("DOCUMENT_DATE", QStringLiteral("x")), "text '12 30 2026'"},
        {Rule("AGE", 0, -1, TPdfFieldKind::Text, {}, {{"Birth_Date", QDate(1980, 12, 31)}}), "text '45'"},
        {Rule("AGE", 0), "text '99'"},
        {Rule("ACTIVITY_CODE", QStringLiteral("W"), -1, TPdfFieldKind::Text, {}, {}, TFieldType::ftString,
              "ORVU PARTICIPATING WITHDRAWAL.PDF"),
         "text 'W'"},
        {Rule("ACTIVITY_CODE", QStringLiteral("W")), "leave"},
        {Rule("BIRTH_DATE", QDate(1980, 7, 4), 2, TPdfFieldKind::Text, {}, {}, TFieldType::ftDate), "text '1980'"},
        {Rule("BIRTH_DATE", QVariant(), 2, TPdfFieldKind::Text, {}, {}, TFieldType::ftDate), "leave"},
        {Rule("FIRST_NAME", QStringLiteral("Ann"), -1, TPdfFieldKind::Text, {}, {}, TFieldType::ftString,
              "ORVU NEXT OF KIN.PDF", 8),
         "text ''"},
        {Rule("FIRST_NAME", QStringLiteral("Ann")), "column text"},
        {Rule("C1_01", QStringLiteral("true"), -1, TPdfFieldKind::CheckBox), "column text"},
        {Rule("PREVIOUS_LU", QVariant(), -1, TPdfFieldKind::Text, {}, {{"PREV_MEMBER", "T"}, {"LOCAL_UNION", "48"}},
              TFieldType::ftUnknown),
         "text '48'"},
    };
    // The number printed with a failure is the row's place in the table, counted from 0.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Shown(cases[i].action), QString::fromLatin1(cases[i].expected)) << i;
    // The column name is what remains of the field name without the prefix, the suffix and a part
    // number. The prefix matches in any case, a name without it is still accepted, and "@@" before
    // the column is removed as well.
    EXPECT_EQ(PdfColumnName("b12c96nfSSN.0", "b12c96nf", ""), "SSN");
    EXPECT_EQ(PdfColumnName("F1_01(0)", "b12c96nf", "(0)"), "F1_01");
    EXPECT_EQ(PdfColumnName("B12C96NF@@GENDER", "b12c96nf", ""), "GENDER");
    // The part number is the digit after the period, and a name without one gives -1, the value
    // Rule uses for an unsplit field.
    EXPECT_EQ(PdfFieldDigit("b12c96nfSSN.2"), 2);
    EXPECT_EQ(PdfFieldDigit("b12c96nfSSN"), -1);
}

class PdfFormFillTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The date goes into the output names the tests expect: 12/30/2026 becomes the ending
        // 123026.
        filler_.Today = QDate(2026, 12, 30);
        // Opening a document is replaced by noting its name, so no viewer starts during the tests
        // and opened_ shows what would have been opened.
        filler_.OpenDocument = [this](const QString& file) {
            opened_ << file;
            return true;
        };
    }
    QTemporaryDir files_;
    TPdfFormFill filler_;
    QStringList opened_;
};

// Fills one field of each kind from a single row, then loads the written file into a new document,
// so the checks see what was saved and not what was held in memory.
TEST_F(PdfFormFillTest, AGeneratedFormIsFilledAndReadBack) {
    const QString source = files_.filePath("ORVU New Member.pdf");
    TFormMaker maker;
    maker.Text("b12c96nfFIRST_NAME");
    maker.TextInParts("b12c96nfSSN", 3);
    maker.CheckBox("b12c96nfVETERAN_CHECK");
    maker.Radio("b12c96nfGENDER", {"/Male", "/Female"});
    maker.Text("b12c96nfCARD_NUMBER", 8);
    // This field has no counterpart in the row's columns below. It must come through the filling
    // with no text and no comb flag.
    maker.Text("b12c96nfNOT_A_COLUMN");
    maker.Write(source);

    TClientDataSet row;
    for (const char* name : {"FIRST_NAME", "SSN", "VETERAN_CHECK", "GENDER", "CARD_NUMBER"})
        row.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
    row.CreateDataSet();
    row.Append();
    row.FieldByName("FIRST_NAME")->SetAsString("Ann");
    row.FieldByName("SSN")->SetAsString("123-45-6789");
    row.FieldByName("VETERAN_CHECK")->SetAsString("True");
    row.FieldByName("GENDER")->SetAsString("F");
    row.FieldByName("CARD_NUMBER")->SetAsString("A1234");
    row.Post();

    const QString output = files_.filePath("NM_7_123026.pdf");
    filler_.FillInFormData(row, "b12c96nf", "", source, output, true, true);
    EXPECT_EQ(opened_, QStringList{output});

    TPdfFormDocument filled;
    filled.Load(output);
    EXPECT_EQ(filled.Text(FieldNumber(filled, "b12c96nfFIRST_NAME")), "Ann");
    EXPECT_EQ(filled.Text(FieldNumber(filled, "b12c96nfSSN.0")), "123");
    EXPECT_EQ(filled.Text(FieldNumber(filled, "b12c96nfSSN.1")), "45");
    EXPECT_EQ(filled.Text(FieldNumber(filled, "b12c96nfSSN.2")), "6789");
    EXPECT_TRUE(filled.Checked(FieldNumber(filled, "b12c96nfVETERAN_CHECK")));
    const int gender = FieldNumber(filled, "b12c96nfGENDER");
    EXPECT_EQ(filled.Field(gender).Kind, TPdfFieldKind::Radio);
    // The options are the state names without their slash, in the order the kids were added, so
    // "F" in GENDER selects index 1, "Female".
    EXPECT_EQ(filled.Field(gender).Options, QStringList({"Male", "Female"}));
    EXPECT_EQ(filled.RadioIndex(gender), 1);
    const int card = FieldNumber(filled, "b12c96nfCARD_NUMBER");
    EXPECT_EQ(filled.Text(card), "A1234");
    EXPECT_TRUE(filled.Flags(card) & kPdfCombFlag) << "comb is field flag bit 25";
    EXPECT_FALSE(filled.Flags(FieldNumber(filled, "b12c96nfNOT_A_COLUMN")) & kPdfCombFlag) << "a field without a column is left";
    EXPECT_EQ(filled.Text(FieldNumber(filled, "b12c96nfNOT_A_COLUMN")), "");

    // A form that does not load is reported.
    try {
        // The source path does not exist, so the call has to throw. The line after it is reached
        // only when it does not.
        filler_.FillInFormData(row, "b12c96nf", "", files_.filePath("missing.pdf"), output, false, true);
        ADD_FAILURE() << "no error for a missing form";
    } catch (const EPdfFormError& e) {
        EXPECT_EQ(e.Message(), "Error: Could not find PDF file at: " + files_.filePath("missing.pdf"));
    }
}

// Goes through the screen instead of calling the filler directly: the member's row comes from the
// fixture database, the SSN is handed in separately, and the right decides whether it is written.
TEST_F(PdfFormFillTest, TheW9ScreenChecksC1AndFillsTheSsnOnlyWithTheRight) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, FIRST_NAME_MIXED, LAST_NAME_MIXED, MI, CITY, STATE, ZIP, "
         "CREDIT_BALANCE, INACTIVE_RECORD) values (7, 'ANNA', 'KANE', 'Anna', 'Kane', 'Q', 'DAYTON', 'OH', '45402', 0, 'F')");
    TFormMaker maker;
    for (const char* name : {"F1_01(0)", "F1_05(0)", "F1_08(0)", "F1_11(0)", "F1_13(0)"})
        maker.Text(name);
    maker.CheckBox("C1_01(0)");
    maker.Write(files_.filePath("W9.pdf"));

    TPDFFormFillerForm screen;
    screen.DatabaseName = TestDatabaseName();
    // Template and output share a folder but not a name: W9.pdf stays as it is, and the result is
    // W9_7_123026.pdf, built from the form, the member's id and the date.
    screen.Settings.TemplateFolder = files_.path();
    screen.Settings.StorageFolder = files_.path();
    screen.Filler = filler_;
    screen.SetMemberTAbleID(7);
    screen.SetMemberSSN("123-45-6789");
    // Both passes produce the same file name, so the second result takes the place of the first.
    // Each is loaded and checked before the next pass.
    for (const bool right : {false, true}) {
        screen.Settings.FullSSNAuthorized = right;
        const QString output = screen.FillAPDFReport("W-9");
        EXPECT_EQ(output, files_.filePath("W9_7_123026.pdf"));
        TPdfFormDocument filled;
        filled.Load(output);
        // The name is put together from the mixed-case columns and the middle initial, "Anna Q
        // Kane", not from FIRST_NAME and LAST_NAME, which hold capitals.
        EXPECT_EQ(filled.Text(FieldNumber(filled, "F1_01(0)")), "Anna Q Kane");
        EXPECT_EQ(filled.Text(FieldNumber(filled, "F1_05(0)")), "DAYTON, OH 45402");
        EXPECT_TRUE(filled.Checked(FieldNumber(filled, "C1_01(0)"))) << "C1_01 'True' checks the box";
        // The SSN is spread over separate fields: F1_08 takes the first three digits and F1_13 the
        // last four. Without the right the fields are still there but empty.
        EXPECT_EQ(filled.Text(FieldNumber(filled, "F1_08(0)")), right ? "123" : "");
        EXPECT_EQ(filled.Text(FieldNumber(filled, "F1_13(0)")), right ? "6789" : "");
    }

    // Through the screen's OK without the right: it says the SSN stays blank.
    TDialogTestScope dialogs;
    // The answer has to be queued before the click, because the message is shown and answered
    // while click() runs.
    TDialogTestHook::Push(mrOk);
    screen.Settings.FullSSNAuthorized = false;
    screen.rgPDFFormType->SetItemIndex(1);
    screen.OKButton->click();
    // An ASSERT, not an EXPECT: with no message shown, reading element 0 below would go past the
    // end.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("left blank"));
}

}  // namespace
