// Path endings and relative paths, special folders, file versions, environment references, the
// administration-folder check, the administrator password routine and the text file name question.
#include "framework/genutil/GenUtilFiles.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps an environment variable's value and puts it back afterwards.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : name_(name), wasSet_(qEnvironmentVariableIsSet(name)) {
        if (wasSet_)
            value_ = qgetenv(name);
    }
    ~EnvironmentGuard() {
        if (wasSet_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool wasSet_;
    QByteArray value_;
};

TEST(GenUtilFilesTest, MakeRelativePath) {
    const struct {
        const char* base;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/srv/Reports", "/srv/reports/Custom/A.rtm", "Custom/A.rtm"},
        {"/srv/Reports/", "/SRV/REPORTS/A.rtm", "A.rtm"},
        {"/srv/Reports", "/home/office/A.rtm", "/home/office/A.rtm"},  // elsewhere: unchanged
        {"", "/srv/reports/A.rtm", "/srv/reports/A.rtm"},               // no base: unchanged
        {"/srv/Reports", "/srv/Reports", ""},
        {"/srv/Reports", "/srv", "/srv"},
        {"reports", "Reports/Letters/B.rtm", "Letters/B.rtm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeRelativePath(QString::fromLatin1(c.base), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.expected))
            << c.base << " | " << c.path;
}

TEST(GenUtilFilesTest, PathEndings) {
    EXPECT_FALSE(EndsWithBackslash(QString()));
    EXPECT_TRUE(EndsWithBackslash(QStringLiteral("/srv/data/")));
    EXPECT_FALSE(EndsWithBackslash(QStringLiteral("/srv/data")));
    EXPECT_EQ(EnsureTrailingBackslash(QStringLiteral("/srv/data")), QStringLiteral("/srv/data/"));
    EXPECT_EQ(EnsureTrailingBackslash(QStringLiteral("/srv/data/")), QStringLiteral("/srv/data/"));
    EXPECT_EQ(EnsureTrailingBackslash(QString()), QString());

    const QString temp = GetTempDirectory();
    EXPECT_TRUE(EndsWithBackslash(temp)) << temp.toStdString();
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_EQ(TGenUtilsFiles().GrabTempPath(), temp);
}

TEST(GenUtilFilesTest, SpecialFoldersMapToTheUsersFolders) {
    const TGenUtilsFiles utils;
    const auto expected = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location) + u'/';
    };
    EXPECT_EQ(utils.GetUserMydocumentsFolder(), expected(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(utils.GetUserApplicationFolder(), expected(QStandardPaths::GenericDataLocation));
    EXPECT_EQ(utils.GetWindowsSpecialFolders(sfoDesktop), expected(QStandardPaths::DesktopLocation));
    EXPECT_EQ(utils.GetWindowsSpecialFolders(sfoProfile), QDir::homePath() + u'/');
    // The folders of all users and of the system have nothing to map to.
    for (int none : {0x0023, 0x0024, 0x0025, 0x002e, -1, 9999})
        EXPECT_EQ(utils.GetWindowsSpecialFolders(none), QString()) << none;
}

TEST(GenUtilFilesTest, FileVersionsAreNotAvailable) {
    QTemporaryDir dir;
    quint16 major = 1, minor = 2, release = 3, build = 4;
    EXPECT_EQ(ReadFileVersion(dir.filePath(QStringLiteral("missing.exe")), major, minor, release, build), QString());
    EXPECT_EQ(major, 1);
    EXPECT_EQ(build, 4);

    const QString program = QCoreApplication::applicationFilePath();
    try {
        TGenUtilsFiles().GetFileVersion(program, major, minor, release, build);
        FAIL() << "a file version was reported";
    } catch (const EFileVersionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File version information is not available on this system - ") + program);
    }
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(release, 3);
}

TEST(GenUtilFilesTest, ExpandEnvironmentText) {
    EnvironmentGuard probe("OSTRIVO_PROBE_DIR");
    EnvironmentGuard temp("TEMP");
    EnvironmentGuard profile("USERPROFILE");
    qputenv("OSTRIVO_PROBE_DIR", "/srv/probe");
    qunsetenv("TEMP");
    qunsetenv("USERPROFILE");
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        {"%OSTRIVO_PROBE_DIR%/letters", QStringLiteral("/srv/probe/letters")},
        {"%NO_SUCH_OSTRIVO_VARIABLE%/x", QStringLiteral("%NO_SUCH_OSTRIVO_VARIABLE%/x")},
        {"50% of %OSTRIVO_PROBE_DIR%", QStringLiteral("50% of /srv/probe")},
        {"100%", QStringLiteral("100%")},
        {"%%", QStringLiteral("%%")},
        {"no references", QStringLiteral("no references")},
        {"%TEMP%", QDir::tempPath()},
        {"%userprofile%/Documents", QDir::homePath() + QStringLiteral("/Documents")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandEnvironmentText(QString::fromLatin1(c.text)), c.expected) << c.text;
    qputenv("TEMP", "/srv/own-temp");
    EXPECT_EQ(ExpandEnvironmentText(QStringLiteral("%TEMP%")), QStringLiteral("/srv/own-temp"));
}

TEST(GenUtilFilesTest, ComputerName) {
    EXPECT_EQ(GetComputerNameText(), QSysInfo::machineHostName().left(256));
    EXPECT_FALSE(GetComputerNameText().isEmpty());
}

TEST(GenUtilFilesTest, AdminFolderIsRecognised) {
    const struct {
        const char* path;
        bool fromAdmin;
    } cases[] = {
        {"/opt/ostrivo/Admin/ostrivo", true},
        {"/opt/ostrivo/ADMIN/Ostrivo", true},
        {"/opt/ostrivo/ostrivo", false},
        {"/opt/admin/bin/ostrivo", false},
        {"/opt/Admin/ostrivo/bin", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRunFromAdminFolder(QString::fromLatin1(c.path)), c.fromAdmin) << c.path;
    // The test program itself does not run from there, so nothing is shown.
    TDialogTestScope scope;
    EXPECT_TRUE(CheckNotRunFromAdminFolder());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST(GenUtilFilesTest, DatabaseAdminPasswordComesFromTheShellsRoutine) {
    SetDatabaseAdminPasswordRoutine({});
    EXPECT_THROW(GetDatabaseAdminPassword(3), std::runtime_error);
    int number = 0;
    bool stored = false;
    SetDatabaseAdminPasswordRoutine([&](int n, bool useStored) {
        number = n;
        stored = useStored;
        return QStringLiteral("from-the-shell");
    });
    EXPECT_EQ(GetDatabaseAdminPassword(1234), QStringLiteral("from-the-shell"));
    EXPECT_EQ(number, 1234);
    EXPECT_TRUE(stored);
    SetDatabaseAdminPasswordRoutine({});
}

// Runs `drive` on the modal dialog once it shows.
void WhenModal(std::function<void(QWidget*)> drive) {
    QTimer::singleShot(0, [drive] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        drive(dialog);
    });
}

QAbstractButton* Button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

TEST(GenUtilFilesTest, TextFileNameQuestion) {
    TGenUtilsFiles utils;
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Text File Name"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("TextFileEdit"));
        auto* display = dialog->findChild<QCheckBox*>(QStringLiteral("DisplayCB"));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("/srv/out/members.csv"));
        EXPECT_EQ(display->text(), QStringLiteral("Display"));
        edit->setText(QStringLiteral("/srv/out/dues.txt"));
        display->setChecked(true);
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    bool display = false;
    EXPECT_EQ(utils.GetTextFileName(QStringLiteral("/srv/out/members.csv"), display), QStringLiteral("/srv/out/dues.txt"));
    EXPECT_TRUE(display);

    // The controls outlive the question and keep the box's state; Cancel is the silent abort.
    ASSERT_NE(utils.DisplayCB(), nullptr);
    EXPECT_TRUE(utils.DisplayCB()->isChecked());
    WhenModal([](QWidget* dialog) { Button(dialog, QDialogButtonBox::Cancel)->click(); });
    display = false;
    EXPECT_THROW(utils.GetTextFileName(QStringLiteral("x.csv"), display), EAbort);
    EXPECT_FALSE(display);
}

TEST(GenUtilFilesTest, BrowseButtonPutsTheChosenFileIntoTheEdit) {
    QTemporaryDir dir;
    TGenUtilsFiles utils;
    const QString chosen = dir.filePath(QStringLiteral("export.csv"));
    WhenModal([&](QWidget* popup) {
        auto* edit = popup->findChild<QLineEdit*>(QStringLiteral("TextFileEdit"));
        ASSERT_NE(edit, nullptr);
        WhenModal([&](QWidget* save) {
            auto* dialog = qobject_cast<QFileDialog*>(save);
            ASSERT_NE(dialog, nullptr) << "the save dialog is not a widget dialog here";
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose Text File Name"));
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("CSV Files (*.csv)"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("csv"));
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        utils.TextFileEditButtonClick(edit);
        EXPECT_EQ(edit->text(), chosen);
        Button(popup, QDialogButtonBox::Ok)->click();
    });
    bool display = false;
    EXPECT_EQ(utils.GetTextFileName(dir.filePath(QStringLiteral("old.csv")), display), chosen);
}

}  // namespace
