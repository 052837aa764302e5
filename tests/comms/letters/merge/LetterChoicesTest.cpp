// "Letter Choices" through its widgets, offscreen: what each answer makes of the merge, the rules of
// "Preview" and "Create Note", and the routines that merge the one record and make new documents.
#include "comms/letters/merge/LetterMergeRoutines.h"
#include "comms/letters/merge/MergeKeyCondition.h"
#include "components/prompts/ValidatedPopup.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "MergeTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using modal_dialogs::WhenModal;

// The form's answers are tried against letters that differ in type, in number of rows and in
// whether they write notes, since those three decide what the dialog offers.
class LetterChoicesTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table LETTER_PEOPLE (MEMBER_TABLE_ID integer, NAME varchar(40), CITY varchar(20))");
        Exec("insert into LETTER_PEOPLE values (1, 'Smith', 'Dayton')");
        Exec("insert into LETTER_PEOPLE values (2, 'Jones', 'Dayton')");
        Exec("insert into LETTER_PEOPLE values (3, 'Brown', 'Akron')");
        QFile letter(files_.filePath("letter.rtf"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write("{\\rtf1 Dear \\\\A.NAME\\\\\\par }");
        letter.close();
        // Two letters of the dues type (the first with notes, two rows; the second one row), one
        // member letter.
        AddLetter("A_MANY", "Many", "D", "select * from LETTER_PEOPLE where CITY = 'Dayton'", "T");
        AddLetter("B_ONE", "One", "D", "select * from LETTER_PEOPLE where CITY = 'Akron'", "F");
        // This is the one letter of type M, and its query takes all three people, so a merge has
        // to rely on the caller's condition to reach a single record.
        AddLetter("C_MEMBER", "Member", "M", "select * from LETTER_PEOPLE", "T");
        SetReportWriter(&writer_);
        SetRTFReportHost(&host_);
        form_ = std::make_unique<TMergeProcessForm>();
        form_->SetDatabaseName(TestDatabaseName());
        form_->SetDocumentDirectory(files_.path());
    }
    void TearDown() override {
        // The form is destroyed before the host and the writer are withdrawn, so it never outlives
        // what it was set up with.
        form_.reset();
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        // The merged letter lies outside files_, so the temporary folder's own clean-up does not
        // reach it.
        QFile::remove(TMergeProcessForm::TemporaryFolder() + QStringLiteral("/MergeData.rtf"));
        NoBDEFixture::TearDown();
    }
    // The values are bound as parameters, so a query text holding quotes, such as CITY = 'Dayton',
    // needs no doubling here.
    void AddLetter(const QString& code, const QString& description, const QString& type, const QString& select,
                   const QString& note) {
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, "
                  "SOURCE_FILE, CREATE_NOTE, NOTE_TEXT) values (?, ?, ?, ?, 'letter.rtf', ?, 'Sent.')",
                  {code, description, type, select, note});
    }
    // Opens "Letter Choices" on the dues letters; `drive` answers it (and clicks OK unless it closed it).
    void Ask(const std::function<void(TfrmValidatedPopup&)>& drive, bool offerSave = false) {
        // The list is filled again on every call, so a test may open the dialog several times on
        // the same form.
        form_->SetupAutoLetterList("D");
        WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
            drive(*popup);
            // `drive` may have closed the dialog itself; OK is clicked just when it is still open.
            if (popup->isVisible())
                popup->btnOK->click();
        });
        // This runs the modal dialog, so the handler above must already be waiting for it.
        form_->AskIndividualMergeQuestions(offerSave, false, false);
    }
    // Setting the index in code does not make a combo box emit `activated`, which Qt keeps for a
    // choice by the user. It is emitted by hand so that the form reacts as it would to a person.
    void Choose(int index) {
        form_->LetterCombo->setCurrentIndex(index);
        emit form_->LetterCombo->activated(index);
    }

    QTemporaryDir files_;
    LetterQueryWriter writer_;
    OpenedFiles host_;
    std::unique_ptr<TMergeProcessForm> form_;
};

TEST_F(LetterChoicesTest, TheDialogListsTheLettersOfTheTypeAndTheAnswersMakeTheOption) {
    Ask([&](TfrmValidatedPopup& popup) {
        EXPECT_EQ(popup.windowTitle(), "Letter Choices");
        ASSERT_EQ(form_->LetterCombo->count(), 2) << "the dues letters only";
        EXPECT_EQ(form_->LetterCombo->itemData(0).toString(), "A_MANY");
        EXPECT_TRUE(form_->PreviewCheck->isChecked()) << "ticked when the merge form is made";
        EXPECT_TRUE(form_->CreateNoteCheck->isEnabled() && form_->CreateNoteCheck->isChecked());
        EXPECT_FALSE(form_->SaveToDocsCheck->isVisible()) << "no documents to save to";
    });
    EXPECT_EQ(form_->AutoLetterCode, "A_MANY");
    EXPECT_EQ(form_->LetterTypeCode, "D");
    // Nothing was changed in the dialog: the preview tick it opened with, and no choice of e-mail,
    // give fmsPreview.
    EXPECT_EQ(form_->Option, fmsPreview);

    // `letter` is the index in the list (0 has two rows, 1 has one) and `mergeTo` the button of
    // the group, where 1 is e-mail.
    struct Case {
        int letter;
        int mergeTo;
        bool preview;
        TfmsMergeOptions option;
    };
    // Preview for Email holds only while the letter's query has one row.
    for (const Case& c : {Case{0, 0, false, fmsPrint}, Case{0, 1, true, fmsEmail}, Case{1, 1, true, fmsEmailPreview},
                          Case{1, 1, false, fmsEmail}, Case{1, 0, true, fmsPreview}}) {
        Ask([&](TfrmValidatedPopup&) {
            Choose(c.letter);
            // The tick is set before the target is chosen. In {0, 1, true} the choice of e-mail
            // for a two-row letter therefore has to override it, giving fmsEmail; in {1, 1, true}
            // it stays and gives fmsEmailPreview.
            form_->PreviewCheck->setChecked(c.preview);
            form_->MergeToGroup->Button(c.mergeTo)->click();
        });
        // The inputs are printed with a failure, since all the cases share this one check.
        EXPECT_EQ(form_->Option, c.option) << c.letter << " " << c.mergeTo << " " << c.preview;
    }
}

TEST_F(LetterChoicesTest, PreviewAndNotesFollowTheLetter) {
    Ask([&](TfrmValidatedPopup&) {
        // The dialog opens on the first letter, whose query finds Smith and Jones in Dayton.
        form_->MergeToGroup->Button(1)->click();
        EXPECT_FALSE(form_->PreviewCheck->isEnabled()) << "two rows: no e-mail preview";
        EXPECT_FALSE(form_->PreviewCheck->isChecked());
        // Brown is the one person in Akron, so the preview becomes possible again without touching
        // the e-mail choice.
        Choose(1);
        EXPECT_TRUE(form_->PreviewCheck->isEnabled()) << "one row";
        EXPECT_FALSE(form_->CreateNoteCheck->isEnabled()) << "the letter writes no notes";
        EXPECT_FALSE(form_->CreateNoteCheck->isChecked());
        form_->ForceMergeCheck->setChecked(true);
    });
    // Closing with OK must leave the tick alone, because the merge that follows still reads it;
    // the clearing belongs to the next opening.
    EXPECT_TRUE(form_->ForceMergeCheck->isChecked());
    Ask([&](TfrmValidatedPopup&) { EXPECT_FALSE(form_->ForceMergeCheck->isChecked()) << "cleared on every opening"; });
}

TEST_F(LetterChoicesTest, CancellingIsASilentAbort) {
    form_->SetupAutoLetterList("D");
    WhenModal<TfrmValidatedPopup>([](TfrmValidatedPopup* popup) { popup->btnCancel->click(); });
    // Cancel comes back as an exception, so a caller that goes on to merge after the questions is
    // left before it gets there.
    EXPECT_THROW(form_->AskIndividualMergeQuestions(false, false, false), EAbort);
}

TEST_F(LetterChoicesTest, ChooseAndMergeLetterMergesTheOneRecordWithANote) {
    WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
        // Asking for type M leaves out both dues letters.
        EXPECT_EQ(form_->LetterCombo->count(), 1);
        EXPECT_TRUE(form_->CreateNoteCheck->isChecked());
        popup->btnOK->click();
    });
    // The letter's query takes everyone; the condition on key 3 cuts it down to Brown.
    ChooseAndMergeLetter(*form_, "M", MergeKeyCondition("MEMBER_TABLE_ID", 3));
    ASSERT_EQ(host_.opened.size(), 1);
    EXPECT_TRUE(host_.contents[0].contains("Dear Brown"));
    EXPECT_FALSE(host_.contents[0].contains("Smith"));
    // The note is put together from the fixed words, the letter's description "Member" and its
    // note text "Sent.".
    EXPECT_EQ(db_->Rows("select MEMBER_TABLE_ID, NOTE from MEMBER_NOTE"),
              (std::vector<std::vector<QVariant>>{{3, "Letter sent: Member. Sent."}}));

    // The note box cleared: the merge writes none.
    WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
        form_->CreateNoteCheck->setChecked(false);
        popup->btnOK->click();
    });
    // The same form is used again with another key, so the second merge also shows that nothing of
    // the first condition is left.
    ChooseAndMergeLetter(*form_, "M", MergeKeyCondition("MEMBER_TABLE_ID", 1));
    EXPECT_EQ(host_.opened.size(), 2);
    // The one note is still that of the first merge, although a second letter was opened.
    EXPECT_EQ(Scalar("select count(*) from MEMBER_NOTE").toInt(), 1);
}

TEST_F(LetterChoicesTest, MergedDocumentNames) {
    EXPECT_EQ(MergedDocumentName("Dues Receipt", "2025"), "Dues Receipt 2025.doc");
    EXPECT_EQ(MergedDocumentName("Dues Receipt", ""), "Dues Receipt.doc");
    // Both parts are trimmed, and a suffix that is blank after trimming adds no space: " Welcome "
    // and " " give "Welcome.doc".
    EXPECT_EQ(MergedDocumentName(" Welcome ", " "), "Welcome.doc");
}

TEST_F(LetterChoicesTest, CreateDocumentFromTemplate) {
    const QString document = files_.filePath("new.rtf");
    const QString templ = files_.filePath("template.rtf");
    QFile t(templ);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("{\\rtf1 template\\par }");
    t.close();
    ASSERT_TRUE(CreateDocumentFromTemplate(document, false, templ));
    QFile made(document);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), "{\\rtf1 template\\par }");
    // The file is closed before it is overwritten below, since some platforms refuse to replace a
    // file that is open.
    made.close();

    try {
        CreateDocumentFromTemplate(document, false, templ);
        // This line is reached when nothing was thrown, which would mean the existing document was
        // not protected by `false`.
        ADD_FAILURE() << "an existing document was replaced";
    } catch (const EMergeError& e) {
        EXPECT_EQ(e.Message(), "File \"" + document + "\" already exists");
    }
    // Overwritten from the program's blank template when the named one does not exist.
    ASSERT_TRUE(CreateDocumentFromTemplate(document, true, files_.filePath("missing.rtf")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll().startsWith("{\\rtf1"));
    // The blank template was written to the user's data folder, not beside the program.
    const QString blank = BlankLetterTemplate();
    EXPECT_TRUE(blank.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))) << blank.toStdString();
    EXPECT_FALSE(blank.startsWith(QCoreApplication::applicationDirPath()));
    // The blank template is a real file on disk, so it can be copied like any other template.
    EXPECT_TRUE(QFileInfo::exists(blank));
}
