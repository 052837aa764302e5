// The layout check of the referral screens (see support/screens/ScreenLayoutCheck.h): the
// registration screen waiting for a member and registering one with a greyed and a free book; the job
// request screen's list and its detail; the request skills check list.
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/ShellFixture.h"

#include "records/referral/SkillConditionEntryDlg.h"
#include "referral/registration/RegisterForm.h"
#include "referral/requests/Request.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Holds the data and the form builders for the referral cases. Its helpers are public because the
// lambdas in the case table are not members and reach the fixture through a reference.
class ReferralScreenStage : public ShellFixture {
public:
    // The base class goes first, since the inserts need the database it sets up. The ids 7 for the
    // member and 900 for the job request are used again in the cases below and have to match.
    void SetUp() override {
        ShellFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME_MIXED, LAST_NAME_MIXED) values (7, 'Ann', 'Lee')");
        for (const char* name : {"INSIDE", "WIRE"}) {
            Exec("insert into BOOK_NAME (BOOK_NAME) values (?)", {QString::fromLatin1(name)});
            // Both books run from 100 to 199 with 99 as the last number assigned, one below the
            // range, so no number of theirs is taken yet.
            Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, "
                 "LAST_NUMBER_ASSIGNED) values (?, 1, 100, 199, 99)",
                 {QString::fromLatin1(name)});
            // The member is qualified for both books, so both can turn up when she registers.
            Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (7, ?, 1)",
                 {QString::fromLatin1(name)});
        }
        // An active registration in WIRE and none in INSIDE: this difference gives the registering
        // screen its greyed book and its free one.
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
             "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, REGISTRATION_DATE) values "
             "(-1, 7, 'WIRE', 1, 'T', 45000, '2024-03-05 09:30')");
        // The employer, status, worksite and skill rows carry the texts behind the codes that
        // request 900 uses, so the request screens have descriptions to lay out and not just
        // codes.
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, DESCRIPTION, ACTIVE_STATUS) values ('ACTIVE', 'Active', 'T')");
        Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION) values ('ACME', 'PLANT', 'North plant')");
        Exec("insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('ELECTRIC', 'Electrician', 1)");
        Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (900, 'ELECTRIC')");
        // One active request with 3 positions, 1 of them filled. It is the only request this
        // method adds, and the list, the detail and the skills case all rely on it.
        Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, WORKSITE_CODE, "
             "REPORT_TO_LOCATION_CODE, REQUEST_STATUS_CODE, REQUEST_DATE, START_DATE, POSITIONS_REQUESTED, POSITIONS_FILLED, "
             "SHORT_CALL, REJECTION_PENALTY) values (900, 12, 'ACME', 'INSIDE', 'PLANT', 'PLANT', 'ACTIVE', '2026-03-02', "
             "'2026-03-03', 3, 1, 'F', 'F')");
    }
    TtvnDatabase& Database() { return Db(); }
    // Shows the form and lets Qt handle the waiting events, so that its layout has settled before
    // the caller inspects it. The caller owns the form, which goes when the case ends.
    std::unique_ptr<TRequestForm> RequestForm() {
        auto form = std::make_unique<TRequestForm>(nullptr, &Station());
        form->show();
        QApplication::processEvents();
        return form;
    }
    std::unique_ptr<TRegisterForm> Form() {
        auto form = std::make_unique<TRegisterForm>(nullptr, &Station());
        form->AutoCloseCB->setChecked(false);
        form->show();
        QApplication::processEvents();
        return form;
    }
};

using TReferralScreenCase = TFixtureScreenCase<ReferralScreenStage>;

// Each case has a name and a function that brings its screen into one state and then calls
// inspect. The form has to be alive and shown at that moment, so anything that closes or cancels
// it comes after.
const TReferralScreenCase kReferralScreens[] = {
    {"RegisterFormWaiting",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         // No applicant is loaded, which leaves the form in its waiting state.
         auto form = stage.Form();
         inspect(form.get());
     }},
    {"RegisterFormRegistering",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.Form();
         // If the member can't be loaded, the case fails here and does not go on to inspect a form
         // that is still waiting.
         ASSERT_TRUE(form->GetApplicant(7));
         form->RegisterAllBtn->click();
         // Lets the changes made by the click reach the layout before it is inspected.
         QApplication::processEvents();
         inspect(form.get());
         // Ends the registration that was begun, so the form is not destroyed in the middle of
         // one.
         form->CancelBtn->click();
     }},
    {"RequestFormList",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.RequestForm();
         inspect(form.get());
     }},
    {"RequestFormDetail",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.RequestForm();
         // Opens the detail of the request selected in the list. The controls are then set for
         // that mode, and the events are handled once more because the form was already laid out
         // as a list.
         form->ShowSelectedRequest();
         form->SetFormControlsForMode();
         QApplication::processEvents();
         inspect(form.get());
     }},
    {"RequestSkillsEntry",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         // 900 is the request whose ELECTRIC skill was stored in SetUp(), so the check list has a
         // skill to show that belongs to the request.
         TSkillConditionEntryDlg dialog(stage.Database(), TSkillConditionList::RequestSkills, 900);
         dialog.setWindowTitle(QStringLiteral("Request Skills Entry"));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

// ShellFixture already is a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base. Deriving from the stage lets the
// test pass itself to the case as its stage.
class ReferralScreens : public ReferralScreenStage, public ::testing::WithParamInterface<TReferralScreenCase> {};

// GoogleTest builds a new fixture for each case, so SetUp() runs again and a case does not depend
// on forms opened by another.
TEST_P(ReferralScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ReferralScreenStage>(*this, GetParam()); }

// The last argument makes the test names. GoogleTest wants them unique within the suite and made
// up of letters, digits and underscores, which matters when a case is added.
INSTANTIATE_TEST_SUITE_P(Layout, ReferralScreens, ::testing::ValuesIn(kReferralScreens), ScreenCaseName());

}  // namespace

// --- the dispatch board and its dialogs

#include "referral/dispatch/ApplicantBidDlg.h"
#include "referral/dispatch/PhoneDialerDlg.h"
#include "referral/dispatch/RecordOfferForm.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/dispatch/RegistOffer.h"
#include "referral/strikes/RejectBatchForm.h"
#include "referral/employment/NewDispatchForm.h"
#include "referral/employment/TerminationDlg.h"
#include "referral/status/StatusDialogs.h"
#include "referral/codes/WebBidTimeDlg.h"
#include "referral/codes/ReferralLookupEntryForm.h"
#include "referral/processing/ReRegProcessingForm.h"
#include <QRadioButton>
#include "referral/processing/ShortCallProcessingForm.h"
#include "referral/jobslip/DispatchSlipDlg.h"
#include "referral/offer/OfferFixture.h"

namespace {

// The same arrangement for the dispatch screens, on the data of OfferFixture. The using lines make
// the inherited members public, so the case functions can call them from outside the class.
class DispatchScreenStage : public OfferFixture {
public:
    using OfferFixture::Db;
    using OfferFixture::Exec;
    using OfferFixture::Station;
    // The two options are stored before GetLastFormSetting() runs, so the board starts from the
    // same book, WIRE, whatever was used last. The request side and the choices are filled before
    // the form is shown, so the check sees a filled board.
    std::unique_ptr<TRegListOfferForm> Board() {
        Station().Options().SetValue(QStringLiteral("LastDispatchBook"), QStringLiteral("WIRE"));
        Station().Options().SetValue(QStringLiteral("LastDispatchBookNumber"), QStringLiteral("0"));
        auto form = std::make_unique<TRegListOfferForm>(nullptr, &Station());
        form->GetLastFormSetting();
        form->ShowRequestSide(6);
        form->OpenRequestStuff();
        form->UpdateChoiceForm(true);
        form->show();
        QApplication::processEvents();
        return form;
    }
};

using TDispatchScreenCase = TFixtureScreenCase<DispatchScreenStage>;

// Shows a dialog without running it modally, which would block before inspect could be called. It
// takes a reference and owns nothing, so it serves dialogs on the stack as well as one that
// belongs to a form. Afterwards the dialog is hidden and not closed, so its close handling does
// not run.
template <class TDialog>
void InspectShown(TDialog& dialog, const TInspectScreen& inspect) {
    dialog.show();
    QApplication::processEvents();
    inspect(&dialog);
    dialog.hide();
}

const TDispatchScreenCase kDispatchScreens[] = {
    {"DispatchBoard",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.Board();
         inspect(form.get());
         // Closed only after the inspection, and while the pointer still holds the form, so its
         // close handling runs on a whole object.
         form->close();
     }},
    {"RegDisplayDlg",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.Board();
         // This dialog is reached through the board, so the board is built first and stays open
         // until the dialog has been inspected and hidden.
         InspectShown(*form->DisplayDlg, inspect);
         form->close();
     }},
    {"RecordOfferForm",
     [](DispatchScreenStage&, const TInspectScreen& inspect) {
         TRecordOfferForm dialog;
         // The dialog is filled from plain values and needs nothing from the database. The preset
         // outcome is the code of one of the two outcomes listed.
         TOfferDialogData data;
         data.Outcomes = {{"ACCEPTED", "Took the job", "F"}, {"REFUSED", "Turned it down", "T"}};
         data.PresetOutcome = QStringLiteral("ACCEPTED");
         data.ApplicantName = QStringLiteral("LEE, ANN ");
         data.EmployerName = QStringLiteral("Acme Electric");
         data.WorksiteCode = QStringLiteral("PLANT 2");
         data.StartDate = QDate(2026, 12, 30);
         data.Rate = QStringLiteral("41.50");
         dialog.Fill(data);
         InspectShown(dialog, inspect);
     }},
    {"ApplicantBidDlg",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         // The bid has to be stored before LoadBids() reads. It is dated 'TODAY' and the dialog
         // asks for the current date, so the case does not depend on the day it runs.
         stage.Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY) "
                    "values ('TODAY', 7, 500, 1)");
         TApplicantBidDlg dialog;
         dialog.NameLabel->setText(QStringLiteral("LEE, ANN "));
         dialog.LoadBids(stage.Db(), 7, QDate::currentDate());
         dialog.MarkFirstOpenBid();
         InspectShown(dialog, inspect);
     }},
    {"PhoneDialerDlg",
     [](DispatchScreenStage&, const TInspectScreen& inspect) {
         TPhoneDialerDlg dialog;
         // Two numbers in different notations and two empty ones, so the dialog is checked with
         // filled and with empty entries together.
         dialog.SetNumbers(QStringLiteral("555.123.4567"), QStringLiteral("555 765 4321"), QString(), QString());
         InspectShown(dialog, inspect);
     }},
    {"DispatchSlipDlg",
     [](DispatchScreenStage&, const TInspectScreen& inspect) {
         TDispatchSlipDlg dialog;
         // The applicant and three of the choices are switched on; whatever else the structure
         // holds keeps its default.
         TDispatchSlipChoices choices;
         choices.HasApplicant = true;
         choices.SendEmail = choices.IncludeApplicant = choices.Attach = true;
         dialog.Fill(choices);
         InspectShown(dialog, inspect);
     }},
    {"RejectBatchFormAdd",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TRejectBatchForm form(nullptr, &stage.Station());
         form.SetBook(QStringLiteral("WIRE"));
         InspectShown(form, inspect);
     }},
    {"TerminationDlg",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         // The employment row needs the same ids that SetupTermination() is given below, 7 for the
         // member and 300 for the employment. It has a start date and no end date.
         stage.Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, "
                    "EMPLOYER_CODE, EMPLOYER_NAME, START_DATE) values (300, 7, 70, 'ACME', 'Acme Electric', '2026-12-01')");
         TTerminationDlg dialog(nullptr, &stage.Station());
         dialog.SetupTermination(7, 300, QStringLiteral("Ann Lee"));
         InspectShown(dialog, inspect);
     }},
    {"NewDispatchForm",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TNewDispatchForm form(nullptr, &stage.Station());
         form.Prepare(7, 0, QDate(2026, 12, 1), true);
         InspectShown(form, inspect);
     }},
    {"ReregDialogueForm",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TReregDialogueForm dialog(nullptr, &stage.Station());
         dialog.GetApplicant(7);
         InspectShown(dialog, inspect);
     }},
    {"JRStatusChangeDlg",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         // Stored before the dialog is built, so the option is already True whether the
         // constructor or a later step reads it.
         stage.Station().Options().SetValue(QStringLiteral("AllowAdvancedReferralStatusChangeFeatures"), QStringLiteral("True"));
         TJRStatusChangeDlg dialog(nullptr, &stage.Station());
         dialog.GetApplicant(7);
         InspectShown(dialog, inspect);
     }},
    {"WebBidTimeDlg",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TWebBidTimeDlg dialog(nullptr, &stage.Station());
         InspectShown(dialog, inspect);
     }},
    {"ReferralLookupEntryForm",
     [](DispatchScreenStage&, const TInspectScreen& inspect) {
         TReferralLookupEntryForm form;
         // Done by hand and not through InspectShown(), because this form is closed at the end and
         // not just hidden.
         form.show();
         QApplication::processEvents();
         inspect(&form);
         form.close();
     }},
    {"ReRegProcessingSetup",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TReRegProcessingForm form(nullptr, &stage.Station());
         // Chosen before the form is shown, so the layout is checked in the state that belongs to
         // this choice.
         form.OneBookRadio->setChecked(true);
         InspectShown(form, inspect);
     }},
    {"ReRegProcessingList",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         // With no condition, this gives each applicant row a deadline long past, so the retrieval
         // has overdue applicants to find on whatever day the test runs.
         stage.Exec("update JOB_APPLICANT set REREGISTRATION_DEADLINE = '2020-01-01'");
         TReRegProcessingForm form(nullptr, &stage.Station());
         // Called directly and before the form is shown, so the form is already past its setup
         // state when it is inspected.
         form.RetrieveClick();
         InspectShown(form, inspect);
     }},
    {"ShortCallProcessingSetup",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         // Nothing is retrieved here, so the form shows its setup state; the next case calls
         // RetrieveClick() first and checks the list.
         TShortCallProcessingForm form(nullptr, &stage.Station());
         InspectShown(form, inspect);
     }},
    {"ShortCallProcessingList",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TShortCallProcessingForm form(nullptr, &stage.Station());
         form.RetrieveClick();
         InspectShown(form, inspect);
     }},
    {"RejectBatchFormRemove",
     [](DispatchScreenStage& stage, const TInspectScreen& inspect) {
         TRejectBatchForm form(nullptr, &stage.Station());
         // Pages count from 0, so this is the second one; the RejectBatchFormAdd case leaves the
         // page as the form opens.
         form.PageControl->setCurrentIndex(1);
         InspectShown(form, inspect);
     }},
};

class DispatchScreens : public DispatchScreenStage, public ::testing::WithParamInterface<TDispatchScreenCase> {};

TEST_P(DispatchScreens, FitTheirTextAndRights) { RunFixtureScreenCase<DispatchScreenStage>(*this, GetParam()); }

// The prefix Layout is used for the referral screens too. The full names still differ, as they
// also contain the suite's name, and one filter on the prefix runs both sets.
INSTANTIATE_TEST_SUITE_P(Layout, DispatchScreens, ::testing::ValuesIn(kDispatchScreens), ScreenCaseName());

}  // namespace
