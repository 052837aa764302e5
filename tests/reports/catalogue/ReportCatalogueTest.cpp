// The catalogue from REPORT_LISTING on a fresh database: which rows a user sees for the application
// type, which can run, the message of a report whose tab is missing, and a row that cannot be copied
// named while the others load.
#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "reports/catalogue/ReportListing.h"
#include "support/shell/ShellFixture.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The tests insert rows into REPORT_LISTING, read them with ReadReportListing, copy them into a
// TtvnReportControl and compare what its tabs then show. Tab rows and report rows share that one
// table, and a report names its tab by the text between the ## marks. Complaints surface in two
// ways that are checked separately: dialogs recorded by TDialogTestHook, and the list of problems
// returned by LoadReportListing.
class ReportCatalogue : public ShellFixture {
protected:
    // The number becomes the row's name and the caption goes into REPORT_GROUP, so Tab("1",
    // "Members") stores ##G1## and reports join it with the group G1. A null type makes the tab
    // appear for every application type tested here.
    void Tab(const QString& number, const QString& caption, const QVariant& type = QVariant()) {
        Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP, APPLICATION_TYPE) values (?, ?, ?)"),
             {QStringLiteral("##G") + number + QStringLiteral("##"), caption, type});
    }
    void Item(const QString& name, const QString& group, const QVariant& type = QVariant(), const QString& visible = "T",
              const QString& enabled = "T", const QVariant& copies = 1) {
        Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES, ENABLED, "
                            "VISIBLE, APPLICATION_TYPE) values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {name, name + QStringLiteral(" report"), group, name.toLower() + QStringLiteral(".mrw"), copies, enabled, visible, type});
    }
    // The rows each tab lists, as "caption: name name ...".
    QStringList Listed(TtvnReportControl& control) {
        QStringList tabs;
        for (int i = 0; i < control.count(); ++i) {
            QStringList names;
            // A tab without a list view still appears in the result, as its caption with no names
            // after it.
            if (QTreeWidget* view = control.GroupListView(i))
                for (int r = 0; r < view->topLevelItemCount(); ++r)
                    names << view->topLevelItem(r)->text(0);
            tabs << control.tabText(i) + QStringLiteral(": ") + names.join(u' ');
        }
        return tabs;
    }
    QStringList Load(TtvnReportControl& control, const QString& applicationType, QStringList* problems = nullptr) {
        const TReportListing listing = ReadReportListing(Db(), applicationType);
        const QStringList found = LoadReportListing(listing, control);
        if (problems)
            *problems = found;
        // Loaded() comes after the rows are in the control and before the tabs are read, so Listed
        // sees the finished catalogue.
        control.Loaded();
        return Listed(control);
    }
    QStringList Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }
};

TEST_F(ReportCatalogue, RowsAreListedByApplicationTypeVisibilityAndTab) {
    Tab("1", "Members");
    Tab("2", "Referral", "REFERRAL");
    Item("ROSTER", "G1");
    Item("DUESONLY", "G1", "DUES");
    Item("HIDDEN", "G1", QVariant(), "F");
    // A VISIBLE value other than T hides the row, so x has the same effect as F.
    Item("NOTT", "G1", QVariant(), "x");
    Item("OFF", "G1", QVariant(), "T", "F");
    Item("DISPATCH", "G2", "REFERRAL");
    Item("STRAY", "NOTAB");

    struct Case {
        const char* type;
        QStringList listed;
    };
    // With DUES, the row typed DUES joins the untyped ones and the Referral tab is absent. With
    // REFERRAL, DUESONLY drops out and the second tab arrives with DISPATCH. Names come out
    // alphabetically although ROSTER was inserted first.
    for (const Case& c : {Case{"DUES", {"Members: DUESONLY OFF ROSTER"}},
                          Case{"REFERRAL", {"Members: OFF ROSTER", "Referral: DISPATCH"}}}) {
        // The reset at the start of each pass drops the dialogs of the previous one, so Shown() is
        // compared with a single message. The handler is set after it and answers OK to the dialog
        // about NOTAB.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>({mrOk, {}}); });
        TtvnReportControl control;
        control.setObjectName(QStringLiteral("tvnReportControl1"));
        EXPECT_EQ(Load(control, QString::fromLatin1(c.type)), c.listed) << c.type;
        // The enabled flag lists a report but does not let it run.
        EXPECT_FALSE(control.ReportList().GetItemByName(QStringLiteral("OFF"))->Enabled);
        EXPECT_TRUE(control.ReportList().GetItemByName(QStringLiteral("ROSTER"))->Enabled);
        // A report whose tab does not exist says so by the control's and the group's names.
        EXPECT_EQ(Shown(), QStringList{"tvnReportControl component tvnReportControl1 does not contain Group NOTAB"}) << c.type;
    }
}

TEST_F(ReportCatalogue, WithoutTheApplicationTypeColumnEveryRowIsRead) {
    Tab("1", "Members");
    Item("ROSTER", "G1");
    Item("REFONLY", "G1", "REFERRAL");
    // The column is dropped after the inserts because both Tab and Item name it in their
    // statements. Without it there is nothing to filter on, so REFONLY is listed even though DUES
    // is asked for.
    Exec(QStringLiteral("alter table REPORT_LISTING drop APPLICATION_TYPE"));
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>({mrOk, {}}); });
    TtvnReportControl control;
    control.setObjectName(QStringLiteral("tvnReportControl1"));
    EXPECT_EQ(Load(control, QStringLiteral("DUES")), QStringList{"Members: REFONLY ROSTER"});
    // The tab row is read as a report too; its caption names no group.
    EXPECT_EQ(Shown(), QStringList{"tvnReportControl component tvnReportControl1 does not contain Group Members"});
}

TEST_F(ReportCatalogue, ARowThatCannotBeCopiedIsNamedAndTheOthersLoad) {
    Tab("1", "Members");
    Item("ROSTER", "G1");
    // 70000 copies do not fit a report, so this row fails while it is being copied. It sorts
    // between ROSTER and ZEBRA, which shows that the rows on either side still load.
    Item("TOOMANY", "G1", QVariant(), "T", "T", 70000);
    Item("ZEBRA", "G1");
    TtvnReportControl control;
    QStringList problems;
    EXPECT_EQ(Load(control, QStringLiteral("DUES"), &problems), QStringList{"Members: ROSTER ZEBRA"});
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("Report \"TOOMANY\" could not be listed: ")) << problems[0].toStdString();
    EXPECT_EQ(control.ReportList().GetItemByName(QStringLiteral("TOOMANY")), nullptr);
}

TEST_F(ReportCatalogue, AListingRowChangesOnlyTheNonNullValuesOfADeclaredReport) {
    Tab("1", "Members");
    // REPORT_NAME and FILE_NAME are left out and so are null. Of the values checked below, COPIES
    // is the one the row supplies.
    Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP, COPIES) values ('BUILTIN', 'G1', 3)"));
    TtvnReportControl control;
    TtvnReportGroupItem* group = control.ReportGroupList().Add();
    group->Name = QStringLiteral("G1");
    TtvnReportListItem* builtin = control.ReportList().Add();
    builtin->SetName(QStringLiteral("BUILTIN"));
    builtin->SetReportName(QStringLiteral("Built-in roster"));
    builtin->SetFileName(QStringLiteral("roster.mrw"));
    Load(control, QStringLiteral("DUES"));
    // One item means the row was merged into the declared report by its name. The pointer taken
    // before the load is still used below, so the report has to be changed in place, not replaced.
    EXPECT_EQ(control.ReportList().Count(), 1);
    EXPECT_EQ(builtin->Copies(), 3);
    EXPECT_EQ(builtin->ReportName(), "Built-in roster");
    EXPECT_EQ(builtin->FileName(), "roster.mrw");
}

}  // namespace
