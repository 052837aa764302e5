// The file-choice dialogs, offscreen.
#include "comms/framework/FileChoiceDialogs.h"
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
        dialog->ChooseFile = [added] { return added; };
        dialog->AddButton()->click();  // the first empty row
        EXPECT_EQ(dialog->Grid()->item(2, 0)->text(), added);
        dialog->Grid()->setCurrentCell(0, 0);
        dialog->RemoveButton()->click();
        dialog->OkButton()->click();
    });
    EXPECT_TRUE(GetMeOneOrMoreFiles(files, QString()));
    EXPECT_EQ(files, (QStringList{b, added}));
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
