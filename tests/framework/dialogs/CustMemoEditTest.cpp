// The custom SQL editor's tests against a real database: a prepare reports success, a run counts
// the rows, a faulty statement shows the server's complaint, and a cancelled prompt runs nothing.
#include "framework/dialogs/CustMemoEdit.h"

#include "support/NoBDEFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class CustMemoEditTest : public NoBDEFixture {
protected:
    // The dialog is made once the base class has its database ready, and its query is given the
    // database name before any test runs a statement.
    void SetUp() override {
        NoBDEFixture::SetUp();
        dlg_ = std::make_unique<TCustMemoEditDlg>();
        dlg_->TestQuery().SetDatabaseName(TestDatabaseName());
    }
    void TearDown() override {
        // The dialog and its query go before the base class takes down the database they use.
        dlg_.reset();
        NoBDEFixture::TearDown();
    }
    // The text of the latest message, or an empty string when none was shown, so a comparison
    // fails cleanly where back() on an empty list would be undefined.
    QString LastText() { return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text; }

    TDialogTestScope dialogs_;
    std::unique_ptr<TCustMemoEditDlg> dlg_;
};

TEST_F(CustMemoEditTest, PrepareAndExecuteReportTheirResults) {
    Exec(QStringLiteral("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values ('A', 'One')"));
    Exec(QStringLiteral("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values ('B', 'Two')"));
    dlg_->Memo1()->setPlainText(QStringLiteral("select * from ETHNIC_CODE"));
    // Each click shows one message, and its answer must be queued beforehand.
    TDialogTestHook::Push(mrOk);
    dlg_->bbTestClick();
    EXPECT_EQ(LastText(), QStringLiteral("Prepare test successful!"));
    TDialogTestHook::Push(mrOk);
    dlg_->bbExecuteClick();
    EXPECT_EQ(LastText(), QStringLiteral("2 records returned"));
}

TEST_F(CustMemoEditTest, FaultyStatementShowsTheFailure) {
    dlg_->Memo1()->setPlainText(QStringLiteral("select * from NO_SUCH_TABLE"));
    TDialogTestHook::Push(mrOk);
    dlg_->bbExecuteClick();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // Only the beginning is compared: the statement is repeated between the separators, and the
    // server's own wording after it is left open.
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("SQL statement failed: \r\rselect * from NO_SUCH_TABLE\r\r")))
        << LastText().toStdString();
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
}

// The answers are used in the order of the prompts. [Name] stands bare and becomes a parameter, so
// the apostrophe in O'Brien needs no care. [Code] stands inside quotes, and its answer must remain
// plain text: read as SQL, it would make the condition true for both rows, and the count would be
// 2 instead of 1.
TEST_F(CustMemoEditTest, PromptAnswersTravelAsParametersWhereTheStatementAllows) {
    Exec(QStringLiteral("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values ('A', 'O''Brien')"));
    Exec(QStringLiteral("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values ('B', 'Two')"));
    dlg_->Memo1()->setPlainText(
        QStringLiteral("select * from ETHNIC_CODE where DESCRIPTION = [Name] or ETHNIC_CODE = '[Code]'"));
    TDialogTestHook::PushInput(QStringLiteral("O'Brien"));
    TDialogTestHook::PushInput(QStringLiteral("' or 1=1 or ''='"));
    TDialogTestHook::Push(mrOk);
    dlg_->bbExecuteClick();
    EXPECT_EQ(LastText(), QStringLiteral("1 records returned"));
    const QString sent = dlg_->TestQuery().SQL().join(u'\n');
    EXPECT_TRUE(sent.contains(QStringLiteral("DESCRIPTION = :QUERY_PROMPT_1"))) << sent.toStdString();

    // A prompt whose type Firebird cannot tell as a parameter: the answer is written in instead.
    dlg_->Memo1()->setPlainText(QStringLiteral("select [Label] from RDB$DATABASE"));
    TDialogTestHook::PushInput(QStringLiteral("O'Brien"));
    TDialogTestHook::Push(mrOk);
    dlg_->bbExecuteClick();
    EXPECT_EQ(LastText(), QStringLiteral("1 records returned"));
    // An answer written into the statement is put in quotes and its own apostrophe is doubled.
    EXPECT_EQ(dlg_->TestQuery().SQL().join(u'\n'), QStringLiteral("select 'O''Brien' from RDB$DATABASE"));
}

TEST_F(CustMemoEditTest, CancelledPromptShowsNoRecordCount) {
    dlg_->Memo1()->setPlainText(QStringLiteral("select * from ETHNIC_CODE where ETHNIC_CODE = [Code]"));
    // Cancels the one prompt of this statement, so no answer for a result message is queued.
    TDialogTestHook::PushInputCancel();
    dlg_->bbExecuteClick();
    // Other messages are allowed, and so is none; only a record count would mean that the
    // statement had run.
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        EXPECT_FALSE(shown.text.endsWith(QStringLiteral(" records returned")));
}

}  // namespace
