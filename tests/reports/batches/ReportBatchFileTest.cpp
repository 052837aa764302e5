// Report batch files: what a load takes from each section (and into the catalogue's report itself),
// what stops it, and what a save leaves of the file.
#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "platform/ini/IniFile.h"
#include "reports/batches/ReportBatchFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test writes a small ini text into a temporary folder and runs LoadReportBatch or
// SaveReportBatch on it against a catalogue of three reports built in SetUp. A load hands each
// accepted report to a callback, which collects pointers in loaded_, while the values it read are
// checked on the catalogue's own items. The tests therefore look at two results: which rows were
// delivered and in what order, and what the sections changed in the shared reports.
class ReportBatchFile : public ::testing::Test {
protected:
    void SetUp() override {
        TtvnReportGroupItem* group = control_.ReportGroupList().Add();
        group->Name = QStringLiteral("G1");
        // Every report starts with the same TextFileName, so a test can tell a value that the load
        // cleared or replaced from one it left alone.
        for (const char* name : {"ROSTER", "DUES", "LABELS"}) {
            TtvnReportListItem* report = control_.ReportList().Add();
            report->SetName(QString::fromLatin1(name));
            report->SetFileName(QString::fromLatin1(name).toLower() + QStringLiteral(".mrw"));
            report->TextFileName = QStringLiteral("listed.csv");
        }
    }
    // Truncating means a second call in the same test replaces the earlier batch instead of adding
    // to it. The QFile closes as it goes out of scope, so the text is on disk before the caller
    // opens the returned path.
    QString Write(const QString& text) {
        const QString name = folder_.filePath(QStringLiteral("batch.mrb"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return name;
    }
    QStringList Load(const QString& file) {
        loaded_.clear();
        // The address of the referenced item is kept, not a copy, so tests can compare identity as
        // well as values. The items belong to control_, which outlives loaded_ because it is
        // declared before it.
        LoadReportBatch(file, control_.ReportList(), [this](TtvnReportListItem& report) { loaded_.push_back(&report); });
        QStringList names;
        for (TtvnReportListItem* report : loaded_)
            names << report->Name();
        return names;
    }
    TtvnReportListItem* Report(const char* name) { return control_.ReportList().GetItemByName(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    TtvnReportControl control_;
    std::vector<TtvnReportListItem*> loaded_;
};

TEST_F(ReportBatchFile, ALoadTakesEachNamedSectionIntoTheCatalogueReport) {
    // A file without a MAIN section gives an empty load, not an error.
    EXPECT_EQ(Load(Write("[Other]\nKey=1\n")), QStringList());
    // Count limits the sections read: with count=3, Report4 is ignored although LABELS is a known
    // report. Report2 has no Name and is passed over without stopping the load, which leaves
    // ROSTER and DUES. The lower-case main and count are found as well.
    EXPECT_EQ(Load(Write("[main]\ncount=3\n[Report1]\nName=ROSTER\nCopies=2\nArchiveFileName=r.mlx\nPrinterName=Labels\n"
                         "[Report2]\nCopies=9\n[Report3]\nName=DUES\nTextFileName=dues.csv\n[Report4]\nName=LABELS\n")),
              (QStringList{"ROSTER", "DUES"}));
    EXPECT_EQ(Report("ROSTER")->Copies(), 2);
    EXPECT_EQ(Report("ROSTER")->ArchiveFileName, "r.mlx");
    EXPECT_EQ(Report("ROSTER")->PrinterName, "Labels");
    // A section without TextFileName clears what the listing gave.
    EXPECT_EQ(Report("ROSTER")->TextFileName, "");
    EXPECT_EQ(Report("DUES")->TextFileName, "dues.csv");
    EXPECT_EQ(Report("DUES")->Copies(), 1);
}

TEST_F(ReportBatchFile, OneReportTwiceSharesOneItemWithTheLaterValues) {
    EXPECT_EQ(Load(Write("[MAIN]\nCount=2\n[Report1]\nName=DUES\nCopies=4\n[Report2]\nName=DUES\nCopies=7\n")),
              (QStringList{"DUES", "DUES"}));
    // Both rows point to the same catalogue item, so the 4 copies of the first section are
    // overwritten by the 7 of the second.
    EXPECT_EQ(loaded_[0], loaded_[1]);
    EXPECT_EQ(loaded_[0]->Copies(), 7);
}

TEST_F(ReportBatchFile, AnUnknownReportOrABadCopyCountStopsTheLoadKeepingTheRowsBefore) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In both texts the first section is good and the second is not: NOSUCH is not in the
    // catalogue, and 70000 is above 65535. ROSTER has already gone to the callback when the
    // exception arrives, and the third section of the first text is never reached.
    for (const Case& c : {Case{"[MAIN]\nCount=3\n[Report1]\nName=ROSTER\n[Report2]\nName=NOSUCH\n[Report3]\nName=DUES\n",
                               "Report batch file is in incorrect format or has unknown reports."},
                          Case{"[MAIN]\nCount=2\n[Report1]\nName=ROSTER\n[Report2]\nName=DUES\nCopies=70000\n",
                               "Copies 70000 of section Report2 are out of range (0 to 65535)."}}) {
        loaded_.clear();
        try {
            LoadReportBatch(Write(QString::fromLatin1(c.text)), control_.ReportList(),
                            [this](TtvnReportListItem& report) { loaded_.push_back(&report); });
            ADD_FAILURE() << c.text;
        } catch (const EReportBatchError& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(c.message));
        }
        // An ASSERT is needed here because the next line indexes the first element.
        ASSERT_EQ(loaded_.size(), 1u);
        EXPECT_EQ(loaded_[0]->Name(), "ROSTER");
    }
}

TEST_F(ReportBatchFile, SavingTwoRowsOverFiveErasesTheRestAndKeepsOtherSections) {
    const QString file = Write("[Keep]\nNote=mine\n[MAIN]\nCount=5\n[Report1]\nName=A\n[Report2]\nName=B\n[Report3]\nName=C\n"
                               "[Report4]\nName=D\n[Report5]\nName=E\n");
    // Zero is a legal copy count and has to be written as such. The reads below use -1 as their
    // default, so a missing key cannot pass for a saved 0.
    Report("DUES")->SetCopies(0);
    Report("DUES")->PrinterName = "Reports";
    SaveReportBatch(file, {Report("DUES"), Report("ROSTER")});
    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("MAIN", "Count", -1), 2);
    EXPECT_EQ(ini.ReadString("Report1", "Name", ""), "DUES");
    EXPECT_EQ(ini.ReadInteger("Report1", "Copies", -1), 0);
    EXPECT_EQ(ini.ReadString("Report1", "PrinterName", ""), "Reports");
    EXPECT_EQ(ini.ReadString("Report2", "Name", ""), "ROSTER");
    for (const char* gone : {"Report3", "Report4", "Report5"})
        EXPECT_FALSE(ini.SectionExists(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(ini.ReadString("Keep", "Note", ""), "mine");
    // Reading the saved file back shows that the new Count and the renumbered sections agree, in
    // the order the rows were given.
    EXPECT_EQ(Load(file), (QStringList{"DUES", "ROSTER"}));
}

}  // namespace
