// The window's own rules through its widgets: Edit follows the selected report's kind, a disabled
// report cannot run or be added, the sort mode is kept for the user, and "Change This Report Value"
// keeps a criteria value under its edit's name.
#include "components/printing/tvnPrinter.h"
#include "framework/forms/FormStyle.h"
#include "reports/catalogue/ReportSortStore.h"
#include "reports/catalogue/ReportValueChange.h"
#include "reports/forms/ReportManager.h"
#include "reports/forms/ReportManagerHost.h"
#include "reports/forms/ReportOutputNameDlg.h"
#include "support/shell/MainWindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Checks the window's own rules through its widgets, on four listing rows chosen to differ in file
// kind, state and sort order. SetUp inserts the rows and the login, and each test calls Open,
// which logs in, opens the window and shows the tab with the rows. Open also drains the messages,
// so a test's first TakeMessages covers everything since then. Prompts are answered in advance, by
// queued input or by a hook on the window's host, because the command that asks does not return
// before it has an answer.
class ReportManagerWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Members')"));
        struct Row {
            const char *name, *description, *file, *enabled;
        };
        // Names, descriptions and files each sort differently, so an order tells which column made
        // it. By description it is ROSTER, ADVANCED, OLD, ARCHIVE; by file ARCHIVE, ROSTER,
        // ADVANCED, OLD. Only OLD is disabled.
        for (const Row& row : {Row{"ROSTER", "Alpha roster", "b.mrw", "T"}, Row{"ARCHIVE", "Zulu archive", "a.mlx", "T"},
                               Row{"OLD", "Mike", "d.mrw", "F"}, Row{"ADVANCED", "Kilo", "c.rtm", "T"}})
            db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, ENABLED) "
                                     "values (?, ?, 'G1', ?, ?)"),
                      {QString::fromLatin1(row.name), QString::fromLatin1(row.description), QString::fromLatin1(row.file),
                       QString::fromLatin1(row.enabled)});
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    }
    // Gives null when the login fails or the window did not open, so each test checks the result
    // before using it. After a failed login the messages are left in place for the test to print.
    TReportManagerForm* Open() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5")))
            return nullptr;
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
        Item("StandardReports1")->trigger();
        Settle();
        TakeMessages();
        auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
        if (form)
            ShowTabOf(*form, QStringLiteral("ROSTER"));
        return form;
    }
    // Shows the tab whose list holds a row of that name (the built-in tabs come first).
    static void ShowTabOf(TReportManagerForm& form, const QString& name) {
        // Stops at the first tab that has the name; with no match the current tab stays. A tab
        // without a list view is skipped.
        for (int tab = 0; tab < form.tvnReportControl1->count(); ++tab) {
            QTreeWidget* view = form.tvnReportControl1->GroupListView(tab);
            for (int i = 0; view && i < view->topLevelItemCount(); ++i)
                if (view->topLevelItem(i)->text(0) == name) {
                    form.tvnReportControl1->setCurrentIndex(tab);
                    return;
                }
        }
    }
    static void Select(TReportManagerForm& form, const QString& name) {
        ShowTabOf(form, name);
        QTreeWidget* view = form.tvnReportControl1->ActiveListView();
        // Cleared first, so that a name not found leaves nothing selected instead of the previous
        // row.
        view->clearSelection();
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (view->topLevelItem(i)->text(0) == name)
                view->setCurrentItem(view->topLevelItem(i));
    }
};

TEST_F(ReportManagerWindow, EditFollowsTheSelectedReportsKindAndADisabledReportCannotRun) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    // "runs" stands for both Preview and Add, which follow the same rule; "edits" is checked
    // apart.
    struct Case {
        const char* name;
        bool runs, edits;
    };
    // ARCHIVE, an .mlx file, runs but cannot be edited. OLD is an .mrw like ROSTER, yet loses Edit
    // as well because it is disabled. OLD has to be the last case: it stays selected for the add
    // that follows the loop.
    for (const Case& c : {Case{"ROSTER", true, true}, Case{"ARCHIVE", true, false}, Case{"ADVANCED", true, true},
                          Case{"OLD", false, false}}) {
        Select(*form, QString::fromLatin1(c.name));
        EXPECT_EQ(form->PreviewButton->isEnabled(), c.runs) << c.name;
        EXPECT_EQ(form->AddButton->isEnabled(), c.runs) << c.name;
        EXPECT_EQ(form->EditButton->isEnabled(), c.edits) << c.name;
    }
    // The disabled row stays out of the selected list even when asked for.
    form->AddSelectedReports();
    EXPECT_EQ(form->SelectedListView->topLevelItemCount(), 0);
    // Nothing selected: the run says so.
    form->tvnReportControl1->ActiveListView()->clearSelection();
    // Calls the handler directly, so the refusal is tested whatever state the buttons are in.
    form->PrintButtonClick(pmPreview);
    // Nothing has drained the messages since Open, so this also shows that adding the disabled row
    // was passed over silently.
    EXPECT_EQ(TakeMessages(), QStringList{"You must select reports."});
}

TEST_F(ReportManagerWindow, TheSortModeIsKeptForTheUser) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    QTreeWidget* view = form->tvnReportControl1->ActiveListView();
    // Reads the rows afresh at each call, so the same helper serves after every change of order.
    auto order = [view] {
        QStringList names;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            names << view->topLevelItem(i)->text(0);
        return names;
    };
    form->SortDescriptionItem->trigger();
    // The descriptions behind this order are Alpha, Kilo, Mike, Zulu.
    EXPECT_EQ(order(), (QStringList{"ROSTER", "ADVANCED", "OLD", "ARCHIVE"}));
    // Read back from the store, which shows that the choice was kept and not just applied to the
    // list.
    EXPECT_EQ(LoadReportSortMode(*form), rsmDescription);
    form->SortFileNameItem->trigger();
    // The files behind this order are a.mlx, b.mrw, c.rtm, d.mrw.
    EXPECT_EQ(order(), (QStringList{"ARCHIVE", "ROSTER", "ADVANCED", "OLD"}));
    // The window shows no name column, so it offers no sort by name.
    emit form->SortMenu->aboutToShow();
    // The signal is sent by hand in place of opening the menu; the items are brought up to date on
    // it.
    EXPECT_FALSE(form->SortNameItem->isVisible());
    // The stored mode is reset at once, but the rows stay in file order until the window is opened
    // again, which is what the message says.
    form->SortDefaultItem->trigger();
    EXPECT_EQ(TakeMessages(), QStringList{"Standard Reports must be closed and re-opened to restore original sort order."});
    EXPECT_EQ(LoadReportSortMode(*form), rsmNone);
    // "In Default Order" leaves the order as it is.
    EXPECT_EQ(order(), (QStringList{"ARCHIVE", "ROSTER", "ADVANCED", "OLD"}));
    form->SortFileNameItem->trigger();
    // The check marks are refreshed when the menu is about to show, so the signal is needed again
    // after the change of mode.
    emit form->SortMenu->aboutToShow();
    EXPECT_TRUE(form->SortFileNameItem->isChecked());
    EXPECT_FALSE(form->SortDescriptionItem->isChecked());
}

TEST_F(ReportManagerWindow, AReportValueIsKeptUnderItsEditsName) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    // The sheet is the edit's parent and deletes it, so the test does not.
    auto* edit = new QLineEdit(form->DefaultSheet);
    // The object's name is the key under which the value is stored.
    edit->setObjectName(QStringLiteral("YearEdit"));
    edit->setText(QStringLiteral("2025"));
    form->show();
    edit->show();
    // A right click on the edit marks it as the target. sendEvent delivers at once, so the target
    // can be checked on the next line and the event may live on the stack.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    // The command below changes whatever the target is, so going on with another one would make
    // the later checks meaningless.
    ASSERT_EQ(form->TargetControl.data(), edit);
    TDialogTestHook::PushInput(QStringLiteral("2026"));
    form->ChangeReportValueItem->trigger();
    EXPECT_EQ(edit->text(), "2026");
    // The new value goes to two places, the edit on the sheet and the store.
    EXPECT_EQ(StoredReportValue(Database(), "YearEdit"), "2026");
    // An edit named as an option is refused, and the option keeps its value.
    edit->setObjectName(QStringLiteral("ImportExportDirectory"));
    // Taken before the attempt, so the comparison does not depend on which folder the fixture
    // uses.
    const QString before = StoredReportValue(Database(), "ImportExportDirectory");
    TDialogTestHook::PushInput(QStringLiteral("/tmp"));
    TakeMessages();
    // No second right click is needed: the target is still the same edit, now under another name.
    form->ChangeReportValueItem->trigger();
    const QStringList said = TakeMessages();
    ASSERT_FALSE(said.isEmpty());
    // The last message is examined because others, such as the prompt, may come before the
    // refusal.
    EXPECT_TRUE(said.last().contains("is the name of an option of the program")) << said.join(" | ").toStdString();
    EXPECT_EQ(StoredReportValue(Database(), "ImportExportDirectory"), before);
    // A refusal leaves the edit's text alone as well, so it still shows the value accepted
    // earlier.
    EXPECT_EQ(edit->text(), "2026");
}

}  // namespace

namespace {

// Each name is held twice, in the selected row's column and in the report's item, and a change has
// to reach both. Column 4 is the archive file, column 5 the text file.
TEST_F(ReportManagerWindow, TheSelectedRowsOutputNamesGoIntoTheRowAndTheReport) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    Select(*form, QStringLiteral("ROSTER"));
    form->AddSelectedReports();
    ASSERT_EQ(form->SelectedListView->topLevelItemCount(), 1);
    QTreeWidgetItem* row = form->SelectedListView->topLevelItem(0);
    // The name commands work on the current row of the selected list.
    form->SelectedListView->setCurrentItem(row);
    QStringList proposed;
    QString answer;
    // Takes the place of running the dialog. It notes the title and the proposed name before
    // typing over it, and an empty answer plays the Cancel button.
    form->ScreenHost().RunNameDialog = [&](TReportOutputNameDlg& dialog) {
        proposed << dialog.windowTitle() + u':' + dialog.NameEdit->text();
        if (answer.isEmpty())
            return int(QDialog::Rejected);
        dialog.NameEdit->setText(answer);
        return int(QDialog::Accepted);
    };
    answer = QStringLiteral("monthly.MLX");
    form->ArchiveFileNameItem->trigger();
    answer = QStringLiteral("/tmp/roster-out.csv");
    form->TextFileNameItem->trigger();
    // The archive name is proposed from the report's file, b.mrw turned into b.MLX. The text name
    // starts empty because SetUp gives the row none.
    EXPECT_EQ(proposed, (QStringList{"Edit Archive File Name:b.MLX", "Edit Text File Name:"}));
    TtvnReportListItem* report = form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("ROSTER"));
    EXPECT_EQ(row->text(4), "monthly.MLX");
    EXPECT_EQ(report->ArchiveFileName, "monthly.MLX");
    EXPECT_EQ(row->text(5), "/tmp/roster-out.csv");
    EXPECT_EQ(report->TextFileName, "/tmp/roster-out.csv");
    // Cancel changes nothing.
    answer.clear();
    // With the answer now empty the hook rejects the dialog, and the name set before must survive.
    form->TextFileNameItem->trigger();
    EXPECT_EQ(report->TextFileName, "/tmp/roster-out.csv");
}

}  // namespace

namespace {

TEST_F(ReportManagerWindow, SaveWritesTheLoadedBatchAndAnEmptyListIsRefused) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    // The button is off for an empty list; the command itself refuses.
    EXPECT_FALSE(form->BatchSaveButton->isEnabled());
    // The handler is called directly because a disabled button would not run it, and its exception
    // then arrives here. Coming back without one is recorded as a failure.
    try {
        form->BatchSaveClick();
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "No reports selected in batch.");
    }
    const QString file = home_.filePath(QStringLiteral("weekly.mrb"));
    // An entry that has nothing to do with batches, planted to see whether saving leaves the rest
    // of the file alone.
    TIniFile(file).WriteString(QStringLiteral("Other"), QStringLiteral("Keep"), QStringLiteral("1"));
    // A batch file holds the number of reports under MAIN and one section for each, numbered from
    // 1.
    TIniFile(file).WriteInteger(QStringLiteral("MAIN"), QStringLiteral("Count"), 1);
    TIniFile(file).WriteString(QStringLiteral("Report1"), QStringLiteral("Name"), QStringLiteral("ROSTER"));
    // Loading fills the selected list and makes this the current file, so Save below can write to
    // it without asking for a name.
    form->LoadBatchFromFile(file);
    ASSERT_EQ(form->SelectedListView->topLevelItemCount(), 1);
    // Added to the loaded row, not in place of it, so the batch now has two reports.
    Select(*form, QStringLiteral("ADVANCED"));
    form->AddSelectedReports();
    form->BatchSaveButton->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    const TIniFile saved(file);
    // Count goes from 1 to 2 and the added report becomes Report2. The defaults, 0 and an empty
    // name, differ from the expected values, so a missing entry fails.
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(saved.ReadString(QStringLiteral("Report2"), QStringLiteral("Name"), QString()), "ADVANCED");
    // Save changes the batch entries inside the existing file and does not write it anew, so the
    // foreign entry is still there.
    EXPECT_EQ(saved.ReadString(QStringLiteral("Other"), QStringLiteral("Keep"), QString()), "1");
    // Clear forgets the file: Save then asks for a name (the file dialog, cancelled here).
    form->ClearButton->click();
    EXPECT_TRUE(form->CurrentBatchFile.isEmpty());
}

}  // namespace

namespace {

TEST_F(ReportManagerWindow, TheWindowOffersNoBatchGroupWhileTheSelectedListStays) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << messages_.join(" | ").toStdString();
    ASSERT_TRUE(form->isVisible());
    // isVisibleTo asks whether the group itself would show within the form, so a hidden form would
    // not make this pass by accident.
    EXPECT_FALSE(form->BatchGroup->isVisibleTo(form));
    // The list type is spelt out because the widgets are of different classes, and a plain braced
    // list could not deduce a common one.
    for (QWidget* kept : std::initializer_list<QWidget*>{form->SelectedListView, form->AddButton, form->PrintButton,
                                                         form->PreviewButton})
        EXPECT_TRUE(kept->isVisibleTo(form)) << kept->objectName().toStdString();
    // Shown again (the rights are applied at each show), the group stays hidden.
    form->hide();
    // A second show runs the window's show handling again, which must not bring the group back.
    form->show();
    Settle();
    EXPECT_FALSE(form->BatchGroup->isVisibleTo(form));
}

}  // namespace
