// The lookup table editor over a real database: the tree names its tables, opening a table shows
// its rows for editing (written back at once), a master-detail entry shows the detail rows, and
// categories, missing tables and collapsing behave as the screen promises.
#include "framework/lookup/CustLookupEntry.h"
#include "components/entry/LookupEntry.h"

#include "support/NoBDEFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/dialogs/MessageDialogs.h"

#include "platform/registry/RegistryStore.h"

#include "components/grid/tvnDBNav.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/lookup/LookupSearchDialog.h"
#include "platform/data/DataSource.h"
#include "support/ModalDialogDriver.h"
#include "support/OpenedUrls.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include <QFile>
#include <utility>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Opens lookup tables through the editor's tree and checks what reaches the data set, the grid and
// the database. A test builds a form, fills its tree with FinishCreation and makes a node current
// by its caption; that selection opens the table, so the test can then work on LookupSDS and read
// stored rows back with Scalar. The fixture points the registry store at a temporary folder, which
// lets two forms in one test share stored settings without touching those of other tests. Dialog
// answers have to be set up before the step that raises the dialog, because that step returns only
// once the dialog has closed.
class LookupEditorTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        TRegistry::SetStoreFolder(registryDir_.path());
    }
    void TearDown() override {
        // The store folder is changed while registryDir_ still exists: the directory is removed
        // only when the fixture object is destroyed, after TearDown.
        TRegistry::SetStoreFolder(QString());
        NoBDEFixture::TearDown();
    }
    QTemporaryDir registryDir_;
    // Finds a node by exact caption, trailing blanks included. TableNameList and NodeAt share one
    // index, so the list's size bounds the walk, and the first match wins. A miss is reported with
    // ADD_FAILURE, which does not stop the test, so callers may get a null pointer.
    QTreeWidgetItem* Node(TCustomLookupEntryForm& form, const QString& caption) {
        for (int i = 0; i < form.TableNameList.size(); ++i)
            if (form.NodeAt(i)->text(0) == caption)
                return form.NodeAt(i);
        ADD_FAILURE() << "no node " << caption.toStdString();
        return nullptr;
    }
    // Making the node current is enough to open its table; no mouse click is simulated. An unknown
    // caption has already been reported by Node and then clears the current item.
    void Select(TCustomLookupEntryForm& form, const QString& caption) {
        form.LookupTreeView()->setCurrentItem(Node(form, caption));
    }
    TDialogTestScope dialogs_;
};

TEST_F(LookupEditorTest, TreeTakesCaptionsAndTablesFromNodeTexts) {
    TLookupEntryForm form;
    form.FinishCreation();
    // Categories count too: the list has one entry for a designed line of either kind, which keeps
    // node indexes and table names in step.
    EXPECT_EQ(form.TableNameList.size(), TLookupEntryForm::DesignedTree().size());
    // The blank at the end belongs to the caption; without it Node would find nothing.
    const int typeFlag = form.NodeIndex(Node(form, QStringLiteral("Type Flag ")));
    ASSERT_GE(typeFlag, 0);
    EXPECT_EQ(form.TableNameList[typeFlag], QStringLiteral("Employer_Flag_Code"));
    // a leaf without brackets names a table of its own name
    EXPECT_EQ(form.TableNameList[form.NodeIndex(Node(form, QStringLiteral("Contract")))], QStringLiteral("Contract"));
    // A category line has an entry as well, holding its own caption, so an entry in the list does
    // not prove that there is a table to open.
    EXPECT_EQ(form.TableNameList[0], QStringLiteral("General"));
}

TEST_F(LookupEditorTest, AddsEditsAndDeletesACodeRow) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form.LookupSDS().Active());
    EXPECT_TRUE(form.MasterPanel()->isVisibleTo(&form));
    // The title carries the table name with its underscore, while the node and the column label
    // show "Ethnic Code" with a blank.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables -- Ethnic_Code"));
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("ETHNIC_CODE"))->DisplayLabel(), QStringLiteral("Ethnic Code"));
    EXPECT_TRUE(form.EditButton()->isEnabled());

    TtvnSQLDataSet& codes = form.LookupSDS();
    codes.Append();
    codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->SetAsString(QStringLiteral("HW"));
    codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Hawaiian"));
    codes.Post();
    // Read with a separate query rather than from the data set, so this shows that Post alone
    // stored the row.
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from ETHNIC_CODE where ETHNIC_CODE = 'HW'")).toString(),
              QStringLiteral("Hawaiian"));

    // The cursor is still on the row just posted, so Edit here and Delete below both act on HW
    // without a search.
    codes.Edit();
    codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Native Hawaiian"));
    codes.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from ETHNIC_CODE where ETHNIC_CODE = 'HW'")).toString(),
              QStringLiteral("Native Hawaiian"));

    codes.Delete();
    // Zero also relies on the table having no rows at the start of the test.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ETHNIC_CODE")).toInt(), 0);
}

TEST_F(LookupEditorTest, CategoryNodeOpensNothingAndCollapsingClosesItsOpenTable) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Address"));
    // With a category current there is no open table for these buttons to work on. The object name
    // in the message tells which of the four failed.
    for (QPushButton* b : {form.EditButton(), form.ReportButton(), form.ExportButton(), form.SearchButton()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form.LookupSDS().Active());

    Select(form, QStringLiteral("State"));
    ASSERT_TRUE(form.LookupSDS().Active());
    QTreeWidgetItem* general = Node(form, QStringLiteral("General"));
    // Expanded first on purpose: a tree item that is already collapsed sends no collapse signal,
    // and the check below would then pass without testing anything.
    general->setExpanded(true);
    general->setExpanded(false);  // another category: the table stays open
    EXPECT_TRUE(form.LookupSDS().Active());
    // State belongs to Address, so collapsing this category hides the node of the open table, and
    // the table is closed with it.
    QTreeWidgetItem* address = Node(form, QStringLiteral("Address"));
    address->setExpanded(true);
    address->setExpanded(false);
    EXPECT_FALSE(form.LookupSDS().Active());
    // The remembered node is cleared along with the data set, and the title loses its table part.
    EXPECT_EQ(form.LastOpenedNode(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables"));
}

TEST_F(LookupEditorTest, MissingTableIsReportedAndLeavesNothingOpen) {
    TLookupEntryForm form;
    form.FinishCreation();
    // The answer has to be waiting before Select, since the message box comes up during the
    // selection itself.
    TDialogTestHook::Push(mrOk);
    Select(form, QStringLiteral("Event"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // The message names the table, UNION_EVENT, not the caption Event that was selected. Only the
    // beginning is compared, so the text after it may vary.
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("The table: \"UNION_EVENT\" is not available.")));
    EXPECT_FALSE(form.LookupSDS().Active());
    EXPECT_FALSE(form.MasterPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables"));
    EXPECT_EQ(form.LastOpenedNode(), nullptr);
}

TEST_F(LookupEditorTest, MasterDetailEntryShowsTheDetailRowsOfTheCurrentRow) {
    // Two grading systems with unequal numbers of ranges, two for AF and one for PF, so that the
    // detail count shows which master row is being followed.
    Exec(QStringLiteral("insert into GRADING_SYSTEM (GRADING_SYSTEM_CODE, DESCRIPTION) values ('AF', 'Letters')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM (GRADING_SYSTEM_CODE, DESCRIPTION) values ('PF', 'Pass/fail')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('AF', 'A')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('AF', 'B')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('PF', 'P')"));
    TCustomLookupEntryForm form;
    // A line starting with # is a category and an indented line is a leaf below it. The brackets
    // hold the master table and, after the semicolon, its detail table.
    form.AddDesignedTree({QStringLiteral("#Education"), QStringLiteral("  Grading Systems(Grading_System;Grading_System_Range)")});
    form.FinishCreation();
    Select(form, QStringLiteral("Grading Systems"));
    ASSERT_TRUE(form.LookupDetailSDS().Active());
    EXPECT_TRUE(form.DetailPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.DetailLabel()->text(), QStringLiteral("Detail Table: Grading_System_Range"));
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("GRADING_SYSTEM_CODE"))->AsString(), QStringLiteral("AF"));
    EXPECT_EQ(form.LookupDetailSDS().RecordCount(), 2);
    // Only the master is moved. The detail set follows from AF to PF by itself, and its count
    // falls from 2 to 1.
    form.LookupSDS().Next();
    EXPECT_EQ(form.LookupDetailSDS().RecordCount(), 1);
}


TEST_F(LookupEditorTest, ReopeningSelectsTheLastTableAndKeepsItsGridLayout) {
    {
        // FinishCreation is not called here: the tree is already filled when show returns.
        auto* form = new TLookupEntryForm;
        form->show();
        // The shown tree starts with Individual, although entry 0 of TableNameList is General. A
        // position in the tree is therefore no index into the list; NodeIndex gives the right one.
        EXPECT_EQ(form->LookupTreeView()->topLevelItem(0)->text(0), QStringLiteral("Individual"));
        Select(*form, QStringLiteral("Ethnic Code"));
        ASSERT_TRUE(form->LookupSDS().Active());
        // Three separate settings are changed: column order, column width and sort order.
        // DESCRIPTION normally comes second, so index 0 is a real move.
        form->LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->SetIndex(0);
        form->LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->SetDisplayWidth(17);
        form->LookupSDS().SetIndexFieldNames(QStringLiteral("DESCRIPTION"));
        // The first form is closed and destroyed before the second is built, so the second can
        // know the layout only from what outlived the first.
        EXPECT_TRUE(form->close());
        delete form;
    }
    auto* form = new TLookupEntryForm;
    form->show();
    // Nothing has been selected in this form; the current node was restored while the form was
    // being shown.
    QTreeWidgetItem* current = form->LookupTreeView()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form->LookupSDS().Active());
    TField* description = form->LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(description->Index(), 0);
    EXPECT_EQ(description->DisplayWidth(), 17);
    EXPECT_EQ(form->LookupSDS().IndexFieldNames(), QStringLiteral("DESCRIPTION"));
    delete form;
}

TEST_F(LookupEditorTest, ExcludedFieldsAreHidden) {
    TLookupEntryForm form;
    // Registered before the tree is built and the table opened. The lower-case name still matches
    // the tree's Ethnic_Code, so letter case does not matter here.
    form.ExcludeField(QStringLiteral("ethnic_code"), QStringLiteral("DESCRIPTION"));
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    EXPECT_FALSE(form.LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->Visible());
    EXPECT_TRUE(form.LookupSDS().FieldByName(QStringLiteral("ETHNIC_CODE"))->Visible());
}

}  // namespace

namespace {

// A plain TEST without the database fixture: it looks at the read-only flag and the SQL text, not
// at rows.
TEST(LookupEditionTest, ProductEditionRestrictsMemberTablesAndNamesCourseColumns) {
    TORVUEXPLookupEntryForm form;
    form.AddDesignedTree({QStringLiteral("#General"), QStringLiteral("  Member Status(PROBE_MISSING_A)"),
                          QStringLiteral("  Course(Class)")});
    form.FinishCreation();
    TDialogTestScope dialogs;
    // A standing handler instead of one pushed answer, because two nodes are selected and a
    // message from either must be answered for the test to go on.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, QString()}); });
    // Index 0 is the category, so the leaves start at 1. This leaf's table name says nothing about
    // members, so the read-only state cannot come from the table name.
    form.LookupTreeView()->setCurrentItem(form.NodeAt(1));
    EXPECT_TRUE(form.MainGridReadOnly());
    // The flag is worked out again for the new node; a restriction left over from Member Status
    // would fail the next check.
    form.LookupTreeView()->setCurrentItem(form.NodeAt(2));
    EXPECT_FALSE(form.MainGridReadOnly());
    form.SetLookupTableSQL(QStringLiteral("Class"));
    // The statement may be spread over several lines, so they are joined with blanks before
    // comparing. Class gets a written column list, of which the first three are checked, while
    // State below gets the general form with a star.
    EXPECT_TRUE(form.LookupSDS().SQL().join(u' ').startsWith(QStringLiteral("SELECT SEQUENCE_CODE, CLASS_TYPE_CODE, CLASS_CODE")));
    form.SetLookupTableSQL(QStringLiteral("State"));
    EXPECT_EQ(form.LookupSDS().SQL().join(u' '), QStringLiteral("SELECT * FROM State"));
}

}  // namespace

namespace {

// Appends three rows to the open set and ends on the first one. They are added as HW, AS, WH, but
// the set keeps them by code, so First lands on AS and callers may rely on the order AS, HW, WH.
// The comma in "Hawaiian, Native" is there for the export tests.
void AddEthnicCodes(TtvnSQLDataSet& codes) {
    for (const auto& [code, text] : {std::pair{"HW", "Hawaiian, Native"}, std::pair{"AS", "Asian"},
                                     std::pair{"WH", "White"}}) {
        codes.Append();
        codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->SetAsString(QString::fromLatin1(code));
        codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QString::fromLatin1(text));
        codes.Post();
    }
    codes.First();
}

// A file that cannot be opened gives the same empty text as an empty file; callers notice through
// their checks on the content.
QString ReadText(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(LookupEditorTest, ExportButtonWritesTheOpenTableAsCommaText) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form.LookupSDS().Active());
    AddEthnicCodes(form.LookupSDS());
    // Placed in the fixture's temporary folder, so it is removed together with it.
    const QString file = registryDir_.filePath(QStringLiteral("codes.csv"));
    // Has to be arranged before the click, which does not return until the modal dialog has been
    // accepted.
    modal_dialogs::WhenModal<QDialog>([file](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("FileNameEdit"))->setText(file);
        dialog->accept();
    });
    form.ExportButton()->click();
    // The text after the last line end is an empty piece; skipping it leaves 1 title line + 3 rows
    // = 4.
    const QStringList lines = ReadText(file).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);  // the titles and three rows, in the grid's order
    EXPECT_EQ(lines[0], QStringLiteral("Ethnic Code,Description"));
    EXPECT_EQ(lines[1], QStringLiteral("AS,Asian"));
    // Quotes appear only where the value itself holds a comma: HW is quoted, AS above is not.
    EXPECT_EQ(lines[2], QStringLiteral("HW,\"Hawaiian, Native\""));
}

TEST_F(LookupEditorTest, OpenAsSpreadsheetWritesASpreadsheetFileAndOpensIt) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    AddEthnicCodes(form.LookupSDS());
    // Must exist before the command is triggered, so that the opened address is recorded for the
    // checks below.
    TOpenedUrls opened;
    QAction* command = form.GridPopupMenu()->findChild<QAction*>(QStringLiteral("CreateSpreadsheet1"));
    ASSERT_NE(command, nullptr);
    command->trigger();
    ASSERT_EQ(opened.Urls.size(), 1);
    const QString file = opened.Urls[0].toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".slk")));
    // In this format a K field holds a cell's value and text stands in quotes, so the comma inside
    // the value does not split it.
    EXPECT_TRUE(ReadText(file).contains(QStringLiteral("K\"Hawaiian, Native\"")));
    // The command chose the place of this file, not the test, so the fixture's temporary folder
    // cannot be counted on to remove it.
    QFile::remove(file);
}

TEST_F(LookupEditorTest, ReportPrintsTheGridTitledWithTheCaption) {
    QString printedTitle;
    // Minus one tells a hook that was not called from a report over an empty table.
    int printedRows = -1;
    // The library's own hooks are back afterwards: later tests print through them.
    const TScreenPrintHooks installed = ScreenPrintHooks();
    TScreenPrintHooks hooks;
    hooks.PrintDataSource = [&](TDataSource* source, const QString& title, const QString&) {
        printedTitle = title;
        printedRows = source->DataSet()->RecordCount();
    };
    // The hook refers to local variables, so the installed hooks must be back before this function
    // ends. Keep ASSERT checks out of the lines up to that point: a failing one returns at once
    // and would leave the hook behind.
    SetScreenPrintHooks(hooks);
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    AddEthnicCodes(form.LookupSDS());
    form.ReportButton()->click();
    SetScreenPrintHooks(installed);
    // The report's title is the window title followed by "Table Print".
    EXPECT_EQ(printedTitle, QStringLiteral("Edit Lookup Tables -- Ethnic_Code Table Print"));
    EXPECT_EQ(printedRows, 3);
}

TEST_F(LookupEditorTest, SearchMovesToTheTypedRowAndACancelReturns) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    TtvnSQLDataSet& codes = form.LookupSDS();
    AddEthnicCodes(codes);
    EXPECT_EQ(form.SearchLookupDlg()->windowTitle(), QStringLiteral("Search in Ethnic_Code,"));
    // Reads the data set's current row, not the grid's, so it also shows moves made while the data
    // source is disabled.
    auto code = [&codes] { return codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->AsString(); };
    ASSERT_EQ(code(), QStringLiteral("AS"));

    modal_dialogs::WhenModal<TLookupSearchDialog>([&](TLookupSearchDialog* dialog) {
        dialog->SearchEdit()->setText(QStringLiteral("w"));  // a beginning, in any case
        EXPECT_EQ(code(), QStringLiteral("WH"));
        EXPECT_FALSE(form.LookupSource().Enabled());  // the grid keeps still while the search moves
        // Leaving by reject undoes the move: the search had gone from AS to WH, and the check
        // after the click finds AS again.
        dialog->reject();
    });
    form.SearchButton()->click();
    EXPECT_EQ(code(), QStringLiteral("AS"));
    EXPECT_TRUE(form.LookupSource().Enabled());

    modal_dialogs::WhenModal<TLookupSearchDialog>([&](TLookupSearchDialog* dialog) {
        dialog->SearchEdit()->setText(QStringLiteral("HW"));
        // Accepting keeps the row that was found, so HW is also the starting point of the search
        // that follows.
        dialog->accept();
    });
    form.SearchButton()->click();
    EXPECT_EQ(code(), QStringLiteral("HW"));

    modal_dialogs::WhenModal<TLookupSearchDialog>([&](TLookupSearchDialog* dialog) {
        dialog->SearchEdit()->setText(QStringLiteral("ZZ"));
        EXPECT_EQ(dialog->StatusLabel()->text(), QStringLiteral("No matching record."));
        EXPECT_EQ(code(), QStringLiteral("HW"));  // no match, no move
        dialog->accept();
    });
    form.SearchButton()->click();
}

TEST_F(LookupEditorTest, ResetGridFieldsBringsBackTheTablesOwnColumns) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    TtvnSQLDataSet& codes = form.LookupSDS();
    // Spoils three things the reset must repair: the column order, a column's visibility and the
    // sort order.
    codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetIndex(0);
    codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->SetVisible(false);
    codes.SetIndexFieldNames(QStringLiteral("DESCRIPTION"));
    form.GridPopupMenu()->findChild<QAction*>(QStringLiteral("ResetGridFields1"))->trigger();
    ASSERT_TRUE(codes.Active());
    // Fields are looked up again after the reset instead of being kept in pointers from before it.
    EXPECT_EQ(codes.Fields()[0]->FieldName(), QStringLiteral("ETHNIC_CODE"));
    EXPECT_TRUE(codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->Visible());
    EXPECT_EQ(codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->DisplayLabel(), QStringLiteral("Ethnic Code"));
    // The reset does not leave the table unsorted: the sort order becomes its columns in their own
    // order.
    EXPECT_EQ(codes.IndexFieldNames(), QStringLiteral("ETHNIC_CODE;DESCRIPTION"));
}

TEST_F(LookupEditorTest, NavigatorFollowsTheOpenTableAndReadOnlyTables) {
    TLookupEntryForm form;
    // This leaf opens the same table as the Ethnic Code node, so the differences below come from
    // the node and not from the table.
    form.AddDesignedTree({QStringLiteral("#Member"), QStringLiteral("  Member Status(Ethnic_Code)")});
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form.LookupSDS().Active());
    EXPECT_EQ(form.LookupNavigator()->DataSource(), &form.LookupSource());
    EXPECT_TRUE(form.LookupNavigator()->ButtonEnabled(nbInsert));
    form.LookupNavigator()->BtnClick(nbInsert);
    EXPECT_EQ(form.LookupSDS().State(), dsInsert);
    // The started insert is cancelled, so no half-filled row is pending when the next node is
    // selected.
    form.LookupNavigator()->BtnClick(nbCancel);

    Select(form, QStringLiteral("Member Status"));
    EXPECT_FALSE(form.LookupNavigator()->ButtonEnabled(nbInsert));
    EXPECT_FALSE(form.LookupNavigator()->ButtonEnabled(nbEdit));
    // Disabled navigator buttons alone would still let a person type into a cell, so the grid's
    // own edit triggers are switched off too.
    EXPECT_EQ(form.EditGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Going back to the first node shows that the restriction is lifted again and does not stick
    // to the form.
    Select(form, QStringLiteral("Ethnic Code"));
    EXPECT_TRUE(form.LookupNavigator()->ButtonEnabled(nbInsert));
}

// Extends the base setup with PROBE_SHIFT, whose second and third columns are declared through the
// domains LOGICAL and TIME_DOMAIN instead of plain types.
class LookupEditorDomainTest : public LookupEditorTest {
protected:
    void SetUp() override {
        LookupEditorTest::SetUp();
        for (const char* domain : {"LOGICAL", "TIME_DOMAIN"}) {
            const QString name = QString::fromLatin1(domain);
            // RDB$FIELDS is the system table that lists domains. Creating one that exists is an
            // error, so it is created only when the count is 0.
            if (Scalar(QStringLiteral("select count(*) from RDB$FIELDS where RDB$FIELD_NAME = '") + name + u'\'')
                    .toInt() == 0)
                Exec(QStringLiteral("create domain ") + name +
                     (name == QStringLiteral("LOGICAL") ? QStringLiteral(" as char(1)") : QStringLiteral(" as date")));
        }
        Exec(QStringLiteral("create table PROBE_SHIFT (SHIFT_CODE varchar(5) not null primary key, "
                            "ACTIVE LOGICAL, START_AT TIME_DOMAIN)"));
        // ACTIVE starts as F, so the first click in the test has to turn it into T.
        Exec(QStringLiteral("insert into PROBE_SHIFT values ('DAY', 'F', '1-JAN-2026 07:30:00')"));
    }
};

TEST_F(LookupEditorDomainTest, LogicalColumnsAreCheckBoxesAndTimeColumnsShowTheTime) {
    TCustomLookupEntryForm form;
    form.AddDesignedTree({QStringLiteral("#Work"), QStringLiteral("  Shifts(PROBE_SHIFT)")});
    form.FinishCreation();
    // The form has to be visible for the grid to have a layout; the click position is taken from
    // the cell's rectangle.
    form.show();
    Select(form, QStringLiteral("Shifts"));
    ASSERT_TRUE(form.LookupSDS().Active());
    EXPECT_EQ(form.CheckBoxFields, QStringList{QStringLiteral("PROBE_SHIFT.ACTIVE")});
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("START_AT"))->DisplayFormat(), QStringLiteral("t"));

    // a click on the box flips the stored value
    QTableView* grid = form.EditGrid();
    // Column 1 is ACTIVE; column 0 is SHIFT_CODE, used further down as the ordinary text column.
    const QModelIndex cell = grid->model()->index(0, 1);
    QStyleOptionViewItem option;
    option.rect = grid->visualRect(cell);
    option.widget = grid;
    const QPoint at = option.rect.center();
    // The release event is built by hand and given straight to the delegate, at the middle of the
    // cell where the box is hit.
    QMouseEvent click(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(grid->itemDelegate()->editorEvent(&click, grid->model(), option, cell));
    // The new value is read from the database without a Post in the test, so the click itself must
    // have stored it.
    EXPECT_EQ(Scalar(QStringLiteral("select ACTIVE from PROBE_SHIFT where SHIFT_CODE = 'DAY'")).toString(),
              QStringLiteral("T"));
    // a grid nobody may edit keeps its boxes
    const auto triggers = grid->editTriggers();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The same click is now refused. Had it been accepted, T would have flipped back to F and the
    // value check below would fail.
    EXPECT_FALSE(grid->itemDelegate()->editorEvent(&click, grid->model(), option, cell));
    // Put back before the editor checks, so they run on a grid that may be edited.
    grid->setEditTriggers(triggers);
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("ACTIVE"))->AsString(), QStringLiteral("T"));
    // other columns keep their text editors
    EXPECT_EQ(grid->itemDelegate()->createEditor(grid->viewport(), option, cell), nullptr);
    QWidget* editor = grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(0, 0));
    EXPECT_NE(editor, nullptr);
    delete editor;
}

}  // namespace

namespace {

TEST_F(LookupEditorTest, CourseShowsItsCodeAndDescriptionAndFillsTheMigrationCodes) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Course"));
    TtvnSQLDataSet& courses = form.LookupSDS();
    ASSERT_TRUE(courses.Active());
    QStringList shown;
    // FieldCount includes hidden fields, so visibility is asked field by field.
    for (int i = 0; i < courses.FieldCount(); ++i)
        if (courses.Fields()[i]->Visible())
            shown << courses.Fields()[i]->FieldName();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("CLASS_CODE"), QStringLiteral("CLASS_DESCRIPTION")}));

    courses.Append();
    // Filled in as soon as the row is appended, although this column is hidden and nobody could
    // type the value.
    EXPECT_EQ(courses.FieldByName(QStringLiteral("SEQUENCE_CODE"))->AsString(), QStringLiteral("KDQ_MIGRATE"));
    courses.FieldByName(QStringLiteral("CLASS_CODE"))->SetAsString(QStringLiteral("WELD1"));
    courses.FieldByName(QStringLiteral("CLASS_DESCRIPTION"))->SetAsString(QStringLiteral("Welding I"));
    courses.Post();
    // The test never set CLASS_TYPE_CODE, so this stored value also came from the automatic
    // filling.
    EXPECT_EQ(Scalar(QStringLiteral("select CLASS_TYPE_CODE from CLASS where CLASS_CODE = 'WELD1'")).toString(),
              QStringLiteral("KDQ_MIGRATE"));

    Select(form, QStringLiteral("Payment Type"));  // other tables get no migration codes
    ASSERT_TRUE(form.LookupSDS().Active());
    EXPECT_FALSE(form.LookupSDS().FieldByName(QStringLiteral("GROUP_CODE"))->Visible());
    form.LookupSDS().Append();
    EXPECT_TRUE(form.LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->IsNull());
    // Drops the row that was appended only to look at its starting values.
    form.LookupSDS().Cancel();
}

}  // namespace
