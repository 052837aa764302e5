// "Edit Merge Document" offscreen: a new letter's empty file, the field list, Close leaving the file
// as it was, Preview and Merge running the merge form over the file as saved, a failing merge shown
// with the window left open, and the merge form opening the window to edit a letter's source.
#include "comms/letters/editor/RTFEditor.h"
#include "comms/letters/merge/MergeKeyCondition.h"
#include "comms/letters/merge/MergeProcess.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "../merge/MergeTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using modal_dialogs::WhenModal;

namespace {

// The screenshot goes to the folder named in the environment variable, or to the system temporary
// folder when the variable is not set.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

// Each test starts with the letter DEAR loaded and its query narrowed to Smith's row, so the field
// list and the previews have one known record to work on.
class RTFEditorTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table LETTER_PEOPLE (MEMBER_TABLE_ID integer, NAME varchar(40), CITY varchar(20))");
        Exec("insert into LETTER_PEOPLE values (1, 'Smith', 'Dayton')");
        // In RTF \'ab and \'bb are the bytes of the marks « and », so the merge field in this
        // letter reads «NAME».
        Write("letter.rtf", "{\\rtf1 Dear \\'abNAME\\'bb\\par }");
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, SOURCE_FILE) "
                  "values ('DEAR', 'Dear', 'M', 'select * from LETTER_PEOPLE', 'letter.rtf')");
        // The writer and the host are handed over as plain pointers to members of the fixture;
        // TearDown has to withdraw both before the fixture is destroyed.
        SetReportWriter(&writer_);
        SetRTFReportHost(&host_);
        form_ = std::make_unique<TMergeProcessForm>();
        form_->SetDatabaseName(TestDatabaseName());
        form_->SetDocumentDirectory(files_.path());
        form_->SetAutoLetterInfo("DEAR");
        // The letter has to be loaded first, because this joins the condition on key 1 to that
        // letter's own query.
        form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 1));
    }
    void TearDown() override {
        // The form goes first, while the host, the writer and the base fixture it was set up with
        // are still in place.
        form_.reset();
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        QFile::remove(TMergeProcessForm::TemporaryFolder() + QStringLiteral("/MergeData.rtf"));
        NoBDEFixture::TearDown();
    }
    void Write(const QString& name, const QByteArray& text) {
        QFile out(files_.filePath(name));
        // A fatal assertion returns from this helper alone: the failure is recorded, but the
        // calling test runs on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QByteArray Read(const QString& name) {
        QFile in(files_.filePath(name));
        // The marker makes a missing file differ from an empty one and shows up readably in a
        // failed comparison.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir files_;
    LetterQueryWriter writer_;
    OpenedFiles host_;
    std::unique_ptr<TMergeProcessForm> form_;
};

TEST_F(RTFEditorTest, ANewLetterBecomesAnEmptyRTFFileAndCloseLeavesIt) {
    TRTFEditorForm editor(form_.get());
    editor.SetDataset(&form_->MergeQuery);
    editor.SetFileName(files_.filePath("new letter.rtf"));
    QStringList fields;
    QByteArray whileOpen;
    // The handler has to be in place before ShowEditor, because the window is modal and nothing
    // after that call runs until it is closed.
    WhenModal<TRTFEditorForm>([&](TRTFEditorForm* shown) {
        EXPECT_EQ(shown->windowTitle(), "Edit Merge Document");
        whileOpen = Read("new letter.rtf");
        for (int i = 0; i < shown->FieldNameCombo->count(); ++i)
            fields << shown->FieldNameCombo->itemText(i);
        EXPECT_FALSE(shown->CaseCombo->isEnabled());
        shown->CloseButton->click();
    });
    editor.ShowEditor();
    EXPECT_TRUE(whileOpen.startsWith("{\\rtf1")) << "the file exists before the window opens";
    // The table declares MEMBER_TABLE_ID, NAME, CITY in that order, so this list can come out
    // right only if it was sorted.
    EXPECT_EQ(fields, QStringList({"CITY", "MEMBER_TABLE_ID", "NAME"})) << "the merge query's fields, sorted";
    EXPECT_EQ(Read("new letter.rtf"), whileOpen) << "Close leaves the file as it was";
    EXPECT_TRUE(host_.opened.isEmpty());
}

TEST_F(RTFEditorTest, PreviewMergesTheFileAsLastSavedAndAFailureKeepsTheWindowOpen) {
    // With this option RunMerge opens the editing window on the letter's source file instead of
    // producing a merged letter at once.
    form_->Option = fmsNoMerge;
    TDialogTestScope dialogs;
    // One OK is queued, for the box of the failing merge; the first preview is expected to show
    // none.
    TDialogTestHook::Push(mrOk);
    bool stillOpen = false;
    WhenModal<TRTFEditorForm>([&](TRTFEditorForm* shown) {
        EXPECT_EQ(shown->FileLabel->text(), files_.filePath("letter.rtf"));
        // What the desktop's RTF editor saved is what the merge reads.
        Write("letter.rtf", "{\\rtf1 Hello \\'abNAME\\'bb of \\'abCITY\\'bb\\par }");
        shown->MergePreviewButton->click();
        // The expression divides 1 by 2-2, which is 0, so the second preview cannot succeed.
        Write("letter.rtf", "{\\rtf1 \\\\=1/(2-2)\\\\\\par }");
        shown->MergePreviewButton->click();
        // Visibility is noted here because the Close click below ends the window before the checks
        // run.
        stillOpen = shown->isVisible();
        shown->grab().save(GrabFolder() + QStringLiteral("/EditMergeDocument.png"));
        shown->CloseButton->click();
    });
    form_->RunMerge();
    // Preview was clicked twice but one file was opened: the failing merge hands nothing to the
    // host.
    ASSERT_EQ(host_.opened.size(), 1);
    EXPECT_TRUE(host_.contents[0].contains("Hello Smith of Dayton")) << host_.contents[0].toStdString();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << "the failing merge is shown";
    EXPECT_TRUE(stillOpen);
    // The previews ran a merge from inside the window, yet the form's own option must come back as
    // the caller set it.
    EXPECT_EQ(form_->Option, fmsNoMerge);
}

}  // namespace
