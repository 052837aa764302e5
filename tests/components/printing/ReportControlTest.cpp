// The report control as real widgets: report lists by group, the settings page and its caption as
// the selection changes, copying to the run list, sorting and the naming errors.
#include "components/printing/tvnReportControl.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        control_.setObjectName(L("ReportControl1"));
        dialog_.setObjectName(L("DialogPages"));
        for (const char* name : {"MembersPage", "ReferralPage", "DefaultPage"}) {
            auto* page = new QWidget;
            page->setObjectName(L(name));
            dialog_.addTab(page, L(name));
        }
        control_.SetDialogControl(&dialog_);
        control_.SetDialogLabel(&label_);
        control_.SetSelectedListView(&run_);
        control_.SetDialogDefaultSheetName(L("defaultpage"));
        AddGroup("Members", "Member reports");
        AddGroup("Referral", "Referral reports");
    }
    void AddGroup(const char* name, const char* caption) {
        TtvnReportGroupItem* group = control_.ReportGroupList().Add();
        group->Name = L(name);
        group->Caption = L(caption);
    }
    TtvnReportListItem* AddReport(const char* name, const char* description, const char* group,
                                  const char* sheet = "", bool enabled = true, bool visible = true) {
        TtvnReportListItem* report = control_.ReportList().Add();
        report->SetName(L(name));
        report->SetReportName(L(description));
        report->SetFileName(L(name) + L(".rpt"));
        report->Enabled = enabled;
        report->Visible = visible;
        report->SetReportGroup(L(group));
        report->SetTabSheetName(L(sheet));
        return report;
    }
    QStringList Captions(QTreeWidget* view) {
        QStringList captions;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            captions << view->topLevelItem(i)->text(0);
        return captions;
    }
    void Select(QTreeWidget* view, const QStringList& names) {
        view->clearSelection();
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (names.contains(view->topLevelItem(i)->text(0)))
                view->topLevelItem(i)->setSelected(true);
    }

    TtvnReportControl control_;
    QTabWidget dialog_;
    QLabel label_;
    QTreeWidget run_;
};

TEST_F(ReportControlTest, ReportsAreListedByGroup) {
    TtvnReportListItem* roster = AddReport("Roster", "Member roster", "members", "MEMBERSPAGE");
    AddReport("Labels", "Mailing labels", "Members");
    AddReport("Hidden", "Not shown", "Members", "", true, false);
    AddReport("Dispatch", "Dispatch list", "Referral", "ReferralPage");
    control_.Loaded();

    ASSERT_EQ(control_.count(), 2);
    EXPECT_EQ(control_.tabText(0), L("Member reports"));
    EXPECT_EQ(control_.tabText(1), L("Referral reports"));
    EXPECT_EQ(Captions(control_.GroupListView(0)), (QStringList{L("Roster"), L("Labels")})) << "the invisible report has no row";
    EXPECT_EQ(Captions(control_.GroupListView(1)), QStringList{L("Dispatch")});
    EXPECT_EQ(roster->ReportGroup(), L("Members")) << "takes the group's spelling";
    EXPECT_EQ(roster->TabSheetName(), L("MembersPage"));
    EXPECT_EQ(roster->DisplayName(), L("Roster-Member roster (Members)"));

    QTreeWidget* members = control_.GroupListView(0);
    EXPECT_EQ(members->headerItem()->text(2), L("File Name"));
    EXPECT_EQ(members->columnCount(), 7);
    QTreeWidgetItem* row = roster->ListItem();
    EXPECT_EQ(row->text(1), L("Member roster"));
    EXPECT_EQ(row->text(2), L("Roster.rpt"));
    EXPECT_EQ(row->text(3), L("1"));
    roster->SetCopies(3);
    EXPECT_EQ(row->text(3), L("3")) << "setting a shown value updates the row";
    EXPECT_EQ(control_.ReportList().GetItemByName(L("Labels"))->Name(), L("Labels"));
    EXPECT_EQ(control_.ReportList().GetItemByName(L("labels")), nullptr);
}

TEST_F(ReportControlTest, TheSelectionChoosesTheSettingsPage) {
    AddReport("Roster", "Member roster", "Members", "MembersPage");
    AddReport("Labels", "Mailing labels", "Members");
    control_.Loaded();
    int pageChanges = 0;
    control_.OnChangeDialogPage = [&] { ++pageChanges; };
    QTreeWidget* members = control_.GroupListView(0);

    Select(members, {L("Roster")});
    EXPECT_EQ(dialog_.currentWidget()->objectName(), L("MembersPage"));
    EXPECT_EQ(label_.text(), L("Report Settings for: \"Roster: Member roster\""));
    EXPECT_GT(pageChanges, 0);

    Select(members, {L("Labels")});
    EXPECT_EQ(dialog_.currentWidget()->objectName(), L("DefaultPage")) << "no settings page of its own";
    EXPECT_TRUE(label_.text().isEmpty());

    Select(members, {L("Roster")});
    Select(members, {L("Roster"), L("Labels")});
    EXPECT_EQ(dialog_.currentWidget()->objectName(), L("DefaultPage"));
    EXPECT_TRUE(label_.text().isEmpty());

    control_.ShowNameColumn = false;
    control_.ChangeDialogPage(control_.ReportList().GetItemByName(L("Roster")), members);
    EXPECT_EQ(label_.text(), L("Report Settings for: Member roster"));
}

TEST_F(ReportControlTest, OnlyEnabledReportsAreCopiedToTheRunList) {
    AddReport("Roster", "Member roster", "Members");
    AddReport("Locked", "Disabled report", "Members", "", false);
    AddReport("Labels", "Mailing labels", "Members");
    control_.Loaded();
    QTreeWidget* members = control_.GroupListView(0);
    Select(members, {L("Roster"), L("Locked"), L("Labels")});
    control_.AddToSelected(members);
    ASSERT_EQ(Captions(&run_), (QStringList{L("Roster"), L("Labels")}));
    EXPECT_EQ(run_.topLevelItem(0)->text(1), L("Member roster"));
    EXPECT_EQ(run_.topLevelItem(0)->text(2), L("Roster.rpt"));
    EXPECT_EQ(run_.topLevelItem(0)->text(3), L("1"));
}

TEST_F(ReportControlTest, SortingWhenATabIsShown) {
    control_.ReportSortMode = rsmDescription;
    AddReport("A", "zebra", "Referral");
    AddReport("B", "Apple", "Referral");
    AddReport("C", "mango", "Referral");
    control_.Loaded();
    EXPECT_EQ(Captions(control_.GroupListView(1)), (QStringList{L("A"), L("B"), L("C")}));
    control_.setCurrentIndex(1);
    EXPECT_EQ(Captions(control_.GroupListView(1)), (QStringList{L("B"), L("C"), L("A")})) << "ignoring case";
}

TEST_F(ReportControlTest, NamingErrors) {
    TDialogTestScope scope;
    TDialogTestHook::Push(mrOk);
    TtvnReportListItem* lost = AddReport("Lost", "No such group", "Payroll");
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, L("tvnReportControl component ReportControl1 does not contain Group Payroll"));
    EXPECT_EQ(lost->Group(), nullptr);

    TtvnReportListItem* unnamed = control_.ReportList().Add();
    try {
        unnamed->SetReportGroup(L("Members"));
        FAIL();
    } catch (const EReportControlError& e) {
        EXPECT_EQ(e.Message(), L("Enter an Name for the item"));
    }
    try {
        control_.SetDialogDefaultSheetName(L("Nowhere"));
        FAIL();
    } catch (const EReportControlError& e) {
        EXPECT_EQ(e.Message(), L("DialogPages does not contain sheet Nowhere"));
    }

    TtvnReportControl empty;
    empty.setObjectName(L("Empty"));
    TtvnReportListItem* report = empty.ReportList().Add();
    report->SetName(L("R"));
    try {
        report->SetReportGroup(L("Members"));
        FAIL();
    } catch (const EReportControlError& e) {
        EXPECT_EQ(e.Message(), L("tvnReportControl component Empty has no groups"));
    }
    QTabWidget noPages;
    empty.SetDialogControl(&noPages);
    EXPECT_THROW(empty.SetDialogDefaultSheetName(L("X")), EReportControlError);
}

TEST_F(ReportControlTest, AFreedSettingsPageIsForgotten) {
    TtvnReportListItem* roster = AddReport("Roster", "Member roster", "Members", "MembersPage");
    control_.Loaded();
    delete dialog_.widget(0);
    EXPECT_EQ(roster->TabSheet(), nullptr);
    EXPECT_TRUE(roster->TabSheetName().isEmpty());
    Select(control_.GroupListView(0), {L("Roster")});
    EXPECT_EQ(dialog_.currentWidget()->objectName(), L("DefaultPage"));
}

}  // namespace
