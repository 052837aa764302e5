// The document manager in folder mode (one folder per record, named by a field of the record), and
// the file work under every mode: copies that abort leave nothing, the ScanSnap switch guard.
#include "records/documents/DocumentFiles.h"
#include "components/grid/tvnDBGrid.h"
#include "records/documents/tvnDocumentManager.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace records::documents;

namespace {

// The manager reads the current grievance through source_, and the tests compare what its widgets
// show with the files found under root_.
class DocumentFolderMode : public ::testing::Test {
protected:
    void SetUp() override {
        grievances_.AddField<TStringField>(QStringLiteral("GRIEVANCE_CODE"))->SetSize(35);
        grievances_.CreateDataSet();
        // G-12 is the one value that can name a folder. The empty value, the one with a path and 0
        // are refused, and the test of unusable names walks through them as rows 2 to 4.
        for (const char* code : {"G-12", "", "../elsewhere", "0"})
            grievances_.AppendRecord({QString::fromLatin1(code)});
        // Appending leaves the last record current, so the dataset is moved back to G-12 before
        // the manager is connected.
        grievances_.First();
        manager_.SetStorageMode(smFolder);
        manager_.KeyFieldName = QStringLiteral("GRIEVANCE_CODE");
        manager_.MasterSource = &source_;
        manager_.SetDocumentStorageDirectory(root_.path() + QStringLiteral("/grievances"));
        manager_.show();
        // Activated last, so the manager starts with its mode, key field, source and directory
        // already set.
        manager_.SetActive(true);
    }
    QString Source(const QString& name) {
        const QString path = root_.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("statement");
        return path;
    }
    TDialogTestScope dialogs_;
    QTemporaryDir root_;
    TClientDataSet grievances_;
    // The source points to the dataset and the manager to the source. Members are destroyed in
    // reverse order, so the user of each goes before what it points to.
    TDataSource source_{&grievances_};
    TtvnDocumentManager manager_;
};

TEST_F(DocumentFolderMode, FilesGoIntoTheRecordsFolderAndDeletedOnesIntoItsDeletedFolder) {
    // Folder mode lists the files in DocumentFileListBox, so the grid stays hidden.
    EXPECT_FALSE(manager_.DocumentGrid->isVisible());
    EXPECT_TRUE(manager_.NoDocumentsPanel->isVisible()) << "the record has no folder yet";
    // Neither grievances nor G-12 exists yet, so adding a file has to create the whole path.
    manager_.AddFiles({Source("statement.txt")});
    const QString folder = root_.path() + QStringLiteral("/grievances/G-12/");
    EXPECT_TRUE(QFileInfo::exists(folder + "statement.txt"));
    ASSERT_EQ(manager_.DocumentFileListBox->count(), 1);
    // Delete works on the selected file, so a row is chosen before the button is checked and
    // clicked.
    manager_.DocumentFileListBox->setCurrentRow(0);
    EXPECT_TRUE(manager_.DeleteButton->isEnabled());
    manager_.DeleteButton->click();
    EXPECT_FALSE(QFileInfo::exists(folder + "statement.txt"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Deleted/statement.txt")) << "nothing is removed for good";
    EXPECT_EQ(manager_.DocumentFileListBox->count(), 0);
}

TEST_F(DocumentFolderMode, APlainFileInTheFoldersPlaceGoesToTheTrash) {
    QTemporaryDir dataHome;
    // Asked separately because qgetenv gives an empty array both for an unset variable and for one
    // set to nothing, and the two are restored differently.
    const bool hadPrior = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray prior = qgetenv("XDG_DATA_HOME");
    // On Linux the trash lies under this folder, so the test finds the file in a temporary place
    // and leaves the user's own trash alone.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QDir().mkpath(root_.path() + "/grievances");
    QFile plain(root_.path() + "/grievances/G-12");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("a file, not a folder");
    plain.close();
    manager_.AddFiles({Source("statement.txt")});
    EXPECT_TRUE(QFileInfo::exists(root_.path() + "/grievances/G-12/statement.txt"));
    // Checked as a file, because G-12 is now also the name of the folder that took its place.
    EXPECT_TRUE(QFileInfo(dataHome.path() + "/Trash/files/G-12").isFile()) << "kept in the trash";
    // The environment belongs to the whole process, so it is put back for later tests.
    if (hadPrior)
        qputenv("XDG_DATA_HOME", prior);
    else
        qunsetenv("XDG_DATA_HOME");
}

TEST_F(DocumentFolderMode, ARecordWithoutAUsableFolderNameTakesNoDocuments) {
    // Record numbers start at 1 and row 1 is G-12, so the loop covers exactly the three unusable
    // values.
    for (int row = 2; row <= 4; ++row) {
        grievances_.SetRecNo(row);
        // The manager has to read the key of the record just moved to before its panels and
        // buttons are checked.
        manager_.RefreshDataSet();
        EXPECT_TRUE(manager_.NoKeyPanel->isVisible()) << row;
        EXPECT_TRUE(manager_.NoKeyPanel->text().startsWith(
            "The document system is set up to store files in a folder named with the value of the GRIEVANCE_CODE field."));
        EXPECT_FALSE(manager_.AddButton->isEnabled()) << row;
        TDialogTestHook::Push(mrOk);
        manager_.ScanButton->click();
        // Checked first because back() on an empty list is undefined.
        ASSERT_FALSE(TDialogTestHook::Shown().empty());
        EXPECT_EQ(TDialogTestHook::Shown().back().text, "This record requres a value for GRIEVANCE_CODE.");
        // Called past the disabled button, this shows that the refusal lies in AddFiles itself as
        // well.
        EXPECT_ANY_THROW(manager_.AddFiles({Source("x.txt")}));
    }
    // Joined to the storage directory, ../elsewhere would lead out of grievances to this path.
    EXPECT_FALSE(QFileInfo::exists(root_.path() + "/elsewhere")) << "a value with a path never names a folder";
}

TEST(DocumentFiles, AnAbortedCopyLeavesNothingBehind) {
    QTemporaryDir dir;
    const QString source = dir.filePath("big.bin");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3 << 20 is 3 MiB, large enough for the copy to report progress a second time.
    file.write(QByteArray(3 << 20, 'x'));
    file.close();
    int calls = 0;
    QString why;
    // The callback returns true on its first call and false on its second, so the copy stops after
    // it has begun writing, and the partial file has to be removed.
    EXPECT_EQ(CopyDocumentFile(source, dir.filePath("copy.bin"), [&calls](qint64, qint64) { return ++calls < 2; }, &why),
              TCopyOutcome::Aborted);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("copy.bin")));
    EXPECT_EQ(why, "Operation aborted");
    // An empty callback lets the copy run to its end. The same target name is used again, which
    // works because the aborted copy left no file there.
    EXPECT_EQ(CopyDocumentFile(source, dir.filePath("copy.bin"), {}), TCopyOutcome::Copied);
    EXPECT_TRUE(SameFileContents(source, dir.filePath("copy.bin")));
    EXPECT_EQ(CopyDocumentFile(source, dir.filePath("copy.bin"), {}), TCopyOutcome::Failed) << "never over a file";
}

TEST(DocumentManagerSwitches, ScanSnapNeedsItsAllowSwitchFirst) {
    TtvnDocumentManager manager;
    // Switching off needs no permission; only switching on does.
    EXPECT_NO_THROW(manager.SetScanSnap(false));
    EXPECT_THROW(manager.SetScanSnap(true), std::exception);
    // The refused call must leave the setting as it was.
    EXPECT_FALSE(manager.ScanSnap());
    manager.AllowScanSnap = true;
    manager.SetScanSnap(true);
    EXPECT_TRUE(manager.ScanSnap());
    manager.SetDocumentStorageDirectory("/srv/documents");
    // The directory is kept with a closing slash, added here because the given path had none.
    EXPECT_EQ(manager.DocumentStorageDirectory(), "/srv/documents/");
}

} // namespace
