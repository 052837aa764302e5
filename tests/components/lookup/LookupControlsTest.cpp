// The lookup combo and grid as real widgets over a real code table: the dialog's OK takes the ticks
// into the text and Cancel takes them back, an empty text gives no condition, the user buttons tick
// and untick all, the caption follows the table, the dialog opens with every column in sight, a
// screen's detail rows are read and written back in one transaction, and the grid finds rows by typed
// keys and keeps a saved include list.
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "components/lookup/tvnDBLookupGrid.h"
#include "components/lookup/tvnLookupDialog.h"

#include "components/grid/tvnDBGrid.h"
#include "components/hooks/tvnSafeHookEvents.h"

#include "LookupFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "support/ModalDialogDriver.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the lookup combo and grid over the fixture's code table and compares the texts, counts
// and rows they give back. Tick changes a row's Include field as a user's click would, and the
// widgets derive their lists from those ticks. What is to happen in the dialog is handed to
// WhenModal before DropDown is called, because DropDown does not return until the dialog has
// closed. A failed assertion in Tick leaves only Tick, so the calling test carries on.
void Tick(TDataSet& table, const QString& key, bool value) {
    ASSERT_TRUE(table.Locate(QStringLiteral("CHARGE_CODE"), key));
    table.Edit();
    table.FieldByName(QStringLiteral("Include"))->SetAsBoolean(value);
    table.Post();
}

class LookupComboTest : public LookupFixture {
protected:
    // The base set-up comes first because it creates the code table. The combo is only given names
    // here and stays closed, so a test can still change a setting before the table is made.
    void SetUp() override {
        LookupFixture::SetUp();
        combo_.SetDatabaseName(TestDatabaseName());
        combo_.SetTableName(QStringLiteral("PROBE_CHARGE_CODE"));
        combo_.SetKeyFieldName(QStringLiteral("CHARGE_CODE"));
        combo_.SetDescriptionFieldName(QStringLiteral("DESCRIPTION"));
    }
    TtvnDBLookupComboDlg combo_;
};

TEST_F(LookupComboTest, OkTakesTheTicksAndCancelTakesThemBack) {
    combo_.SetActive(true);
    // No table was handed to the combo, so it built one from its settings. The caption comes from
    // the table name, with words in place of the underscores.
    EXPECT_TRUE(combo_.WeCreatedLookupTable());
    EXPECT_EQ(combo_.Caption, QStringLiteral("Select Probe Charge Code"));
    modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Probe Charge Code"));
        EXPECT_EQ(dialog->UserButton1()->text(), QStringLiteral("Select All"));
        Tick(*dialog->Table(), QStringLiteral("F"), true);
        // The space bar on the tick of a row flips it, as a click does; the code itself is not edited.
        TtvnDBGrid* grid = dialog->Grid();
        ASSERT_TRUE(dialog->Table()->Locate(QStringLiteral("CHARGE_CODE"), QStringLiteral("D")));
        // Records count from 1, model rows from 0.
        const int row = dialog->Table()->RecNo() - 1;
        const QModelIndex tick = grid->model()->index(row, grid->ColumnOfFieldName(QStringLiteral("Include")));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QStyleOptionViewItem option;
        // The key goes straight to the delegate, so the test needs neither focus nor a current
        // cell. A true result means the delegate used the key.
        EXPECT_TRUE(grid->itemDelegate()->editorEvent(&space, grid->model(), option, tick));
        const QModelIndex code = grid->model()->index(row, grid->ColumnOfFieldName(QStringLiteral("CHARGE_CODE")));
        EXPECT_FALSE(grid->model()->flags(code) & Qt::ItemIsEditable);
        dialog->OKButton()->click();
    });
    combo_.DropDown();
    EXPECT_FALSE(combo_.Canceled());
    // F was ticked before D, but the text follows the order of the table.
    EXPECT_EQ(combo_.Text(), QStringLiteral("D,F"));
    // The leading " and " lets the condition be appended to an existing where clause.
    EXPECT_EQ(combo_.WhereCondition(cpAnd), QStringLiteral(" and (CHARGE_CODE in ('D','F'))"));

    // Ticking everything in the dialog and cancelling leaves the earlier ticks and the text.
    modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
        // All five rows are ticked and D is then unticked, so the dialog closes with a state
        // unlike the earlier D and F. Cancel therefore has to bring back the old ticks; merely
        // clearing them would not pass.
        dialog->UserButton1()->click();
        Tick(*dialog->Table(), QStringLiteral("D"), false);
        dialog->CancelButton()->click();
    });
    combo_.DropDown();
    EXPECT_TRUE(combo_.Canceled());
    EXPECT_EQ(combo_.Text(), QStringLiteral("D,F"));
    EXPECT_EQ(combo_.SelectedCount(), 2);
    EXPECT_EQ(combo_.InParameter(), QStringLiteral("'D','F'"));

    // "UnSelect All" then OK empties the text.
    modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
        dialog->UserButton2()->click();
        dialog->accept();
    });
    combo_.DropDown();
    EXPECT_EQ(combo_.Text(), QString());
    EXPECT_EQ(combo_.SelectedCount(), 0);
}

// The dialog opens wide enough for its columns: the tick column, the point of the dialog, is not
// left past the grid's right edge.
TEST_F(LookupComboTest, TheDialogOpensWithEveryColumnInSight) {
    QWidget screen;
    combo_.setParent(&screen);
    screen.show();
    int columns = 0;
    modal_dialogs::WhenModal<TtvnLookupDialog>([&columns](TtvnLookupDialog* dialog) {
        // Pending layout and resize events have to run first, or the widths measured would be
        // those from before the dialog settled.
        QApplication::processEvents();
        TtvnDBGrid* grid = dialog->Grid();
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            ++columns;
            // Both sides are in viewport coordinates: a column starting at 200 and 80 wide needs a
            // viewport of at least 280.
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), grid->viewport()->width())
                << "column " << grid->ColumnField(c)->FieldName().toStdString() << " at " << dialog->width();
        }
        // A maximum of 0 means there is nothing to scroll to.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        dialog->reject();
    });
    combo_.DropDown();
    // The screen is destroyed at the end of this test and deletes its children. The combo is a
    // member of the fixture, so it must be detached first or it would be destroyed twice.
    combo_.setParent(nullptr);
    // This also catches a dialog that never came up: columns would still be 0 and none of the
    // checks in the callback would have run.
    EXPECT_EQ(columns, 3);  // code, description, tick
}

// The combo does its own work on its events through the hook service; another object hooks the same
// events, reaches the combo's work through the prior handler, and when it goes the combo's own
// handlers are on the events again.
TEST_F(LookupComboTest, ItsOwnWorkAndAnotherObjectsHooksShareItsEvents) {
    using Dialog = TtvnDBLookupComboDlg::TDialogEvent;
    using Button = TtvnDBLookupComboDlg::TUserButtonEvent;
    TEventHookMaster& hooks = EventHookMaster();
    // Taken while the combo's own handlers are already on its events, so the hooks below should
    // join existing chains and leave this number as it is.
    const int chains = hooks.Hooker().ChainCount();
    QStringList seen;
    {
        // Owner of the three hooks below; its destruction at the end of the block takes them off.
        QObject screen;
        hooks.HookProc(&screen, &combo_, &combo_.OnEnter, std::function<void(QObject*)>([&](QObject* sender) {
                           // The hook stands in front of the combo's handler, so without this call
                           // the combo's own work would not run. Calling it first means the table
                           // is already open when Active() is read.
                           hooks.PriorHook(&screen, &combo_, &combo_.OnEnter)(sender);
                           seen << (combo_.Active() ? "entered, table open" : "entered, no table");
                       }));
        hooks.HookProc(&screen, &combo_, &combo_.OnInitDialog, Dialog([&](QObject* sender, TtvnLookupDialog* dialog) {
                           hooks.PriorHook(&screen, &combo_, &combo_.OnInitDialog)(sender, dialog);
                           seen << (combo_.InteractiveMode() ? "dialog set up" : "dialog not set up");
                       }));
        hooks.HookProc(&screen, &combo_, &combo_.OnUserButton1Click, Button([&](QObject* sender, TDataSet* table) {
                           hooks.PriorHook(&screen, &combo_, &combo_.OnUserButton1Click)(sender, table);
                           // Counted after the prior handler has ticked the rows, hence 5 and not
                           // 0.
                           seen << QStringLiteral("%1 ticked").arg(GetCountFromDataset(*table, QStringLiteral("Include")));
                       }));
        EXPECT_EQ(hooks.Hooker().ChainCount(), chains);  // the combo's own chains, now longer

        QFocusEvent focusIn(QEvent::FocusIn);
        // Sent to the inner edit, since that is the part which takes the focus. sendEvent returns
        // after the handlers have run, so the table is open before the dialog is asked for.
        QApplication::sendEvent(combo_.Edit(), &focusIn);
        modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
            dialog->UserButton1()->click();
            dialog->OKButton()->click();
        });
        combo_.DropDown();
        EXPECT_EQ(seen, (QStringList{"entered, table open", "dialog set up", "5 ticked"}));
        EXPECT_EQ(combo_.SelectedCount(), 5);
    }
    // The screen's handlers are gone but the combo's own remain, so no chain disappears.
    EXPECT_EQ(hooks.Hooker().ChainCount(), chains);
    // Starts from no ticks, so the five counted in the dialog can come only from its button, which
    // shows that the combo's handler is back on the event.
    combo_.ClearAll();
    modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
        dialog->UserButton1()->click();
        EXPECT_EQ(GetCountFromDataset(*dialog->Table(), QStringLiteral("Include")), 5);
        dialog->CancelButton()->click();
    });
    combo_.DropDown();
    EXPECT_EQ(seen.size(), 3) << "the screen's handlers went with it";
    EXPECT_TRUE(combo_.Canceled());
    // Cancel returns to the cleared state, although five rows were ticked a moment before.
    EXPECT_EQ(combo_.SelectedCount(), 0);
}

TEST_F(LookupComboTest, AnEmptyTextGivesNoTextsWhateverIsTicked) {
    combo_.SetActive(true);
    // Ticking the table directly does not set the text; that takes the dialog's OK or a call on
    // the combo. The lists below go by the text, so a stray tick cannot narrow a query.
    Tick(*combo_.LookupTable(), QStringLiteral("D"), true);
    EXPECT_EQ(combo_.Text(), QString());
    EXPECT_EQ(combo_.WhereCondition(cpAnd), QString());
    EXPECT_EQ(combo_.InParameter(), QString());
    EXPECT_EQ(combo_.ReportBuilderList(), QString());
    EXPECT_EQ(combo_.MarloxFilterString(), QString());
    EXPECT_TRUE(combo_.MarloxFilterArray().isEmpty());
}

TEST_F(LookupComboTest, TheTextTicksItsRowsInTheDisplayColumn) {
    combo_.SetDisplayMode(ldmDescription);
    // A caption set before the table is made is kept; the one built from the table name fills in
    // only when there is none.
    combo_.Caption = QStringLiteral("Charge codes");
    combo_.SetActive(true);
    EXPECT_EQ(combo_.Caption, QStringLiteral("Charge codes"));
    combo_.SetText(QStringLiteral("Fees,Dues"));
    // The text holds descriptions in this mode, but the SQL list still holds keys: Fees and Dues
    // become 'D','F'.
    EXPECT_EQ(combo_.InParameter(), QStringLiteral("'D','F'"));
    combo_.SetLookupTableFromText();
    EXPECT_EQ(combo_.Text(), QStringLiteral("Dues,Fees"));  // in the table's order
    combo_.SelectAll();
    EXPECT_EQ(combo_.SelectedCount(), 5);
    combo_.ClearAll();
    EXPECT_EQ(combo_.Text(), QString());
    EXPECT_EQ(combo_.SelectedCount(), 0);
    // Closing drops the table the combo made, so a pointer taken from LookupTable() must not be
    // used after this.
    combo_.SetActive(false);
    EXPECT_FALSE(combo_.WeCreatedLookupTable());
    EXPECT_EQ(combo_.LookupTable(), nullptr);
}

TEST_F(LookupComboTest, DetailRowsAreReadAndWrittenBackInOneTransaction) {
    Exec(QStringLiteral("create table PROBE_MEMBER_CODE (CHARGE_CODE varchar(35) not null primary key, "
                        "TITLE varchar(50))"));
    Exec(QStringLiteral("insert into PROBE_MEMBER_CODE values ('A', 'Assessment')"));
    Exec(QStringLiteral("insert into PROBE_MEMBER_CODE values ('D', 'Dues')"));
    TtvnSQLDataSet detail;
    detail.SetDatabaseName(TestDatabaseName());
    detail.SetSQLText(QStringLiteral("select CHARGE_CODE, TITLE from PROBE_MEMBER_CODE"));
    detail.Open();
    // Ticks the rows whose keys stand in the detail, here A and D.
    combo_.SetLookupTableFromDataset(detail, QStringLiteral("CHARGE_CODE"));
    EXPECT_EQ(combo_.Text(), QString());  // the text is not changed
    combo_.SetLookupTableFromText(QStringLiteral("A,D"));
    // IncludedText reads the ticks themselves, so it has an answer even where the text was left
    // empty.
    EXPECT_EQ(combo_.IncludedText(), QStringLiteral("A,D"));

    // With A unticked and F ticked the update has to remove one row, add another and leave D
    // alone. The new row takes its TITLE from the lookup description, "Fees".
    Tick(*combo_.LookupTable(), QStringLiteral("A"), false);
    Tick(*combo_.LookupTable(), QStringLiteral("F"), true);
    combo_.UpdateDatasetFromDlg(detail, QStringLiteral("CHARGE_CODE"), QStringLiteral("TITLE"));
    // Asks the database itself and not the detail dataset. The inner order by fixes the order in
    // which list() joins the rows.
    EXPECT_EQ(Scalar(QStringLiteral("select list(CHARGE_CODE || '=' || TITLE) from (select * from PROBE_MEMBER_CODE "
                                    "order by CHARGE_CODE)"))
                  .toString(),
              QStringLiteral("D=Dues,F=Fees"));
    // The update must end the transaction it worked in, or later work would join it.
    EXPECT_FALSE(database_->InTransaction());

    auto message = [&](const QString& sourceKey) {
        try {
            combo_.SetLookupTableFromDataset(detail, sourceKey);
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        return QString();
    };
    EXPECT_EQ(message(QStringLiteral("NOPE")), QStringLiteral("NOPE not found in Source Dataset"));
}

TEST_F(LookupComboTest, ATextSetBeforeTheTableExistsTicksItsRows) {
    // SetActive is not called: asking for the condition has to bring up the table and tick the
    // rows. "F,A" comes out as 'A','F', in table order.
    combo_.SetText(QStringLiteral("F,A"));
    EXPECT_EQ(combo_.WhereCondition(cpNone), QStringLiteral("(CHARGE_CODE in ('A','F'))"));
}

TEST_F(LookupComboTest, WithoutSettingsThereIsNoTableAndHalfSettingsAreRefused) {
    TtvnDBLookupComboDlg empty;
    // With no settings at all, activating quietly leaves the combo without a table. The combo
    // below still has a database and a key but no table name, and that throws.
    empty.SetActive(true);
    EXPECT_EQ(empty.LookupTable(), nullptr);
    combo_.SetTableName(QString());
    EXPECT_THROW(combo_.SetActive(true), EDatabaseError);
}

class LookupGridTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // With ldmDescription the rows are sorted and searched by description, not by code.
        grid_.Source() = {TestDatabaseName(), QStringLiteral("PROBE_CHARGE_CODE"),
                          QStringLiteral("CHARGE_CODE"), QStringLiteral("DESCRIPTION"), ldmDescription, QString()};
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            // Qt's codes for letter keys are those of the capitals, so the code is raised while
            // the text keeps the case typed.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(&grid_, &press);
        }
    }
    TtvnDBLookupGrid grid_;
};

TEST_F(LookupGridTest, TypedKeysFindTheNearestRowUntilTheTimerRunsOut) {
    grid_.SetActive(true);
    ASSERT_TRUE(grid_.WeCreatedLookupTable());
    TDataSet* table = grid_.LookupTable();
    Type(QStringLiteral("Fe"));
    EXPECT_EQ(grid_.CurrentSearch(), QStringLiteral("Fe"));
    EXPECT_TRUE(grid_.SearchTimer()->isActive());
    EXPECT_EQ(grid_.SearchTimer()->interval(), 1300);
    EXPECT_EQ(table->FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(), QStringLiteral("F"));
    // Shortened so that the test need not wait the full 1300 milliseconds.
    grid_.SearchTimer()->setInterval(1);
    Type(QStringLiteral("e"));
    // Waits about a second at most. The timer fires only from the event loop, so sleeping without
    // processEvents would never clear the search.
    for (int i = 0; i < 200 && !grid_.CurrentSearch().isEmpty(); ++i) {
        QThread::msleep(5);
        QApplication::processEvents();
    }
    EXPECT_TRUE(grid_.CurrentSearch().isEmpty());
    // Finds "Comma" only because the search began anew; added to the old letters, the C would make
    // "FeeC".
    Type(QStringLiteral("C"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Comma"));
}

TEST_F(LookupGridTest, EnteringOpensTheTableAfterTheHandlerThatWasThere) {
    TEventHookMaster& hooks = EventHookMaster();
    // Starts as true, so the false expected later also proves that the handler ran.
    bool tableOpenBefore = true;
    QObject screen;
    hooks.HookProc(&screen, &grid_, &grid_.OnEnter, std::function<void(QObject*)>([&](QObject* sender) {
                       // Read before the prior handler is called: false here and true afterwards
                       // shows that the grid's own handler opens the table.
                       tableOpenBefore = grid_.Active();
                       hooks.PriorHook(&screen, &grid_, &grid_.OnEnter)(sender);
                   }));
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&grid_, &focusIn);
    EXPECT_FALSE(tableOpenBefore);
    EXPECT_TRUE(grid_.Active());
    EXPECT_TRUE(grid_.WeCreatedLookupTable());
}

TEST_F(LookupGridTest, ASavedIncludeListRestoresTheTicks) {
    grid_.SetActive(true);
    Tick(*grid_.LookupTable(), QStringLiteral("X,Y"), true);
    Tick(*grid_.LookupTable(), QStringLiteral("A"), true);
    grid_.SaveIncludeList();
    // The rows stand by description, Assessment before Comma, so A comes first. The key X,Y is put
    // in quotes, or its comma would split it into two keys.
    EXPECT_EQ(grid_.IncludeList(), QStringLiteral("A,\"X,Y\""));
    EXPECT_EQ(grid_.WhereCondition(), QStringLiteral("(CHARGE_CODE in ('A','X,Y'))"));
    grid_.ClearAll();
    EXPECT_EQ(grid_.SelectedCount(), 0);
    // ClearAll took off the ticks but not the saved list, which is what this reads.
    grid_.SetIncludeFromList();
    EXPECT_EQ(grid_.SelectedCount(), 2);
    grid_.SetActive(false);
    EXPECT_EQ(grid_.DataSource(), nullptr);
}

}  // namespace
