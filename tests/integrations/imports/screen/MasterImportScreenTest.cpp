// The master import screen on the offscreen platform over a fixture database: the processing mode an
// empty database leaves no choice of, and where the open dialog of "Browse..." starts.
#include "integrations/imports/screen/OVImport.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/shell/ShellFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class MasterImportScreen : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Db();
    }
    void TearDown() override {
        TFileChoiceTestHook::Reset();
        ShellFixture::TearDown();
    }
};

TEST_F(MasterImportScreen, AnEmptyDatabaseFixesTheProcessingModeToAddOnly) {
    // Empty means no member and no employer; either one leaves the clerk the choice.
    struct Case {
        const char* name;
        const char* fill;  // a statement run first, or none
        bool fixed;
    } cases[] = {
        {"nothing yet", nullptr, true},
        {"an employer only", "insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('E1', 'Acme')", false},
        {"a member only", "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME) values (1, '1', 'ONE')", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from EMPLOYER");
        Exec("delete from MEMBER");
        if (c.fill)
            Exec(QString::fromLatin1(c.fill));
        TOVImportForm form;
        form.AddAndUpdateRadio->setChecked(true);  // what a designer might leave; the opening decides
        form.show();
        QApplication::processEvents();
        ASSERT_EQ(form.ProcessList->CurrentProcess(), form.MasterItem);
        EXPECT_EQ(form.AddOnlyRadio->isChecked(), c.fixed);
        EXPECT_EQ(form.ProcessingModeGroup->isEnabled(), !c.fixed);
        EXPECT_EQ(form.AddAndUpdateRadio->isEnabled(), !c.fixed);
        if (c.fixed) {
            form.AddAndUpdateRadio->click();
            EXPECT_TRUE(form.AddOnlyRadio->isChecked()) << "a disabled choice cannot be clicked";
        }
    }
}

TEST_F(MasterImportScreen, BrowseStartsOnTheDesktopAndThenInTheChosenFilesFolder) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("KDQMaster.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString answer = file;
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return answer; });
    TOVImportForm form;
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(form.WebTransferRadio->isChecked());

    form.MasterBrowseButton->click();
    ASSERT_EQ(TFileChoiceTestHook::Requests().size(), 1u);
    EXPECT_FALSE(TFileChoiceTestHook::Requests()[0].Save);
    EXPECT_EQ(TFileChoiceTestHook::Requests()[0].Title, QStringLiteral("Enter Import File"));
    EXPECT_EQ(TFileChoiceTestHook::Requests()[0].Folder, desktop);
    EXPECT_EQ(form.MasterFileEdit->text(), file);
    EXPECT_EQ(form.FileNameEdit->text(), file);
    EXPECT_TRUE(form.MasterFileRadio->isChecked());

    // Once a file is chosen the dialog opens where it lies; a cancelled choice keeps it.
    answer.clear();
    form.MasterBrowseButton->click();
    ASSERT_EQ(TFileChoiceTestHook::Requests().size(), 2u);
    EXPECT_EQ(TFileChoiceTestHook::Requests()[1].Folder, QFileInfo(file).absolutePath());
    EXPECT_EQ(form.MasterFileEdit->text(), file);

    // A name that is no file any more starts on the desktop again.
    form.MasterFileEdit->setText(dir.filePath(QStringLiteral("gone.txt")));
    form.MasterBrowseButton->click();
    ASSERT_EQ(TFileChoiceTestHook::Requests().size(), 3u);
    EXPECT_EQ(TFileChoiceTestHook::Requests()[2].Folder, desktop);
}

}  // namespace
