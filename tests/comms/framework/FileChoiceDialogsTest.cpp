// The file-choice dialogs, offscreen.
#include "comms/framework/FileChoiceDialogs.h"
#include "shell/mainwindow/FileChoice.h"
#include "comms/framework/CommunicationsLoggers.h"
#include "shell/mainwindow/DebugFileLog.h"
#include "support/ModalDialogDriver.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString MakeFile(const QTemporaryDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

TEST(GetMeOneOrMoreFiles, KeepsOnlyExistingFilesOnOkAndCancelLeavesTheList) {
    QTemporaryDir folder;
    const QString a = MakeFile(folder, QStringLiteral("a.pdf"));
    const QString b = MakeFile(folder, QStringLiteral("b.pdf"));
    const QString added = MakeFile(folder, QStringLiteral("c.pdf"));
    QStringList files{QStringLiteral("  ") + a + QStringLiteral(" "), folder.filePath(QStringLiteral("gone.pdf")), QString(), b};

    const QStringList before = files;
    modal_dialogs::WhenModal<TGetMeOneOrMOreFilesDlg>([](TGetMeOneOrMOreFilesDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attachments"));
        dialog->CancelButton()->click();
    });
    EXPECT_FALSE(GetMeOneOrMoreFiles(files, QStringLiteral("Attachments")));
    EXPECT_EQ(files, before);

    modal_dialogs::WhenModal<TGetMeOneOrMOreFilesDlg>([a, b, added](TGetMeOneOrMOreFilesDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select / Remove Files"));
        EXPECT_EQ(dialog->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Files to be attached:"));
        EXPECT_EQ(dialog->Grid()->item(0, 0)->text(), a);
        EXPECT_EQ(dialog->Grid()->item(1, 0)->text(), b);
        TFileChoiceTestHook::SetHandler([added](const TFileChoiceRequest& request) {
            EXPECT_EQ(request.Title, QStringLiteral("Select File to be attached"));
            return added;
        });
        dialog->AddButton()->click();  // the first empty row
        TFileChoiceTestHook::Reset();
        EXPECT_EQ(dialog->Grid()->item(2, 0)->text(), added);
        dialog->Grid()->setCurrentCell(0, 0);
        dialog->RemoveButton()->click();
        dialog->OkButton()->click();
    });
    EXPECT_TRUE(GetMeOneOrMoreFiles(files, QString()));
    EXPECT_EQ(files, (QStringList{b, added}));
}

TEST(TtvnFileLogger, WritesThroughTheMainWindowsDebugLogOnlyWhenDebuggingOrForced) {
    QTemporaryDir folder;
    TDebugFileLog log(folder.path());
    TtvnFileLogger logger(log);
    logger.LogMessage(QStringLiteral("not written"), QStringLiteral("CLERK"), false);
    EXPECT_FALSE(QFile::exists(logger.Logfile()));
    logger.LogMessage(QStringLiteral("forced line"), QStringLiteral("CLERK"), true);
    logger.GlobalDebug = true;
    logger.LogMessage(QStringLiteral("debug line"), QString(), false);
    QFile file(logger.Logfile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" User name: CLERK ; Machine: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("forced line")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" User name: Not specified ")));
}

TEST(SelectQueryFileDlg, ListsTheFoldersQueryFilesAndGivesTheChosenOne) {
    QTemporaryDir folder;
    MakeFile(folder, QStringLiteral("late dues.mpq"));
    MakeFile(folder, QStringLiteral("notes.txt"));
    MakeFile(folder, QStringLiteral("all.mpq"));
    TSelectQueryFileDlg dialog;
    dialog.SetFolder(folder.path());
    ASSERT_EQ(dialog.FileList()->count(), 2);
    EXPECT_EQ(dialog.FileList()->item(0)->text(), QStringLiteral("all.mpq"));
    EXPECT_EQ(dialog.FileName(), QString());
    dialog.FileList()->setCurrentRow(1);
    EXPECT_EQ(dialog.FileName(), folder.filePath(QStringLiteral("late dues.mpq")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Query File"));
}
}  // namespace
