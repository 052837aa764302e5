// The data-model side of the designer over a fixture model read from a real database: the component's
// errors and hand-back, the canvas's add-table dialog listing the database's tables, "Rename Table",
// "Edit Fields" with its checks and its save, and "Choose Table".
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqDataModelDialog.h"
#include "querywriter/designer/MpqFieldDialog.h"
#include "querywriter/designer/MpqJoinDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqSmallDialogs.h"
#include "querywriter/model/Model.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Puts the fixture's model on the canvas of a designer window and answers message boxes through a
// hook, so a test never waits for a user. Tests set answer_ before the step that asks and read the
// texts from asked_ afterwards.
class DataModelWindowTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        TDialogTestHook::SetHandler([this](const TDialogRequest& r) {
            asked_ << r.text;
            // A box with OK as its one button is a notice and gets OK; a question gets whatever
            // the test has put into answer_.
            const TModalResult answer = r.buttons == TMsgDlgButtons(mbOK) ? mrOk : answer_;
            return std::optional<TDialogAnswer>(TDialogAnswer{answer, {}});
        });
        window_.mpqJoinsEditor->DataModel = &model_;
        window_.mpqJoinsEditor->SetSchema(&model_);
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the window is still alive while the fixture
        // cleans up. The canvas lets go of the model first.
        window_.mpqJoinsEditor->SetSchema(nullptr);
        QueryFixture::TearDown();
    }
    // The alias must be on the canvas, since the result is dereferenced without a check.
    TmpqTableForm& Form(const char* alias) { return *window_.mpqJoinsEditor->GetTableForm(QString::fromLatin1(alias)); }
    // The toolbar commands act on the table whose list has a current row. Row 0 is the "*" entry,
    // so it is there whatever the fields are.
    void Select(const char* alias) { Form(alias).lstTable->setCurrentRow(0); }
    int MemberIndex() { return model_.GetTableAliasIndex(QStringLiteral("Member")); }
    // The fields dialog on the Member table as the canvas fills it.
    void Fill(TfrmMpqField& dialog) {
        dialog.DataModel = &model_;
        dialog.TableIndex = MemberIndex();
        dialog.TableList = Form("Member").lstTable;
        // Loading comes last, after the model, the table and its list are set. A second call on
        // the same dialog reads the table afresh.
        dialog.LoadFields();
    }
    // The cell must already hold an item, because QTableWidget returns null for an empty one.
    void SetCell(TfrmMpqField& dialog, int row, int column, const QString& text) {
        dialog.grdFields->item(row, column)->setText(text);
    }

    TDialogTestScope dialogs_;
    TModalResult answer_ = mrYes;
    // The text of each box in the order shown, notices and questions alike.
    QStringList asked_;
    TfrmMpqDataModel window_;
};

TEST_F(DataModelWindowTest, TheComponentReportsItsErrorsAndHandsBackOnlyAnAcceptedEdit) {
    // A component without a model, and one whose model has nothing but a name, both fail through
    // the result of Execute and not by an exception.
    TmpqDataModelDialog none;
    EXPECT_FALSE(none.Execute());
    TmpqDataModel unknown;
    unknown.ModelName = QStringLiteral("Blank");
    TmpqDataModelDialog typeless;
    typeless.DataModel = &unknown;
    EXPECT_FALSE(typeless.Execute());

    // Removing a table and answering the closing question: No hands nothing back, Yes the copy.
    for (const TModalResult answer : {mrNo, mrYes}) {
        // The pass answering No comes first because it leaves the model whole. After Yes the
        // Employer table is gone and could not be removed a second time.
        answer_ = mrYes;
        TmpqDataModelDialog dialog;
        dialog.DataModel = &model_;
        // The script is handed over before Execute, which blocks until the window closes; the
        // script runs inside that call.
        modal_dialogs::WhenModal<TfrmMpqDataModel>([this, answer](TfrmMpqDataModel* window) {
            window->mpqJoinsEditor->GetTableForm(QStringLiteral("Employer"))->lstTable->setCurrentRow(0);
            window->cmdRemoveTable->click();
            // Up to here the answer is Yes, so the removal goes through. It is switched only now,
            // for the question that reject raises.
            answer_ = answer;
            window->reject();
        });
        // Execute is true in both passes, as the window did open. Whether the edit was accepted is
        // told by IsChanged alone.
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.IsChanged, answer == mrYes);
        // The lookup is expected to miss in one of the passes, so the model's error display is off
        // around it and the null pointer is the answer.
        model_.ShowError = false;
        EXPECT_EQ(model_.TableByAlias(QStringLiteral("Employer")) == nullptr, answer == mrYes);
        model_.ShowError = true;
    }
    EXPECT_TRUE(asked_.contains(QStringLiteral("Save changes to the current Data Model?")));

    // Read-only: no toolbar, the caption says so, and a close asks nothing.
    TmpqDataModelDialog readOnly;
    readOnly.DataModel = &model_;
    readOnly.ReadOnly = true;
    // The two passes above left their questions in the list; it has to be empty now for the last
    // check to prove that nothing was asked.
    asked_.clear();
    modal_dialogs::WhenModal<TfrmMpqDataModel>([](TfrmMpqDataModel* window) {
        EXPECT_TRUE(window->panToolbar->isHidden());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Data Model (Read-Only)"));
        EXPECT_EQ(window->mpqJoinsEditor->PopupMenu(), nullptr);
        window->reject();
    });
    ASSERT_TRUE(readOnly.Execute());
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_FALSE(readOnly.IsChanged);
}

TEST_F(DataModelWindowTest, AddTableListsTheDatabasesTablesAndReadsTheChosenOneWithItsFields) {
    // The table is made in the database only, and the model knows nothing of it. It can appear in
    // the dialog only if the list is read from the database itself.
    Exec(QStringLiteral("create table QW_UNION (UNION_ID integer not null, UNION_NAME varchar(40))"));
    bool listed = false;
    modal_dialogs::WhenModal<TfrmMpqAddTable>([&](TfrmMpqAddTable* dialog) {
        EXPECT_FALSE(dialog->grpShow->isHidden()) << "the data-model window offers Show:";
        dialog->cmbDatabase->setCurrentText(TestDatabaseName());
        // The handler is called by hand so that the tables are listed for the database just set.
        dialog->cmbDatabaseClick();
        // MatchFixedString ignores case, so a database that stores names in lower case still
        // matches.
        const auto found = dialog->lstTables->findItems(QStringLiteral("QW_UNION"), Qt::MatchFixedString);
        // The result is carried out in a flag and asserted after the dialog has closed. A fatal
        // assertion in here would leave just the lambda, with the dialog still open.
        listed = !found.isEmpty();
        if (listed) {
            dialog->lstTables->setCurrentItem(found.front());
            dialog->AddSelected();
        }
        // Adding leaves the dialog open, and rejecting it afterwards does not take the added table
        // back.
        dialog->reject();
    });
    window_.cmdAddTable->click();
    ASSERT_TRUE(listed);
    model_.ShowError = false;
    TmpqTable* added = model_.TableByName(QStringLiteral("QW_UNION"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetFieldCount(), 2);
    // The window is looked up by the alias the model gave the table, which need not equal its
    // name.
    EXPECT_NE(window_.mpqJoinsEditor->GetTableForm(added->TableAlias()), nullptr);
    EXPECT_TRUE(window_.mpqJoinsEditor->IsChanged);
}

TEST_F(DataModelWindowTest, RenameTableRefusesBlanksAndRenamesAliasNameAndDatabase) {
    // Each blank in turn is named and keeps the dialog open.
    struct Case {
        const char *alias, *name, *database, *message;
    };
    // The fields are checked in the order alias, name, database. A single space counts as blank,
    // as the last case shows.
    const Case cases[] = {{"", "QW_MEMBER", "DB", "Error: Table Alias cannot be blank"},
                          {"People", "", "DB", "Error: Table Name cannot be blank"},
                          {"People", "QW_MEMBER", " ", "Error: Database cannot be blank"}};
    for (const Case& c : cases) {
        asked_.clear();
        TfrmMpqRename dialog;
        dialog.edtAlias->setText(QString::fromUtf8(c.alias));
        dialog.edtName->setText(QString::fromUtf8(c.name));
        dialog.edtDatabase->setText(QString::fromUtf8(c.database));
        // The dialog is shown but not run modally, so the test goes on after the click and can see
        // that the window is still open.
        dialog.show();
        dialog.cmdOk->click();
        EXPECT_EQ(asked_, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog.isVisible());
    }

    // The rename command works on the selected table, so Member is selected before the button is
    // clicked.
    Select("Member");
    modal_dialogs::WhenModal<TfrmMpqRename>([this](TfrmMpqRename* dialog) {
        EXPECT_EQ(dialog->edtAlias->text(), QStringLiteral("Member"));
        EXPECT_EQ(dialog->edtName->text(), QStringLiteral("QW_MEMBER"));
        EXPECT_EQ(dialog->edtDatabase->text(), TestDatabaseName());
        // The table name is left as it is; the alias and the database change.
        dialog->edtAlias->setText(QStringLiteral("People"));
        dialog->edtDatabase->setText(QStringLiteral("ELSEWHERE"));
        dialog->cmdOk->click();
    });
    window_.cmdRenameTable->click();
    TmpqTable* table = model_.Table(model_.GetTableAliasIndex(QStringLiteral("People")));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableAlias(), QStringLiteral("People"));
    EXPECT_EQ(table->GetDatabaseName(), QStringLiteral("ELSEWHERE"));
    EXPECT_NE(window_.mpqJoinsEditor->GetTableForm(QStringLiteral("People")), nullptr);
    // The model's joins follow the new alias.
    EXPECT_GE(model_.GetJoinIndex(QStringLiteral("People"), QStringLiteral("Dues")), 0);
}

TEST_F(DataModelWindowTest, EditFieldsChecksEachRowBeforeSaving) {
    struct Case {
        const char* what;
        int row, column;
        const char* text;
        QString message;  // empty: passes
    };
    // The grid's rows are MEMBER_ID, LAST_NAME, FIRST_NAME, STATUS, BORN and RATE. Messages count
    // them from 1, so grid row 2 is reported as "Row 3". In the last case the message names the
    // earlier holder of the alias.
    const Case cases[] = {
        {"an empty size becomes 25", 0, TfrmMpqField::ColSize, "", QString()},
        {"a size not a whole number", 1, TfrmMpqField::ColSize, "1.5",
         QStringLiteral("Error: The [LAST_NAME] field contains an invalid size.")},
        {"a text field of size 0", 1, TfrmMpqField::ColSize, "0", QStringLiteral("Error: The [LAST_NAME] field cannot have a size of 0.")},
        {"a blank alias", 2, TfrmMpqField::ColAlias, " ", QStringLiteral("Error: Row 3 contains a blank field alias.")},
        {"a blank name", 2, TfrmMpqField::ColName, "", QStringLiteral("Error: Row 3 contains a blank field name.")},
        {"an alias used in another case", 2, TfrmMpqField::ColAlias, "last_name",
         QStringLiteral("Error: The [LAST_NAME] field alias is not unique.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked_.clear();
        // Each case gets a new dialog, because both the test and the check itself write into the
        // grid.
        TfrmMpqField dialog;
        Fill(dialog);
        ASSERT_EQ(dialog.grdFields->rowCount(), 6);
        SetCell(dialog, c.row, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.ValidateFields(), c.message.isEmpty());
        EXPECT_EQ(asked_, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The check also fills in: the empty size passes and its cell then holds the default of
        // 25.
        if (c.message.isEmpty())
            EXPECT_EQ(dialog.grdFields->item(c.row, TfrmMpqField::ColSize)->text(), QStringLiteral("25"));
    }
    // A non-text field may have size 0.
    TfrmMpqField dialog;
    Fill(dialog);
    // The size of 0 that was refused for LAST_NAME passes here, since the row's type decides.
    dialog.SetRowType(0, int(TFieldType::ftInteger));
    SetCell(dialog, 0, TfrmMpqField::ColSize, QStringLiteral("0"));
    EXPECT_TRUE(dialog.ValidateFields());
}

TEST_F(DataModelWindowTest, EditFieldsSavesNewMovedAndRenamedFieldsAndARemovalStaysAfterNo) {
    TfrmMpqField dialog;
    Fill(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Fields: Member"));
    EXPECT_EQ(dialog.grdFields->item(0, TfrmMpqField::ColType)->text(), QStringLiteral("Integer"));

    // Remove the saved field STATUS (row 3): asked, removed in the model at once.
    dialog.grdFields->setCurrentCell(3, TfrmMpqField::ColAlias);
    TmpqTable* member = model_.Table(MemberIndex());
    // The pointer is fetched before the removal and stays usable after it, because a removed field
    // is marked as deleted and stays in the table.
    TmpqField* status = member->FieldAt(member->GetFieldNameIndex(QStringLiteral("STATUS")));
    answer_ = mrYes;
    dialog.RemoveField();
    EXPECT_EQ(asked_.back(), QStringLiteral("Remove [STATUS] from the [Member] table?"));
    EXPECT_TRUE(status->IsDeleted);

    // Closing with the change and answering No leaves the removal in the model.
    answer_ = mrNo;
    // The dialog is shown first, so that its being invisible after reject really means that it
    // closed.
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(asked_.back(), QStringLiteral("Save changes to the [Member] table?"));
    // The model and the table each have their own error switch. Both go off before looking up an
    // alias that is no longer found.
    model_.ShowError = false;
    member->ShowError = false;
    // The lookup passes over fields marked as deleted, so STATUS is gone for callers although its
    // object remains.
    EXPECT_EQ(member->FieldByAlias(QStringLiteral("STATUS")), nullptr);

    // A new row (size 25, String, Left), a renamed field and a moved row are saved in grid order.
    Fill(dialog);
    // A new row goes in below the current one, so with row 0 current it becomes row 1 and
    // LAST_NAME moves down to row 2.
    dialog.grdFields->setCurrentCell(0, TfrmMpqField::ColAlias);
    dialog.AddField();
    EXPECT_EQ(dialog.grdFields->item(1, TfrmMpqField::ColSize)->text(), QStringLiteral("25"));
    EXPECT_EQ(dialog.grdFields->item(1, TfrmMpqField::ColType)->text(), QStringLiteral("String"));
    EXPECT_EQ(dialog.grdFields->item(1, TfrmMpqField::ColAlign)->text(), QStringLiteral("Left"));
    // A new row starts without an alias and a name, and validation refuses blanks, so both are
    // filled in before it runs.
    SetCell(dialog, 1, TfrmMpqField::ColAlias, QStringLiteral("Nick"));
    SetCell(dialog, 1, TfrmMpqField::ColName, QStringLiteral("NICK_NAME"));
    // The alias alone changes here; the field keeps its name.
    SetCell(dialog, 2, TfrmMpqField::ColAlias, QStringLiteral("Surname"));
    dialog.MoveRow(dialog.grdFields->rowCount() - 1, 0);  // Rate first
    // The grid is validated before it is saved, in the same order as a user's save has to go.
    ASSERT_TRUE(dialog.ValidateFields());
    ASSERT_TRUE(dialog.SaveFields());
    QStringList list;
    for (int i = 0; i < Form("Member").lstTable->count(); ++i)
        list << Form("Member").lstTable->item(i)->text();
    // The list starts with "*", so a field's place in it is its Position plus one: Nick has
    // Position 2 and is item 3.
    EXPECT_EQ(list, (QStringList{"*", "RATE", "MEMBER_ID", "Nick", "Surname", "FIRST_NAME", "BORN"}));
    TmpqField* nick = member->FieldByAlias(QStringLiteral("Nick"));
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->FieldName(), QStringLiteral("NICK_NAME"));
    EXPECT_EQ(nick->DataSize, 25);
    EXPECT_EQ(nick->Position, 2);
    EXPECT_EQ(member->FieldByAlias(QStringLiteral("RATE"))->Position, 0);
    // A completed save clears the mark, so closing would have nothing to ask about.
    EXPECT_FALSE(dialog.IsChanged);
}

TEST_F(DataModelWindowTest, ARowDraggedByItsMarkerMovesToTheRowItIsDroppedOn) {
    TfrmMpqField dialog;
    Fill(dialog);
    dialog.resize(700, 400);
    dialog.show();
    QWidget* viewport = dialog.grdFields->viewport();
    // The point is in the viewport's coordinates, which is where visualItemRect measures and where
    // the events below are sent.
    auto cell = [&](int row, int column) { return dialog.grdFields->visualItemRect(dialog.grdFields->item(row, column)).center(); };
    auto send = [&](QEvent::Type type, QPoint at) {
        // Qt's event lists the buttons still down after it: none for a release, the left one for a
        // press.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // The last row (RATE) dragged by its marker onto the first row; a press on another cell moves nothing.
    send(QEvent::MouseButtonPress, cell(5, 0));
    // No move event is sent in between. The row pressed in column 0 and the row under the release
    // are enough to decide the move.
    send(QEvent::MouseButtonRelease, cell(0, TfrmMpqField::ColAlias));
    EXPECT_EQ(dialog.grdFields->item(0, TfrmMpqField::ColAlias)->text(), QStringLiteral("RATE"));
    EXPECT_TRUE(dialog.IsChanged);
    // This press is in the name column, not on the marker. MEMBER_ID, pushed down to row 1 by the
    // first drag, has to stay there.
    send(QEvent::MouseButtonPress, cell(1, TfrmMpqField::ColName));
    send(QEvent::MouseButtonRelease, cell(3, TfrmMpqField::ColName));
    EXPECT_EQ(dialog.grdFields->item(1, TfrmMpqField::ColAlias)->text(), QStringLiteral("MEMBER_ID"));
    // The moved row is thrown away: the mark is cleared and the dialog hidden without reject, so
    // no question to save comes up.
    dialog.IsChanged = false;
    dialog.hide();
}

TEST_F(DataModelWindowTest, ARefusedFieldRenameStopsTheSaveAndKeepsTheDialogOpen) {
    TfrmMpqField dialog;
    Fill(dialog);
    // The model refuses an alias that another field of the table holds (here one not in the grid).
    TmpqTable* member = model_.Table(MemberIndex());
    // The field has to count as present in the model, or its alias would be free and the rename
    // would pass.
    member->FieldAt(member->GetFieldNameIndex(QStringLiteral("BORN")))->IsDeleted = false;
    // This takes the row out of the widget alone. RemoveField would have asked and marked the
    // field as deleted in the model too.
    dialog.grdFields->removeRow(4);  // Born leaves the grid but stays in the model
    // Within the grid the alias is now unique, so validation lets it pass and the refusal has to
    // come from the model during the save.
    SetCell(dialog, 0, TfrmMpqField::ColAlias, QStringLiteral("BORN"));
    // This change sits one row below the refused one, and its absence from the model shows that
    // the save stopped at row 0.
    SetCell(dialog, 1, TfrmMpqField::ColName, QStringLiteral("SURNAME"));
    dialog.show();
    answer_ = mrYes;
    // With the answer Yes, reject tries to save, and it closes the dialog only if that works.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "the refused save keeps the dialog open";
    EXPECT_TRUE(asked_.contains(QStringLiteral("Error: Field Alias [BORN] already exists"))) << asked_.join('|').toStdString();
    EXPECT_TRUE(dialog.IsChanged);
    EXPECT_EQ(member->FieldByAlias(QStringLiteral("LAST_NAME"))->FieldName(), QStringLiteral("LAST_NAME"))
        << "the rows after the refusal are not saved";
    dialog.hide();
}

TEST_F(DataModelWindowTest, FindTableBringsTheChosenWindowIntoView) {
    modal_dialogs::WhenModal<TfrmMpqChooseTable>([](TfrmMpqChooseTable* dialog) {
        QStringList items;
        for (int i = 0; i < dialog->TableNameCombo->count(); ++i)
            items << dialog->TableNameCombo->itemText(i);
        // The combo offers the aliases in alphabetical order, not the database's table names.
        EXPECT_EQ(items, (QStringList{"Dues", "Employer", "Member"}));
        dialog->TableNameCombo->setCurrentText(QStringLiteral("Employer"));
        dialog->cmdOk->click();
    });
    EXPECT_TRUE(window_.FindTable());
    // The addresses are compared: the selected window must be the very one the canvas holds for
    // Employer.
    EXPECT_EQ(window_.mpqJoinsEditor->GetSelectedTableForm(), &Form("Employer"));
    // A cancelled choice makes FindTable return false.
    modal_dialogs::WhenModal<TfrmMpqChooseTable>([](TfrmMpqChooseTable* dialog) { dialog->cmdCancel->click(); });
    EXPECT_FALSE(window_.FindTable());
}

}  // namespace
