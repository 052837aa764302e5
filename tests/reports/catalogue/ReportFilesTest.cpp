// Where a catalogue report's file is found: custom before standard before added, a name in any
// letter case, a full path only where it says, and the message of a file that is nowhere.
#include "reports/catalogue/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FindReportFileTest, CustomThenStandardThenAddedAndAFullPathOnlyWhereItSays) {
    QTemporaryDir root;
    const TReportFolderSet folders{root.filePath("standard"), root.filePath("custom"), root.filePath("added")};
    for (const char* folder : {"standard", "custom", "added"})
        ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(folder)));
    auto touch = [&root](const char* file) {
        QFile made(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    };
    touch("custom/dues.mrw");
    touch("standard/dues.mrw");
    touch("standard/roster.mrw");
    touch("added/extra.mrw");
    EXPECT_EQ(FindReportFile("dues.mrw", folders), root.filePath("custom") + "/dues.mrw");
    EXPECT_EQ(FindReportFile("roster.mrw", folders), root.filePath("standard") + "/roster.mrw");
    EXPECT_EQ(FindReportFile("extra.mrw", folders), root.filePath("added") + "/extra.mrw");
    EXPECT_EQ(FindReportFile(root.filePath("added/extra.mrw"), folders), root.filePath("added/extra.mrw"));
    struct Missing {
        QString name;
    };
    for (const QString& name : {QString("nowhere.mrw"), root.filePath("gone/roster.mrw")}) {
        try {
            FindReportFile(name, folders);
            ADD_FAILURE() << name.toStdString();
        } catch (const EReportRunError& error) {
            EXPECT_EQ(error.Message(), "Report file \"" + name + "\" was not found.");
        }
    }
}

// The catalogue names "Reglist.mrw" while the folder holds "RegList.mrw": the file is found as a person
// on a case-blind file server expects; the exact name wins when both are there.
TEST(FindReportFileTest, ABareNameIsFoundInAnyLetterCase) {
    QTemporaryDir root;
    const TReportFolderSet folders{root.filePath("standard"), root.filePath("custom"), QString()};
    for (const char* folder : {"standard", "custom"})
        ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(folder)));
    for (const char* file : {"standard/RegList.mrw", "standard/member.MRW", "custom/Dues.mrw", "custom/dues.mrw"}) {
        QFile made(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {{"Reglist.mrw", "standard/RegList.mrw"},
                 {"Member.mrw", "standard/member.MRW"},
                 {"dues.mrw", "custom/dues.mrw"},
                 {"Dues.mrw", "custom/Dues.mrw"}};
    for (const auto& c : cases)
        EXPECT_EQ(FindReportFile(QString::fromLatin1(c.asked), folders), root.filePath(QString::fromLatin1(c.found))) << c.asked;
}

}  // namespace
