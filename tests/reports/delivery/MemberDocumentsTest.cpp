// Member PDFs of a run become DOCUMENT rows: a file per member linked once, a name that is no
// member's counted as failed, and the run's own combined file left alone.
#include "reports/delivery/MemberDocuments.h"
#include "support/shell/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class MemberDocuments : public ShellFixture {
protected:
    void Touch(const QString& name) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir folder_;
    const QDate january_{2026, 1, 14};
};

TEST_F(MemberDocuments, EachMembersFileIsLinkedOnceAndTheCombinedFileIsNot) {
    for (const char* name : {"Dues_Jan_2026.pdf", "Dues_Jan_2026_104.pdf", "Dues_Jan_2026_x.pdf", "Dues_Jan_2026_0.pdf",
                             "Other_Jan_2026_7.pdf"})
        Touch(QString::fromLatin1(name));
    const QString combined = folder_.filePath("Dues_Jan_2026.pdf");
    TMemberPdfLinks links = LinkMemberPDFs(Db(), combined, "DUES", "CLERK1", january_);
    EXPECT_EQ(links.Created, 1);
    EXPECT_EQ(links.Failed, 1);
    EXPECT_EQ(links.Message(), "1 documents were created, and linked to member files.\nWarning: 1documents failed to be linked.");
    const auto rows = Rows("select MEMBER_TABLE_ID, FILE_NAME, DOCUMENT_PATH, DOCUMENT_TYPE_CODE, DESCRIPTION, DOCUMENT_DATE, "
                           "USER_ID from DOCUMENT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), 104);
    EXPECT_EQ(rows[0][1].toString(), "Dues_Jan_2026_104.pdf");
    EXPECT_EQ(rows[0][2].toString(), folder_.path() + "/");
    EXPECT_EQ(rows[0][3].toString(), "LETTER");
    EXPECT_EQ(rows[0][4].toString(), "DUES Jan 2026");
    EXPECT_EQ(rows[0][5].toDate(), january_);
    EXPECT_EQ(rows[0][6].toString(), "CLERK1");

    // A second run adds no second row (the match ignores case).
    links = LinkMemberPDFs(Db(), folder_.filePath("DUES_JAN_2026.PDF"), "dues", "CLERK1", january_);
    EXPECT_EQ(links.Created, 1);
    EXPECT_EQ(Count("DOCUMENT"), 1);
    EXPECT_EQ((TMemberPdfLinks{3, 0}.Message()), "3 documents were created, and linked to member files.");
}

}  // namespace
