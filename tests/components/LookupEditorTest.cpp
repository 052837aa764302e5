// The lookup table editor over a real database: the tree names its tables, opening a table shows
// its rows for editing (written back at once), a master-detail entry shows the detail rows, and
// categories, missing tables and collapsing behave as the screen promises.
#include "framework/CustLookupEntry.h"
#include "components/LookupEntry.h"

#include "db/NoBDEFixture.h"
#include "db/tvnSQLDataset.h"
#include "platform/dialogs/MessageDialogs.h"

#include "platform/registry/RegistryStore.h"

#include "framework/DelimitedExport.h"

#include <QFile>
#include <utility>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Joins the real database with a registry store in a temporary folder, so layouts and the last
// table saved by a form stay within one test.
class LookupEditorTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        TRegistry::SetStoreFolder(registryDir_.path());
    }
    void TearDown() override {
        // The store is turned away from the temporary folder first, because registryDir_ deletes
        // that folder when the fixture is destroyed.
        TRegistry::SetStoreFolder(QString());
        NoBDEFixture::TearDown();
    }
    QTemporaryDir registryDir_;
    // Goes through the nodes by their index in TableNameList, which NodeAt shares, and returns the
    // first exact match; blanks count, as in "Type Flag ". An unknown caption records a failure
    // and gives null.
    QTreeWidgetItem* Node(TCustomLookupEntryForm& form, const QString& caption) {
        for (int i = 0; i < form.TableNameList.size(); ++i)
            if (form.NodeAt(i)->text(0) == caption)
                return form.NodeAt(i);
        ADD_FAILURE() << "no node " << caption.toStdString();
        return nullptr;
    }
    // Making a node current is what opens its table, so errors and dialogs of the opening arise
    // inside this call.
    void Select(TCustomLookupEntryForm& form, const QString& caption) {
        form.LookupTreeView()->setCurrentItem(Node(form, caption));
    }
    TDialogTestScope dialogs_;
};

TEST_F(LookupEditorTest, TreeTakesCaptionsAndTablesFromNodeTexts) {
    TLookupEntryForm form;
    form.FinishCreation();
    EXPECT_EQ(form.TableNameList.size(), TLookupEntryForm::DesignedTree().size());
    const int typeFlag = form.NodeIndex(Node(form, QStringLiteral("Type Flag ")));
    // Guards the indexing on the next line, where a negative index would be out of range.
    ASSERT_GE(typeFlag, 0);
    EXPECT_EQ(form.TableNameList[typeFlag], QStringLiteral("Employer_Flag_Code"));
    // a leaf without brackets names a table of its own name
    EXPECT_EQ(form.TableNameList[form.NodeIndex(Node(form, QStringLiteral("Contract")))], QStringLiteral("Contract"));
    // Categories have an entry in the list too, under their own name, which keeps list and node
    // indexes in step.
    EXPECT_EQ(form.TableNameList[0], QStringLiteral("General"));
}

TEST_F(LookupEditorTest, AddsEditsAndDeletesACodeRow) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form.LookupSDS().Active());
    EXPECT_TRUE(form.MasterPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables -- Ethnic_Code"));
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("ETHNIC_CODE"))->DisplayLabel(), QStringLiteral("Ethnic Code"));
    EXPECT_TRUE(form.EditButton()->isEnabled());

    TtvnSQLDataSet& codes = form.LookupSDS();
    codes.Append();
    codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->SetAsString(QStringLiteral("HW"));
    codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Hawaiian"));
    codes.Post();
    // Read straight from the table after Post, with no separate apply step, which proves that the
    // row was written at once. The edit and the deletion below are checked the same way.
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from ETHNIC_CODE where ETHNIC_CODE = 'HW'")).toString(),
              QStringLiteral("Hawaiian"));

    codes.Edit();
    codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Native Hawaiian"));
    codes.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from ETHNIC_CODE where ETHNIC_CODE = 'HW'")).toString(),
              QStringLiteral("Native Hawaiian"));

    codes.Delete();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ETHNIC_CODE")).toInt(), 0);
}

TEST_F(LookupEditorTest, CategoryNodeOpensNothingAndCollapsingClosesItsOpenTable) {
    TLookupEntryForm form;
    form.FinishCreation();
    Select(form, QStringLiteral("Address"));
    for (QPushButton* b : {form.EditButton(), form.ReportButton(), form.ExportButton(), form.SearchButton()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form.LookupSDS().Active());

    Select(form, QStringLiteral("State"));
    ASSERT_TRUE(form.LookupSDS().Active());
    QTreeWidgetItem* general = Node(form, QStringLiteral("General"));
    // An item must be expanded first, since collapsing one that is already collapsed raises no
    // signal in Qt and the test would prove nothing.
    general->setExpanded(true);
    general->setExpanded(false);  // another category: the table stays open
    EXPECT_TRUE(form.LookupSDS().Active());
    QTreeWidgetItem* address = Node(form, QStringLiteral("Address"));
    address->setExpanded(true);
    address->setExpanded(false);
    EXPECT_FALSE(form.LookupSDS().Active());
    EXPECT_EQ(form.LastOpenedNode(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables"));
}

TEST_F(LookupEditorTest, MissingTableIsReportedAndLeavesNothingOpen) {
    TLookupEntryForm form;
    form.FinishCreation();
    // The answer is queued before the selection because the dialog comes up inside Select and
    // would otherwise find none waiting.
    TDialogTestHook::Push(mrOk);
    Select(form, QStringLiteral("Committee"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("The table: \"COMMITTEE\" is not available.")));
    EXPECT_FALSE(form.LookupSDS().Active());
    EXPECT_FALSE(form.MasterPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Lookup Tables"));
    EXPECT_EQ(form.LastOpenedNode(), nullptr);
}

TEST_F(LookupEditorTest, MasterDetailEntryShowsTheDetailRowsOfTheCurrentRow) {
    Exec(QStringLiteral("insert into GRADING_SYSTEM (GRADING_SYSTEM_CODE, DESCRIPTION) values ('AF', 'Letters')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM (GRADING_SYSTEM_CODE, DESCRIPTION) values ('PF', 'Pass/fail')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('AF', 'A')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('AF', 'B')"));
    Exec(QStringLiteral("insert into GRADING_SYSTEM_RANGE (GRADING_SYSTEM_CODE, GRADE) values ('PF', 'P')"));
    TCustomLookupEntryForm form;
    // A leading # marks a category and the indented line is its child. Inside the brackets the
    // master table stands before the semicolon and the detail table after it; the caption is what
    // precedes the bracket.
    form.AddDesignedTree({QStringLiteral("#Education"), QStringLiteral("  Grading Systems(Grading_System;Grading_System_Range)")});
    form.FinishCreation();
    Select(form, QStringLiteral("Grading Systems"));
    ASSERT_TRUE(form.LookupDetailSDS().Active());
    EXPECT_TRUE(form.DetailPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.DetailLabel()->text(), QStringLiteral("Detail Table: Grading_System_Range"));
    EXPECT_EQ(form.LookupSDS().FieldByName(QStringLiteral("GRADING_SYSTEM_CODE"))->AsString(), QStringLiteral("AF"));
    EXPECT_EQ(form.LookupDetailSDS().RecordCount(), 2);
    // Moving the master from AF to PF must refilter the detail by itself: two rows, A and B,
    // become one, P.
    form.LookupSDS().Next();
    EXPECT_EQ(form.LookupDetailSDS().RecordCount(), 1);
}


// The first form is closed and deleted before the second is built, so whatever the second shows
// can only come from what was stored. Neither calls FinishCreation; showing the form is enough.
TEST_F(LookupEditorTest, ReopeningSelectsTheLastTableAndKeepsItsGridLayout) {
    {
        auto* form = new TLookupEntryForm;
        form->show();
        // TableNameList starts with General, yet the shown tree starts with Individual, so a
        // position in the tree must not be used as an index into that list.
        EXPECT_EQ(form->LookupTreeView()->topLevelItem(0)->text(0), QStringLiteral("Individual"));
        Select(*form, QStringLiteral("Ethnic Code"));
        ASSERT_TRUE(form->LookupSDS().Active());
        // Three settings are moved away from how the table opened, field order, width and sort
        // order, so that each can be recognised when it returns.
        form->LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->SetIndex(0);
        form->LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->SetDisplayWidth(17);
        form->LookupSDS().SetIndexFieldNames(QStringLiteral("DESCRIPTION"));
        EXPECT_TRUE(form->close());
        delete form;
    }
    auto* form = new TLookupEntryForm;
    form->show();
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
    // Registered before the table is opened, and in lower case although the tree names it
    // Ethnic_Code: the table name is matched without regard to case.
    form.ExcludeField(QStringLiteral("ethnic_code"), QStringLiteral("DESCRIPTION"));
    form.FinishCreation();
    Select(form, QStringLiteral("Ethnic Code"));
    EXPECT_FALSE(form.LookupSDS().FieldByName(QStringLiteral("DESCRIPTION"))->Visible());
    EXPECT_TRUE(form.LookupSDS().FieldByName(QStringLiteral("ETHNIC_CODE"))->Visible());
}

}  // namespace

namespace {

// A plain TEST without the database fixture: it checks what the form decides from the names alone,
// so it does not matter whether the tables open.
TEST(LookupEditionTest, ProductEditionRestrictsMemberTablesAndNamesCourseColumns) {
    TORVUEXPLookupEntryForm form;
    form.AddDesignedTree({QStringLiteral("#General"), QStringLiteral("  Member Status(PROBE_MISSING_A)"),
                          QStringLiteral("  Course(Class)")});
    form.FinishCreation();
    TDialogTestScope dialogs;
    // A standing handler rather than queued answers, as the number of dialogs raised by the
    // selections is not fixed here.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, QString()}); });
    // Node 0 is the category, so 1 is Member Status and 2 is Course.
    form.LookupTreeView()->setCurrentItem(form.NodeAt(1));
    EXPECT_TRUE(form.MainGridReadOnly());
    form.LookupTreeView()->setCurrentItem(form.NodeAt(2));
    EXPECT_FALSE(form.MainGridReadOnly());
    form.SetLookupTableSQL(QStringLiteral("Class"));
    // The SQL is held as lines; joining them with blanks keeps the check independent of where they
    // break. Class gets a named column list, whereas State below gets every column.
    EXPECT_TRUE(form.LookupSDS().SQL().join(u' ').startsWith(QStringLiteral("SELECT SEQUENCE_CODE, CLASS_TYPE_CODE, CLASS_CODE")));
    form.SetLookupTableSQL(QStringLiteral("State"));
    EXPECT_EQ(form.LookupSDS().SQL().join(u' '), QStringLiteral("SELECT * FROM State"));
}

}  // namespace

namespace {
TEST_F(LookupEditorTest, ExportWritesTheOpenTablesRowsToAFile) {
    TLookupEntryForm form;
    form.FinishCreation();
    const QString file = registryDir_.filePath(QStringLiteral("codes.csv"));
    // With no table open the export must throw rather than write an empty file.
    EXPECT_THROW(form.ExportTableToFile(file), EDelimitedExportError);  // no table open yet

    Select(form, QStringLiteral("Ethnic Code"));
    ASSERT_TRUE(form.LookupSDS().Active());
    TtvnSQLDataSet& codes = form.LookupSDS();
    // The first description contains a comma on purpose, so the export has to quote it to keep it
    // one field.
    for (const auto& [code, text] : {std::pair{"HW", "Hawaiian, Native"}, std::pair{"AS", "Asian"}}) {
        codes.Append();
        codes.FieldByName(QStringLiteral("ETHNIC_CODE"))->SetAsString(QString::fromLatin1(code));
        codes.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QString::fromLatin1(text));
        codes.Post();
    }
    form.ExportTableToFile(file);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a final line break, which would otherwise count
    // as a fourth line.
    const QStringList lines = QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);  // the header and both rows
    // The header carries the display label, not the column name ETHNIC_CODE.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Ethnic Code")));
    // The lines are joined so that the check holds whichever of the two rows is written first.
    EXPECT_TRUE(lines.join(QLatin1Char('|')).contains(QStringLiteral("\"Hawaiian, Native\"")));
}
}  // namespace
