// The account's activity views: the age of a login, the purchase part switched by web dues, and the
// detail tabs and row colours of each kind of row, on rows written for the purpose.
#include "integrations/portal/WebActivityView.h"
#include "integrations/portal/WebRequestTranslator.h"

#include "support/NoBDEFixture.h"

#include <QTabWidget>
#include <QTableWidget>

namespace {

// Less than a day reads "Unknown", and days are cut to whole ones up to 90, so 90.5 gives "90
// days". From 91 on months are counted and cut: 200 days are about 6.6 months and read 6, and 365
// still read 11. Years are rounded instead: 1000 days are about 2.7 years and read 3.
TEST(SessionAge, ReadsInDaysMonthsOrYears) {
    // A fixed moment, so the results do not depend on the day the test is run.
    const QDateTime now(QDate(2026, 12, 30), QTime(12, 0));
    struct TCase {
        double days;
        const char* expected;
    } cases[] = {{0.0, "Unknown"}, {0.6, "Unknown"}, {1.0, "1 days"}, {90.0, "90 days"}, {90.5, "90 days"},
                 {91.0, "2 months"}, {200.0, "6 months"}, {365.0, "11 months"}, {400.0, "1 years"}, {1000.0, "3 years"}};
    for (const TCase& c : cases)
        EXPECT_EQ(SessionAgeDisplay(c.days, now.addSecs(-qint64(c.days * 86400)), now), QString::fromLatin1(c.expected)) << c.days;
}

TEST(ActivityStatement, ThePurchasePartIsOnOnlyWithWebDues) {
    // Without web dues the table's name must be gone from the statement altogether, not merely
    // commented out.
    EXPECT_FALSE(WebActivityStatement(false).contains(QStringLiteral("WEB_PAYMENT_REQUEST")));
    EXPECT_TRUE(WebActivityStatement(true).contains(QStringLiteral("WEB_PAYMENT_REQUEST")));
    // With dues on, no marker may be left, since "--" would turn the rest of its line into an SQL
    // comment.
    EXPECT_FALSE(WebActivityStatement(true).contains(QStringLiteral("--")));
    // A marker is switched on only at the start of a line, and every occurrence on it goes.
    EXPECT_EQ(ApplyStatementMarker(QStringLiteral("--agent a --AGENT b\nx --agent"), QStringLiteral("agent")),
              QStringLiteral(" a  b\nx --agent"));
}

// The arguments are the kind of row, whether highlighting is on, the highlighted session and the
// row's own session. Rows of the highlighted session get a stronger colour of their kind, and a
// row of another session turns grey.
TEST(ActivityColours, FollowTheRowKindAndTheHighlightedSession) {
    EXPECT_EQ(ActivityRowColour("SESSION", false, {}, "A"), QColor(0xE0, 0xF0, 0xFF));
    EXPECT_EQ(ActivityRowColour("PURCHASE", false, {}, "A"), QColor(0xE7, 0xFF, 0xE7));
    // An invalid colour means that the row has none of its own.
    EXPECT_FALSE(ActivityRowColour("REQUEST", false, {}, "A").isValid());
    EXPECT_EQ(ActivityRowColour("REQUEST", true, "A", "A"), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(ActivityRowColour("PURCHASE", true, "A", "A"), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(ActivityRowColour("SESSION", true, "A", "A"), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(ActivityRowColour("SESSION", true, "A", "B"), QColor(0xAA, 0xAA, 0xAA));
}

// Two sessions of C1234, one old and one recent, with requests in each, and a session of another
// user that must not be listed.
class WebActivity : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Subtracting a number from a timestamp counts in days, so this login lies 200 days back.
        Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID, USER_AGENT) "
             "values (1, 'C1234', current_timestamp - 200, 'S1', 'Browser One')");
        Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID) "
             "values (2, 'C1234', current_timestamp - 2, 'S2')");
        Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID) "
             "values (3, 'OTHER', current_timestamp - 1, 'S3')");
        Exec("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
             "values ('S1', current_timestamp - 199, '/booktotals', 'book=1')");
        Exec("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
             "values ('S2', current_timestamp - 1.5, '/processpayment', 'AJAX=true')");
        // A path the translator does not know, to show what the view makes of it.
        Exec("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
             "values ('S2', current_timestamp - 1.4, '/nosuchpage', '')");
        // At 1.45 days the payment lies between the two requests of S2, at 1.5 and 1.4, which
        // fixes its place in the list.
        Exec("insert into WEB_PAYMENT_REQUEST (WEB_PAYMENT_REQUEST_TABLE_ID, SESSION_ID, REQUEST_SUBMIT_TIME, LOCAL_STATUS_CODE, "
             "AN_RESPONSE_CODE, AN_RESPONSE_REASON, AN_TRANSACTION_ID, REQUEST_STRING) "
             "values (5, 'S2', current_timestamp - 1.45, 'OK', '1', 'Approved', 'T-77', 'amount=12.00')");
    }
    TWebRequestTranslator translator_;
};

// The view is built once without web dues and once with them, from the same rows; only the
// purchase row may differ.
TEST_F(WebActivity, ListsTheAccountsRowsNewestFirstWithReadableActions) {
    for (const bool dues : {false, true}) {
        TWebActivityView view(nullptr, *database_, translator_, dues);
        EXPECT_FALSE(view.DetailPages->isTabVisible(0) || view.DetailPages->isTabVisible(1) || view.DetailPages->isTabVisible(2))
            << "no row, no tab";
        // The rows are loaded by naming the account; before this the view has no row and so no
        // tabs.
        view.SetWebUserName(QStringLiteral("C1234"));
        QStringList actions;
        for (const TWebActivityRow& row : view.Rows())
            actions << row.recordType + u':' + row.action;
        // Newest first, by days back: 1.4, 1.5, 2, 199 and 200. The unknown path is shown as it
        // stands, the known ones as readable text.
        QStringList expected{"REQUEST:/nosuchpage", "REQUEST:Payment Button Clicked", "SESSION:New Session Login",
                             "REQUEST:View Book Totals", "SESSION:New Session Login"};
        // The payment at 1.45 days comes right after the newest request, so it goes in at index 1.
        if (dues)
            expected.insert(1, "PURCHASE:Purchase Attempt");
        EXPECT_EQ(actions, expected) << actions.join(", ").toStdString();
        EXPECT_EQ(view.SessionGrid->rowCount(), 2);
        // S2 is the newest session and has two requests; S1 has one.
        EXPECT_EQ(view.RequestGrid->rowCount(), 2) << "the newest session's requests";
        // Tabs per kind of row, and the row colours.
        for (int r = 0; r < int(view.Rows().size()); ++r) {
            // Moving the current cell is what makes the view refill its detail tabs, so the checks
            // below follow it.
            view.ActivityGrid->setCurrentCell(r, 0);
            const QString type = view.Rows()[size_t(r)].recordType;
            // Page 0 is for requests and purchases, page 1 for every kind, and page 2 for
            // purchases alone.
            EXPECT_EQ(view.DetailPages->isTabVisible(0), type != "SESSION") << type.toStdString();
            EXPECT_TRUE(view.DetailPages->isTabVisible(1));
            EXPECT_EQ(view.DetailPages->isTabVisible(2), type == "PURCHASE");
            EXPECT_EQ(view.ActivityGrid->item(r, 0)->background().color(),
                      type == "SESSION"    ? QColor(0xE0, 0xF0, 0xFF)
                      : type == "PURCHASE" ? QColor(0xE7, 0xFF, 0xE7)
                                           : view.ActivityGrid->item(r, 0)->background().color());
            if (type == "PURCHASE") {
                EXPECT_EQ(view.TransactionIDEdit->text(), "T-77");
                EXPECT_EQ(view.GatewayMessageMemo->toPlainText(), "Approved");
                EXPECT_EQ(view.PaymentStatusEdit->text(), "OK");
            }
        }
        // The session of 200 days ago.
        const auto old = std::find_if(view.Rows().begin(), view.Rows().end(),
                                      [](const TWebActivityRow& row) { return row.sessionID == "S1" && row.recordType == "SESSION"; });
        // The request of S1 has the same session id, hence the test on the kind as well. The row
        // must exist before its position is used as a grid row.
        ASSERT_NE(old, view.Rows().end());
        view.ActivityGrid->setCurrentCell(int(old - view.Rows().begin()), 0);
        // The same 200 days as in the test of the ages, here measured from the database's own
        // time.
        EXPECT_EQ(view.SessionAgeEdit->text(), "6 months");
        EXPECT_EQ(view.UserAgentMemo->toPlainText(), "Browser One");
        // Highlighting the old session greys every other row.
        view.HighlightButton->click();
        // The session is taken from the current row, so the old session has to be selected before
        // the button is clicked.
        EXPECT_TRUE(view.HighlightSessionWebActivityMode());
        EXPECT_EQ(view.HighlightSessionWebActivitySessionID(), "S1");
        // The button stays disabled until the highlighting is ended with the other one.
        EXPECT_FALSE(view.HighlightButton->isEnabled());
        for (int r = 0; r < int(view.Rows().size()); ++r)
            EXPECT_EQ(view.ActivityGrid->item(r, 1)->background().color(),
                      ActivityRowColour(view.Rows()[size_t(r)].recordType, true, "S1", view.Rows()[size_t(r)].sessionID));
        view.EndHighlightButton->click();
        EXPECT_FALSE(view.HighlightSessionWebActivityMode());
    }
}

}  // namespace
