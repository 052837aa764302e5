// The report codes dialog from the member screen: letters typed in its grid find a code, space ticks
// it, OK writes the member's codes.
#include "records/fixtures/MemberScreenFixture.h"

#include "records/dialogs/MemberReportCodeDlg.h"
#include "support/ModalDialogDriver.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

class MemberReportCodes : public MemberScreenFixture {};

// Sends the press straight to the widget and returns when it has been handled, so no focus or
// event loop is needed. The text matters as well as the key, since letters are given through both;
// Enter has none.
void Key(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

TEST_F(MemberReportCodes, TypedLettersFindACodeSpaceTicksItAndOKWritesIt) {
    // In sorted order these are rows 0 to 3 of the grid, so RETIREE is row 1 and STRIKE row 3 in
    // the checks below.
    for (const char* code : {"AUDITOR", "RETIREE", "STEWARD", "STRIKE"})
        db_->Exec("insert into CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) values (?, 'x')", {QString::fromLatin1(code)});
    // The member starts with one code, so that the test can take one away as well as add one.
    db_->Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (11, 'RETIREE')");
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    // Without this flag the test could pass over a dialog that never opened, as the checks inside
    // would not run.
    bool shown = false;
    modal_dialogs::WhenModal<TMemberReportCodeDlg>([&](TMemberReportCodeDlg* dialog) {
        shown = true;
        EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Edit Report Codes: ")));
        EXPECT_EQ(dialog->CodeGrid->item(1, 2)->checkState(), Qt::Checked) << "the member's own code";
        // S and ST both fit STEWARD; only the R moves on to STRIKE. The keys follow at once, so
        // the search is not ended between them.
        Key(dialog->CodeGrid, Qt::Key_S, QStringLiteral("s"));
        Key(dialog->CodeGrid, Qt::Key_T, QStringLiteral("t"));
        Key(dialog->CodeGrid, Qt::Key_R, QStringLiteral("r"));
        EXPECT_EQ(dialog->CodeGrid->currentRow(), 3) << "STR finds STRIKE";
        Key(dialog->CodeGrid, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_TRUE(dialog->Search().CurrentSearch().isEmpty());
        EXPECT_EQ(dialog->CodeGrid->item(3, 2)->checkState(), Qt::Checked);
        // The space ended the search, so this R stands alone and finds RETIREE. Added to the old
        // text it would be STRR, which fits no code.
        Key(dialog->CodeGrid, Qt::Key_R, QStringLiteral("r"));
        Key(dialog->CodeGrid, Qt::Key_Return, QString());
        EXPECT_EQ(dialog->CodeGrid->item(1, 2)->checkState(), Qt::Unchecked) << "a new search for R, Enter unticks it";
        // The ticks reach the table only through OK.
        dialog->accept();
    });
    screen->EditCodesButton->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_CODE where MEMBER_TABLE_ID = 11 and CATEGORY_CODE = 'STRIKE'")), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_CODE where MEMBER_TABLE_ID = 11 and CATEGORY_CODE = 'RETIREE'")), 0);
    // The screen's own set must have been read again after the dialog: one code went in and one
    // went out, which leaves one.
    EXPECT_EQ(screen->MemberCodeSDS->RecordCount(), 1) << "the screen shows the codes written";
}

}  // namespace
