// The names of a run's outputs: where an export lands (a name from outside never climbs out of its
// folder), the archive name by the report's kind, the member storage form of a PDF name, the checks of
// the output popups, and the private temporary files.
#include "platform/dialogs/MessageDialogs.h"
#include "reports/catalogue/ReportFiles.h"
#include "reports/delivery/ExportNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ExportNamesTest, ResolveExportPathKeepsAnExistingFolderAndOtherwiseUsesTheExportFolder) {
    QTemporaryDir root;
    const QString exports = root.filePath("exports");
    const QString mine = root.filePath("mine");
    ASSERT_TRUE(QDir().mkpath(exports) && QDir().mkpath(mine));
    struct Case {
        QString name;
        QString expected;
    };
    for (const Case& c : {Case{"dues.csv", exports + "/dues.csv"},
                          Case{mine + "/dues.csv", mine + "/dues.csv"},
                          Case{root.filePath("gone") + "/dues.csv", exports + "/dues.csv"},
                          Case{"C:\\Reports\\dues.csv", exports + "/dues.csv"},
                          // A name that climbs out of a folder stays in the export folder.
                          Case{mine + "/../mine/dues.csv", exports + "/dues.csv"},
                          Case{"../../etc/dues.csv", exports + "/dues.csv"}})
        EXPECT_EQ(ResolveExportPath(c.name, exports), c.expected) << c.name.toStdString();
}

TEST(ExportNamesTest, TheArchiveNameFollowsTheReportsKind) {
    struct Case {
        const char* current;
        const char* report;
        const char* expected;
    };
    for (const Case& c : {Case{"dues", "dues.mrw", "dues.MLX"}, Case{"dues.txt.old", "dues.mrw", "dues.MLX"},
                          Case{"dues.mlx", "DUES.MRW", "dues.mlx"}, Case{"out/dues", "dues.rtm", "out/dues.RAF"}})
        EXPECT_EQ(ArchiveFileNameFor(c.current, c.report), c.expected) << c.current;
    try {
        ArchiveFileNameFor("dues", "dues.raf");
        ADD_FAILURE();
    } catch (const EReportRunError& error) {
        EXPECT_EQ(error.Message(), "This report cannot be archived.");
    }
}

TEST(ExportNamesTest, MemberStorageNamesCarryTheMonth) {
    const QDate january(2026, 1, 14);
    EXPECT_EQ(MemberPdfName("Out/Dues.pdf", "/docs/", january), "Out/Dues_Jan_2026.pdf");
    EXPECT_EQ(MemberPdfName("C:\\Out\\Dues.pdf", "/docs/", january), "C:/Out/Dues_Jan_2026.pdf");
    EXPECT_EQ(MemberPdfName("Dues.pdf", "/docs", QDate(2026, 12, 1)), "/docs/Dues_Dec_2026.pdf");
}

TEST(ExportNamesTest, ThePopupsCheckExtensionFolderAndAnExistingFile) {
    QTemporaryDir root;
    QFile existing(root.filePath("dues.csv"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QStringList warnings;
    int overwriteAnswer = mrYes;
    TOutputNameQuestions ask;
    ask.warn = [&warnings](const QString& text) { warnings << text; };
    ask.askOverwrite = [&overwriteAnswer](const QString&) { return overwriteAnswer; };

    QString name = "roster";
    EXPECT_EQ(CheckOutputFileName(name, "csv", root.path(), ask), TOutputNameCheck::Accepted);
    EXPECT_EQ(name, root.path() + "/roster.csv");

    name = "roster";
    EXPECT_EQ(CheckOutputFileName(name, "csv", root.filePath("missing"), ask), TOutputNameCheck::StayOpen);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("The default export directory: " + root.filePath("missing") + " is not valid."));

    struct Case {
        int answer;
        TOutputNameCheck result;
    };
    for (const Case& c : {Case{mrYes, TOutputNameCheck::Accepted}, Case{mrNo, TOutputNameCheck::StayOpen},
                          Case{mrCancel, TOutputNameCheck::Cancelled}}) {
        overwriteAnswer = c.answer;
        name = "dues";
        EXPECT_EQ(CheckOutputFileName(name, "csv", root.path(), ask), c.result) << c.answer;
    }
}

TEST(ExportNamesTest, TemporaryFilesAreNewAndPrivateAndAttachmentNamesStayInTheirFolder) {
    const QString first = MakeTempExportFileName("csv");
    const QString second = MakeTempExportFileName("csv");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(".csv"));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(QFile::permissions(first) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QFile::remove(first);
    QFile::remove(second);
    EXPECT_EQ(SafeAttachmentBaseName("Dues ../../etc/passwd"), "Dues etcpasswd");
    EXPECT_EQ(SafeAttachmentBaseName("Members by Employer"), "Members by Employer");
    EXPECT_EQ(SafeAttachmentBaseName("/.."), "Report");
}

}  // namespace
