// The names documents are stored under: cleaning, the record's prefix, and the two ways a taken name
// is made free, on real files in a temporary folder.
#include "records/documents/DocumentFileNames.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace records::documents;

namespace {

// The file is closed when the local QFile is destroyed, so it exists on disk once this returns. A
// failed ASSERT ends only the helper.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

struct TCleanCase {
    const char* text;
    int maxLength;
    const char* cleaned;
};

TEST(DocumentFileNames, CleaningDropsWhatNoFileNameMayHold) {
    // Forbidden characters are dropped, not replaced: a/b:c gives abc, and a tab leaves no space
    // behind. A lone . or .. would name a folder and becomes empty, but ../etc loses just its
    // slash and stays ..etc. The length limit keeps the front, so abcdef cut to 3 is abc.
    const TCleanCase cases[] = {
        {"Letter.docx", 64, "Letter.docx"},
        {"a/b:c", 64, "abc"},
        {"\"*/:<>?\\|x", 64, "x"},
        {"tab\there", 64, "tabhere"},
        {"..", 64, ""},
        {".", 64, ""},
        {"../etc", 64, "..etc"},
        {"abcdef", 3, "abc"},
        {"a:b/.", 64, "ab."},
    };
    for (const TCleanCase& c : cases)
        EXPECT_EQ(CleanDocumentFileName(QString::fromUtf8(c.text), c.maxLength), QString::fromUtf8(c.cleaned)) << c.text;
    // A NUL inside the text goes too.
    EXPECT_EQ(CleanDocumentFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 64), QStringLiteral("ab"));
}

struct TPrefixCase {
    const char* key;
    int tag;
    bool skip;
    QVariantList row;  // LAST_NAME_MIXED FIRST_NAME_MIXED MI LAST_NAME FIRST_NAME CARD_NUMBER EMPLOYER_NAME GRIEVANCE_CODE
    const char* prefix;
};

TEST(DocumentFileNames, PrefixComesFromTheRecordTheDocumentBelongsTo) {
    // The mixed-case names are preferred and the plain columns stand in when those are empty, as
    // with SMITH. Empty parts leave no extra space. Tag 134 gives last name and card number, the
    // skip flag gives nothing, and the key field's case does not matter. The employer's name is
    // cleaned as well, losing its colon and slash.
    const TPrefixCase cases[] = {
        {"MEMBER_TABLE_ID", 0, false, {"Brown", "Ann", "L", "BROWN", "ANN", "C77", "", ""}, "Brown Ann L"},
        {"member_table_id", 0, false, {"", "", "", "SMITH", "", "", "", ""}, "SMITH"},
        {"MEMBER_TABLE_ID", 134, false, {"Brown", "Ann", "L", "BROWN", "ANN", "C77", "", ""}, "Brown C77"},
        {"MEMBER_TABLE_ID", 0, true, {"Brown", "Ann", "L", "BROWN", "ANN", "C77", "", ""}, ""},
        {"EMPLOYER_CODE", 0, false, {"Brown", "", "", "", "", "", "Acme: Pipe/Steam", ""}, "Acme PipeSteam"},
        {"GRIEVANCE_TABLE_ID", 0, false, {"", "", "Q", "LEE", "TOM", "", "", "G-12"}, "LEE TOM Q G-12"},
        {"DIRECTORY_TABLE_ID", 0, false, {"", "", "", "LEE", "TOM", "", "", ""}, "LEE TOM"},
    };
    for (const TPrefixCase& c : cases) {
        TClientDataSet master;
        // Values are appended by position, so this order of fields must match the order of the row
        // in TPrefixCase.
        for (const char* name : {"LAST_NAME_MIXED", "FIRST_NAME_MIXED", "MI", "LAST_NAME", "FIRST_NAME", "CARD_NUMBER",
                                 "EMPLOYER_NAME", "GRIEVANCE_CODE"})
            master.AddField<TStringField>(QString::fromLatin1(name))->SetSize(40);
        master.CreateDataSet();
        master.AppendRecord(c.row);
        TDocumentNamePrefixSource source{&master, QString::fromLatin1(c.key), c.tag, c.skip, 64};
        EXPECT_EQ(DocumentNamePrefix(source), QString::fromUtf8(c.prefix)) << c.key << " tag " << c.tag;
    }
}

TEST(DocumentFileNames, ProposedNamesAreShortenedAndNumberedUntilFree) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    Touch(folder + "/report.pdf");
    Touch(folder + "/report_1.pdf");
    // With .pdf this name is exactly 64 characters long and taken. Adding _1 would make 66, so the
    // name is cut to 58 characters: 58 + 2 + 4 is 64 again.
    const QString sixty(60, u'n');
    Touch(folder + u'/' + sixty + ".pdf");

    struct TCase {
        QString value;
        // When this is false the folder is not looked into, so report comes back unnumbered even
        // though report.pdf exists here.
        bool present;
        QString unique;
    } cases[] = {
        {QStringLiteral("fresh"), true, QStringLiteral("fresh")},
        {QStringLiteral("report"), true, QStringLiteral("report_2")},
        {QStringLiteral("report.PDF"), true, QStringLiteral("report_2")},  // the extension comes off first
        {QStringLiteral("report"), false, QStringLiteral("report")},        // no folder yet: no check
        {sixty, true, QString(58, u'n') + QStringLiteral("_1")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(UniqueDocumentFileName(folder, c.present, c.value, QStringLiteral(".pdf"), 64), c.unique)
            << c.value.toStdString();
}

TEST(DocumentFileNames, StoredFilesTakeTheFirstFreeOfTenNumbers) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    // A free name is returned as it is. With value_or an empty result shows up as "none" in the
    // failure message.
    EXPECT_EQ(FreeStoredFileName(folder, "a.pdf").value_or("none"), "a.pdf");
    Touch(folder + "/a.pdf");
    Touch(folder + "/a_1.pdf");
    EXPECT_EQ(FreeStoredFileName(folder, "a.pdf").value_or("none"), "a_2.pdf");
    // With a.pdf and a_1.pdf already there, this takes the last of the ten numbers, and the next
    // call must give no name instead of trying _11.
    for (int n = 2; n <= 10; ++n)
        Touch(folder + QStringLiteral("/a_%1.pdf").arg(n));
    EXPECT_FALSE(FreeStoredFileName(folder, "a.pdf").has_value());
    Touch(folder + "/README");
    // Without an extension the number goes at the end of the name.
    EXPECT_EQ(FreeStoredFileName(folder, "README").value_or("none"), "README_1");
}

} // namespace
