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

class ReferralScreenStage : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME_MIXED, LAST_NAME_MIXED) values (7, 'Ann', 'Lee')");
        for (const char* name : {"INSIDE", "WIRE"}) {
            Exec("insert into BOOK_NAME (BOOK_NAME) values (?)", {QString::fromLatin1(name)});
            Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, "
                 "LAST_NUMBER_ASSIGNED) values (?, 1, 100, 199, 99)",
                 {QString::fromLatin1(name)});
            Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (7, ?, 1)",
                 {QString::fromLatin1(name)});
        }
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
             "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, REGISTRATION_DATE) values "
             "(-1, 7, 'WIRE', 1, 'T', 45000, '2024-03-05 09:30')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        Exec("insert into REQUEST_STATUS (REQUEST_STATUS_CODE, DESCRIPTION, ACTIVE_STATUS) values ('ACTIVE', 'Active', 'T')");
        Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION) values ('ACME', 'PLANT', 'North plant')");
        Exec("insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('ELECTRIC', 'Electrician', 1)");
        Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (900, 'ELECTRIC')");
        Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, WORKSITE_CODE, "
             "REPORT_TO_LOCATION_CODE, REQUEST_STATUS_CODE, REQUEST_DATE, START_DATE, POSITIONS_REQUESTED, POSITIONS_FILLED, "
             "SHORT_CALL, REJECTION_PENALTY) values (900, 12, 'ACME', 'INSIDE', 'PLANT', 'PLANT', 'ACTIVE', '2026-03-02', "
             "'2026-03-03', 3, 1, 'F', 'F')");
    }
    TtvnDatabase& Database() { return Db(); }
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

const TReferralScreenCase kReferralScreens[] = {
    {"RegisterFormWaiting",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.Form();
         inspect(form.get());
     }},
    {"RegisterFormRegistering",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         auto form = stage.Form();
         ASSERT_TRUE(form->GetApplicant(7));
         form->RegisterAllBtn->click();
         QApplication::processEvents();
         inspect(form.get());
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
         form->ShowSelectedRequest();
         form->SetFormControlsForMode();
         QApplication::processEvents();
         inspect(form.get());
     }},
    {"RequestSkillsEntry",
     [](ReferralScreenStage& stage, const TInspectScreen& inspect) {
         TSkillConditionEntryDlg dialog(stage.Database(), TSkillConditionList::RequestSkills, 900);
         dialog.setWindowTitle(QStringLiteral("Request Skills Entry"));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

class ReferralScreens : public ReferralScreenStage, public ::testing::WithParamInterface<TReferralScreenCase> {};

TEST_P(ReferralScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ReferralScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ReferralScreens, ::testing::ValuesIn(kReferralScreens), ScreenCaseName());

}  // namespace
