// The layout check of the referral screens (see support/screens/ScreenLayoutCheck.h): the
// registration screen waiting for a member and registering one with a greyed and a free book.
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/ShellFixture.h"

#include "referral/registration/RegisterForm.h"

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
};

class ReferralScreens : public ReferralScreenStage, public ::testing::WithParamInterface<TReferralScreenCase> {};

TEST_P(ReferralScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ReferralScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ReferralScreens, ::testing::ValuesIn(kReferralScreens), ScreenCaseName());

}  // namespace
