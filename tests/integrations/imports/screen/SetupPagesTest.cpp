// The generic update's setup pages and batch information on the offscreen platform, over a fixture
// database: processes, their fields and the field catalogue edited through their grids, drop-downs
// and navigators; the period spins of the batch information.
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "integrations/imports/screen/CustomOVImportForm.h"
#include "integrations/imports/screen/GenericSetupData.h"
#include "integrations/imports/screen/ProcessSetup.h"
#include "integrations/imports/screen/SetupGridDelegate.h"
#include "platform/data/Field.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/ShellFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

// The cell of a field in a grid's row.
QModelIndex Cell(TtvnDBGrid* grid, int row, const char* field) {
    // The column is looked up by field name, so the tests do not depend on where a grid places it.
    return grid->model()->index(row, grid->ColumnOfFieldName(QString::fromLatin1(field)));
}

// What the cell shows: a coded column's name for its value.
QString Shown(TtvnDBGrid* grid, int row, const char* field) {
    const QModelIndex cell = Cell(grid, row, field);
    // The cast gives null for a column that has no setup delegate, and the cell then falls through
    // to its plain model text. For process B, INSERT_RULE holds 2 and comes back here as "Insert
    // All Records".
    if (auto* editors = qobject_cast<TSetupGridDelegate*>(grid->itemDelegateForIndex(cell)))
        return editors->CellText(cell);
    return cell.data().toString();
}

// Makes the cell current, starts editing and hands back the editor widget the view keeps for that
// index. The result is null when no editor opened, so callers cast it and test the pointer before
// using it.
QWidget* OpenEditor(TtvnDBGrid* grid, int row, const char* field) {
    const QModelIndex cell = Cell(grid, row, field);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    return grid->indexWidget(cell);
}

// Sends Return straight to the editor, so no window focus is needed. Qt's item delegates can
// commit an editor through a queued call, so the event loop runs once before the caller looks at
// the dataset. Treat the editor as gone after this returns.
void Commit(QWidget* editor) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
}

// Types the text into the cell's editor and commits it.
void Type(TtvnDBGrid* grid, int row, const char* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(OpenEditor(grid, row, field));
    // A fatal assertion leaves only this helper, and the calling test carries on. The field name
    // in the message shows which cell had no line edit.
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(text);
    Commit(edit);
}

// The names the cell's drop-down offers.
QStringList Offered(TtvnDBGrid* grid, int row, const char* field) {
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(grid, row, field));
    QStringList names;
    // Without a drop-down the loop does not run and the list stays empty, so the caller's
    // comparison fails instead of the test crashing.
    for (int i = 0; combo && i < combo->count(); ++i)
        names << combo->itemText(i);
    if (combo) {
        // Escape closes the editor without choosing anything, so reading the list leaves the row's
        // value as it was.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(combo, &escape);
        QApplication::processEvents();
    }
    return names;
}

// Chooses the name in the cell's drop-down and commits it.
void Choose(TtvnDBGrid* grid, int row, const char* field, const QString& name) {
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(grid, row, field));
    ASSERT_NE(combo, nullptr) << field;
    // Checks that the editor is the delegate's own choice list and not some other combo box.
    EXPECT_EQ(combo->objectName(), TSetupGridDelegate::ChoiceEditorName());
    // findText matches the whole text and returns -1 for a name that is not offered. An empty name
    // finds the blank line, which is how a test clears a staff code.
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setCurrentIndex(index);
    Commit(combo);
}

// Flips a check-box cell by a click on it, or by the space bar.
void Flip(TtvnDBGrid* grid, int row, const char* field, bool bySpace = false) {
    const QModelIndex cell = Cell(grid, row, field);
    grid->setCurrentIndex(cell);
    if (bySpace) {
        // The key goes to the grid itself, while the mouse events below go to its viewport, where
        // an item view receives clicks.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(grid, &space);
    } else {
        // visualRect is in viewport coordinates, so its centre serves as the local position and
        // only needs mapping for the global one.
        const QPointF at = grid->visualRect(cell).center();
        const QPointF global = grid->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        // The release reports no button still held, while the press reports the left one. Both are
        // sent, so the cell sees a complete click.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }
    QApplication::processEvents();
}

// Builds the form over two GENERIC_UPDATE processes, one process of another code and one catalogue
// row. The tests then work through the form's own grids and buttons and check the result in the
// tables with SQL.
class SetupPages : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('AARON', 'Aaron First')");
        Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('CLERK1', 'Clerk One')");
        // B goes in before A, so a grid that shows A first cannot owe that to insertion order. Its
        // rule 2 and staff code AARON give the coded columns something to translate.
        Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, INSERT_RULE, STAFF_CODE) values "
             "('GENERIC_UPDATE', 'B', 'Second', 2, 'AARON')");
        Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION) values ('GENERIC_UPDATE', 'A', 'First')");
        // A process of another code, which the process grid must leave out.
        Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('OTHER', 'C')");
        // DO_AUDIT is 'F' here, so a later 'T' in this row can only come from the edit made in the
        // catalogue test.
        Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DESCRIPTION, DEFAULT_DESTINATION_TABLE, "
             "DEFAULT_DESTINATION_FIELD, DO_AUDIT) values ('ZIP', 'Zip code', 'MEMBER', 'ZIP_CODE', 'F')");
        form_ = std::make_unique<TCustomOVImportForm>();
        form_->show();
        tabs_ = form_->findChild<QTabWidget*>(QStringLiteral("GenericPageControl"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use tabs_
        // and the fixed page positions 1 and 2 without checking again.
        ASSERT_NE(tabs_, nullptr);
        ASSERT_EQ(tabs_->count(), 3);
    }
    void TearDown() override {
        // The form goes first, while the base fixture it was built on is still up; this is the
        // reverse of SetUp.
        form_.reset();
        ShellFixture::TearDown();
    }
    // Checks the title before switching, so a changed page order fails here and not somewhere deep
    // in a test.
    void ShowProcessSetup() {
        EXPECT_EQ(tabs_->tabText(1), QStringLiteral("Process Setup"));
        tabs_->setCurrentIndex(1);
        QApplication::processEvents();
    }
    // The process grid's row of a sub-code.
    int ProcessRow(const char* subcode) {
        // Walks the rows as the grid has them now. Call it again after a post, because a
        // remembered number may no longer be that process's row; -1 means no row has the sub-code.
        for (int r = 0; r < Grid()->model()->rowCount(); ++r)
            if (Cell(Grid(), r, "PROCESS_SUBCODE").data().toString() == QString::fromLatin1(subcode))
                return r;
        return -1;
    }
    TtvnDBGrid* Grid() { return form_->ProcessSetupGrid; }
    TDataSet& Processes() { return form_->SetupData().Processes; }
    // Gives an empty string when no dialog was shown, so it can be used in failure messages
    // without a check.
    QString LastMessage() { return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text; }

    std::unique_ptr<TCustomOVImportForm> form_;
    // Belongs to form_ and dangles once the form is reset.
    QTabWidget* tabs_ = nullptr;
};

// Follows one catalogue field from the dialog into process B and from there into process A,
// checking the grids and then the table.
TEST_F(SetupPages, TheProcessSetupPageListsTheProcessesByNameAndKeepsAddAndCopyFields) {
    ShowProcessSetup();
    // Three processes are stored, but OTHER is not a generic update, so two are listed.
    ASSERT_EQ(Grid()->model()->rowCount(), 2);
    EXPECT_EQ(Cell(Grid(), 0, "DESCRIPTION").data().toString(), QStringLiteral("First"));
    EXPECT_EQ(Grid()->ColumnTitle(Grid()->ColumnOfFieldName(QStringLiteral("INSERT_RULE"))), QStringLiteral("Insert Action"));
    EXPECT_EQ(Shown(Grid(), 1, "INSERT_RULE"), QStringLiteral("Insert All Records"));
    EXPECT_EQ(Shown(Grid(), 1, "STAFF_CODE"), QStringLiteral("Aaron First"));
    EXPECT_EQ(Grid()->VisibleFieldNames().size(), 10);

    // The current row decides which process the buttons and the field grid below work on.
    Grid()->setCurrentIndex(Cell(Grid(), 1, "PROCESS_SUBCODE"));
    EXPECT_EQ(form_->CurrentSetupSubcode(), QStringLiteral("B"));
    // The handler is set before the click, because the click opens a modal dialog and does not
    // return until that dialog closes.
    modal_dialogs::WhenModal<TSelectFieldsDialog>([](TSelectFieldsDialog* d) {
        d->FieldGrid->item(0, 2)->setCheckState(Qt::Checked);
        d->accept();
    });
    form_->AddFieldsButton->click();
    TtvnDBGrid* fields = form_->ProcessFieldGrid;
    ASSERT_EQ(fields->model()->rowCount(), 1);  // the current process's rows, read again
    EXPECT_EQ(Cell(fields, 0, "DESTINATION_FIELD").data().toString(), QStringLiteral("ZIP_CODE"));
    // The action was never chosen, so this name is the default given to an added field.
    EXPECT_EQ(Shown(fields, 0, "UPDATE_ACTION"), QStringLiteral("If Source Value Not Blank"));

    // Copied to the other process, its fields follow when it becomes current.
    TDialogTestHook::Push(mrOk);  // "Fields were copied."
    modal_dialogs::WhenModal<TCopySetupFieldsDialog>([](TCopySetupFieldsDialog* d) {
        EXPECT_EQ(d->FromCombo->currentText(), QStringLiteral("B"));
        // Process A is the only other generic update, so it is the first target in the list.
        d->ToList->item(0)->setSelected(true);
        d->accept();
    });
    form_->CopyFieldsButton->click();
    // The field grid pointer stays the same while its rows change with the current process: the
    // single row counted next is A's copy.
    Grid()->setCurrentIndex(Cell(Grid(), 0, "PROCESS_SUBCODE"));
    EXPECT_EQ(fields->model()->rowCount(), 1);
    // Two rows means one for B and one for A. Both are audited although the catalogue row they
    // came from says 'F'.
    EXPECT_EQ(Count("PROCESS_FIELD where DESTINATION_FIELD = 'ZIP_CODE' and DO_AUDIT = 'T'"), 2);
}

// Covers the whole life of a new row: defaults on insert, edits that stay in the dataset, and one
// post that writes codes for the names that were chosen.
TEST_F(SetupPages, ANewProcessRowTakesTheEngineDefaultsAndTheChosenStaffCode) {
    ShowProcessSetup();
    form_->ProcessNavigator->Button(nbInsert)->click();
    ASSERT_EQ(Processes().State(), dsInsert);
    // The inserted row is the current one. Its number holds for the edits below because nothing is
    // posted in between.
    const int row = Grid()->currentIndex().row();
    EXPECT_EQ(Shown(Grid(), row, "INSERT_RULE"), QStringLiteral("If Not Matched"));
    EXPECT_EQ(Shown(Grid(), row, "PROCESS_TYPE"), QStringLiteral("Member_Update"));
    // The names stand in the order of their codes: "Never" is stored as 0, "If Not Matched" as 1
    // and "Insert All Records" as 2, as the queries in this test and the fixture's process B show.
    EXPECT_EQ(Offered(Grid(), row, "INSERT_RULE"),
              QStringList({QStringLiteral("Never"), QStringLiteral("If Not Matched"), QStringLiteral("Insert All Records")}));
    // The leading empty name stands for no staff member, so the column can be cleared from the
    // list.
    EXPECT_EQ(Offered(Grid(), row, "STAFF_CODE"), QStringList({QString(), QStringLiteral("Aaron First"), QStringLiteral("Clerk One")}));

    Type(Grid(), row, "PROCESS_SUBCODE", QStringLiteral("NEW"));
    Type(Grid(), row, "DESCRIPTION", QStringLiteral("Roster"));
    Choose(Grid(), row, "STAFF_CODE", QStringLiteral("Clerk One"));
    Choose(Grid(), row, "UPDATE_FILE_FORMAT_TYPE", QStringLiteral("Comma-Delimited"));
    EXPECT_EQ(Processes().State(), dsInsert) << "a cell edit does not post the row";
    EXPECT_EQ(Count("PROCESS_INFORMATION where PROCESS_SUBCODE = 'NEW'"), 0);
    form_->ProcessNavigator->Button(nbPost)->click();
    EXPECT_EQ(Processes().State(), dsBrowse);
    // Each name comes back as its code: "Clerk One" as CLERK1, "Comma-Delimited" as CSV, "If Not
    // Matched" as 1. PROCESS_CODE was never typed and is filled in for the new row.
    EXPECT_EQ(Rows("select PROCESS_CODE, DESCRIPTION, INSERT_RULE, PROCESS_TYPE, STAFF_CODE, UPDATE_FILE_FORMAT_TYPE "
                   "from PROCESS_INFORMATION where PROCESS_SUBCODE = 'NEW'"),
              (std::vector<std::vector<QVariant>>{{QStringLiteral("GENERIC_UPDATE"), QStringLiteral("Roster"), 1,
                                                   QStringLiteral("MEMBER_UPDATE"), QStringLiteral("CLERK1"),
                                                   QStringLiteral("CSV")}}));

    // Another staff member for an existing process; the empty line clears it.
    const int b = ProcessRow("B");
    // Both choices go into one pending edit of the row, so the row number stays good until the
    // post.
    Choose(Grid(), b, "STAFF_CODE", QStringLiteral("Clerk One"));
    Choose(Grid(), b, "INSERT_RULE", QStringLiteral("Never"));
    form_->ProcessNavigator->Button(nbPost)->click();
    // Joining the columns checks both at once. In SQL a null on either side makes the whole result
    // null, so a missing value fails here too.
    EXPECT_EQ(Scalar("select STAFF_CODE || ':' || INSERT_RULE from PROCESS_INFORMATION where PROCESS_SUBCODE = 'B'").toString(),
              QStringLiteral("CLERK1:0"));
    // The row is looked up again because the post came in between.
    Choose(Grid(), ProcessRow("B"), "STAFF_CODE", QString());
    form_->ProcessNavigator->Button(nbPost)->click();
    // The blank line is stored as null, not as an empty string.
    EXPECT_TRUE(Scalar("select STAFF_CODE from PROCESS_INFORMATION where PROCESS_SUBCODE = 'B'").isNull());
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << LastMessage().toStdString();
}

// Tries three refusals in turn: a missing key, an overlong value and a key already taken. After
// each one the typed row must still be open for correction.
TEST_F(SetupPages, ARefusedRowIsNamedAndStaysInEditWithWhatWasTyped) {
    ShowProcessSetup();
    form_->ProcessNavigator->Button(nbInsert)->click();
    const int row = Grid()->currentIndex().row();
    // The answer is queued before the click, because the message appears while the click is still
    // running.
    TDialogTestHook::Push(mrOk);
    form_->ProcessNavigator->Button(nbPost)->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("Enter a sub-code for the process."));
    EXPECT_EQ(Processes().State(), dsInsert);

    // A value too long for its column is refused with a word, never cut.
    TDialogTestHook::Push(mrOk);
    // Fifty-one characters are more than the column takes. The message comes when the cell is
    // committed, before any post.
    Type(Grid(), row, "DESCRIPTION", QString(51, u'D'));
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("too long"))) << LastMessage().toStdString();
    // The refused text leaves the field null, so neither the whole value nor a shortened one got
    // in.
    EXPECT_TRUE(Processes().FieldByName(QStringLiteral("DESCRIPTION"))->IsNull());

    // Another workstation takes the sub-code meanwhile: the post fails, the row stays as typed.
    Type(Grid(), row, "PROCESS_SUBCODE", QStringLiteral("DUP"));
    Type(Grid(), row, "DESCRIPTION", QStringLiteral("Mine"));
    // This row goes straight into the table after DUP was typed, so only the post can run into it.
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION) values ('GENERIC_UPDATE', 'DUP', 'Theirs')");
    // Two messages were already shown by now. Counting from here proves that the failed post adds
    // exactly one.
    const size_t before = TDialogTestHook::Shown().size();
    TDialogTestHook::Push(mrOk);
    form_->ProcessNavigator->Button(nbPost)->click();
    EXPECT_EQ(TDialogTestHook::Shown().size(), before + 1);
    EXPECT_EQ(Processes().State(), dsInsert);
    EXPECT_EQ(Processes().FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Mine"));
    // The other row keeps its own description, so the failed post did not overwrite it.
    EXPECT_EQ(Scalar("select DESCRIPTION from PROCESS_INFORMATION where PROCESS_SUBCODE = 'DUP'").toString(), QStringLiteral("Theirs"));

    form_->ProcessNavigator->Button(nbCancel)->click();
    // The three rows are A, B and the other workstation's DUP. The cancelled row left nothing
    // behind.
    EXPECT_EQ(Count("PROCESS_INFORMATION where PROCESS_CODE = 'GENERIC_UPDATE'"), 3);
}

TEST_F(SetupPages, FieldRowsOfTheCurrentProcessAreEditedByTheirActionNames) {
    // Only B has a field row, and both its actions start at 0, so the later codes 1 and 3 must
    // come from the drop-downs.
    Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, UPDATE_ACTION, CASE_ACTION) values "
         "('GENERIC_UPDATE', 'B', 'CITY', 0, 0)");
    ShowProcessSetup();
    TtvnDBGrid* fields = form_->ProcessFieldGrid;
    // Moving to A and then to B makes the current process change whichever one the page opened on,
    // so the counts 0 and 1 show the field grid following it.
    Grid()->setCurrentIndex(Cell(Grid(), ProcessRow("A"), "PROCESS_SUBCODE"));
    EXPECT_EQ(fields->model()->rowCount(), 0);
    Grid()->setCurrentIndex(Cell(Grid(), ProcessRow("B"), "PROCESS_SUBCODE"));
    ASSERT_EQ(fields->model()->rowCount(), 1);
    EXPECT_EQ(Offered(fields, 0, "UPDATE_ACTION"),
              QStringList({QStringLiteral("If Source Value Not Blank"), QStringLiteral("If Destination Value Is Blank"),
                           QStringLiteral("Always (even if source is blank)"), QStringLiteral("Never"),
                           QStringLiteral("Custom (TVN programming)")}));
    Choose(fields, 0, "UPDATE_ACTION", QStringLiteral("If Destination Value Is Blank"));
    Choose(fields, 0, "CASE_ACTION", QStringLiteral("Mixed (address)"));
    form_->ProcessFieldNavigator->Button(nbPost)->click();
    // "If Destination Value Is Blank" is second in the list and stored as 1; "Mixed (address)" is
    // stored as 3.
    EXPECT_EQ(Scalar("select UPDATE_ACTION || ':' || CASE_ACTION from PROCESS_FIELD where SOURCE_FIELD_NAME = 'CITY'").toString(),
              QStringLiteral("1:3"));

    // A new field row belongs to the current process and starts from the engine's defaults.
    form_->ProcessFieldNavigator->Button(nbInsert)->click();
    // The insert makes the new row current, as it does in the process grid.
    const int row = fields->currentIndex().row();
    EXPECT_EQ(Shown(fields, row, "UPDATE_ACTION"), QStringLiteral("If Source Value Not Blank"));
    EXPECT_EQ(Shown(fields, row, "CASE_ACTION"), QStringLiteral("Do Nothing"));
    Type(fields, row, "SOURCE_FIELD_NAME", QStringLiteral("STATE"));
    Type(fields, row, "DESTINATION_FIELD", QStringLiteral("STATE_CODE"));
    form_->ProcessFieldNavigator->Button(nbPost)->click();
    // Only the source and destination were typed. The sub-code B comes from the current process,
    // and 00TF reads as update action 0, case action 0, audited, changes not reported.
    EXPECT_EQ(Scalar("select PROCESS_SUBCODE || ':' || DESTINATION_FIELD || ':' || UPDATE_ACTION || CASE_ACTION || DO_AUDIT || "
                     "REPORT_CHANGES from PROCESS_FIELD where SOURCE_FIELD_NAME = 'STATE'")
                  .toString(),
              QStringLiteral("B:STATE_CODE:00TF"));
    // The row is asked for again after the post, since the new row need not keep the place it was
    // entered in.
    const int state = fields->currentIndex().row();
    // The space bar takes the box from the default 'F' to 'T'; like any other edit it reaches the
    // table only with the post.
    Flip(fields, state, "REPORT_CHANGES", true);
    form_->ProcessFieldNavigator->Button(nbPost)->click();
    EXPECT_EQ(Scalar("select REPORT_CHANGES from PROCESS_FIELD where SOURCE_FIELD_NAME = 'STATE'").toString(), QStringLiteral("T"));
    EXPECT_EQ(fields->model()->rowCount(), 2);
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << LastMessage().toStdString();
}

// The catalogue page has its own grid and navigator, and its edits follow the same rule as the
// others: nothing is stored until the row is posted.
TEST_F(SetupPages, TheFieldCatalogueIsEditedThroughItsGridAndNavigator) {
    tabs_->setCurrentIndex(2);
    TtvnDBGrid* catalogue = form_->FieldSetupGrid;
    ASSERT_EQ(catalogue->model()->rowCount(), 1);
    EXPECT_EQ(Cell(catalogue, 0, "DESCRIPTION").data().toString(), QStringLiteral("Zip code"));
    // This reads the model directly and not through Shown, so it sees the stored letter behind the
    // check box.
    EXPECT_EQ(Cell(catalogue, 0, "DO_AUDIT").data().toString(), QStringLiteral("F"));
    Type(catalogue, 0, "DESCRIPTION", QStringLiteral("Postal code"));
    Choose(catalogue, 0, "CASE_ACTION", QStringLiteral("Upper Case"));
    Choose(catalogue, 0, "UPDATE_ACTION", QStringLiteral("Always (even if source is blank)"));
    // This flip uses the mouse, while the field row test uses the space bar, so both ways of
    // toggling are covered.
    Flip(catalogue, 0, "DO_AUDIT");
    EXPECT_EQ(Count("PROCESS_FIELD_LOOKUP where DO_AUDIT = 'T'"), 0) << "written with the row";
    form_->FieldSetupNavigator->Button(nbPost)->click();
    // "Always (even if source is blank)" is stored as 2, "Upper Case" as 1 and the ticked box as
    // 'T', which gives 21T. The table holds a single row here, so the query needs no condition.
    EXPECT_EQ(Scalar("select DESCRIPTION || ':' || UPDATE_ACTION || CASE_ACTION || DO_AUDIT from PROCESS_FIELD_LOOKUP").toString(),
              QStringLiteral("Postal code:21T"));

    // Another workstation's row appears on refresh.
    Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME) values ('CITY')");
    // The row was inserted behind the grid's back, so it is the requery that brings the count from
    // one to two.
    form_->FieldSetupNavigator->Button(nbRequery)->click();
    EXPECT_EQ(catalogue->model()->rowCount(), 2);
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << LastMessage().toStdString();
}

// The setup data without a window: a field row needs a saved process, and one whose new process is
// still being entered saves that process first and takes its sub-code.
class SetupDataRules : public ShellFixture {};

// Starts with no process at all, so the first insert has nothing to belong to, and then repeats it
// with a process that is entered but not yet posted.
TEST_F(SetupDataRules, AFieldRowBelongsToASavedProcess) {
    TGenericSetupData data;
    data.OpenProcessSetup(Db().DatabaseName);
    try {
        // The insert has to throw; the failure line after it is reached only when it does not.
        data.ProcessFields.Insert();
        ADD_FAILURE() << "a field row without a process";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Add a process before adding its fields."));
    }
    // The refused insert leaves the dataset browsing and not stuck in a half-made row, so a later
    // insert can start normally.
    EXPECT_EQ(data.ProcessFields.State(), dsBrowse);

    data.Processes.Insert();
    data.Processes.FieldByName(QStringLiteral("PROCESS_SUBCODE"))->SetAsString(QStringLiteral("NEW"));
    // The field already holds NEW, but CurrentSubcode counts only a process that has been posted.
    EXPECT_TRUE(data.CurrentSubcode().isEmpty()) << "not yet saved";
    // This one call posts the pending process and then opens the field row under it, which is why
    // the process dataset is back in browse state below.
    data.ProcessFields.Insert();
    EXPECT_EQ(data.Processes.State(), dsBrowse);
    EXPECT_EQ(data.ProcessFields.FieldByName(QStringLiteral("PROCESS_SUBCODE"))->AsString(), QStringLiteral("NEW"));
    data.ProcessFields.FieldByName(QStringLiteral("SOURCE_FIELD_NAME"))->SetAsString(QStringLiteral("ZIP"));
    data.ProcessFields.Post();
    // Nothing in the test sets the two flags, so 'T' and 'F' are the defaults of a new field row.
    // The check below likewise finds insert rule 1 on a process where only the sub-code was
    // entered.
    EXPECT_EQ(Count("PROCESS_FIELD where PROCESS_CODE = 'GENERIC_UPDATE' and PROCESS_SUBCODE = 'NEW' and "
                    "SOURCE_FIELD_NAME = 'ZIP' and DO_AUDIT = 'T' and REPORT_CHANGES = 'F'"),
              1);
    EXPECT_EQ(Count("PROCESS_INFORMATION where PROCESS_SUBCODE = 'NEW' and INSERT_RULE = 1"), 1);
}

// Makes two of the form's members public, so the test can choose when the form sets itself up and
// when it reads its controls.
struct GenericScreen : TCustomOVImportForm {
    using TCustomOVImportForm::FormCreate;
    using TCustomOVImportForm::ReadGenericOptions;
};

class BatchInformation : public ShellFixture {};

// Checks what the batch controls start with, then changes them and checks that the values arrive
// in the update that will run.
TEST_F(BatchInformation, StartsFromTodayAndTheUserAndReachesTheRun) {
    Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('AARON', 'Aaron First')");
    Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('CLERK1', 'Clerk One')");
    Exec("insert into TRANSACTION_BATCH_TYPE (BATCH_TYPE_CODE, DESCRIPTION) values ('IMP', 'Imported')");
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('GENERIC_UPDATE', 'JAN')");
    // The one import record for JAN accounts for the single row expected in the batch grid.
    Exec("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE) values (1, 'GENERIC_UPDATE', 'JAN')");
    Db().UseNewLogin = true;
    Db().SetCurrentLogin(QStringLiteral("clerk1"), QString());  // the staff code is matched in upper case
    GenericScreen form;
    // The process item is put together by hand and registered with the list before FormCreate, so
    // the list box has a row to select afterwards.
    auto* item = new TtvnProcessItem(&form);
    item->Description = QStringLiteral("Member update");
    item->SetProcessController(form.GenericUpdateProcessController);
    item->SetTabSheet(form.GenericUpdatePage);
    item->SetShepherd(form.ProcessList);
    form.FormCreate(nullptr);
    form.ProcessListBox->setCurrentRow(0);

    const QDate today = QDate::currentDate();
    const QDate thisPeriod = PeriodEndDate(ptMonthly, today);
    // Going to the first of the month and back one day always lands in the month before: any day
    // in March goes to the 1st and then to the last day of February. Plain subtraction of a month
    // would need care with month lengths.
    const QDate lastPeriod = PeriodEndDate(ptMonthly, QDate(today.year(), today.month(), 1).addDays(-1));
    EXPECT_EQ(form.BatchDateEdit->date(), today);
    EXPECT_EQ(form.BatchPeriodSpin->text(), PeriodToString(ptMonthly, today));
    EXPECT_EQ(form.BatchPeriodSpin->PeriodDate(), thisPeriod);
    EXPECT_EQ(form.ChargePeriodSpin->PeriodDate(), lastPeriod);
    EXPECT_EQ(form.BatchOwnerCombo->currentText(), QStringLiteral("Clerk One"));
    // Must be fatal, because the next line uses the item of row 0 without a check.
    ASSERT_EQ(form.BatchGrid->rowCount(), 1);
    form.BatchGrid->item(0, 4)->setCheckState(Qt::Checked);
    // Checking the row completes the proposed name: today's date, the process item's description
    // and the sub-code of the checked import.
    EXPECT_EQ(form.BatchNameEdit->text(), today.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" Member update JAN"));

    form.BatchNameEdit->setText(QStringLiteral("January dues"));
    // The entries are found by the code stored with them, not by the name shown.
    form.BatchOwnerCombo->setCurrentIndex(form.BatchOwnerCombo->findData(QStringLiteral("AARON")));
    form.BatchTypeCombo->setCurrentIndex(form.BatchTypeCombo->findData(QStringLiteral("IMP")));
    // Only the batch period is stepped. The charge period stays alone, so the checks below would
    // catch the two being mixed up.
    form.BatchPeriodSpin->UpClick(nullptr);
    // Copies the controls into the update's batch, so every change has to come before this call.
    form.ReadGenericOptions();
    const TGenericBatchInfo& batch = form.GenericUpdate()->Batch;
    EXPECT_EQ(batch.BatchName, QStringLiteral("January dues"));
    EXPECT_EQ(batch.Owner, QStringLiteral("AARON"));
    EXPECT_EQ(batch.BatchTypeCode, QStringLiteral("IMP"));
    EXPECT_EQ(batch.TransactionPeriod, IncPeriod(ptMonthly, 1, true, thisPeriod)) << "the period the spin stepped to";
    EXPECT_EQ(batch.ChargePeriod, lastPeriod);
    // One checked row in the batch grid gives one selected import.
    ASSERT_EQ(form.GenericUpdate()->Selection.size(), 1u);
}

}  // namespace
