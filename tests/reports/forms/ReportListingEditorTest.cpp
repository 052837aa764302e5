// The two editors of the report listing as a person reaches them from "Standard Reports": the custom
// list's Insert storing a report bare or with its path and the catalogue following at OK, Cancel after
// several edits leaving the table as it was, the general editor's tab rules and a built-in turned into
// a row, and the column sets by role. Every modal dialog is answered by the test.
#include "components/printing/tvnPrinter.h"
#include "components/printing/tvnReportControl.h"
#include "reports/forms/ReportListingForm.h"
#include "reports/forms/ReportManager.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using modal_dialogs::WhenModal;

// Opens the report manager as a clerk, edits the listing through its two editors and compares the
// outcome with the table and with the manager's in-memory catalogue. Open logs in and brings up
// the manager; Table, Listed and Captions turn rows, tabs and columns into plain strings to
// compare; RowNamed and Cell reach a grid cell by report and field name. An editor is modal, so
// its handler is armed first, runs while the opening call is still waiting, and must close the
// editor with OK or Cancel. Results are carried out in locals and checked afterwards.
class ReportListingEditor : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A row named ##G1## defines a tab: G1 is the group name that reports store, and
        // REPORT_GROUP here is the caption shown. The tests on tab names rest on the two being
        // different.
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Dues')"));
        // ENABLED and PRINTER_NAME are left null, which Table later shows as empty fields.
        for (const char* row : {"('ROSTER', 'Membership roster', 'G1', 'roster.mrw')", "('LATE', 'Late payers', 'G1', 'late.mrw')"})
            db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME) values ") +
                      QString::fromLatin1(row));
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("plover-Ledger-7"), {});
    }
    // The manager is closed while the main window still exists. form_ is null if the manager was
    // never opened or has already been destroyed.
    void TearDown() override {
        if (form_)
            form_->close();
        Settle();
        MainWindowFixture::TearDown();
    }
    // Returns null when the login fails or the manager does not appear, so callers assert on it
    // before anything else. The form is also kept in form_, which lets TearDown close it when an
    // assertion ends a test early.
    TReportManagerForm* Open() {
        if (!Start(QStringLiteral("CLERK1"), QStringLiteral("plover-Ledger-7")))
            return nullptr;
        // Reports print on the default printer: no printer set-up dialog on the way in.
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
        Item("StandardReports1")->trigger();
        Settle();
        form_ = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
        return form_;
    }
    // Gives one string per row, fields parted by bars and sorted by ITEM_NAME, so whole states can
    // be compared. Null and empty text look alike: the seeded LATE row reads "LATE|Late
    // payers|G1|late.mrw||".
    QStringList Table() {
        QStringList rows;
        for (const auto& row : db_->Rows(QStringLiteral(
                 "select ITEM_NAME, coalesce(REPORT_NAME, ''), coalesce(REPORT_GROUP, ''), coalesce(FILE_NAME, ''), "
                 "coalesce(PRINTER_NAME, ''), coalesce(ENABLED, '') from REPORT_LISTING order by ITEM_NAME")))
            rows << row[0].toString() + u'|' + row[1].toString() + u'|' + row[2].toString() + u'|' + row[3].toString() + u'|' +
                        row[4].toString() + u'|' + row[5].toString();
        return rows;
    }
    // Makes the tab with this caption current as a side effect and returns the names in its list.
    // An unknown caption gives an empty list, the same as an empty tab.
    static QStringList Listed(TReportManagerForm& form, const QString& caption) {
        QStringList names;
        for (int i = 0; i < form.tvnReportControl1->count(); ++i)
            if (form.tvnReportControl1->tabText(i) == caption) {
                form.tvnReportControl1->setCurrentIndex(i);
                Settle();
                if (QTreeWidget* view = form.tvnReportControl1->GroupListView(i))
                    for (int r = 0; r < view->topLevelItemCount(); ++r)
                        names << view->topLevelItem(r)->text(0);
            }
        return names;
    }
    // Row numbers change when lines are deleted, so tests call this again after an edit instead of
    // keeping an old number. It returns -1 when the report is not in the grid.
    static int RowNamed(TReportListingForm& editor, const QString& name) {
        const int column = editor.ColumnOf(QStringLiteral("ITEM_NAME"));
        for (int r = 0; r < editor.ItemGrid->rowCount(); ++r)
            if (editor.ItemGrid->item(r, column)->text() == name)
                return r;
        return -1;
    }
    // The column is found by field name, which keeps the tests independent of column order. The
    // row must be a valid one, as from RowNamed.
    static QTableWidgetItem* Cell(TReportListingForm& editor, int row, const char* field) {
        return editor.ItemGrid->item(row, editor.ColumnOf(QString::fromLatin1(field)));
    }
    static QStringList Captions(const TReportListingForm& editor) {
        QStringList captions;
        for (const TListingColumn& column : editor.Columns())
            captions << column.Caption;
        return captions;
    }
    // A QPointer becomes null by itself when the form is deleted, so TearDown never touches a dead
    // form.
    QPointer<TReportManagerForm> form_;
};

TEST_F(ReportListingEditor, TheCustomListStoresAReportBareFromTheCustomFolderAndWithItsPathFromElsewhere) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    const QString custom = home_.filePath(QStringLiteral("custom reports"));
    QDir().mkpath(custom);
    // The editor compares the chosen file with this folder: a file inside is stored by its bare
    // name, one outside with its full path.
    form->CustomReportDirectory = custom + u'/';
    const QString elsewhere = home_.filePath(QStringLiteral("elsewhere/Board Minutes.mrw"));
    // The Custom tab's button, as a person presses it.
    for (int i = 0; i < form->tvnReportControl1->count(); ++i)
        if (form->tvnReportControl1->tabText(i) == u"Custom")
            form->tvnReportControl1->setCurrentIndex(i);
    Settle();
    ASSERT_EQ(form->DialogPageControl->currentWidget(), form->CustomTab);
    // Both start at values the checks below reject, so a handler that never ran cannot pass for a
    // good result.
    int gridRows = -1;
    bool tabsShown = true;
    WhenModal<TOVReportListingForm>([&](TOVReportListingForm* editor) {
        // indexOf gives -1 for a page that has been taken out of the tab widget, so this becomes
        // false when the custom list has no tabs page.
        tabsShown = editor->PageControl->indexOf(editor->TabsPage) >= 0;
        // The fixture's answer to the next file choice; it has to be set before Insert, which asks
        // for the file at once.
        fileAnswer_ = custom + QStringLiteral("/Dues Summary.mrw");
        editor->InsertButton->click();
        fileAnswer_ = elsewhere;
        editor->InsertButton->click();
        // A cancelled choice leaves the new line open; it is deleted again.
        fileAnswer_.clear();
        editor->InsertButton->click();
        // Five lines: ROSTER, LATE, the two chosen files and the line left by the cancelled
        // choice. The tab's own ##G1## row is not among them.
        gridRows = editor->ItemGrid->rowCount();
        editor->DeleteButton->click();
        editor->bbOK->click();
    });
    form->EditCustomListButton->click();
    Settle();
    EXPECT_FALSE(tabsShown);
    EXPECT_EQ(gridRows, 5);
    // The cancelled choice counts as well, since the question was still asked.
    EXPECT_EQ(fileRequests_.count(QStringLiteral("Select a report")), 3);
    // The file from the custom folder has its bare name in all three name fields, the other its
    // full path. Both get the group Custom, the printer Reports and ENABLED T, while the seeded
    // rows keep their empty fields.
    EXPECT_EQ(Table(), (QStringList{"##G1##||Dues|||",
                                    elsewhere + u'|' + elsewhere + QStringLiteral("|Custom|") + elsewhere + QStringLiteral("|Reports|T"),
                                    "Dues Summary.mrw|Dues Summary.mrw|Custom|Dues Summary.mrw|Reports|T", "LATE|Late payers|G1|late.mrw||", "ROSTER|Membership roster|G1|roster.mrw||"}))
        << Table().join(" / ").toStdString();
    // The catalogue follows at once.
    const QStringList listed = Listed(*form, QStringLiteral("Custom"));
    EXPECT_TRUE(listed.contains(QStringLiteral("Dues Summary.mrw"))) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains(elsewhere));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ReportListingEditor, CancelAfterThreeEditsLeavesTheListingAsItWas) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // Taken before the editor opens, so it is the state that Cancel has to leave behind.
    const QStringList before = Table();
    bool edited = false;
    WhenModal<TReportListingForm>([&](TReportListingForm* editor) {
        const int roster = RowNamed(*editor, QStringLiteral("ROSTER"));
        ASSERT_GE(roster, 0);
        Cell(*editor, roster, "REPORT_NAME")->setText(QStringLiteral("Roll of members"));
        Cell(*editor, roster, "ENABLED")->setCheckState(Qt::Unchecked);
        editor->TabGrid->item(0, 0)->setText(QStringLiteral("Dues and Payments"));
        // Delete works on the current row, so LATE is made current first.
        editor->ItemGrid->setCurrentCell(RowNamed(*editor, QStringLiteral("LATE")), 0);
        editor->DeleteButton->click();
        // Looked up again because deleting LATE may have moved ROSTER to another row.
        const int rosterNow = RowNamed(*editor, QStringLiteral("ROSTER"));
        // Proves that the editor really held the new name and had dropped LATE. Without this the
        // unchanged table would also fit edits that never took hold.
        edited = rosterNow >= 0 && editor->GridRow(rosterNow).Text(u"REPORT_NAME") == u"Roll of members" &&
                 RowNamed(*editor, QStringLiteral("LATE")) < 0;
        editor->bbCancel->click();
    });
    form->EditReportListing();
    Settle();
    EXPECT_TRUE(edited);
    EXPECT_EQ(Table(), before);
    // The catalogue in memory is checked apart from the table: the old name and the deleted report
    // must both still be there.
    TtvnReportListItem* roster = form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("ROSTER"));
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->ReportName(), "Membership roster");
    EXPECT_NE(form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("LATE")), nullptr);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ReportListingEditor, TheGeneralEditorKeepsItsTabsByTheRulesAndTurnsABuiltInIntoARow) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    QString restoredCaption, copiedFile, movedTo;
    int tabsAfterCancel = -1, tabsAfterOK = -1;
    QStringList messages;
    WhenModal<TReportListingForm>([&](TReportListingForm* editor) {
        // Messages shown earlier stay in the list, so the count is noted and collecting starts
        // from there.
        const size_t shownBefore = TDialogTestHook::Shown().size();
        // An empty caption is refused and the tab keeps its name.
        editor->TabGrid->item(0, 0)->setText(QString());
        // The refusal happens during setText, so the old caption is already back when the cell is
        // read on the next line.
        restoredCaption = editor->TabGrid->item(0, 0)->text();
        // Deleting the tab in use asks; Cancel keeps it, OK moves its reports to the first tab.
        editor->TabGrid->setCurrentCell(0, 0);
        // One answer is queued, for the first deletion alone. The second click finds none waiting
        // and goes through, so the row count goes from 1 to 0.
        TDialogTestHook::Push(mrCancel);
        editor->DeleteTabButton->click();
        tabsAfterCancel = editor->TabGrid->rowCount();
        editor->DeleteTabButton->click();
        tabsAfterOK = editor->TabGrid->rowCount();
        movedTo = Cell(*editor, RowNamed(*editor, QStringLiteral("ROSTER")), "REPORT_GROUP")->text();
        // A new line named like a built-in takes the built-in's settings.
        editor->InsertButton->click();
        // Insert adds its line at the end of the grid, so the last row is the new one.
        const int row = editor->ItemGrid->rowCount() - 1;
        Cell(*editor, row, "ITEM_NAME")->setText(QStringLiteral("Member Reports"));
        // Read straight after the name is set: the file name was never typed, so it can only have
        // come from the built-in. COPIES is changed afterwards so that the 2 is not overwritten.
        copiedFile = Cell(*editor, row, "FILE_NAME")->text();
        Cell(*editor, row, "COPIES")->setText(QStringLiteral("2"));
        for (size_t i = shownBefore; i < TDialogTestHook::Shown().size(); ++i)
            messages << TDialogTestHook::Shown()[i].text;
        editor->bbOK->click();
    });
    form->EditReportListing();
    Settle();
    EXPECT_EQ(restoredCaption, "Dues");
    EXPECT_EQ(tabsAfterCancel, 1);
    EXPECT_EQ(tabsAfterOK, 0);
    EXPECT_EQ(movedTo, "Members");
    EXPECT_EQ(copiedFile, "Member.mrw");
    // One refusal and two questions. This is an ASSERT because the lines below index the list up
    // to 2.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "You must enter text for the name of the tab.");
    EXPECT_EQ(messages[1], "This report tab is in use. Reports will be moved to the \"Members\" tab. Continue?");
    EXPECT_EQ(messages[2], messages[1]);
    // Deleting the tab must remove its defining row, and ROSTER must be stored under its new
    // group, not under the vanished G1.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from REPORT_LISTING where ITEM_NAME = '##G1##'")).toInt(), 0);
    EXPECT_EQ(db_->Scalar(QStringLiteral("select REPORT_GROUP from REPORT_LISTING where ITEM_NAME = 'ROSTER'")).toString(), "Members");
    EXPECT_EQ(db_->Scalar(QStringLiteral("select FILE_NAME from REPORT_LISTING where ITEM_NAME = 'Member Reports'")).toString(),
              "Member.mrw");
    TtvnReportListItem* member = form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("Member Reports"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Copies(), 2);
    EXPECT_EQ(member->TabSheet(), form->Member);
    const QStringList members = Listed(*form, QStringLiteral("Members"));
    // Exactly one entry: the new row takes the place of the built-in instead of standing beside
    // it.
    EXPECT_EQ(members.count(QStringLiteral("Member Reports")), 1);
    EXPECT_TRUE(members.contains(QStringLiteral("ROSTER")));
}

TEST_F(ReportListingEditor, TheCustomListShowsEveryColumnOnlyToTheAdministrator) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    TtvnDatabase& database = Database();
    // The cases below change the login state of the shared database object, so all of it is saved
    // here and put back after the loop.
    const bool savedNewLogin = database.UseNewLogin;
    const QString savedUser = database.CurrentUserID(), savedPassword = database.CurrentPassword(), savedRole = database.CurrentRole();
    const QStringList savedParams = database.Params;
    struct Case {
        const char* who;
        bool newLogin;
        const char* user;
        const char* role;
        bool all;
    };
    // The administrator role is enough whatever the user name. The last two cases have the same
    // user and differ in newLogin, which shows that the name SYSDBA counts only with the new login
    // in use.
    for (const Case& c : {Case{"a clerk", true, "CLERK1", "", false}, Case{"the administrator role", true, "CLERK1", "ADM", true},
                          Case{"a checked SYSDBA login", true, "SYSDBA", "", true},
                          Case{"a connection that only names SYSDBA", false, "SYSDBA", "", false}}) {
        database.UseNewLogin = c.newLogin;
        database.SetCurrentLogin(QString::fromLatin1(c.user), QString());
        database.SetCurrentRole(QString::fromLatin1(c.role));
        // Starting from the saved parameters each time keeps the User_Name lines of earlier cases
        // from piling up.
        database.Params = savedParams;
        database.Params << QStringLiteral("User_Name=") + QString::fromLatin1(c.user);
        QStringList captions;
        WhenModal<TOVReportListingForm>([&](TOVReportListingForm* editor) {
            captions = Captions(*editor);
            editor->bbCancel->click();
        });
        form->EditCustomReportList(false);
        Settle();
        const QStringList expected = c.all ? QStringList{"Description", "Report Filename", "Tab", "Question Sheet", "Archive Filename",
                                                         "Copies", "Enabled", "Name", "Printer Name", "Text Filename", "Use Auto Header"}
                                           : QStringList{"Description", "Filename"};
        // Only the start of the list is compared, here the first eleven captions for an
        // administrator or two for a clerk.
        EXPECT_EQ(captions.mid(0, expected.size()), expected) << c.who;
        // For an administrator the last two captions are checked too, and columns between are left
        // open. For a clerk the size of 2 makes the match exact.
        if (c.all)
            EXPECT_EQ(captions.mid(captions.size() - 2), (QStringList{"Visible", "Allow Batch"})) << c.who;
        else
            EXPECT_EQ(captions.size(), 2) << c.who;
    }
    database.UseNewLogin = savedNewLogin;
    database.SetCurrentLogin(savedUser, savedPassword);
    database.SetCurrentRole(savedRole);
    database.Params = savedParams;
}

TEST_F(ReportListingEditor, TheTabCellOffersCaptionsAndKeepsTheGroupName) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    QStringList offered;
    QString shownCaption, storedGroup;
    WhenModal<TReportListingForm>([&](TReportListingForm* editor) {
        const int roster = RowNamed(*editor, QStringLiteral("ROSTER"));
        QTableWidgetItem* tab = Cell(*editor, roster, "REPORT_GROUP");
        editor->ItemGrid->setCurrentItem(tab);
        editor->ItemGrid->editItem(tab);
        // Item views parent their cell editors to the viewport, so the combo box is looked for
        // there. If none opened, the list of offers stays empty and the check at the end fails.
        auto* combo = editor->ItemGrid->viewport()->findChild<QComboBox*>();
        if (combo) {
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            combo->setCurrentIndex(combo->findText(QStringLiteral("Referral")));
        }
        // Leaving the cell posts it.
        editor->ItemGrid->setCurrentCell(roster, 0);
        shownCaption = Cell(*editor, roster, "REPORT_GROUP")->text();
        // The cell's text and the stored value are read separately, since the cell shows a caption
        // while the row keeps a group name.
        storedGroup = editor->GridRow(roster).Text(u"REPORT_GROUP");
        // The cell is fetched again so that nothing depends on the earlier item having survived
        // the posting.
        editor->ItemGrid->setCurrentItem(Cell(*editor, roster, "REPORT_GROUP"));
        editor->ItemGrid->editItem(Cell(*editor, roster, "REPORT_GROUP"));
        // The first editor waits for its deletion: the newest one is this cell's.
        const QList<QComboBox*> editors = editor->ItemGrid->viewport()->findChildren<QComboBox*>();
        if (!editors.isEmpty())
            editors.last()->setCurrentIndex(editors.last()->findText(QStringLiteral("Dues")));
        editor->ItemGrid->setCurrentCell(roster, 0);
        storedGroup += u'/' + editor->GridRow(roster).Text(u"REPORT_GROUP");
        shownCaption += u'/' + Cell(*editor, roster, "REPORT_GROUP")->text();
        editor->bbCancel->click();
    });
    form->EditReportListing();
    Settle();
    // The built-in tabs come first, then the one defined in the table.
    EXPECT_EQ(offered, (QStringList{"Members", "Referral", "Custom", "Dues"}));
    EXPECT_EQ(shownCaption, "Referral/Dues") << shownCaption.toStdString();
    // The second half is the telling one: Referral is both caption and group name, but choosing
    // Dues must store G1.
    EXPECT_EQ(storedGroup, "Referral/G1") << storedGroup.toStdString();
}

TEST_F(ReportListingEditor, TheSelectedListFollowsTheReportsTheEditorReplaced) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // ROSTER and LATE wait in the selected list.
    for (int i = 0; i < form->tvnReportControl1->count(); ++i)
        if (form->tvnReportControl1->tabText(i) == u"Dues")
            form->tvnReportControl1->setCurrentIndex(i);
    Settle();
    QTreeWidget* view = form->tvnReportControl1->ActiveListView();
    ASSERT_NE(view, nullptr);
    for (int r = 0; r < view->topLevelItemCount(); ++r)
        view->topLevelItem(r)->setSelected(true);
    form->AddSelectedReports();
    // Establishes that both reports are waiting before the editor changes one and deletes the
    // other.
    ASSERT_EQ(form->SelectedReports().size(), 2u);
    WhenModal<TReportListingForm>([&](TReportListingForm* editor) {
        Cell(*editor, RowNamed(*editor, QStringLiteral("ROSTER")), "REPORT_NAME")->setText(QStringLiteral("Roll of members"));
        editor->ItemGrid->setCurrentCell(RowNamed(*editor, QStringLiteral("LATE")), 0);
        editor->DeleteButton->click();
        editor->bbOK->click();
    });
    form->EditReportListing();
    Settle();
    // The changed report is the catalogue's new one; the deleted one left the list.
    const std::vector<TtvnReportListItem*> selected = form->SelectedReports();
    ASSERT_EQ(selected.size(), 1u);
    // Compares pointers, not names: the selected entry must be the very item the catalogue now
    // holds, not a leftover with the same name.
    EXPECT_EQ(selected[0], form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("ROSTER")));
    EXPECT_EQ(selected[0]->ReportName(), "Roll of members");
    EXPECT_EQ(form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("LATE")), nullptr);
}

}  // namespace
