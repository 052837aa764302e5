// Where a catalogue report's file is found: custom before standard before added, a full path only
// where it says, and the message of a file that is nowhere.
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

}  // namespace
