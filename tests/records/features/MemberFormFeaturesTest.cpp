// The member screen's features as rules and through the screen: the ZIP's plus-4 split for address
// verification and joined back, hand-entered work hours, a course taken again, the permit's dates.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "records/entry/AddressCorrector.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "records/features/MemberFormFeatures.h"
#include "records/features/MemberHoursDataSet.h"
#include "records/dialogs/HoursWorkedDetailDlg.h"
#include "records/member/MemberHoursPage.h"
#include "support/ModalDialogDriver.h"
#include "db/datasets/tvnSQLDataset.h"
#include "shell/datamodule/data.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Records the ZIP and plus-4 that verification sees; changes nothing.
class SeeingCorrector : public ItvnAddressCorrector {
public:
    // The references are kept, not copied: the dataset and both strings must outlive this object.
    SeeingCorrector(TDataSet& member, QString& zip, QString& plus4) : member_(member), zip_(zip), plus4_(plus4) {}
    // This answer, the address option and the service result are true so that verification goes
    // ahead, while the district options are off so that nothing beyond the address is asked for.
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    bool AddressOption() const override { return true; }
    bool DistrictOption(TtvnDistrictOption) const override { return false; }
    bool DeleteDivisionIfNoMatch() const override { return false; }
    bool LastServiceFailed() const override { return false; }
    bool HasServiceResult() const override { return true; }
    // Reads the fields at the moment of verification, which is when the split must be in place.
    // The caller's strings keep what was seen after the screen has joined the ZIP again.
    int VerifyDatasetAddress() override {
        zip_ = member_.FieldByName(QStringLiteral("ZIP"))->AsString();
        plus4_ = member_.FieldByName(QStringLiteral("PLUS_4"))->AsString();
        return 0;
    }
    QString GetReturnDescription(int) const override { return QString(); }
    // Reports no change, so the values stored afterwards come from the split and join alone.
    bool DatasetAddressIsChanged() const override { return false; }
    bool GetUseGoogleAPI() const override { return false; }
    QString GetDistrictFromDatasetZip(const QString&) override { return QString(); }
    QString GetCounty() const override { return QString(); }

private:
    TDataSet& member_;
    QString& zip_;
    QString& plus4_;
};

class MemberFormFeatures : public MemberScreenFixture {};

TEST_F(MemberFormFeatures, ANineDigitZipIsVerifiedSplitAndStoredJoined) {
    db_->Exec("update MEMBER set ZIP = '80202-1234', PLUS_4 = NULL where MEMBER_TABLE_ID = 11");
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    ASSERT_EQ(screen->CurrentMemberTableID(), 11);
    QString seenZip, seenPlus4;
    // Installed after the member is loaded, in place of the screen's own corrector. The screen
    // owns it from here on, while it writes into the two strings declared above.
    screen->MainAddressCorrector = std::make_unique<SeeingCorrector>(*screen->MemberSDS, seenZip, seenPlus4);
    // The settings are shared by the program, so a copy is kept and put back right after the click
    // handler, before the checks.
    TAddressVerificationSettings kept = AddressVerification();
    AddressVerification().AddressEnabled = true;
    // Enabled by hand, since the setting was changed after the screen was built.
    screen->VerifyAddressButton->setEnabled(true);
    screen->VerifyAddressButtonClick();
    AddressVerification() = kept;
    EXPECT_EQ(seenZip, "80202");
    EXPECT_EQ(seenPlus4, "1234");
    // The value read is the one in the database: the ZIP is whole again, and the four digits have
    // not stayed behind in PLUS_4.
    EXPECT_EQ(MemberValue(11, "ZIP"), "80202-1234");
    // coalesce makes null and an empty string count alike, as either means that there is no
    // separate plus-4.
    EXPECT_EQ(MemberValue(11, "coalesce(PLUS_4, '')"), "");
}

TEST(ZipPlus4, SplitsOnlyALongZipAndJoinsAPlus4) {
    struct Case {
        const char* zip;
        const char* splitZip;
        const char* splitPlus4;
        const char* joined;
    } cases[] = {
        {"80202-1234", "80202", "1234", "80202-1234"},
        {"802021234", "80202", "1234", "80202-1234"},
        {"80202", "80202", "", "80202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        TClientDataSet member;
        // Ten characters hold the longest form, five digits, a dash and four; a shorter field
        // could not take the joined value back.
        member.FieldDefs().Add(QStringLiteral("ZIP"), TFieldType::ftString, 10);
        member.FieldDefs().Add(QStringLiteral("PLUS_4"), TFieldType::ftString, 4);
        member.CreateDataSet();
        member.Append();
        member.FieldByName(QStringLiteral("ZIP"))->SetAsString(QString::fromLatin1(c.zip));
        member.Post();
        // The result tells whether there was anything to split. Texts of 10 and 9 characters give
        // true, and the plain five-digit one gives false and is left as it is.
        EXPECT_EQ(ZipPlus4::SplitForVerification(member), std::string_view(c.zip).size() > 5);
        EXPECT_EQ(member.FieldByName(QStringLiteral("ZIP"))->AsString(), QString::fromLatin1(c.splitZip));
        EXPECT_EQ(member.FieldByName(QStringLiteral("PLUS_4"))->AsString(), QString::fromLatin1(c.splitPlus4));
        // Joining puts in the dash whatever the first form was: "802021234" is split into 80202
        // and 1234 and comes back as "80202-1234". Without a plus-4 the ZIP stays at five digits,
        // with no dash added.
        ZipPlus4::JoinAfterVerification(member);
        EXPECT_EQ(member.FieldByName(QStringLiteral("ZIP"))->AsString(), QString::fromLatin1(c.joined));
        EXPECT_TRUE(member.FieldByName(QStringLiteral("PLUS_4"))->AsString().isEmpty());
    }
}

// On the member's CHARGE rows as the hours page reads them: a payment's hours row, a program charge
// of the hours code and an unapplied one beside the rows entered here.
TEST_F(MemberFormFeatures, AHandEnteredRowIsMarkedAndEditableAPaymentRowIsNot) {
    LoginAs("clerk1");
    // The class is added so that its description can be found beside the hours row after the
    // reopening below.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) "
              "values ('LINEMAN-2', 'Lineman second class', 'F')");
    TtvnSQLDataSet hours;
    // Setup is done once for the dataset; Open can then be called again to read the rows afresh,
    // as this test does further down.
    MemberHours::Setup(hours, DataForm()->Database().DatabaseName);
    MemberHours::Open(hours, 11, QStringLiteral("HRS"));
    // With no rows there is no current record to edit, and the rule answers with an exception.
    EXPECT_THROW(TMemberHoursRules::CheckCanEdit(hours), std::runtime_error);
    try {
        TMemberHoursRules::CheckCanDelete(hours);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Nothing to delete.");
    }
    hours.Append();
    // Fills in what the user does not enter. The paid-through date is the last day of the month
    // before the given one: 15 March 2024 gives 29 February 2024, a leap year.
    TMemberHoursRules::InitializeNewRow(hours, 11, QStringLiteral("HRS"), QStringLiteral("LINEMAN-2"),
                                        QDateTime(QDate(2024, 3, 15), QTime(10, 0), Qt::UTC));
    hours.FieldByName(QStringLiteral("HOURS"))->SetAsFloat(38.5);
    hours.Post();
    // The negative id takes the place of a payment's and marks the row as entered by hand; the
    // edit and delete rules go by it.
    EXPECT_EQ(hours.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->AsInteger(), -999998);
    EXPECT_EQ(hours.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date(), QDate(2024, 2, 29));
    EXPECT_EQ(hours.FieldByName(QStringLiteral("APPLIED"))->AsString(), "T");
    EXPECT_EQ(hours.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->AsString(), "LINEMAN-2");
    EXPECT_NO_THROW(TMemberHoursRules::CheckCanEdit(hours));
    EXPECT_NO_THROW(TMemberHoursRules::CheckCanDelete(hours));
    // The text starts with the table name so that further conditions can be appended to it for
    // each count.
    const QString handRow = QStringLiteral("CHARGE where MEMBER_TABLE_ID = 11 and PAYMENT_TABLE_ID = -999998");
    EXPECT_EQ(Count(handRow + " and CHARGE_CODE = 'HRS' and APPLIED = 'T' and HOURS = 38.5 and JOB_CLASS_CODE = "
                              "'LINEMAN-2' and PAID_THRU_DATE = '2024-02-29'"),
              1)
        << "the post wrote the row";

    // Rows of the member's CHARGE table: a payment's hours, a program charge and an unapplied one.
    db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
              "PAID_THRU_DATE, APPLIED, HOURS, CONTROL_FLAG) values "
              "(-1, 11, 201, 'HRS', '2024-01-05', '2023-12-31', 'T', 160, 0)");
    // Told apart by its CONTROL_FLAG; the payment's row above has 0 there and is listed.
    db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
              "APPLIED, HOURS, CONTROL_FLAG) values (-2, 11, 202, 'HRS', '2024-01-05', 'T', 8, 67108864)");
    db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, APPLIED, HOURS) "
              "values (-3, 11, 'HRS', '2024-01-05', 'F', 8)");
    // The rows were inserted past the dataset, which does not know of them until it is opened
    // again.
    MemberHours::Open(hours, 11, QStringLiteral("HRS"));
    ASSERT_EQ(hours.RecordCount(), 2) << "the payment's row and the hand-entered one";
    // The rules look at the dataset's current record, so the row must be located before they are
    // asked. Locate is asserted because a miss would leave another row current.
    ASSERT_TRUE(hours.Locate(QStringLiteral("PAYMENT_TABLE_ID"), TMemberHoursRules::kHandEntered));
    EXPECT_EQ(hours.FieldByName(QStringLiteral("JOB_CLASS_DESCRIPTION"))->AsString(), "Lineman second class");
    hours.Edit();
    hours.FieldByName(QStringLiteral("HOURS"))->SetAsFloat(40);
    hours.Post();
    // Counted in the table and not in the dataset, so the check shows that Post has written
    // through.
    EXPECT_EQ(Count(handRow + " and HOURS = 40"), 1) << "the edit was written";

    ASSERT_TRUE(hours.Locate(QStringLiteral("PAYMENT_TABLE_ID"), 201));
    try {
        TMemberHoursRules::CheckCanEdit(hours);
        // Reached when the rule did not throw; without it a missing refusal would pass unnoticed.
        ADD_FAILURE() << "a payment's row was editable";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This hours record was entered as part of a payment and cannot be edited here.");
    }
    try {
        TMemberHoursRules::CheckCanDelete(hours);
        ADD_FAILURE() << "a payment's row could be deleted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This hours record was entered as part of a payment and cannot be deleted.");
    }

    // Back to the hand-entered row, since the checks above were made on the payment's row and
    // Delete removes whichever row is current.
    ASSERT_TRUE(hours.Locate(QStringLiteral("PAYMENT_TABLE_ID"), TMemberHoursRules::kHandEntered));
    TMemberHoursRules::CheckCanDelete(hours);
    hours.Delete();
    EXPECT_EQ(Count(handRow), 0) << "the delete was written";
    // The payment's row, the program charge and the unapplied one. The last two are not listed by
    // the dataset, so the table is counted.
    EXPECT_EQ(Count(QStringLiteral("CHARGE where MEMBER_TABLE_ID = 11")), 3) << "the other rows stay";
}

// "Hide Zero Hour records" leaves out the rows without hours.
TEST_F(MemberFormFeatures, HidingZeroHourRecordsLeavesOutRowsWithoutHours) {
    LoginAs("clerk1");
    // Each text fills two columns at once, the id and the hours, which is why those come first in
    // the column list. Zero and null are both present because each counts as no hours.
    for (const char* row : {"-1, 160", "-2, 0", "-3, NULL"})
        db_->Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, HOURS, MEMBER_TABLE_ID, PAYMENT_TABLE_ID, "
                                 "CHARGE_CODE, CHARGE_DATE, APPLIED) values (%1, 11, -999998, 'HRS', '2024-01-05', 'T')")
                      .arg(QString::fromLatin1(row)));
    TtvnSQLDataSet hours;
    MemberHours::Setup(hours, DataForm()->Database().DatabaseName);
    MemberHours::Open(hours, 11, QStringLiteral("HRS"));
    EXPECT_EQ(hours.RecordCount(), 3);
    MemberHours::HideZeroHours(hours, true);
    // Hiding filters the open dataset: the row with 160 hours stays, and switching it off brings
    // the other two back without another Open.
    EXPECT_EQ(hours.RecordCount(), 1);
    MemberHours::HideZeroHours(hours, false);
    EXPECT_EQ(hours.RecordCount(), 3);
}

// The Work Hours page through its buttons: a row entered by hand through the hours dialog, a
// payment's row refused for edit and delete, the hand row deleted after the question.
TEST_F(MemberFormFeatures, TheWorkHoursPageEntersEditsAndDeletesHandEnteredRowsOnly) {
    // Set before the screen is opened; the assertion below that the hours tab is visible depends
    // on the option.
    options_[QStringLiteral("HoursTrackingChargeCode")] = QStringLiteral("HRS");
    // The new row takes the member's class as its own, so the count after the dialog expects
    // LINEMAN-2 although nobody types it.
    db_->Exec("update MEMBER set JOB_CLASS_CODE = 'LINEMAN-2' where MEMBER_TABLE_ID = 11");
    db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
              "PAID_THRU_DATE, APPLIED, HOURS, CONTROL_FLAG) values "
              "(-1, 11, 201, 'HRS', '2024-01-05', '2023-12-31', 'T', 160, 0)");
    LoginAs("clerk1");
    TDialogTestScope dialogs;
    // Answers Yes to a question that offers it and OK to a plain message, so the delete question
    // is accepted whatever its default.
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.buttons & mbYes)
            return TDialogAnswer{mrYes, {}};
        return TDialogAnswer{mrOk, {}};
    });
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    ASSERT_TRUE(screen->MainPageControl->isTabVisible(screen->MainPageControl->indexOf(screen->HoursTab)));
    screen->MainPageControl->setCurrentWidget(screen->HoursTab);
    TMemberHoursPage& page = *screen->HoursPage;
    // The page asks this function for the time, so a fixed day makes the paid-through date
    // predictable: 15 March gives the end of February.
    page.Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    ASSERT_EQ(page.MemberHoursSDS->RecordCount(), 1) << "the payment's row";

    // Registered before the Insert click, which does not return while the dialog is open. The edit
    // is left before accepting, so the typed hours have reached the record when the dialog closes.
    modal_dialogs::WhenModal<THoursWorkedDetailDlg>([](THoursWorkedDetailDlg* dialog) {
        auto* hours = dialog->findChild<TDBPictureEdit*>(QStringLiteral("HoursEdit"));
        ASSERT_NE(hours, nullptr);
        hours->setFocus();
        TypeKeys(hours, QStringLiteral("38.5"));
        LeaveEdit(hours);
        dialog->accept();
    });
    page.HoursInsertButton->click();
    EXPECT_EQ(Count("CHARGE where MEMBER_TABLE_ID = 11 and PAYMENT_TABLE_ID = -999998 and CHARGE_CODE = 'HRS' and "
                    "HOURS = 38.5 and JOB_CLASS_CODE = 'LINEMAN-2' and PAID_THRU_DATE = '2024-02-29'"),
              1);
    // The page's own dataset must show the new row as well, beside the payment's.
    EXPECT_EQ(page.MemberHoursSDS->RecordCount(), 2);
    // Rows entered by hand are painted in their own colour; a payment's row keeps the grid's.
    for (int row = 0; row < 2; ++row) {
        // Stays an invalid colour for a payment's row. A cell without a background of its own
        // yields an invalid colour too, so the two compare equal.
        QColor expected;
        // Records are counted from 1 here and the model's rows from 0, hence row + 1.
        page.MemberHoursSDS->PeekRecord(row + 1, [&] {
            if (TMemberHoursRules::IsHandEntered(*page.MemberHoursSDS))
                expected = TMemberHoursPage::HandEnteredColor();
        });
        EXPECT_EQ(page.HoursGrid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), expected) << row;
    }

    // Gives the texts of the messages shown since a remembered count, so earlier messages do not
    // enter the comparison.
    const auto shownSince = [](size_t from) {
        QStringList texts;
        const auto& shown = TDialogTestHook::Shown();
        for (size_t i = from; i < shown.size(); ++i)
            texts << shown[i].text;
        return texts;
    };
    ASSERT_TRUE(page.MemberHoursSDS->Locate(QStringLiteral("PAYMENT_TABLE_ID"), 201));
    // Taken just before the clicks. The whole list is compared afterwards, so a delete question
    // asked ahead of the refusal would fail the test as well.
    size_t seen = TDialogTestHook::Shown().size();
    page.HoursEditButton->click();
    page.HoursDeleteButton->click();
    EXPECT_EQ(shownSince(seen),
              (QStringList{"This hours record was entered as part of a payment and cannot be edited here.",
                           "This hours record was entered as part of a payment and cannot be deleted."}));
    // Both clicks left the payment's row as it was, with its 160 hours.
    EXPECT_EQ(Count("CHARGE where CHARGE_TABLE_ID = -1 and HOURS = 160"), 1);

    ASSERT_TRUE(page.MemberHoursSDS->Locate(QStringLiteral("PAYMENT_TABLE_ID"), TMemberHoursRules::kHandEntered));
    seen = TDialogTestHook::Shown().size();
    page.HoursDeleteButton->click();
    EXPECT_EQ(shownSince(seen), QStringList{"Delete this hours record?"});
    // The handler answered Yes, which is not the default, so the default has to be checked
    // separately.
    EXPECT_EQ(TDialogTestHook::Shown().back().defaultResult, mrNo) << "No is the question's default";
    EXPECT_EQ(Count("CHARGE where MEMBER_TABLE_ID = 11 and PAYMENT_TABLE_ID = -999998"), 0);
    EXPECT_EQ(page.MemberHoursSDS->RecordCount(), 1);
}

TEST_F(MemberFormFeatures, ACourseTakenAgainGetsItsRunningNumber) {
    LoginAs("clerk1");
    TDatabase& database = DataForm()->Database();
    // The number is worked out from the rows stored for this member and course. With none it is 1;
    // once "WELD: 1" is stored the next is 2. Asking for the code does not store anything, so the
    // caller must save the class before asking again.
    EXPECT_EQ(NextClassTypeCode(database, 11, QStringLiteral("WELD")), "WELD: 1");
    db_->Exec("insert into MEMBER_CLASS (MEMBER_TABLE_ID, SEQUENCE_CODE, CLASS_TYPE_CODE, CLASS_CODE) "
              "values (11, '1', 'WELD: 1', 'WELD')");
    EXPECT_EQ(NextClassTypeCode(database, 11, QStringLiteral("WELD")), "WELD: 2");
    EXPECT_EQ(NextClassTypeCode(database, 12, QStringLiteral("WELD")), "WELD: 1") << "another member's course";
}

TEST(PortabilityPermit, TickingIssuesAPermitAndATypedDateIsStored) {
    TClientDataSet permit;
    permit.FieldDefs().Add(QStringLiteral("PORTABILITY"), TFieldType::ftString, 1);
    permit.FieldDefs().Add(QStringLiteral("PERMIT_ISSUE_DATE"), TFieldType::ftDate);
    permit.FieldDefs().Add(QStringLiteral("PERMIT_EXPIRE_DATE"), TFieldType::ftDate);
    permit.CreateDataSet();
    permit.Append();
    // Posted empty, so the click below starts from a row that is not being edited and has to open
    // and post the edit itself.
    permit.Post();
    // Issue is the day given and expiry is three months later: 15 March gives 15 June.
    PortabilityPermit::PortabilityClicked(permit, QDate(2024, 3, 15));
    EXPECT_EQ(permit.State(), dsBrowse);
    EXPECT_EQ(permit.FieldByName(QStringLiteral("PERMIT_ISSUE_DATE"))->AsDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(permit.FieldByName(QStringLiteral("PERMIT_EXPIRE_DATE"))->AsDateTime().date(), QDate(2024, 6, 15));
    // The text is read as month, day, year, and the row is posted again without a separate call.
    PortabilityPermit::SetDateText(permit, QStringLiteral("PERMIT_EXPIRE_DATE"), QStringLiteral("12/31/2024"));
    EXPECT_EQ(permit.State(), dsBrowse) << "the permit row is posted";
    EXPECT_EQ(permit.FieldByName(QStringLiteral("PERMIT_EXPIRE_DATE"))->AsDateTime().date(), QDate(2024, 12, 31));
    // Text that is not a date throws, and the date stored before stays: still 31 December.
    EXPECT_ANY_THROW(PortabilityPermit::SetDateText(permit, QStringLiteral("PERMIT_EXPIRE_DATE"), QStringLiteral("soon")));
    EXPECT_EQ(permit.FieldByName(QStringLiteral("PERMIT_EXPIRE_DATE"))->AsDateTime().date(), QDate(2024, 12, 31));
    // Clicked again while the row is edited (the tick taken off): both dates are cleared and posted.
    permit.Edit();
    // The state of the row decides which way the click works: in browse state it issued a permit,
    // while here, with the row in edit, it withdraws one.
    PortabilityPermit::PortabilityClicked(permit, QDate(2024, 3, 15));
    EXPECT_TRUE(permit.FieldByName(QStringLiteral("PERMIT_ISSUE_DATE"))->IsNull());
    EXPECT_TRUE(permit.FieldByName(QStringLiteral("PERMIT_EXPIRE_DATE"))->IsNull());
    EXPECT_EQ(permit.State(), dsBrowse);
}

}  // namespace

namespace {

// "Print" prints a picture of the page shown on the printer of the job "Screen Prints".
TEST_F(MemberFormFeatures, PrintPutsAPictureOfThePageOnThePrinter) {
    // The folder removes itself with the PDF when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("member-page.pdf"));
    // The hooks are shared by the program, so a copy is kept; the changed set starts from it and
    // differs in the printer alone.
    TScreenPrintHooks kept = ScreenPrintHooks();
    TScreenPrintHooks hooks = kept;
    // The path is copied into the lambda, because the hook is stored and called later from the
    // print code. It hands over a new printer that writes a PDF, so no real printer is needed.
    hooks.MakePrinter = [file] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    };
    SetScreenPrintHooks(hooks);
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    // Checked relative to the screen, so the answer does not depend on whether the screen's window
    // is itself on display.
    ASSERT_TRUE(screen->PrintButton->isVisibleTo(screen));
    screen->PrintButton->click();
    SetScreenPrintHooks(kept);
    // A missing file has size 0 too, so this one check covers both no output and empty output.
    EXPECT_GT(QFileInfo(file).size(), 0);
}

}  // namespace

namespace {

// "Online Forms" shows the member's submitted fields, read-only, only when the office uses them.
TEST_F(MemberFormFeatures, OnlineFormsShowTheMembersSubmittedFields) {
    // The value is passed as a parameter so that it carries a real line break, which the grid must
    // show as a space.
    db_->Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, MEMBER_TABLE_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
              "FIELD_DATE_VALUE) values (1, 11, 'Dues Authorization', 'Comments', ?, NULL)",
              {QStringLiteral("first line\nsecond line")});
    // This field has a date and no text, so the grid has to take its value from FIELD_DATE_VALUE
    // and write it as 03/05/2024.
    db_->Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, MEMBER_TABLE_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
              "FIELD_DATE_VALUE) values (2, 11, 'Dues Authorization', 'Signed On', NULL, '2024-03-05')");
    // Belongs to another member; the row count of 2 below shows that it is left out.
    db_->Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, MEMBER_TABLE_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE) "
              "values (3, 12, 'Other', 'Other', 'not this member')");
    LoginAs("clerk1");
    // The option is set before a new screen is opened in each round, so the second screen is built
    // with the forms switched on.
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        options_[QStringLiteral("FormStackEnabled")] = enabled ? QStringLiteral("True") : QStringLiteral("False");
        TMemberForm* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        screen->show();
        screen->GetMemberRecord(QStringLiteral("11"));
        EXPECT_EQ(screen->MainPageControl->isTabVisible(screen->MainPageControl->indexOf(screen->FormStackSheet)), enabled);
        if (!enabled)
            continue;
        ASSERT_EQ(screen->FormStackGrid->rowCount(), 2);
        QStringList values;
        for (int row = 0; row < 2; ++row)
            values << screen->FormStackGrid->item(row, 2)->text();
        // Sorted before comparing, so the test does not depend on the order of the rows in the
        // grid; the date comes first because digits sort before letters.
        values.sort();
        EXPECT_EQ(values, (QStringList{"03/05/2024", "first line second line"}));
    }
}

}  // namespace
