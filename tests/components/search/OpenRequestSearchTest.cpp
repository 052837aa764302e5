// The open request search: open means the status row counts as open, not the status code "ACTIVE";
// requests without an employer or status row are never found.
#include "components/search/SharedSearchFixture.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/tvnSearchOpenRequest.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

namespace {

// Sets up six requests that differ only in employer and status, so that each found or absent id
// points to one rule. The rows are added on top of what SharedSearchFixture::SetUp prepares, so
// that call has to come first.
class OpenRequestSearchTest : public SharedSearchFixture {
protected:
    void SetUp() override {
        SharedSearchFixture::SetUp();
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'ACME BUILDERS')"));
        // Only the first entry spells out std::pair; the loop takes its element type from it, and
        // the bare braces after it convert to that type. ACTIVE gets F and WAITING gets T on
        // purpose, so the code's wording and its open flag disagree.
        for (const auto& [status, open] : {std::pair{"ACTIVE", "F"}, {"WAITING", "T"}, {"CLOSED", "F"}, {"OPEN", "T"}})
            db_->Exec(QStringLiteral("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values (?, ?)"),
                      {QString::fromLatin1(status), QString::fromLatin1(open)});
        const struct {
            int key, id;
            const char *employer, *status;
        } requests[] = {
            {1, 201, "ACME", "ACTIVE"},   // "ACTIVE" whose status row is not open
            {2, 202, "ACME", "WAITING"},  // another code whose row is open
            {3, 203, "ACME", "CLOSED"},
            {4, 204, "ACME", "OPEN"},
            {5, 205, "NOBODY", "OPEN"},  // no employer row
            {6, 206, "ACME", "LOST"},    // no status row
        };
        for (const auto& r : requests)
            db_->Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, "
                                     "REQUEST_DATE, REQUEST_STATUS_CODE, JOB_CLASS_CODE) values (?, ?, ?, 'NORTH', '2024-03-01', ?, 'OPER')"),
                      {r.key, r.id, QString::fromLatin1(r.employer), QString::fromLatin1(r.status)});
        Dlg().SearchFormClassName = QStringLiteral("TOpenRequestSearchForm");
        Dlg().DataField = QStringLiteral("JOB_REQUEST_TABLE_ID");
    }
};

TEST_F(OpenRequestSearchTest, OpenFollowsTheStatusRowNotTheStatusCode) {
    Login();
    Options();
    QStringList found;
    QString caption;
    // Both flags start at the opposite of what is expected below, so the test fails if the
    // callback never runs.
    bool requestIdFocused = false;
    bool filtersShown = true;
    Run<TOpenRequestSearchForm>([&](TOpenRequestSearchForm* form) {
        caption = form->windowTitle();
        // Qt reports a focus widget only while the application has an active window, so the focus
        // check has to wait for this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        requestIdFocused = QApplication::focusWidget() == form->RequestIdEdit;
        filtersShown = form->FilterGroupBox->isVisible();
        form->EmployerCodeEdit->setText(QStringLiteral("A"));
        form->SearchBtn->click();
        // Read before the form is cancelled; the comparison is made after Run has returned.
        found = Column(form, QStringLiteral("JOB_REQUEST_ID"));
        form->CancelClick();
    });
    // Row order isn't part of this test, so the ids are sorted before they are compared with 202
    // and 204.
    found.sort();
    EXPECT_EQ(found, (QStringList{"202", "204"}));
    EXPECT_EQ(caption, "Open Request Search Form");
    EXPECT_TRUE(requestIdFocused);
    EXPECT_FALSE(filtersShown);
}

// The layout check of the search with its results.
TEST_F(OpenRequestSearchTest, FitsItsTextAndRights) {
    Login();
    Options();
    InspectFixtureScreens("OpenRequestSearch", [&](const TInspectScreen& inspect) {
        Run<TOpenRequestSearchForm>([&](TOpenRequestSearchForm* form) {
            form->EmployerCodeEdit->setText(QStringLiteral("A"));
            form->SearchBtn->click();
            // Lets pending layout and paint events run, so the form is inspected with its result
            // rows in place.
            QApplication::processEvents();
            inspect(form);
            form->CancelClick();
        });
    });
}

}  // namespace
