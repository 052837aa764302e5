// The member screen's employer and job-class lookups and their display choices.
#include "records/referral/ReferralFixture.h"
#include "components/audit/FieldAuditDisplay.h"
#include "records/controls/DBLookupCombo.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberLookupDisplay.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QPushButton>

namespace {

// The test drives the employer and job-class combos through their display menus and checks the
// column order by header text, read from the combo's model. Rows are then found by code, not by
// visible text, so the lookup holds whichever column leads. Finally a row is chosen in each combo
// and saved, and the codes are read back from the MEMBER table.
QString HeaderOf(TDBLookupCombo* combo, int column) {
    return combo->model()->headerData(column, Qt::Horizontal).toString();
}

// Gives -1 when no row has the code, so callers check the result before using it as an index.
int RowOf(TDBLookupCombo* combo, const QString& code) {
    for (int row = 0; row < combo->count(); ++row)
        if (combo->RowCode(row) == code)
            return row;
    return -1;
}

class MemberLookupDisplayTest : public ReferralFixture {};

TEST_F(MemberLookupDisplayTest, TheDisplayChoicesOrderTheListsAndAChosenRowWritesItsCode) {
    // Both rows are added before the screen opens, so its lists can offer them.
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ZAP', 'Zap Electric')");
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, DESCRIPTION2) "
              "values ('IND', 'Industrial', 'Industrial wireman')");
    TMemberForm* screen = OpenScreen();
    screen->show();
    // The search puts SMITH on the screen, the member with key 11 whose row is read at the end.
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    TMemberLookupDisplay& display = *screen->LookupDisplay;
    TDBLookupCombo* employer = screen->EmployerLookupComboDlg;
    TDBLookupCombo* jobClass = screen->JobClassLookupComboDlg;
    EXPECT_EQ(ControlPopupMenu(employer->Edit()), display.EmployerPopup);
    EXPECT_EQ(ControlPopupMenu(jobClass->Edit()), display.JobClassPopup);

    // The designed order: the employer's name first, the job class's code first.
    employer->showPopup();
    employer->hidePopup();
    jobClass->showPopup();
    jobClass->hidePopup();
    EXPECT_TRUE(display.DisplayName1->isChecked());
    EXPECT_EQ(HeaderOf(employer, 0), QStringLiteral("Name"));
    EXPECT_EQ(HeaderOf(jobClass, 0), QStringLiteral("Code"));

    // Each choice reorders its list, checked alone in its pop-up.
    display.DisplayCode1->trigger();
    EXPECT_TRUE(display.DisplayCode1->isChecked());
    EXPECT_FALSE(display.DisplayName1->isChecked());
    EXPECT_EQ(HeaderOf(employer, 0), QStringLiteral("Code"));
    EXPECT_EQ(HeaderOf(employer, 1), QStringLiteral("Name"));
    display.DisplayJobClassName->trigger();
    // An assertion that stops the test, since the next line reads headers 0 to 3.
    ASSERT_EQ(jobClass->model()->columnCount(), 4);
    const QStringList titles{HeaderOf(jobClass, 0), HeaderOf(jobClass, 1), HeaderOf(jobClass, 2), HeaderOf(jobClass, 3)};
    EXPECT_EQ(titles, QStringList({"Classification", "Code", "Rate", "Long Description"}));
    EXPECT_EQ(jobClass->Selected(), TMemberLookupDisplay::JobClassColumns(true));

    // With the description leading, choosing a row still writes the code.
    const int industrial = RowOf(jobClass, QStringLiteral("IND"));
    ASSERT_GE(industrial, 0);
    EXPECT_EQ(jobClass->model()->index(industrial, 0).data().toString(), QStringLiteral("Industrial"));
    jobClass->setCurrentIndex(industrial);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a user's choice, so the
    // test emits it by hand.
    emit jobClass->activated(industrial);
    // The row's first column reads Industrial, yet the edit receives IND.
    EXPECT_EQ(jobClass->Edit()->text(), QStringLiteral("IND"));
    const int zap = RowOf(employer, QStringLiteral("ZAP"));
    ASSERT_GE(zap, 0);
    employer->setCurrentIndex(zap);
    emit employer->activated(zap);
    screen->SaveButton->click();
    // One string covers both columns; in standard SQL a null in either makes the whole result
    // null, so a code that was not saved fails the comparison.
    EXPECT_EQ(db_->Scalar("select JOB_CLASS_CODE || '|' || EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 11").toString(),
              QStringLiteral("IND|ZAP"));
}

}  // namespace
