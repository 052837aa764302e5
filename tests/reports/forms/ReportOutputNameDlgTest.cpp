// The PDF popup's OK through its widgets: the extension added, an invalid start folder warned about
// with the popup left open, and an existing file's Yes, No and Cancel.
#include "platform/dialogs/MessageDialogs.h"
#include "reports/forms/ReportOutputNameDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReportOutputNameDlgTest, OkChecksTheNameBeforeItCloses) {
    TDialogTestScope dialogs;
    QTemporaryDir folder;
    {
        // The folder is named but never created, so the first OK meets the start-folder check; the
        // answer is pushed before the click because the message asks for it while the click is
        // still running.
        TReportOutputNameDlg dialog(TOutputNameKind::PDF, folder.filePath("missing"));
        dialog.NameEdit->setText("roster");
        TDialogTestHook::Push(mrOk);
        dialog.OkButton->click();
        EXPECT_EQ(dialog.result(), 0) << "the popup stays open";
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("The default export directory: " + folder.filePath("missing")));
    }
    // An empty file is enough, since only its existence under the completed name matters: "roster"
    // typed in the edit becomes roster.pdf in this folder.
    QFile existing(folder.filePath("roster.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case {
        TModalResult answer;
        int result;
    };
    // Each answer gets a new popup, so no result carries over. Whatever the answer, Name() still
    // gives the full path with the extension.
    for (const Case& c : {Case{mrNo, 0}, Case{mrCancel, QDialog::Rejected}, Case{mrYes, QDialog::Accepted}}) {
        TReportOutputNameDlg dialog(TOutputNameKind::PDF, folder.path());
        ASSERT_NE(dialog.DisplayCheck, nullptr);
        dialog.NameEdit->setText("roster");
        dialog.setResult(0);
        TDialogTestHook::Push(c.answer);
        dialog.OkButton->click();
        EXPECT_EQ(dialog.result(), c.result) << c.answer;
        EXPECT_EQ(dialog.Name(), folder.path() + "/roster.pdf");
    }
}

}  // namespace
