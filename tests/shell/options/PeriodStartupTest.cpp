// The period start-up: the working period each user gets from the administrator's periods, the user's
// period rights and the clock, the warnings and the status text; and the edition's start-up, which
// leaves the administrator's periods as they were set.
#include "OptionFormFixture.h"

#include "shell/options/BatchPermissions.h"
#include "shell/options/PeriodStartup.h"

namespace {

class PeriodStartup : public OptionFormFixture {
protected:
    void SetUp() override {
        OptionFormFixture::SetUp();
        OpenForm();
    }
    // The administrator's periods as rows (empty text: no row), the user's stored working period.
    void Periods(const char* first, const char* last, const char* byDefault, const char* working) {
        db_->Exec(QStringLiteral("DELETE FROM OPTION_VALUE"));
        db_->CloseAttachment();
        for (auto [name, value] : {std::pair{"FirstOpenPeriod", first}, std::pair{"LastOpenPeriod", last},
                                   std::pair{"DefaultPeriod", byDefault}})
            AdminRow(QString::fromLatin1(name), QString::fromLatin1(value));
        form_->Options->RefreshOptionsData();
        // As the user's settings file holds it.
        Option(QStringLiteral("WorkingPeriod")).LoadValue(QString::fromLatin1(working));
    }
    // A rule with the day and the "$PERIOD" flags of the user.
    template <class Rule = TPeriodStartup>
    std::unique_ptr<Rule> MakeRule(const QDate& today, int periodFlags) {
        auto rule = std::make_unique<Rule>(*form_->Options, main_);
        rule->Today = [today] { return today; };
        rule->SetUserBatchPermissionOptions = [this, periodFlags] {
            TBatchPermissions(*form_->Options, QStringLiteral("JANE")).SetUserBatchPermissionOptions(periodFlags, 0);
        };
        return rule;
    }
    QDate Working() { return Option(QStringLiteral("WorkingPeriod")).AsDate(); }
};

constexpr int kNonDefault = 1 << 28;

}  // namespace

TEST_F(PeriodStartup, TheWorkingPeriodFollowsRightsCurrentDefaultAndTheOpenPeriods) {
    struct Case {
        const char* label;
        int flags;
        bool currentIsDefault;
        QDate today;
        const char* working;
        QDate expected;
    } cases[] = {
        {"a default user works in the default period", 0, false, {2024, 5, 10}, "04/30/2024", {2024, 3, 31}},
        {"current is default, today open", 0, true, {2024, 5, 10}, "04/30/2024", {2024, 5, 31}},
        {"current is default, today after the last", 0, true, {2024, 8, 10}, "04/30/2024", {2024, 3, 31}},
        {"current is default, today before the first", 0, true, {2023, 12, 1}, "04/30/2024", {2024, 3, 31}},
        {"non-default user keeps an open period", kNonDefault, false, {2024, 5, 10}, "04/30/2024", {2024, 4, 30}},
        {"non-default user is not moved to today", kNonDefault, true, {2024, 5, 10}, "04/30/2024", {2024, 4, 30}},
        {"working period 0 becomes the default", kNonDefault, false, {2024, 5, 10}, "", {2024, 3, 31}},
        {"before the first open period", kNonDefault, false, {2024, 5, 10}, "12/31/2023", {2024, 1, 31}},
        {"after the last open period", kNonDefault, false, {2024, 5, 10}, "09/30/2024", {2024, 6, 30}},
        {"unreadable: the stored default", kNonDefault, false, {2024, 5, 10}, "Easter", {2024, 3, 31}},
    };
    for (const Case& c : cases) {
        Periods("01/31/2024", "06/30/2024", "03/31/2024", c.working);
        Option(QStringLiteral("CurrentPeriodIsDefault")).LoadValue(c.currentIsDefault ? "True" : "False");
        Option(QStringLiteral("AllowNondefaultPeriod")).LoadValue(QStringLiteral("True"));
        main_.statuses.clear();
        EXPECT_TRUE(MakeRule(c.today, c.flags)->PeriodStartup(false)) << c.label;
        EXPECT_EQ(Working(), c.expected) << c.label;
        EXPECT_EQ(main_.statuses, QStringList{PeriodToString(ptMonthly, c.expected)}) << c.label;
        EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("Financial"), QStringLiteral("WorkingPeriod")),
                  c.expected.toString(QStringLiteral("MM/dd/yyyy")))
            << c.label;
    }
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(PeriodStartup, WarningsNameThePeriodsAndTheLastOneGivesTheStatusSuffix) {
    Periods("01/31/2024", "06/30/2024", "03/31/2024", "04/30/2024");
    for (const char* warn : {"WarnIfNotDefault", "WarnIfPeriodChanged", "WarnIfNotCurrent"})
        Option(QString::fromLatin1(warn)).LoadValue(QStringLiteral("True"));
    Option(QStringLiteral("AllowNondefaultPeriod")).LoadValue(QStringLiteral("True"));

    // A user in a period of their own: not the default.
    TDialogTestHook::Push(mrOk);
    MakeRule(QDate(2024, 5, 10), kNonDefault)->PeriodStartup(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("You are working in a period (04/2024) that is not the default period (03/2024)."));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtWarning);
    EXPECT_EQ(main_.statuses.last(), QStringLiteral("04/2024 (Not Default)"));

    // A default user moved from their period to the default one, which is not the clock's month.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    MakeRule(QDate(2024, 5, 10), 0)->PeriodStartup(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Your working period has been changed to 03/2024."));
    EXPECT_EQ(TDialogTestHook::Shown()[1].text,
              QStringLiteral("You are working in a period (03/2024) that is different than the actual period of your "
                             "computer clock (05/2024)."));
    EXPECT_EQ(main_.statuses.last(), QStringLiteral("03/2024 (Not Current)"));
}

TEST_F(PeriodStartup, PeriodsOutOfOrderAreReportedAndRefuseFinancialWorkOnlyWithADuesMenu) {
    Periods("07/31/2024", "06/30/2024", "03/31/2024", "");
    const QString message = QStringLiteral("System period settings are not correct. \r\n\r\nSee your administrator for "
                                           "assistance.\r\n\r\nFinancial operations will not be available.");
    TDialogTestHook::Push(mrOk);
    EXPECT_TRUE(MakeRule(QDate(2024, 5, 10), 0)->PeriodStartup(false));  // no dues menu
    main_.menus << QStringLiteral("Dues1");
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(MakeRule(QDate(2024, 5, 10), 0)->PeriodStartup(false));
    form_->Options->SetAdminSetupMode(true);
    TDialogTestHook::Push(mrOk);
    EXPECT_TRUE(MakeRule(QDate(2024, 5, 10), 0)->PeriodStartup(false));  // the administrator is setting them
    form_->Options->SetAdminSetupMode(false);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        EXPECT_EQ(shown.text, message);

    // The edition takes the periods as they are.
    TDialogTestHook::Reset();
    EXPECT_TRUE(MakeRule<TOVXPeriodStartup>(QDate(2024, 5, 10), 0)->PeriodStartup(true));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(PeriodStartup, TheEditionKeepsTheAdministratorsPeriodsAtEveryStart) {
    // Set by the administrator, in production as in practice.
    Periods("01/31/2024", "06/30/2024", "03/31/2024", "");
    for (bool settingDefaults : {false, true}) {
        form_->Options->SetAdminSetupMode(settingDefaults);
        main_.panelClears = 0;
        auto rule = MakeRule<TOVXPeriodStartup>(QDate(2024, 11, 20), 0);
        EXPECT_TRUE(rule->PeriodStartup(true));
        EXPECT_EQ(Option(QStringLiteral("LastOpenPeriod")).AsDate(), QDate(2024, 6, 30));
        EXPECT_EQ(Option(QStringLiteral("DefaultPeriod")).AsDate(), QDate(2024, 3, 31));
        EXPECT_EQ(Working(), QDate(2024, 3, 31));
        EXPECT_EQ(main_.panelClears, 1);
    }
    form_->Options->SetAdminSetupMode(false);
    EXPECT_EQ(AdminValue(QStringLiteral("LastOpenPeriod")), QStringLiteral("06/30/2024"));
    EXPECT_EQ(AdminValue(QStringLiteral("DefaultPeriod")), QStringLiteral("03/31/2024"));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());  // no warnings in the edition
}

TEST_F(PeriodStartup, TheWorkingPeriodEditIsBoundedForUsersWhoMayChooseIt) {
    Periods("01/31/2024", "06/30/2024", "03/31/2024", "");
    std::vector<TWorkingPeriodLimits> applied;
    auto rule = MakeRule(QDate(2024, 5, 10), kNonDefault);
    rule->ApplyWorkingPeriodLimits = [&](const TWorkingPeriodLimits& limits) { applied.push_back(limits); };
    Option(QStringLiteral("AllowNondefaultPeriod")).LoadValue(QStringLiteral("True"));
    rule->PeriodStartup(false);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].Enabled);
    EXPECT_EQ(applied[0].Minimum, QDate(2024, 1, 31));
    EXPECT_EQ(applied[0].Maximum, QDate(2024, 6, 30));

    // No last open period: the current one is the limit; one period only: the edit is disabled.
    Periods("05/31/2024", "", "05/31/2024", "");
    TDialogTestHook::Push(mrOk);  // the order check: the last open period is empty
    rule->PeriodStartup(false);
    EXPECT_EQ(applied.back().Maximum, QDate(2024, 5, 31));
    EXPECT_FALSE(applied.back().Enabled);

    // Bounds the edit refuses: reported, the dues menu disabled, and the start-up given up.
    main_.menus << QStringLiteral("Dues1");
    rule->ApplyWorkingPeriodLimits = [](const TWorkingPeriodLimits&) { throw EtvnPeriodException(QStringLiteral("bad")); };
    TDialogTestHook::Push(mrOk);
    EXPECT_THROW(rule->SetWorkingPeriodLimits(ptMonthly), EAbort);
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              QStringLiteral("See your administrator for assistance.\r\nbad\r\nFinancial operations will not be available."));
    EXPECT_FALSE(main_.enabled.value(QStringLiteral("Dues1"), true));
}
