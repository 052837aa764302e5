// A query from the main window's menus: Reports > Queries > New opens the designer, a table added
// through "Add Table" gives two fields to the grid by double clicks, the SQL page shows the
// statement, Preview shows its rows, OK saves it through Save As, and Queries > Edit reopens it.
#include "components/grid/tvnDBGrid.h"
#include "querywriter/designer/MpqJoinDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shared ground for the designer tests, which work through the real main window. A modal dialog
// blocks the call that opens it, so each test registers its dialog handler first and triggers the
// menu item afterwards. The handler copies what it sees into locals of the test, and those are
// checked once the dialog has closed.
class QueryDesignerRoadTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // Runs before the base teardown, so the viewer is freed while the main window fixture
        // still stands.
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    // Triggers a menu item by name the way a user reaches it. Triggering an action does not open
    // its menu, so aboutToShow is emitted first on the menus holding the item, which lets code
    // that updates items on opening run. The call comes back only after a modal dialog opened by
    // the item has closed.
    void Choose(const char* item) {
        for (QMenu* menu : Main().findChildren<QMenu*>())
            if (menu->actions().contains(Item(item)))
                emit menu->aboutToShow();
        // A disabled action ignores trigger(), so without this check a test would go on with no
        // dialog opened and fail later for a less clear reason.
        ASSERT_TRUE(Item(item)->isEnabled()) << item;
        Item(item)->trigger();
        Settle();
    }
    // Sends real mouse events to the list's viewport, at the middle of the field's row. The name
    // has to match one whole entry, ignoring case, and the row has to lie in the visible part of
    // the list, since nothing scrolls to it. A failed assert leaves only this helper, so the
    // calling handler still goes on to close its dialog.
    static void DoubleClickField(TmpqTableForm* form, const char* field) {
        QListWidget* list = form->lstTable;
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(field), Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1) << field;
        const QPoint at = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

}  // namespace

TEST_F(QueryDesignerRoadTest, ANewQueryIsDesignedPreviewedSavedAndReopened) {
    // The staff record has to exist before Start uses the same name and password.
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    for (const char* code : {"ACME", "BOLT"})
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values (?, 'F')"),
                  {QString::fromLatin1(code)});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    // Comes after Start because it takes the model's file name from the running main window, and
    // before the designer opens, so that the tables are there to choose.
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    const QString queryFile = home_.filePath(QStringLiteral("employers.mpq"));
    const QString png = home_.filePath(QStringLiteral("designer.png"));
    // Every file choice in this test gets the same path, so the file written by Save As is also
    // the one a later choice names.
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return queryFile; });

    QString sql, caption;
    // -1 means the handler never got that far. Zero would be a real answer, such as a preview
    // without rows.
    int previewRows = -1, windows = -1;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        // The clicks and the screenshot below need widgets that are laid out, so the form is shown
        // first.
        form->show();
        TmpqJoinsEditor& joins = *form->mpqQueryEditor->Joins();
        // The inner handler must be in place before ShowAddTableDialog, which does not return
        // while its dialog is open.
        modal_dialogs::WhenModal<TfrmMpqAddTable>([&](TfrmMpqAddTable* add) {
            const QList<QListWidgetItem*> employer = add->lstTables->findItems(QStringLiteral("EMPLOYER"), Qt::MatchFixedString);
            if (employer.size() == 1) {
                add->lstTables->setCurrentItem(employer.front());
                add->findChild<QPushButton*>(QStringLiteral("btnAddTable"))->click();
            }
            // Closes the dialog whether or not the table was found. A table added by the button
            // stays added, as the window count after the call confirms.
            add->reject();
        });
        joins.ShowAddTableDialog();
        windows = int(joins.TableForms().size());
        // Without the expected window, front() below would read an empty list. Rejecting the form
        // lets Choose return, and the assert after it reports the count.
        if (windows != 1) {
            form->reject();
            return;
        }
        caption = joins.TableForms().front()->Caption();
        DoubleClickField(joins.TableForms().front(), "EMPLOYER_CODE");
        DoubleClickField(joins.TableForms().front(), "INACTIVE_RECORD");
        EXPECT_TRUE(form->grab().save(png));
        // Changing to the SQL page is what fills memSQL, so the text is read only after the
        // switch.
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        sql = form->memSQL->toPlainText();
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        // A grid without a model gives -1, which keeps "no result at all" apart from an empty
        // result.
        previewRows = form->PreviewGrid->model() ? form->PreviewGrid->model()->rowCount() : -1;
        form->accept();
    });
    Choose("QueryNew1");
    ASSERT_EQ(windows, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("EMPLOYER_CODE")) && sql.contains(QStringLiteral("EMPLOYER"))) << sql.toStdString();
    EXPECT_TRUE(sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << sql.toStdString();
    // The expected number is counted in the table and not fixed at two, so employers that were
    // there before the inserts do no harm.
    EXPECT_EQ(previewRows, db_->Scalar(QStringLiteral("select count(*) from EMPLOYER")).toInt()) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(queryFile));
    // The image is null if the screenshot was not saved or cannot be read back.
    EXPECT_FALSE(QImage(png).isNull());

    // Queries > Edit opens the saved file with its table and values.
    QStringList headers;
    QString reopened;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        TmpqJoinsEditor& joins = *form->mpqQueryEditor->Joins();
        reopened = joins.TableForms().empty() ? QString() : joins.TableForms().front()->Caption();
        // Column 0 holds the row titles, so the two double-clicked fields stand in columns 1 and
        // 2. Each entry joins the table and field cells, giving the window's caption, a dot and
        // EMPLOYER_CODE for the first.
        for (int column = 1; column <= 2; ++column)
            headers << GridCell(form->mpqQueryEditor->Grid(), column, mpq_grid::Table) + QLatin1Char('.') +
                           GridCell(form->mpqQueryEditor->Grid(), column, mpq_grid::Field);
        form->reject();
    });
    Choose("QueryEdit1");
    EXPECT_EQ(reopened, caption) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(headers, (QStringList{caption + ".EMPLOYER_CODE", caption + ".INACTIVE_RECORD"}));
}

// Builds a join in the designer and compares its row count with the same join written by hand. The
// form is rejected at the end, so no file choice needs an answer.
TEST_F(QueryDesignerRoadTest, TwoTablesJoinedByADroppedFieldPreviewTheirJoinedRows) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    QString sql;
    int previewRows = -1, windows = -1, pairs = -1;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        form->show();
        TmpqJoinsEditor& joins = *form->mpqQueryEditor->Joins();
        modal_dialogs::WhenModal<TfrmMpqAddTable>([&](TfrmMpqAddTable* add) {
            // The order matters: the windows are later taken by position, MEMBER at 0 and
            // MEMBER_UNION at 1. A table that is not found is skipped and shows up as a wrong
            // window count.
            for (const char* table : {"MEMBER", "MEMBER_UNION"}) {
                const QList<QListWidgetItem*> found = add->lstTables->findItems(QString::fromLatin1(table), Qt::MatchFixedString);
                if (found.size() != 1)
                    continue;
                add->lstTables->setCurrentItem(found.front());
                add->findChild<QPushButton*>(QStringLiteral("btnAddTable"))->click();
            }
            add->reject();
        });
        joins.ShowAddTableDialog();
        windows = int(joins.TableForms().size());
        if (windows != 2) {
            form->reject();
            return;
        }
        TmpqTableForm* member = joins.TableForms().at(0);
        TmpqTableForm* unionForm = joins.TableForms().at(1);
        // The drop a drag of MEMBER's key onto MEMBER_UNION's key makes.
        auto row = [](TmpqTableForm* f, const char* field) {
            const QList<QListWidgetItem*> found = f->lstTable->findItems(QString::fromLatin1(field), Qt::MatchFixedString);
            return found.size() == 1 ? f->lstTable->row(found.front()) : -1;
        };
        // Calls the drop handler directly with the source list and row, then the target list and
        // row, so no mouse drag has to be simulated.
        joins.FieldDragDrop(*member->lstTable, row(member, "MEMBER_TABLE_ID"), *unionForm->lstTable,
                            row(unionForm, "MEMBER_TABLE_ID"));
        pairs = int(joins.Lines().size());
        DoubleClickField(member, "LAST_NAME");
        DoubleClickField(member, "FIRST_NAME");
        DoubleClickField(unionForm, "EMPLOYEE_ID");
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        sql = form->memSQL->toPlainText();
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        previewRows = form->PreviewGrid->model() ? form->PreviewGrid->model()->rowCount() : -1;
        form->reject();
    });
    Choose("QueryNew1");
    ASSERT_EQ(windows, 2) << TakeMessages().join(" | ").toStdString();
    EXPECT_GE(pairs, 1);
    EXPECT_TRUE(sql.contains(QStringLiteral("JOIN"), Qt::CaseInsensitive)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("MEMBER_UNION")) && sql.contains(QStringLiteral("EMPLOYEE_ID"))) << sql.toStdString();
    EXPECT_EQ(previewRows, db_->Scalar(QStringLiteral("select count(*) from MEMBER m join MEMBER_UNION u "
                                                      "on u.MEMBER_TABLE_ID = m.MEMBER_TABLE_ID")).toInt())
        << TakeMessages().join(" | ").toStdString();
}

// The value editor from the designer: a filter typed on its "&Filter" page reaches the preview, and
// its "Edit" opens the filter editor on the operand.
TEST_F(QueryDesignerRoadTest, TheValueEditorFiltersTheQueryAndOpensTheFilterEditor) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    // Two employers, so that a filter on ACME has a row to leave out. With the filter lost, the
    // preview would show more than the one row expected below.
    for (const char* code : {"ACME", "BOLT"})
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values (?, 'F')"),
                  {QString::fromLatin1(code)});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    const QString queryFile = home_.filePath(QStringLiteral("acme.mpq"));
    const QString png = home_.filePath(QStringLiteral("value-editor.png"));
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return queryFile; });

    QString info, raw;
    int previewRows = -1;
    bool opened = false;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        form->show();
        TmpqJoinsEditor& joins = *form->mpqQueryEditor->Joins();
        modal_dialogs::WhenModal<TfrmMpqAddTable>([&](TfrmMpqAddTable* add) {
            const QList<QListWidgetItem*> employer = add->lstTables->findItems(QStringLiteral("EMPLOYER"), Qt::MatchFixedString);
            if (employer.size() == 1) {
                add->lstTables->setCurrentItem(employer.front());
                add->findChild<QPushButton*>(QStringLiteral("btnAddTable"))->click();
            }
            add->reject();
        });
        joins.ShowAddTableDialog();
        if (joins.TableForms().size() != 1) {
            form->reject();
            return;
        }
        DoubleClickField(joins.TableForms().front(), "EMPLOYER_CODE");
        QTableWidget* grid = form->mpqQueryEditor->Grid();
        // The current cell tells the editor what to show: column 1 is the dropped field, and a
        // filter row should bring up the filter page.
        grid->setCurrentCell(mpq_grid::FirstFilter, 1);
        form->mnuMain->mnuViewValueEditor->trigger();
        // The cast gives null for another kind of editor. The test then counts it as not opened
        // and closes the form.
        auto* editor = dynamic_cast<TfrmMpqValueEditor*>(form->mpqQueryEditor->ValueEditor());
        opened = editor && editor->isVisible();
        if (!opened) {
            form->reject();
            return;
        }
        EXPECT_EQ(editor->tabPages->currentIndex(), TfrmMpqValueEditor::PageFilter);
        // Operands count from 0 here but from 1 on screen, so operand 0 appears as "Value 1" in
        // the text of the filter editor.
        editor->SetOperand(0, QStringLiteral("ACME"));
        modal_dialogs::WhenModal<TtvnEditFilterDlg>([&](TtvnEditFilterDlg* dialog) {
            info = dialog->findChild<QLabel*>(QStringLiteral("InfoPanel"))->text();
            dialog->accept();
        });
        editor->btnEdit->click();
        EXPECT_TRUE(editor->grab().save(png));
        // Writes the editor's content into the grid. It has to run before the raw filter cell is
        // read and before the preview.
        EXPECT_TRUE(editor->SaveValue());
        raw = GridCell(grid, 1, mpq_grid::FirstRawFilter);
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        previewRows = form->PreviewGrid->model() ? form->PreviewGrid->model()->rowCount() : -1;
        form->accept();
    });
    Choose("QueryNew1");
    ASSERT_TRUE(opened) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(info.startsWith(QStringLiteral("Edit Filter for Field: "))) << info.toStdString();
    EXPECT_TRUE(info.endsWith(QStringLiteral("(Is Equal To, Value 1)"))) << info.toStdString();
    // Raw form of the filter: F for a flag that is off, 0 for the "equal" operator, then each
    // operand closed by a bar.
    EXPECT_EQ(raw, QStringLiteral("F0|ACME|"));
    EXPECT_EQ(previewRows, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(QImage(png).isNull());
}
