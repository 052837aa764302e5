// The last-report list: the same file with the same action is listed once, another action makes a
// second entry, a sixth distinct entry pushes the oldest out; the list survives the program through
// the registry store.
#include "shell/mainwindow/reports/LastReports.h"

#include "platform/registry/RegistryStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads every slot up to kCount, empty ones included, so each expected list must have exactly
// kCount strings. An empty slot gives an empty caption, which equals "" in the comparison.
QStringList Captions(const TLastReportList& list) {
    QStringList captions;
    for (int i = 0; i < TLastReportList::kCount; ++i)
        captions << list.Entry(i).Caption;
    return captions;
}

TEST(LastReports, EntriesAreAddedNewestFirstOncePerFileAndAction) {
    struct Step {
        const char* file;
        TtvnReportAction action;
        QStringList expected;
    };
    const QString a = QStringLiteral("/reports/dues.mrw"), b = QStringLiteral("/reports/roster.mrw");
    // One list runs through all the steps, so each row builds on the rows before it and their
    // order matters. The third row shows that an ampersand in the name makes no new entry:
    // "&dues.mrw" is found as the dues.mrw already listed for preview.
    const std::vector<Step> steps = {
        {"/reports/dues.mrw", raPreview, {a, "", "", "", ""}},
        {"/reports/dues.mrw", raPreview, {a, "", "", "", ""}},
        {"/reports/&dues.mrw", raPreview, {a, "", "", "", ""}},
        {"/reports/dues.mrw", raPrint, {a, a, "", "", ""}},
        {"/reports/roster.mrw", raEdit, {b, a, a, "", ""}},
        {"/reports/c.mrw", raEdit, {"/reports/c.mrw", b, a, a, ""}},
        {"/reports/d.mpq", raEdit, {"/reports/d.mpq", "/reports/c.mrw", b, a, a}},
        {"/reports/e.mrw", raPreview, {"/reports/e.mrw", "/reports/d.mpq", "/reports/c.mrw", b, a}},
    };
    TLastReportList list;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        list.Add(QString::fromLatin1(step.file), step.action, false);
        EXPECT_EQ(Captions(list), step.expected);
    }
    // The sixth distinct entry pushed out the oldest: dues.mrw for preview.
    EXPECT_EQ(list.Entry(4).Tag, int(raPrint));
    // Both dues.mrw entries have the same caption, so the Tag check above is what tells that the
    // print entry stayed and the preview entry went.
    EXPECT_EQ(list.Entry(0).Hint, QStringLiteral("Preview this report"));
    EXPECT_TRUE(list.DividerVisible());
}

TEST(LastReports, ChoosingAnEntryGivesItsFileActionAndHeader) {
    TLastReportList list;
    list.Add(QStringLiteral("/reports/dues.mrw"), raExportPreview, true);
    QString file;
    // The start values differ from what Choice must give back, so the checks fail if Choice leaves
    // its arguments untouched.
    TtvnReportAction action = raNewBlank;
    bool header = false;
    ASSERT_TRUE(list.Choice(0, file, action, header));
    EXPECT_EQ(file, QStringLiteral("/reports/dues.mrw"));
    EXPECT_EQ(action, raExportPreview);
    EXPECT_TRUE(header);
    EXPECT_FALSE(list.Choice(1, file, action, header)) << "an empty entry";

    list.UseLastReportFeature = false;
    list.Add(QStringLiteral("/reports/other.mrw"), raEdit, false);
    // Had the second Add worked, dues.mrw would have moved down to slot 1 and its caption would
    // stand here.
    EXPECT_EQ(list.Entry(1).Caption, QString()) << "adding is switched off";

    list.Clear();
    EXPECT_FALSE(list.Entry(0).Visible);
    EXPECT_FALSE(list.DividerVisible());
}

TEST(LastReports, TheListLivesAcrossRunsInTheRegistryStore) {
    QTemporaryDir folder;
    // The store folder is set for the whole process. The last line of the test puts it back,
    // because the temporary folder is deleted when the test ends.
    TRegistry::SetStoreFolder(folder.path());
    {
        // The first list is gone before the next one is built, so the next one has to get its
        // entries from the store.
        TLastReportList list;
        list.Add(QStringLiteral("/reports/a.mrw"), raPrint, false);
        list.Add(QStringLiteral("/reports/b.mpq"), raEdit, true);
        list.Save();
    }
    TLastReportList next;
    next.Load();
    next.Setup();
    EXPECT_EQ(next.Entry(0), (TLastReportEntry{"/reports/b.mpq", "Edit this report", int(raEdit), true, true}));
    EXPECT_EQ(next.Entry(1).Caption, QStringLiteral("/reports/a.mrw"));
    EXPECT_FALSE(next.Entry(2).Visible);
    EXPECT_TRUE(next.DividerVisible());
    TRegistry::SetStoreFolder(QString());
}

}  // namespace
