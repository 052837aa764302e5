// The roads of letters and forms through the widgets: log in, take and save a payment on the payment
// screen, press Letter, pick the dues letter in "Letter Choices" with Preview and Create Note; the
// merged letter holding the member's name reaches the shell's open action and one member note exists.
// On the member screen, Letter and PrintLetter merge the member letters, and "Forms" fills a PDF form.
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"
#include "support/dues/PaymentRoadRows.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/letters/pdfforms/PdfFormDocument.h"
#include "comms/letters/pdfforms/pdfFormFiller.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "framework/controls/RadioGroup.h"
#include "components/prompts/ValidatedPopup.h"
#include "components/search/mtph2.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "components/printing/tvnPrinter.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/printing/CurrentPrinter.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberOutputsMenu.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Names the folder for the picture of the letter popup. The system's temporary folder is taken
// when the variable is not set, so a run needs no preparation to save the picture.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

// The query writer's part for a letter with its own SQL: the text as it stands.
class LetterSqlWriter : public TReportWriter {
public:
    // Both other arguments are ignored, so the SELECT_QUERY texts in SetUp have to be complete SQL
    // statements.
    QString SQLFromQueryFields(const QString& queryText, const QString&, bool) override { return queryText; }
};

// Takes the place of the shell's open action: no viewer starts, and the file is read during the
// call, so a later merge or the removal in TearDown cannot change what was recorded. Entry i of
// opened and entry i of contents belong to the same call.
struct OpenedLetters : IRTFReportHost {
    QStringList opened, contents;
    bool OpenFile(const QString& file) override {
        opened << file;
        QFile in(file);
        // A file that cannot be read still adds an empty text. Both lists stay equally long, and
        // the tests fail on the content instead of on a missing index.
        contents << (in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll()) : QString());
        return true;
    }
};

// Puts one member and two letters in the database and hooks the merge to writer_ and host_, so a
// test can press the real buttons and then look at what reached the host. The hooks hold pointers
// into this object, which is why TearDown has to clear them before the fixture is destroyed.
class PaymentLetterRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // TearDown takes these registrations back by class name as text, so renaming a form class
        // means changing both places.
        RegisterFormClass<TMergeProcessForm>();
        RegisterFormClass<TPDFFormFillerForm>();
        SetReportWriter(&writer_);
        SetRTFReportHost(&host_);
        // Number 7 returns in the note count, in the filler's member and in the PDF's name
        // "HW_7_...", so it cannot be changed here alone.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        // The office merges its letters as rich text.
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('MergeDocumentFormat', '1')");
        // Both letters use this one file, which is why the dues letter and the member letter both
        // greet "ANNA KANE".
        const QString letter = files_.filePath(QStringLiteral("receipt letter.rtf"));
        QFile out(letter);
        // A failed assertion here skips the test body, but TearDown still runs and clears the
        // hooks set above.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // In RTF \'ab and \'bb are the characters « and », which mark a merge field. The names
        // between them match columns of the letters' queries, so «FIRST_NAME» «LAST_NAME» becomes
        // "ANNA KANE".
        out.write("{\\rtf1\\ansi Dear \\'abFIRST_NAME\\'bb \\'abLAST_NAME\\'bb, thank you.\\par }");
        out.close();
        // Type 'D' puts this letter in the payment screen's list and keeps it out of the member
        // screen's. CREATE_NOTE 'T' is what makes the popup offer the note, and DESCRIPTION and
        // NOTE_TEXT both end up in the note's wording.
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, SOURCE_FILE, "
                  "CREATE_NOTE, NOTE_TEXT) values ('THANKS', 'Thank you', 'D', ?, ?, 'T', 'Paid at the window.')",
                  {QStringLiteral("select Member.Member_Table_ID, Member.First_Name, Member.Last_Name from Member_Transaction "
                                  "join Member on Member.Member_Table_ID = Member_Transaction.Member_Table_ID"),
                   letter});
        // Type 'M' is the member screen's kind. The row sets no note columns, and "select *"
        // supplies the two name columns the shared file asks for.
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, SOURCE_FILE) "
                  "values ('WELCOME', 'Welcome', 'M', 'select * from Member', ?)",
                  {letter});
    }
    // Undoes SetUp and leaves the base fixture for last, so the base is still whole while the
    // hooks and registrations are removed.
    void TearDown() override {
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        UnregisterFormClass(QStringLiteral("TMergeProcessForm"));
        UnregisterFormClass(QStringLiteral("TPDFFormFillerForm"));
        // The merged file lies in the merge form's own folder and would outlive files_. Removing a
        // file that is not there merely returns false, so a test that merged nothing passes here
        // too.
        QFile::remove(TMergeProcessForm::TemporaryFolder() + QStringLiteral("/MergeData.rtf"));
        PaymentMainWindowFixture::TearDown();
    }

    // The office's letters go to the PDF printer (this machine has no other); the PDF's name is the
    // test's.
    void LettersOnThePdfPrinter() {
        Main().PrinterControl->SetPrinterNameForJob(QStringLiteral("Form Letters"), kPdfPrinterName);
        // The question is both recorded and answered: a job that did ask would get a path inside
        // files_, and the test would still see that it had asked. The function captures this
        // fixture.
        Main().PrinterControl->OnChoosePdfFile = [this](const QString& jobType, const QString&) {
            pdfQuestions_ << jobType;
            return files_.filePath(QStringLiteral("Form Letters.pdf"));
        };
    }
    // The jobs a PDF file name was asked for.
    QStringList pdfQuestions_;

    // The folder and the letter in it are deleted when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir files_;
    LetterSqlWriter writer_;
    // Each test gets a new fixture and so starts with empty lists, which lets the tests compare
    // absolute counts such as 1 and 2.
    OpenedLetters host_;
};

TEST_F(PaymentLetterRoad, ALetterForTheSavedTransactionIsMergedPreviewedAndNoted) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    LettersOnThePdfPrinter();
    Item("Payments1")->trigger();
    Settle();
    // The cast gives null for a missing form as well as for one of another class, and the
    // assertion stops the test before the pointer is used.
    auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    // A fixed day keeps the engine's dates independent of the day the test runs. It and the charge
    // definitions are set before New is pressed, so the transaction starts with them.
    screen->Engine().Today = [] { return QDate(2024, 3, 15); };
    screen->Engine().ChargeCalculator().LoadCalcDefinitions(payment_road::kCalcDefinitions);

    // The answer has to be prepared before the click that leads to the member search.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("W"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    screen->PayAllButton->click();
    screen->SaveButton->click();
    Settle();
    // The dues letter selects from Member_Transaction, so without this saved row it would have no
    // one to write to.
    ASSERT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), 1) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(screen->LetterBtn->isEnabled());

    // The popup's handler fills these by reference and they are checked after the click has
    // returned, so they are declared outside it.
    QStringList listed;
    bool noteOffered = false;
    // Set up before the button is pressed, because the modal popup holds up that click until it is
    // closed. The handler therefore has to end by pressing OK.
    modal_dialogs::WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
        EXPECT_EQ(popup->windowTitle(), "Letter Choices");
        auto* letters = popup->findChild<QComboBox*>(QStringLiteral("LetterCombo"));
        // The item data holds the letter's code, so the list is compared with "THANKS" and not
        // with "Thank you". A missing combo box leaves the list empty and fails that comparison
        // without a crash.
        for (int i = 0; letters && i < letters->count(); ++i)
            listed << letters->itemData(i).toString();
        auto* preview = popup->findChild<QCheckBox*>(QStringLiteral("PreviewCheck"));
        auto* note = popup->findChild<QCheckBox*>(QStringLiteral("CreateNoteCheck"));
        if (preview)
            preview->setChecked(true);
        // The note box is read but not set: its tick has to come from the letter's CREATE_NOTE.
        noteOffered = note && note->isEnabled() && note->isChecked();
        popup->grab().save(GrabFolder() + QStringLiteral("/LetterChoices.png"));
        popup->btnOK->click();
    });
    screen->LetterBtn->click();
    Settle();

    EXPECT_EQ(listed, QStringList{"THANKS"}) << "only the dues letters";
    EXPECT_TRUE(noteOffered) << "the letter asks for notes";
    EXPECT_TRUE(pdfQuestions_.isEmpty()) << "a letter merged into RTF prints nothing to PDF, so no PDF file name is asked: "
                                         << pdfQuestions_.join(", ").toStdString();
    // An assertion, since the next lines read element 0 of both lists.
    ASSERT_EQ(host_.opened.size(), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(host_.opened[0].endsWith("/MergeData.rtf"));
    EXPECT_TRUE(host_.contents[0].contains("Dear ANNA KANE, thank you.")) << host_.contents[0].toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE where MEMBER_TABLE_ID = 7").toInt(), 1);
    // The note is "Letter sent: ", the letter's DESCRIPTION, a full stop, and its NOTE_TEXT.
    EXPECT_EQ(db_->Scalar("select NOTE from MEMBER_NOTE").toString(), "Letter sent: Thank you. Paid at the window.");
    EXPECT_EQ(db_->Scalar("select STAFF_CODE from MEMBER_NOTE").toString().trimmed(), "CLERK1");
}

// Merges twice for the same member: first by a choice in the popup, then by PrintLetter, for which
// no popup handler is prepared because the letter is already chosen.
TEST_F(PaymentLetterRoad, TheMemberScreensLetterAndPrintLetterMergeForTheMember) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    LettersOnThePdfPrinter();
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    Item("Members1")->trigger();
    Settle();
    auto* screen = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();

    QStringList listed;
    modal_dialogs::WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
        auto* letters = popup->findChild<QComboBox*>(QStringLiteral("LetterCombo"));
        for (int i = 0; letters && i < letters->count(); ++i)
            listed << letters->itemData(i).toString();
        popup->btnOK->click();
    });
    screen->OutputsMenu->LetterBtn->trigger();
    Settle();
    EXPECT_EQ(listed, QStringList{"WELCOME"}) << "the member letters";
    ASSERT_EQ(host_.opened.size(), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(host_.contents[0].contains("Dear ANNA KANE")) << host_.contents[0].toStdString();

    // The merge form's current letter, again for the member on the screen.
    screen->PrintLetter();
    Settle();
    ASSERT_EQ(host_.opened.size(), 2) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(host_.contents[1].contains("Dear ANNA KANE"));
    // Seen to exist before the screen closes, so that the null afterwards proves it was freed.
    EXPECT_NE(Main().MergeForm(), nullptr);
    screen->close();
    Settle();
    EXPECT_EQ(Main().MergeForm(), nullptr) << "the screen frees the merge form it made";
}

TEST_F(PaymentLetterRoad, AnOfficeOnTheWordProcessorFormatIsToldWhichSettingMergesAsRichText) {
    // Changed before Start, so the setting holds from log-in onwards.
    db_->Exec("update OPTION_VALUE set OPTION_VALUE = '0' where OPTION_CODE = 'MergeDocumentFormat'");
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    LettersOnThePdfPrinter();
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    Item("Members1")->trigger();
    Settle();
    auto* screen = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    // Drops the messages so far, so the text found below comes from pressing Letter.
    TakeMessages();
    modal_dialogs::WhenModal<TfrmValidatedPopup>([](TfrmValidatedPopup* popup) { popup->btnOK->click(); });
    screen->OutputsMenu->LetterBtn->trigger();
    Settle();
    EXPECT_TRUE(host_.opened.isEmpty());
    EXPECT_TRUE(TakeMessages().join(" | ").contains(
        "Merging letters into Microsoft Word documents is not available on this system. Set the option "
        "\"MergeDocumentFormat\" to 1 (rich text)"));
    // This data file has another name than the one TearDown removes, so the test clears it away
    // itself.
    QFile::remove(TMergeProcessForm::TemporaryFolder() + QStringLiteral("/MergeDataM.txt"));
}

TEST_F(PaymentLetterRoad, TheMemberScreensFormsFillsAPdfFormForTheMember) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    // The office's folders: its forms and its document storage.
    const QString templates = GetOption(QStringLiteral("ReportDataTemplateDirectory"), false)->AsString();
    const QString storage = GetOption(QStringLiteral("DocumentStorageDirectory"), false)->AsString();
    // mkpath also succeeds for a folder that already exists.
    ASSERT_TRUE(QDir().mkpath(templates) && QDir().mkpath(storage));
    // A form of two text fields, as an office's PDF tool writes it (qpdf rebuilds the missing table).
    QFile form(QDir(templates).filePath(QStringLiteral("ORVU Honorary Withdrawal.pdf")));
    ASSERT_TRUE(form.open(QIODevice::WriteOnly));
    // Objects 4 and 5 appear in both /Fields and /Annots because each is a form field and its box
    // on the page in one. Their names end in the member columns whose values are expected below.
    form.write("%PDF-1.4\n"
               "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >> endobj\n"
               "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
               "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R] >> endobj\n"
               "4 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (b12c96nfFIRST_NAME) /Rect [10 10 200 30] /P 3 0 R >> "
               "endobj\n"
               "5 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (b12c96nfLAST_NAME) /Rect [10 40 200 60] /P 3 0 R >> "
               "endobj\n"
               "trailer << /Root 1 0 R >>\n%%EOF\n");
    // Closed here because the object lives to the end of the test, and text still in its buffer
    // would be missing when the program reads the form.
    form.close();
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    Item("Members1")->trigger();
    Settle();
    auto* screen = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();

    screen->OutputsMenu->PDFFormFill->trigger();
    Settle();
    auto* filler = screen->findChild<TPDFFormFillerForm*>();
    ASSERT_NE(filler, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(filler->isVisible());
    EXPECT_EQ(filler->MemberTAbleID(), 7);
    QStringList opened;
    // Replaced before OK is pressed, so the filled PDF is noted and not opened in a viewer.
    filler->Filler.OpenDocument = [&opened](const QString& file) {
        opened << file;
        return true;
    };
    // The choice has to belong to the form file written above, and its output name starts with
    // "HW_".
    filler->rgPDFFormType->SetItemIndex(3);
    filler->OKButton->click();
    Settle();
    // Prefix, member number, then month, day and two-digit year: on 15 March 2024 it would be
    // HW_7_031524.pdf. The real date is used here, as no day was fixed in this test.
    const QString output =
        QDir(storage).filePath(QStringLiteral("HW_7_") + QDate::currentDate().toString(QStringLiteral("MMddyy")) + QStringLiteral(".pdf"));
    ASSERT_EQ(opened, QStringList{output}) << TakeMessages().join(" | ").toStdString();
    TPdfFormDocument filled;
    filled.Load(output);
    ASSERT_EQ(filled.FieldCount(), 2);
    QStringList values;
    // Fields are numbered from 1, so the loop includes FieldCount itself.
    for (int i = 1; i <= filled.FieldCount(); ++i)
        values << filled.Text(i);
    // Sorted, so the order in which the fields are numbered does not matter.
    values.sort();
    EXPECT_EQ(values, QStringList({"ANNA", "KANE"}));
    EXPECT_FALSE(filler->isVisible()) << "OK closes the screen";
}

}  // namespace
