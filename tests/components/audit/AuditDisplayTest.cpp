// The audit field display on a real database: the city's history reads its mixed-case column, a
// charge code's paid-through date reads the detail rows of that code, the two-part "no history"
// message, the record's creator, the SSN history procedure with and without the full-SSN right, and
// the right-click menu of data-aware controls; the history opens with every column in sight.
#include "components/audit/FieldAuditDisplay.h"
#include "components/audit/FieldAuditHistoryDlg.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Seeds a real database with a few members, transactions and audit rows, asks the display
// functions for one field's history, and reads the answer off the dialog a user would see. The
// dialog is modal, so a test registers its catcher before the call; the catcher copies labels and
// rows into shown_ and closes the window, and the checks run on that copy. Where the answer is a
// message instead, the button to press is queued first and the text is read back from the test
// hook. The popup menu tests need no database: they bind edits to a client data set and look at
// which menu items show.
struct TShownHistory {
    QString title, field, status, created;
    QList<QStringList> rows;  // changed from, change to, changed by
};

class AuditDisplayTest : public NoBDEFixture {
protected:
    // The base goes first because the inserts run on the database it provides. Every test of this
    // fixture then starts from the same two members and three transactions.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('AUD', 'Audit')"));
        // Member 1 has a creator and a creation date and member 2 has neither, which gives the
        // creator test its two outcomes.
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CITY, CREATED_BY, CREATION_DATE) "
                            "values (1, 'SMITH', 'CANTON', 'JDOE', '2024-03-01')"));
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (2, 'JONES')"));
        // An audit row carries just a transaction number; the member, date and user of the change
        // come from here. A change under 100 therefore belongs to member 1 and was made by CLERK1.
        Transaction(100, 1, QStringLiteral("2024-01-10"), QStringLiteral("CLERK1"));
        Transaction(101, 1, QStringLiteral("2024-02-10"), QStringLiteral("CLERK2"));
        Transaction(200, 2, QStringLiteral("2024-02-11"), QStringLiteral("CLERK1"));
        // CITY_MIXED is registered as audited but plain CITY is not, so the status tells which of
        // the two columns was looked up.
        Exec(QStringLiteral("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'CITY_MIXED')"));
        // The three rows differ so that a wrong choice shows: 100 is the mixed-case change of
        // member 1, 101 the upper-case column of the same member, 200 the mixed-case column of
        // member 2.
        Exec(QStringLiteral("insert into AUTO_AUDIT values (100, 'MEMBER', 'CITY_MIXED', 'Akron', 'Canton')"));
        Exec(QStringLiteral("insert into AUTO_AUDIT values (101, 'MEMBER', 'CITY', 'AKRON', 'CANTON')"));
        Exec(QStringLiteral("insert into AUTO_AUDIT values (200, 'MEMBER', 'CITY_MIXED', 'Erie', 'Kent')"));
    }
    void Transaction(int id, int member, const QString& date, const QString& user) {
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                            "TRANSACTION_DATE, USER_CODE) values (%1, %2, 'AUD', '%3', '%4')")
                 .arg(id)
                 .arg(member)
                 .arg(date, user));
    }
    // Catches the history dialog when it shows, and closes it.
    void CatchHistory() {
        // Cleared first, so a test that catches twice cannot pass on the values of its earlier
        // dialog when the second one never opens.
        shown_ = {};
        modal_dialogs::WhenModal<TFieldAuditHistoryDlg>([this](TFieldAuditHistoryDlg* dialog) {
            shown_.title = dialog->windowTitle();
            shown_.field = dialog->lblFieldName->text();
            shown_.status = dialog->lblAuditStatus->text();
            // The label keeps a text even when hidden, so its visibility decides: an empty string
            // here means no creator was shown.
            shown_.created = dialog->CreatedByLabel->isVisibleTo(dialog) ? dialog->CreatedByLabel->text() : QString();
            // Walks the data set behind the grid rather than painted cells. The two values are
            // taken as display text, as the user reads them, and the cursor may stay at the end
            // because the dialog closes next.
            TDataSet* rows = dialog->AuditGrid->DataSet();
            for (rows->First(); !rows->Eof(); rows->Next())
                shown_.rows << QStringList{rows->FieldByName(QStringLiteral("OLD_VALUE"))->DisplayText(),
                                           rows->FieldByName(QStringLiteral("NEW_VALUE"))->DisplayText(),
                                           rows->FieldByName(QStringLiteral("USER_CODE"))->AsString()};
            // The modal call in the test returns once the dialog is closed, so leaving this out
            // would hang the test.
            dialog->accept();
        });
    }
    TDialogTestScope dialogs_;
    // Holds copies of the texts, so it stays readable after the dialog is gone.
    TShownHistory shown_;
};

TEST_F(AuditDisplayTest, TheCitysHistoryReadsItsMixedCaseColumn) {
    CatchHistory();
    // With a database name given, CITY is looked up as CITY_MIXED, which yields row 100 and the
    // status "On". The same request with an empty name, further down, reads CITY itself and yields
    // row 101 and "Off".
    ShowMemberFieldAuditHistory(1, QStringLiteral("MEMBER"), QStringLiteral("CITY"), TestDatabaseName(),
                                QStringLiteral("City"), QString());
    EXPECT_EQ(shown_.title, QStringLiteral("Audit History"));
    EXPECT_EQ(shown_.field, QStringLiteral("City"));
    EXPECT_EQ(shown_.status, QStringLiteral("On"));
    EXPECT_EQ(shown_.rows, (QList<QStringList>{{"Akron", "Canton", "CLERK1"}}));  // this member's only
    // Member 1 does have a creator on record, but it is not shown for the city.
    EXPECT_TRUE(shown_.created.isEmpty());
}

// The history opens wide enough for its five columns: who made a change is not left past the grid's
// right edge.
TEST_F(AuditDisplayTest, TheHistoryOpensWithEveryColumnInSight) {
    int columns = 0;
    // The columns are measured while the dialog is open, since their geometry is gone once it
    // closes; CatchHistory keeps texts alone and would not do.
    modal_dialogs::WhenModal<TFieldAuditHistoryDlg>([&columns](TFieldAuditHistoryDlg* dialog) {
        // Lets the pending layout and resize events run, so the widths measured below are the
        // settled ones.
        QApplication::processEvents();
        TtvnDBGrid* grid = dialog->AuditGrid;
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            // Hidden columns are neither measured nor counted, so the total at the end is the
            // number a user sees.
            if (header->isSectionHidden(c))
                continue;
            ++columns;
            // A column's right edge is its position in the viewport plus its width: one starting
            // at 300 and 120 wide ends at 420 and needs a viewport at least that wide.
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), grid->viewport()->width())
                << "column " << grid->ColumnField(c)->FieldName().toStdString() << " at " << dialog->width();
        }
        // A maximum of 0 means there is nothing to scroll to. It also shows that the positions
        // above were not shifted by a scrolled grid.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        dialog->accept();
    });
    ShowMemberFieldAuditHistory(1, QStringLiteral("MEMBER"), QStringLiteral("CITY"), TestDatabaseName(),
                                QStringLiteral("City"), QString());
    // Checked outside the handler: had no dialog opened, the checks inside would not have run and
    // the count would still be 0.
    EXPECT_EQ(columns, 5);
}

TEST_F(AuditDisplayTest, NoHistoryIsSaidInOneOrTwoParts) {
    // Not audited and no rows: both parts.
    TDialogTestHook::Push(mrOk);
    // Member 2 has no STATE rows and STATE is not in AUDIT_FIELDS, so both conditions for the
    // longer message hold.
    ShowMemberFieldAuditHistory(2, QStringLiteral("MEMBER"), QStringLiteral("STATE"), TestDatabaseName(),
                                QStringLiteral("State"), QString());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("No audit history exists.\r\rPlease note, changes made to this field are not currently "
                             "being audited."));

    // Audited but never changed: the first part only.
    Exec(QStringLiteral("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'STATE')"));
    // Drops the message recorded by the first call, so the count of 1 below belongs to the second
    // call alone.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    ShowMemberFieldAuditHistory(2, QStringLiteral("MEMBER"), QStringLiteral("STATE"), TestDatabaseName(),
                                QStringLiteral("State"), QString());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("No audit history exists."));

    // History of a field no longer audited: shown with the status "Off".
    CatchHistory();
    // CITY itself is not registered, yet row 101 exists for it, so the dialog opens with "Off"
    // instead of the message.
    ShowMemberFieldAuditHistory(1, QStringLiteral("MEMBER"), QStringLiteral("CITY"), QString(), QStringLiteral("City"),
                                QString());
    EXPECT_EQ(shown_.status, QStringLiteral("Off"));
    EXPECT_EQ(shown_.rows, (QList<QStringList>{{"AKRON", "CANTON", "CLERK2"}}));
}

// For these fields the dialog opens even without any audit rows, because the creator alone is
// worth showing. The stored date 2024-03-01 appears as 03/01/2024, and a member without a creator
// is shown as "UNKNOWN".
TEST_F(AuditDisplayTest, TheCreatorIsShownForTheNameAndNumber) {
    CatchHistory();
    ShowMemberFieldAuditHistory(1, QStringLiteral("MEMBER"), QStringLiteral("LAST_NAME"), TestDatabaseName(),
                                QStringLiteral("Last Name"), QString());
    EXPECT_EQ(shown_.created, QStringLiteral("JDOE 03/01/2024"));
    EXPECT_TRUE(shown_.rows.isEmpty());
    CatchHistory();
    ShowMemberFieldAuditHistory(2, QStringLiteral("MEMBER"), QStringLiteral("MEMBER_ID"), TestDatabaseName(),
                                QStringLiteral("SSN"), QString());
    EXPECT_EQ(shown_.created, QStringLiteral("UNKNOWN"));
}

TEST_F(AuditDisplayTest, AChargeCodesPaidThroughDateReadsItsDetailRows) {
    // A detail row names its table, the key column with its value, the changed column, and the old
    // and new values. The two rows here differ in their key, D and F, so the history of D must
    // leave out the change of F.
    Exec(QStringLiteral("insert into AUTO_AUDIT_DETAIL_2 values (100, 'MEMBER_PAYMENT_DATE', 'CHARGE_CODE', 'D', "
                        "'PAID_THRU_DATE', '01/31/2024', '02/29/2024')"));
    Exec(QStringLiteral("insert into AUTO_AUDIT_DETAIL_2 values (101, 'MEMBER_PAYMENT_DATE', 'CHARGE_CODE', 'F', "
                        "'PAID_THRU_DATE', '12/31/2023', '06/30/2024')"));
    TClientDataSet paidThru;
    paidThru.FieldDefs().Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35);
    paidThru.FieldDefs().Add(QStringLiteral("PAID_THRU_DATE"), TFieldType::ftDate);
    paidThru.CreateDataSet();
    // The origin is table and column joined by a dot. It leads from the field on screen to the
    // detail rows, which are stored under these same two names.
    paidThru.FieldByName(QStringLiteral("PAID_THRU_DATE"))->SetOrigin(QStringLiteral("MEMBER_PAYMENT_DATE.PAID_THRU_DATE"));
    paidThru.FieldByName(QStringLiteral("PAID_THRU_DATE"))->SetDisplayLabel(QStringLiteral("Paid Thru"));
    // The appended record is the current one, and its charge code D picks the detail rows to show.
    paidThru.AppendRecord({QStringLiteral("D"), QDate(2024, 2, 29)});
    CatchHistory();
    ShowDataFieldAuditHistory(1, *paidThru.FieldByName(QStringLiteral("PAID_THRU_DATE")), TestDatabaseName());
    EXPECT_EQ(shown_.status, QStringLiteral("On"));  // a charge code's history is always kept
    EXPECT_EQ(shown_.field, QStringLiteral("Paid Thru"));
    EXPECT_EQ(shown_.rows, (QList<QStringList>{{"01/31/2024", "02/29/2024", "CLERK1"}}));

    // Without an origin the table cannot be told, and the call has to raise an error rather than
    // show an empty history.
    paidThru.FieldByName(QStringLiteral("CHARGE_CODE"))->SetOrigin(QString());
    try {
        ShowDataFieldAuditHistory(1, *paidThru.FieldByName(QStringLiteral("CHARGE_CODE")), QString());
        // Reached when nothing was thrown; without it a call that returned quietly would pass.
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field Origin could not be determined, Please call Tessaline for support."));
    }
}

TEST_F(AuditDisplayTest, TheSSNHistoryIsWholeOnlyWithTheRight) {
    // One change is stored in plain form and one under the enciphered column, so each call shows
    // how both kinds are treated.
    Exec(QStringLiteral("insert into AUTO_AUDIT values (100, 'MEMBER', 'MEMBER_ID', '123-45-6789', '987-65-4321')"));
    Exec(QStringLiteral("insert into AUTO_AUDIT values (101, 'MEMBER', 'E_MEMBER_ID', 'CIPHER-A', 'CIPHER-B')"));
    // Calls the procedure directly for member 1 with 'T' or 'F' as the right. Sorting by
    // transaction date puts the plain change of January at index 0 and the enciphered one of
    // February at index 1. The field name is trimmed so that padding does not affect the
    // comparison.
    auto rows = [&](const char* authorized) {
        QList<QStringList> result;
        for (const auto& row : db_->Rows(QStringLiteral("select OLD_VALUE, NEW_VALUE, FIELD_NAME, DESCRIPTION from "
                                                        "GET_AUTHORIZED_MEMBER_ID_AUDITS(1, '%1') order by "
                                                        "TRANSACTION_DATE")
                                             .arg(QString::fromLatin1(authorized))))
            result << QStringList{row[0].toString(), row[1].toString(), row[2].toString().trimmed(), row[3].toString()};
        return result;
    };
    // Without the right just the last four digits remain: 123-45-6789 becomes XXX-XX-6789. The
    // enciphered row is still returned, but with empty values.
    EXPECT_EQ(rows("F"), (QList<QStringList>{{"XXX-XX-6789", "XXX-XX-4321", "MEMBER_ID", "Audit"},
                                             {"", "", "E_MEMBER_ID", "Audit"}}));
    // Authorised, but the session is not prepared for deciphering: the enciphered numbers stay back.
    EXPECT_EQ(rows("T"), (QList<QStringList>{{"123-45-6789", "987-65-4321", "MEMBER_ID", "Audit"},
                                             {"", "", "E_MEMBER_ID", "Audit"}}));
    // Both context variables are set for the database session and so hold for the queries that
    // follow on it. They are set through a select because the function returns a value.
    db_->Scalar(QStringLiteral("select rdb$set_context('USER_SESSION', 'SESSION_HANDLE', 'h1') from rdb$database"));
    db_->Scalar(QStringLiteral("select rdb$set_context('USER_SESSION', 'SESSION_HANDLE_2', 'h2') from rdb$database"));
    // The right and the prepared session are both needed: with the session now ready, 'T' gets the
    // enciphered values while 'F' still gets blanks.
    EXPECT_EQ(rows("T")[1], (QStringList{"CIPHER-A", "CIPHER-B", "E_MEMBER_ID", "Audit"}));
    EXPECT_EQ(rows("F")[1], (QStringList{"", "", "E_MEMBER_ID", "Audit"}));
    EXPECT_TRUE(rows("T").size() == 2);

    // Through the dialog: the masked numbers for a user without the right.
    CatchHistory();
    ShowFieldAuditHistory(1, false, TestDatabaseName());
    EXPECT_EQ(shown_.field, QStringLiteral("SSN"));
    EXPECT_EQ(shown_.status, QStringLiteral("On"));
    // The enciphered change counts as a row too, although its values are blank for this user.
    EXPECT_EQ(shown_.rows.size(), 2);
    EXPECT_TRUE(shown_.rows.contains(QStringList{"XXX-XX-6789", "XXX-XX-4321", "CLERK1"}));
    TDialogTestHook::Push(mrOk);
    // No member 99 was inserted, so there are no rows. The message has one part because the SSN
    // counts as audited.
    ShowFieldAuditHistory(99, true, TestDatabaseName());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("No audit history exists."));
}

TEST(FieldPopupMenuTest, TheItemsFollowTheControlsBinding) {
    TClientDataSet members;
    members.FieldDefs().Add(QStringLiteral("CITY"), TFieldType::ftString, 35);
    members.CreateDataSet();
    TDataSource source(&members);
    // The screen is declared before its menu and edits, so these stack objects are destroyed first
    // and leave their parent. In the other order the parent would delete objects it does not own.
    QWidget screen;
    QMenu menu(&screen);
    QAction* history = menu.addAction(QStringLiteral("&Audit History"));
    QAction* what = menu.addAction(QStringLiteral("What is this Field?"));
    int explained = 0;
    auto whatIsThis = [&] { ++explained; };

    TDBPictureEdit plain(&screen);  // no data source
    SetControlPopupMenu(&plain, &menu);
    // Without a data source neither question can be answered, so both items are hidden.
    ShowFieldPopupMenu(&plain, &menu, whatIsThis, &screen);
    EXPECT_EQ(FieldPopupControl(), &plain);
    EXPECT_FALSE(history->isVisible());
    EXPECT_FALSE(what->isVisible());

    TDBPictureEdit sourceOnly(&screen);
    sourceOnly.SetDataSource(&source);
    SetControlPopupMenu(&sourceOnly, &menu);
    ShowFieldPopupMenu(&sourceOnly, &menu, whatIsThis, &screen);
    // A data source without a field is enough for the explanation but not for a history, which
    // needs a column to look up.
    EXPECT_FALSE(history->isVisible());
    EXPECT_TRUE(what->isVisible());

    TDBPictureEdit city(&screen);
    city.SetDataSource(&source);
    city.SetDataField(QStringLiteral("CITY"));
    ShowFieldPopupMenu(&city, &menu, whatIsThis, &screen);  // it takes the screen's menu
    EXPECT_EQ(ControlPopupMenu(&city), &menu);
    EXPECT_TRUE(history->isVisible());
    EXPECT_TRUE(what->isVisible());
    // For an enabled control the call just prepares the items; it does not open the menu.
    EXPECT_FALSE(menu.isVisible());

    // A disabled control shows no menu of its own: the menu pops up at the cursor.
    city.setEnabled(false);
    ShowFieldPopupMenu(&city, &menu, whatIsThis, &screen);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(FieldPopupPosition(), QCursor::pos());
    menu.close();

    // A menu without the item gets "What is this Field?" first.
    QMenu own;
    own.addAction(QStringLiteral("Copy"));
    TDBPictureEdit other(&screen);
    other.SetDataSource(&source);
    SetControlPopupMenu(&other, &own);
    // The control's own menu is the one extended, not the screen's menu passed in.
    ShowFieldPopupMenu(&other, &menu, whatIsThis, &screen);
    ASSERT_EQ(own.actions().size(), 2);
    EXPECT_EQ(own.actions().first()->text(), QStringLiteral("What is this Field?"));
    own.actions().first()->trigger();
    // The inserted item runs the callback passed in. A count of exactly 1 also shows that none of
    // the earlier calls ran it by themselves.
    EXPECT_EQ(explained, 1);
}

TEST(FieldPopupMenuTest, AuditHistoryIsOfferedOnTheDataAwareChildren) {
    TClientDataSet members;
    members.FieldDefs().Add(QStringLiteral("CITY"), TFieldType::ftString, 35);
    members.CreateDataSet();
    TDataSource source(&members);
    QWidget screen;
    QMenu screenMenu(&screen);
    QMenu own(&screen);
    own.addAction(QStringLiteral("Copy"));
    // Three cases: bound without a menu, bound with its own menu, and not bound at all. The first
    // takes the screen's menu, the second gets an extra item in front, the third is left alone.
    TDBPictureEdit bare(&screen), withMenu(&screen), unbound(&screen);
    bare.SetDataSource(&source);
    withMenu.SetDataSource(&source);
    SetControlPopupMenu(&withMenu, &own);
    int asked = 0;
    AddAuditHistoryMenuItems(&screen, &screenMenu, [&] { ++asked; }, &screen);
    EXPECT_EQ(ControlPopupMenu(&bare), &screenMenu);
    EXPECT_EQ(ControlPopupMenu(&unbound), nullptr);
    ASSERT_EQ(own.actions().size(), 2);
    EXPECT_EQ(own.actions().first()->text(), QStringLiteral("Audit History"));
    own.actions().first()->trigger();
    EXPECT_EQ(asked, 1);
    // The second pass meets a menu that already has the item and must not add another, so a screen
    // may run this more than once.
    AddAuditHistoryMenuItems(&screen, &screenMenu, [&] { ++asked; }, &screen);
    EXPECT_EQ(own.actions().size(), 2);  // offered once
}

}  // namespace
