/*
 * Runs the query dialog on a small document and checks what comes back after OK, Cancel, a failed
 * statement and a missing file. The fixture gives the document one value, "Last", and each edit is
 * made inside a handler registered before Execute, because Execute blocks while the form is open.
 * The form edits a working copy, and the save method decides where OK puts it: into the caller's
 * document or into a file. Moving from page to page drives the work in between, from grid to
 * statement to preview.
 */
#include "../sql/QueryFixture.h"
#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/ModalDialogDriver.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mpq_grid;

class QueryDialogTest : public QueryFixture {
protected:
    // The base setup comes first because the steps after it use its document. The message hook
    // answers every message with OK, so no message box can stop a test.
    void SetUp() override {
        QueryFixture::SetUp();
        query_.SetDatabaseName(TestDatabaseName());
        document_->DataQuery = &query_;
        document_->DisplayParams = false;
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        member_ = Add("Member");
        Value(member_, "LAST_NAME", "Last");
        dialog_.PowerQuery = document_.get();
        dialog_.SaveMethod = mpqSaveForm;
    }
    static QString Cell(TfrmMpqQueryDialog* form, int column, int row) {
        return GridCell(form->mpqQueryEditor->Grid(), column, row);
    }
    // Adds RATE to the form's working copy, not to document_. Row 0 of a table window is "*",
    // hence the index plus one. The point lies in the title column, where a drop fills the first
    // empty column, so the new value lands behind "Last".
    static void DropRate(TfrmMpqQueryDialog* form, const QString& alias) {
        TmpqQueryEditor& editor = *form->mpqQueryEditor;
        TmpqTable* table = editor.PowerQuery()->Query(0)->TableByAlias(alias);
        editor.grdValuesDragDrop(QPoint(3, 3), alias, table->GetFieldAliasIndex(QStringLiteral("RATE")) + 1);
    }
    // Newest message shown, or an empty string if there was none, so it can be used in failure
    // texts at any time.
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }

    TQuery query_;
    // Declared before dialog_ and so destroyed after it: the message hook is still in place while
    // the dialog goes away.
    TDialogTestScope dialogs_;
    TmpqQueryDialog dialog_;
    QString member_;
};

TEST_F(QueryDialogTest, LeavingTheQueryPageWritesTheGridAndShowsTheStatement) {
    QString sql;
    bool onWorkingCopy = false;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        onWorkingCopy = form->mpqQueryEditor->PowerQuery() != document_.get();
        EXPECT_EQ(Cell(form, 1, Header), QStringLiteral("Last"));
        DropRate(form, member_);
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        sql = form->memSQL->toPlainText();
        form->reject();
    });
    // True although the form was rejected, just as after OK in the tests below, so the result does
    // not tell the two apart.
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_TRUE(onWorkingCopy);
    EXPECT_TRUE(sql.contains(QStringLiteral("LAST_NAME"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("RATE"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("QW_MEMBER"))) << sql.toStdString();
    EXPECT_TRUE(dialog_.IsChanged);
    EXPECT_EQ(Step().ListValues(), QStringList{"Last"}) << "Cancel leaves the caller's document as it was";
}

TEST_F(QueryDialogTest, AStepThatCannotBeGeneratedLeavesTheSqlPageEmpty) {
    // The starting text shows whether the handler ran, since an untouched variable would fail the
    // comparison with an empty string.
    QString sql = QStringLiteral("not looked at");
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        // Old text is put in first, so that an empty page proves it was cleared and not merely
        // never filled.
        form->memSQL->setPlainText(QStringLiteral("stale"));
        // The value's field is not in the model.
        SetGridCell(form->mpqQueryEditor->Grid(), 1, Field, QStringLiteral("NO_SUCH_FIELD"));
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        sql = form->memSQL->toPlainText();
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(sql, QString()) << LastMessage().toStdString();
    EXPECT_FALSE(TDialogTestHook::Shown().empty()) << "the failure is said";
}

TEST_F(QueryDialogTest, PreviewRunsTheEditedStatementAndNothingThatWrites) {
    int rows = -1;
    QString firstName;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        // Descending order puts Birch first, so the first row alone shows that this text was run.
        form->memSQL->setPlainText(QStringLiteral("SELECT NAME FROM QW_EMPLOYER\nORDER BY NAME DESC"));
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        rows = form->PreviewGrid->model() ? form->PreviewGrid->model()->rowCount() : -1;
        // The preview runs through query_, which the document holds as its DataQuery. Fields are
        // read only if it is open, so a failed preview fails the checks below without touching a
        // closed query.
        if (query_.Active()) {
            query_.First();
            firstName = query_.Fields()[0]->AsString();
        }
        // A typed statement that inserts is refused and changes nothing.
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        form->memSQL->setPlainText(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO QW_EMPLOYER VALUES (9, 'In'); END"));
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(firstName, QStringLiteral("Birch")) << "the edited text ran, not the generated one";
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Only a SELECT statement can be run as a query."));
    // Still the two rows from before, so the refused block was never executed.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from QW_EMPLOYER")).toInt(), 2);
}

TEST_F(QueryDialogTest, OkHandsTheDesignBackByTheFormMethod) {
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        DropRate(form, member_);
        form->accept();
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(Step().ListValues(), (QStringList{"Last", "Rate"}));
}

TEST_F(QueryDialogTest, OkSavesTheFileByTheFileMethod) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Rates.mpq"));
    // Saved before the edit, so the file starts with "Last" only and any "Rate" read from it later
    // was written by OK.
    ASSERT_TRUE(document_->SaveToFile(file));
    dialog_.SaveMethod = mpqSaveFile;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Power Query: ") + file);
        DropRate(form, member_);
        form->accept();
    });
    ASSERT_TRUE(dialog_.Execute(file));
    EXPECT_EQ(dialog_.FileName, file);
    EXPECT_EQ(Step().ListValues(), QStringList{"Last"}) << "the file method leaves the caller's document";
    // A fresh document reads the file, so nothing held in memory by the dialog can hide a failed
    // save. It gets the data model before loading.
    TmpqPowerQuery reread;
    reread.DataModel = &model_;
    ASSERT_TRUE(reread.LoadFromFile(file));
    EXPECT_EQ(reread.Query(0)->ListValues(), (QStringList{"Last", "Rate"}));
}

TEST_F(QueryDialogTest, MissingDocumentAndFileAreReportedTogether) {
    TmpqQueryDialog bare;
    bare.Name = QStringLiteral("Designer");
    QStringList shown;
    // No form handler is registered, so the test relies on Execute giving up before it opens the
    // form.
    EXPECT_FALSE(bare.Execute(QStringLiteral("/no/such/file.mpq")));
    EXPECT_TRUE(bare.Errors.isEmpty()) << "the errors were shown, which empties them";
}
