// The editor's file commands over a fixture data model: a save handler that stores the query for its
// caller, the standard folder's Save As rule, New and Open (from a file and from an open handler), and
// the save method asked after a file was opened for a form.
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqSmallDialogs.h"
#include "querywriter/model/Model.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EditorFileCommandsTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        TDialogTestHook::SetHandler([this](const TDialogRequest& r) {
            asked_ << r.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{answer_, {}});
        });
        TFileChoiceTestHook::SetHandler([this](const TFileChoiceRequest& r) {
            files_.push_back(r);
            return fileAnswer_;
        });
        member_ = Add("Member");
        Value(member_, "LAST_NAME", "Last");
        editor_.resize(900, 600);
    }
    void TearDown() override {
        TFileChoiceTestHook::Reset();
        QueryFixture::TearDown();
    }
    // A saved query file of the fixture's document.
    QString WriteFile(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(document_->SaveToFile(path));
        return path;
    }

    TDialogTestScope dialogs_;
    TModalResult answer_ = mrYes;
    QStringList asked_;
    std::vector<TFileChoiceRequest> files_;
    QString fileAnswer_;
    QTemporaryDir dir_;
    TmpqQueryEditor editor_;
    QString member_;
};

TEST_F(EditorFileCommandsTest, ASaveHandlerStoresTheQueryForItsCallerAndAFailedSaveIsNoSave) {
    TmpqPowerQuery source;
    source.DataModel = &model_;
    std::vector<bool> saveAsFlags;
    bool succeed = true;
    document_->OnSaveQuery = [&](QObject* sender, bool saveAs) {
        EXPECT_EQ(sender, &editor_);
        saveAsFlags.push_back(saveAs);
        // The work was copied into the caller's document before it was asked.
        EXPECT_EQ(source.Query(0)->ListValues(), QStringList{QStringLiteral("Last")});
        if (succeed)
            source.FileName = QStringLiteral("/stored/Members.mpq");
        return succeed;
    };
    editor_.SourceQuery = &source;
    int captions = 0;
    editor_.OnUpdateCaption = [&](QObject*) { ++captions; };
    editor_.SetPowerQuery(document_.get());

    // Unchanged: nothing to save, nothing asked.
    EXPECT_TRUE(editor_.FileSave(false, true));
    EXPECT_TRUE(saveAsFlags.empty());
    EXPECT_TRUE(asked_.isEmpty());

    // Changed, with confirmation: No saves nothing, Yes hands over, and the design is saved.
    editor_.SetChanged(true);
    answer_ = mrNo;
    EXPECT_TRUE(editor_.FileSave(false, true));
    EXPECT_TRUE(saveAsFlags.empty());
    EXPECT_EQ(asked_, QStringList{QStringLiteral("Save changes to Untitled?")});
    answer_ = mrYes;
    EXPECT_TRUE(editor_.FileSave(false, true));
    EXPECT_EQ(saveAsFlags, std::vector<bool>{false});
    EXPECT_FALSE(editor_.IsChanged());
    EXPECT_EQ(editor_.FileName, QStringLiteral("/stored/Members.mpq"));
    EXPECT_EQ(editor_.Tag & 1, 0);
    EXPECT_GE(captions, 1);

    // Save As goes to the handler even when unchanged, with the flag (and bit 0 of Tag) set; a handler
    // that fails leaves the design changed and answers false.
    succeed = false;
    EXPECT_FALSE(editor_.FileSave(true, false));
    EXPECT_EQ(saveAsFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(editor_.Tag & 1, 1);
    EXPECT_TRUE(editor_.IsChanged());
    EXPECT_TRUE(files_.empty()) << "the handler, not the editor, chooses files";
}

TEST_F(EditorFileCommandsTest, AQueryUnderAStandardFolderIsSavedThroughSaveAs) {
    const QString standard = WriteFile(dir_.filePath(QStringLiteral("Reports/Standard/Dues.mpq")));
    struct Case {
        bool rule;
        QString proposed;
    };
    // With the standard-report rule the bare name is proposed; without it the file's own name in its folder.
    for (const Case& c : {Case{true, QStringLiteral("Dues.mpq")}, Case{false, QStringLiteral("Dues.mpq")}}) {
        SCOPED_TRACE(c.rule);
        files_.clear();
        asked_.clear();
        document_->FixStandardNames = c.rule;
        editor_.SetPowerQuery(document_.get());
        editor_.FileName = standard;
        editor_.SetChanged(true);
        fileAnswer_ = dir_.filePath(QStringLiteral("Custom/Dues"));
        QDir().mkpath(dir_.filePath(QStringLiteral("Custom")));
        ASSERT_TRUE(editor_.FileSave(false, true));
        EXPECT_EQ(asked_, QStringList{QStringLiteral("Save changes to ") + standard + QStringLiteral("?")});
        ASSERT_EQ(files_.size(), 1u) << "saved through Save As";
        EXPECT_EQ(files_[0].Title, QStringLiteral("Save As"));
        EXPECT_EQ(files_[0].FileName, c.proposed);
        if (!c.rule)
            EXPECT_EQ(QDir::cleanPath(files_[0].Folder), QDir::cleanPath(dir_.filePath(QStringLiteral("Reports/Standard"))));
        EXPECT_EQ(editor_.FileName, dir_.filePath(QStringLiteral("Custom/Dues.mpq")));
        EXPECT_TRUE(QFile::exists(editor_.FileName));
    }
    // A query elsewhere is saved in place after the question.
    files_.clear();
    editor_.SetChanged(true);
    ASSERT_TRUE(editor_.FileSave(false, true));
    EXPECT_TRUE(files_.empty());
}

TEST_F(EditorFileCommandsTest, NewEmptiesTheDesignAfterSavingAndOpenLoadsAChosenFile) {
    const QString other = dir_.filePath(QStringLiteral("Other.mpq"));
    {
        TmpqPowerQuery file;
        file.DataModel = &model_;
        TmpqQuery& step = file.AddQuery();
        step.AddTable(QStringLiteral("Employer"), QString(), false);
        step.AddValue(step.Table(0)->TableAlias(), QStringLiteral("NAME"), QStringLiteral("Employer Name"));
        ASSERT_TRUE(file.SaveToFile(other));
    }
    editor_.SetPowerQuery(document_.get());
    editor_.FileName = WriteFile(dir_.filePath(QStringLiteral("Members.mpq")));
    editor_.SetChanged(true);

    // New with confirmation: Cancel keeps everything.
    answer_ = mrCancel;
    EXPECT_FALSE(editor_.FileNew(true, true));
    EXPECT_EQ(Step().ListValues(), QStringList{QStringLiteral("Last")});
    // No: emptied, name forgotten, unchanged.
    answer_ = mrNo;
    ASSERT_TRUE(editor_.FileNew(true, true));
    EXPECT_TRUE(Step().ListValues().isEmpty());
    EXPECT_TRUE(Step().ListTables().isEmpty());
    EXPECT_TRUE(editor_.Joins()->TableForms().empty());
    EXPECT_TRUE(editor_.FileName.isEmpty());
    EXPECT_FALSE(editor_.IsChanged());

    // Open: a cancelled choice changes nothing; a chosen file is loaded into the grid and canvas.
    fileAnswer_.clear();
    EXPECT_FALSE(editor_.FileOpen());
    fileAnswer_ = other;
    ASSERT_TRUE(editor_.FileOpen());
    EXPECT_EQ(files_.back().Title, QStringLiteral("Open"));
    EXPECT_EQ(files_.back().Filter, QStringLiteral("Query (*.mpq);;All Files (*)"));
    EXPECT_EQ(editor_.FileName, other);
    EXPECT_EQ(editor_.Grid()->item(mpq_grid::Header, 1)->text(), QStringLiteral("Employer Name"));
    ASSERT_EQ(editor_.Joins()->TableForms().size(), 1u);
    EXPECT_FALSE(editor_.IsChanged());
}

TEST_F(EditorFileCommandsTest, AFileOpenedForAFormAsksTheSaveMethodOnTheNextSave) {
    const QString file = WriteFile(dir_.filePath(QStringLiteral("Form.mpq")));
    TmpqPowerQuery source;
    editor_.SourceQuery = &source;
    editor_.SaveMethod = mpqSaveForm;
    editor_.SetPowerQuery(document_.get());
    fileAnswer_ = file;
    ASSERT_TRUE(editor_.FileOpen());

    // "an operating system file?" and Yes: saved to the opened file, not into the form.
    editor_.SetChanged(true);
    modal_dialogs::WhenModal<TfrmMpqSave>([](TfrmMpqSave* method) {
        EXPECT_EQ(method->Status, TfrmMpqSave::StatusForm) << "the form choice is made at first";
        method->radFile->setChecked(true);
        EXPECT_EQ(method->Status, TfrmMpqSave::StatusFile);
        method->cmdYes->click();
    });
    QFile::remove(file);
    ASSERT_TRUE(editor_.FileSave());
    EXPECT_EQ(editor_.SaveMethod, mpqSaveFile);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(source.GetQueryCount(), 0);

    // Asked once: the next save goes straight to the file.
    editor_.SetChanged(true);
    ASSERT_TRUE(editor_.FileSave());

    // Opened again for a form: "&No" saves nothing and answers true, "&Cancel" answers false.
    editor_.SaveMethod = mpqSaveForm;
    ASSERT_TRUE(editor_.FileOpen());
    for (const bool cancel : {false, true}) {
        editor_.SetChanged(true);
        modal_dialogs::WhenModal<TfrmMpqSave>([cancel](TfrmMpqSave* method) {
            (cancel ? method->cmdCancel : method->cmdNo)->click();
        });
        EXPECT_EQ(editor_.FileSave(), !cancel);
        EXPECT_TRUE(editor_.IsChanged());
    }
}

}  // namespace
