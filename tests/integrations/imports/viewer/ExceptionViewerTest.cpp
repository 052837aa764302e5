// The exception viewer: the dialog's rules over its switches, the modes that need stored data, the data
// of a stored run loaded back, custom report-pack templates refused by name, and the browser's orders
// and master-detail link.
#include "components/process/tvnProcessCreationController.h"
#include "integrations/imports/viewer/ExceptionBrowserForm.h"
#include "integrations/imports/viewer/ExceptionDialogForm.h"
#include "integrations/imports/viewer/ExceptionReportRunner.h"
#include "integrations/imports/viewer/tvnExceptionViewer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each row sets the four switches on a dialog of its own, so no choice made under one row can
// carry over to the next. Display type 0 is the report and 1 the browser; report type 0 is
// standard and 1 custom. A group with a single choice still has that choice selected: the browser
// alone gives display type 1 with the group disabled, and only the row with all the switches on
// enables it.
TEST(ExceptionDialog, TheSwitchesDecideWhatIsOfferedAndChosen) {
    struct Case {
        bool b, s, c, edit;
        int displayType;  // -1 none
        bool displayEnabled;
        int reportType;
        bool reportEnabled, editOffered;
    } cases[] = {
        {true, false, false, true, 1, false, -1, false, false},  // only the browser
        {false, true, false, true, 0, false, 0, true, true},
        {false, true, false, false, 0, false, 0, true, false},  // no edit switch: Preview and Print only
        {false, false, true, false, 0, false, 1, true, false},
        {true, true, true, true, 0, true, 0, true, true},        // the person's first choices stay
        {false, false, false, true, -1, false, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b << c.s << c.c << c.edit);
        TExceptionDialogForm dialog;
        dialog.ShowBrowserChoice = c.b;
        dialog.ShowStandardReports = c.s;
        dialog.ShowCustomReports = c.c;
        dialog.ShowEditChoice = c.edit;
        // The switches are plain fields, so the rules are applied by this call, after all four are
        // set.
        dialog.ApplyDisplayRules();
        EXPECT_EQ(dialog.DisplayType(), c.displayType);
        EXPECT_EQ(dialog.DisplayTypeGroup->isEnabled(), c.displayEnabled);
        EXPECT_EQ(dialog.ReportType(), c.reportType);
        EXPECT_EQ(dialog.ReportActionGroup->isEnabled(), c.reportEnabled);
        // The dialog is not shown here, so isVisible() would be false for every child. isHidden()
        // tells whether the rules themselves hid the action.
        EXPECT_EQ(!dialog.EditAction->isHidden(), c.editOffered);
        // These three hold for every row, whatever the switches say.
        EXPECT_FALSE(dialog.StandardOptionsGroup->isEnabled());
        EXPECT_TRUE(dialog.ErrorNotice->isHidden());
        EXPECT_TRUE(dialog.PeriodGroup->isHidden());
    }
    // Choosing the browser leaves report mode; choosing custom enables the list.
    TExceptionDialogForm dialog;
    // With everything offered the dialog starts at the standard report, display type 0 and report
    // type 0, and that is the state in which sorting is enabled.
    dialog.ShowBrowserChoice = dialog.ShowStandardReports = dialog.ShowCustomReports = dialog.ShowSortingChoice = true;
    dialog.ApplyDisplayRules();
    EXPECT_TRUE(dialog.SortingGroup->isEnabled());
    // The index into the group's buttons is the display type, so [1] is the browser. click() also
    // emits clicked, as a person's press does, where setChecked() would emit only toggled.
    dialog.DisplayTypeGroup->findChildren<QRadioButton*>()[1]->click();
    EXPECT_FALSE(dialog.ReportActionGroup->isEnabled());
    // Report mode comes back first, because the custom report is a choice within it.
    dialog.DisplayTypeGroup->findChildren<QRadioButton*>()[0]->click();
    dialog.ReportTypeGroup->findChildren<QRadioButton*>()[1]->click();
    EXPECT_TRUE(dialog.CustomReportList->isEnabled());
    // Sorting was enabled a moment ago for the standard report, so it is the change to custom that
    // turns it off.
    EXPECT_FALSE(dialog.SortingGroup->isEnabled());
}

// The viewer is given no data and no custom report, so both report modes have to fail with one
// message each. The custom mode lacks data as well, yet its message names the missing report.
TEST(ExceptionViewer, ReportsNeedStoredDataAndACustomReportNeedsNaming) {
    TDialogTestScope dialogs;
    TtvnExceptionViewer viewer;
    viewer.PeriodMode = pmCustom;
    for (TtvnExecutionMode mode : {emStandardReport, emCustomReport}) {
        // The answer is queued before Execute, since the message box comes up and is answered
        // within that call. Two modes need two answers.
        TDialogTestHook::Push(mrOk);
        viewer.ExecutionMode = mode;
        EXPECT_FALSE(viewer.Execute());
    }
    // An ASSERT, because the next lines index both entries. They stand in the order of the loop,
    // standard before custom.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Report is not available."));
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, QStringLiteral("Default Custom Report is not specified."));
    // Doing nothing also returns false, and no answer is queued for it.
    viewer.ExecutionMode = emDoNothing;
    EXPECT_FALSE(viewer.Execute());

    // Template names: the standard folder gets its separator, the custom folder is used as it stands.
    viewer.StandardReportDirectory = QStringLiteral("/reports/std");
    viewer.CustomReportDirectory = QStringLiteral("/reports/custom");
    TtvnExceptionReportListItem item;
    item.TemplateFileName = QStringLiteral("Mine.mrw");
    EXPECT_EQ(viewer.StandardTemplatePath(rmByMember), QStringLiteral("/reports/std/Exceptions by Member.mrw"));
    // The two parts are simply joined, "/reports/custom" + "Mine.mrw" giving
    // "/reports/customMine.mrw", so whoever sets CustomReportDirectory has to end it with a
    // separator.
    EXPECT_EQ(viewer.CustomTemplatePath(item), QStringLiteral("/reports/customMine.mrw"));
    EXPECT_EQ(TtvnExceptionViewer::StandardOrder(rmByException), QStringLiteral("Exception_Code;Record_Description"));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own while they use its
// database_.
class StoredExceptions : public NoBDEFixture {};

// A dataset is stored by the process controller and read back by the viewer. The two share only
// the database and the process code, so the code has to be the same on both sides.
TEST_F(StoredExceptions, TheCurrentRunsDataLoadsBackAndThePreviousIsMissing) {
    TClientDataSet stored;
    stored.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    stored.FieldDefs().Add(QStringLiteral("Exception_Code"), TFieldType::ftInteger);
    stored.CreateDataSet();
    stored.AppendRecord({7, 999});
    {
        TtvnProcessCreationController saver;
        saver.ProcessCode = QStringLiteral("PROBE");
        saver.Database = database_.get();
        // Execute makes the run and has to succeed before the exceptions are saved for it. The
        // saver is gone by the end of this block, so the viewer reads only what reached the
        // database.
        ASSERT_TRUE(saver.Execute());
        saver.SaveExceptionDataset(&stored);
    }
    TtvnExceptionViewer viewer;
    viewer.ProcessCode = QStringLiteral("PROBE");
    viewer.Database = database_.get();
    viewer.PeriodMode = pmCurrent;
    ASSERT_TRUE(viewer.LoadData());
    ASSERT_EQ(viewer.ExceptionDataSet()->RecordCount(), 1);
    EXPECT_EQ(viewer.ExceptionDataSet()->FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger(), 7);
    // No source dataset was saved, only the exceptions, and the viewer's source dataset is still
    // expected to be open.
    EXPECT_TRUE(viewer.SourceDataSet()->Active());
    // PROBE has had one run, so there is no earlier one to find. The load has to report that, even
    // though the same viewer has just loaded successfully.
    viewer.PeriodMode = pmPrevious;
    EXPECT_FALSE(viewer.LoadData());
}

// The same stored run is used to print and to edit templates of both kinds. A refused template has
// to stop before the runner and before BeforePrint; an accepted one reaches each exactly once.
TEST_F(StoredExceptions, ACustomReportPackTemplateIsSaidToBeUnavailableAndNothingRuns) {
    TDialogTestScope dialogs;
    TClientDataSet stored;
    stored.FieldDefs().Add(QStringLiteral("Exception_Code"), TFieldType::ftInteger);
    stored.CreateDataSet();
    stored.AppendRecord({200});
    {
        TtvnProcessCreationController saver;
        saver.ProcessCode = QStringLiteral("PROBE");
        saver.Database = database_.get();
        ASSERT_TRUE(saver.Execute());
        saver.SaveExceptionDataset(&stored);
    }
    QTemporaryDir folder;
    // Empty files are enough, since the runner set below only notes names. "Other.RTM" is there to
    // show that the extension is recognised in capitals too.
    for (const char* name : {"Mine.rtm", "Other.RTM", "Mine.mrw"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList ran;
    // This runner takes the place of the regular one and keeps a reference to the local ran, so it
    // must be replaced again before the test ends.
    SetExceptionReportRunner([&](const TExceptionReportRequest& request) {
        ran << QFileInfo(request.TemplateFile).fileName() + (request.Edit ? QStringLiteral(" edit") : QString());
    });
    struct Case {
        const char* file;
        bool edit;
        const char* message;  // none: the report runs
    } cases[] = {
        {"Mine.rtm", false,
         "The custom report \"Mine.rtm\" is an advanced report template. Advanced reports (.rtm, .raf) and their "
         "designer are not available on this system."},
        {"Other.RTM", true,
         "The custom report \"Other.RTM\" is an advanced report template. Advanced reports (.rtm, .raf) and their "
         "designer are not available on this system."},
        {"Mine.mrw", false, nullptr},
        {"Mine.mrw", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.edit ? " edit" : ""));
        // Clears the messages of the case before, so that the count of one below belongs to this
        // case alone.
        TDialogTestHook::Reset();
        ran.clear();
        int beforePrint = 0;
        TtvnExceptionViewer viewer;
        viewer.ProcessCode = QStringLiteral("PROBE");
        viewer.Database = database_.get();
        viewer.PeriodMode = pmCurrent;
        // path() has no separator at its end and the viewer adds none to the custom folder.
        // Without the '/' the name would run straight on from the folder's.
        viewer.CustomReportDirectory = folder.path() + u'/';
        TtvnExceptionReportListItem item;
        item.TemplateFileName = QString::fromLatin1(c.file);
        item.BeforePrint = [&] { ++beforePrint; };
        // An answer is queued only where a message is due; the .mrw cases must get through without
        // any dialog.
        if (c.message)
            TDialogTestHook::Push(mrOk);
        // Editing is called directly, so the data is loaded first by hand. Printing goes through
        // Execute, with no load of its own here.
        if (c.edit) {
            ASSERT_TRUE(viewer.LoadData());
            viewer.EditCustomReport(item);
        } else {
            viewer.ExecutionMode = emCustomReport;
            // The viewer is handed the item's address, so the item has to live until Execute has
            // returned.
            viewer.SetDefaultCustomReport(&item);
            viewer.Execute();
        }
        if (c.message) {
            ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
            EXPECT_EQ(TDialogTestHook::Shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
            EXPECT_TRUE(ran.isEmpty());
            EXPECT_EQ(beforePrint, 0);
        } else {
            // The text after << is evaluated only when the check fails, that is when there is a
            // first message, so reading [0] is never done on an empty list.
            EXPECT_TRUE(TDialogTestHook::Shown().empty()) << TDialogTestHook::Shown()[0].text.toStdString();
            EXPECT_EQ(ran, QStringList({c.edit ? QStringLiteral("Mine.mrw edit") : QStringLiteral("Mine.mrw")}));
            EXPECT_EQ(beforePrint, 1);
        }
    }
    // Puts the regular runner back for the tests that follow and drops the reference to ran.
    InstallExceptionReportRunner();
}

// One dataset is the master and the other follows its current row. The first half groups by
// exception, the second by source record, which swaps the two roles.
TEST(ExceptionBrowser, OrdersAndLinksTheTwoGridsByTheGrouping) {
    TClientDataSet exceptions, source;
    for (const char* name : {"Member_Table_ID", "Exception_Number", "Exception_Code"})
        exceptions.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    exceptions.FieldDefs().Add(QStringLiteral("Exception_Type"), TFieldType::ftString, 35);
    exceptions.FieldDefs().Add(QStringLiteral("Exception_Description"), TFieldType::ftString, 100);
    exceptions.FieldDefs().Add(QStringLiteral("Exception_Details"), TFieldType::ftString, 254);
    exceptions.FieldDefs().Add(QStringLiteral("Record_Description"), TFieldType::ftString, 254);
    exceptions.CreateDataSet();
    // The rows are appended out of order: type C has code 300, while A and B both have 100. The
    // fields after Exception_Type are left out of the records.
    exceptions.AppendRecord({2, 1, 300, QStringLiteral("C")});
    exceptions.AppendRecord({1, 1, 100, QStringLiteral("A")});
    exceptions.AppendRecord({2, 2, 100, QStringLiteral("B")});
    source.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    source.FieldDefs().Add(QStringLiteral("Member_ID"), TFieldType::ftString, 11);
    source.FieldDefs().Add(QStringLiteral("Last_Name"), TFieldType::ftString, 20);
    source.FieldDefs().Add(QStringLiteral("First_Name"), TFieldType::ftString, 15);
    source.FieldDefs().Add(QStringLiteral("MI"), TFieldType::ftString, 2);
    source.CreateDataSet();
    source.AppendRecord({1, QStringLiteral("222"), QStringLiteral("Zane"), QStringLiteral("A")});
    source.AppendRecord({2, QStringLiteral("111"), QStringLiteral("Adams"), QStringLiteral("B")});

    // Declared after the two datasets it points to, so it is destroyed before them.
    TExceptionBrowserForm browser;
    browser.ExceptionDataSet = &exceptions;
    browser.SourceDataSet = &source;
    // Needs both datasets assigned. It is called again below, because GroupBy and Sorting are
    // plain fields read by this call.
    browser.InitializeViewMode();
    // The walk leaves the dataset at its end, so the caller has to move to a row before looking at
    // the linked side.
    auto types = [&] {
        QStringList t;
        for (exceptions.First(); !exceptions.Eof(); exceptions.Next())
            t << exceptions.FieldByName(QStringLiteral("Exception_Type"))->AsString();
        return t;
    };
    EXPECT_EQ(types(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_FALSE(exceptions.FieldByName(QStringLiteral("Exception_Number"))->Visible());
    EXPECT_EQ(source.FieldByName(QStringLiteral("Member_ID"))->DisplayLabel(), QStringLiteral("SSN"));
    exceptions.First();  // member 1
    // The source holds two members, but only the one of the current exception is counted.
    EXPECT_EQ(source.RecordCount(), 1);
    EXPECT_EQ(source.FieldByName(QStringLiteral("Last_Name"))->AsString(), QStringLiteral("Zane"));
    // The last row is C with code 300, which belongs to member 2.
    exceptions.Last();  // member 2
    EXPECT_EQ(source.FieldByName(QStringLiteral("Last_Name"))->AsString(), QStringLiteral("Adams"));

    // Now the members lead. Sorted by Member_ID, "111" comes first although it was appended
    // second.
    browser.GroupBy = TExceptionBrowserForm::gbSourceRecords;
    browser.Sorting = TExceptionBrowserForm::msSSN;
    browser.InitializeViewMode();
    source.First();
    EXPECT_EQ(source.FieldByName(QStringLiteral("Member_ID"))->AsString(), QStringLiteral("111"));
    // Two of the three exceptions, B and C, belong to member 2; A belongs to member 1 and is left
    // out.
    EXPECT_EQ(exceptions.RecordCount(), 2);  // the exceptions of member 2
    EXPECT_TRUE(exceptions.FieldByName(QStringLiteral("Exception_Number"))->Visible());
    EXPECT_TRUE(browser.SortingBox->isEnabled());
    EXPECT_EQ(browser.ExceptionGrid->model()->rowCount(), 2);
}

}  // namespace
