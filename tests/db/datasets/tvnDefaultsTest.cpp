// The application defaults: key generation, hint and match-choice overrides set by a form's defaults
// component for the whole program.
#include "db/datasets/tvnDefaults.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from, and leaves behind, the defaults the program starts with.
class AppDefaultsTest : public ::testing::Test {
protected:
    // The defaults are one object shared by the whole program, so a value left by one test would
    // change the next. Restoring on both sides also protects tests outside this fixture.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore() {
        TtvnAppDefaults& d = AppDefaults();
        d.Active = false;
        // Assigning a newly constructed settings object resets every override it copies, without
        // naming each one here.
        d.GeneratorSettings.Assign(TtvnGeneratorSettings());
        d.HintSettings.Assign(TtvnHintSettings());
        d.MatchTypeSettings = TtvnMatchTypeSettings{mtsAllowFieldMatchSetting};
    }
};

const TtvnGeneratorType AllTypes[] = {gtNoGenerator, gtPositiveGenerator, gtNegativeGenerator, gtRandomGenerator};

}  // namespace

TEST_F(AppDefaultsTest, InactiveDefaultsLeaveEveryTypeAsConfigured) {
    TtvnDefaults defaults;
    // The overrides are stored even while the defaults are inactive; they just have no effect on
    // the result yet.
    defaults.GeneratorSettings().RandomGenerator = gsPositiveGenerator;
    defaults.GeneratorSettings().NegativeGenerator = gsNoGenerator;
    for (TtvnGeneratorType type : AllTypes)
        EXPECT_EQ(EffectiveGeneratorType(type), type);
}

TEST_F(AppDefaultsTest, ProgramMapsRandomAndDescendingKeysToTheAscendingGenerator) {
    TtvnDefaults mainFormDefaults;
    mainFormDefaults.SetActive(true);
    // Only two of the four overrides are set, so the other two types must come back unchanged.
    mainFormDefaults.GeneratorSettings().NegativeGenerator = gsPositiveGenerator;
    mainFormDefaults.GeneratorSettings().RandomGenerator = gsPositiveGenerator;

    EXPECT_EQ(EffectiveGeneratorType(gtNoGenerator), gtNoGenerator);
    EXPECT_EQ(EffectiveGeneratorType(gtPositiveGenerator), gtPositiveGenerator);
    EXPECT_EQ(EffectiveGeneratorType(gtNegativeGenerator), gtPositiveGenerator);
    EXPECT_EQ(EffectiveGeneratorType(gtRandomGenerator), gtPositiveGenerator);

    // Any type can be mapped to any other; "use the data set's own" keeps it.
    mainFormDefaults.GeneratorSettings().NoGenerator = gsRandomGenerator;
    mainFormDefaults.GeneratorSettings().PositiveGenerator = gsNegativeGenerator;
    mainFormDefaults.GeneratorSettings().RandomGenerator = gsUseDatasetProperty;
    EXPECT_EQ(EffectiveGeneratorType(gtNoGenerator), gtRandomGenerator);
    // An override is applied once and not followed further. Positive maps to negative, and
    // although negative is still mapped to positive from above, the result stays negative.
    EXPECT_EQ(EffectiveGeneratorType(gtPositiveGenerator), gtNegativeGenerator);
    EXPECT_EQ(EffectiveGeneratorType(gtRandomGenerator), gtRandomGenerator);
}

TEST_F(AppDefaultsTest, TheDefaultsLoadedLastWin) {
    auto first = std::make_unique<TtvnDefaults>();
    first->SetActive(true);
    TtvnGeneratorSettings toAscending;
    toAscending.RandomGenerator = gsPositiveGenerator;
    first->SetGeneratorSettings(toAscending);
    first->SetMatchTypeSettings({mtsAllowFieldMatchSetting, mtsAllowDefaultMatchSetting});

    // This component never calls SetActive, yet its settings take effect, because the active flag
    // set through the first one is shared.
    TtvnDefaults second;
    TtvnGeneratorSettings toDescending;
    toDescending.RandomGenerator = gsNegativeGenerator;
    second.SetGeneratorSettings(toDescending);
    // The new set replaces the old one as a whole and is not merged with it, so
    // mtsAllowFieldMatchSetting is gone afterwards.
    second.SetMatchTypeSettings({mtsAllowDefaultMatchSetting});

    EXPECT_EQ(EffectiveGeneratorType(gtRandomGenerator), gtNegativeGenerator);
    // Reading through the first component gives the value written through the second, since
    // neither keeps a copy of its own.
    EXPECT_EQ(first->GeneratorSettings().RandomGenerator, gsNegativeGenerator);
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(MatchTypeSettings().Contains(mtsAllowFieldMatchSetting));
    EXPECT_TRUE(MatchTypeSettings().Contains(mtsAllowDefaultMatchSetting));
    // The settings belong to the application, not to the component that set them.
    first.reset();
    EXPECT_EQ(EffectiveGeneratorType(gtRandomGenerator), gtNegativeGenerator);
}

TEST_F(AppDefaultsTest, HintOverridesFollowTheirSettings) {
    TtvnDefaults defaults;
    defaults.HintSettings().HintTypeSetting = htsBalloon;
    defaults.HintSettings().HintImageSetting = hisHelp;
    defaults.HintSettings().Delay = 250;
    defaults.HintSettings().HideAfter = 4000;
    // Inactive: the form's own settings.
    EXPECT_EQ(HintTypeOrDefault(htStandard), htStandard);
    EXPECT_EQ(HintImageOrDefault(hiTVN), hiTVN);
    EXPECT_EQ(HintDelayOrDefault(700), 700);
    EXPECT_EQ(HintHideAfterOrDefault(900), 900);

    defaults.SetActive(true);
    // Once active, the override wins over the argument: htStandard goes in and htBalloon comes
    // out, and a delay of 700 becomes 250.
    EXPECT_EQ(HintTypeOrDefault(htStandard), htBalloon);
    EXPECT_EQ(HintImageOrDefault(hiTVN), hiHelp);
    EXPECT_EQ(HintDelayOrDefault(700), 250);
    EXPECT_EQ(HintHideAfterOrDefault(900), 4000);

    const std::pair<TtvnHintTypeSetting, TtvnHintType> types[] = {
        {htsDefault, htDefault}, {htsStandard, htStandard}, {htsBalloon, htBalloon}};
    // Walks the settings that name a hint type; each must give its own type while the argument
    // stays the same.
    for (auto [setting, type] : types) {
        defaults.HintSettings().HintTypeSetting = setting;
        EXPECT_EQ(HintTypeOrDefault(htBalloon), type);
    }
    const std::pair<TtvnHintImageSetting, TtvnHintImage> images[] = {
        {hisNone, hiNone}, {hisTVN, hiTVN}, {hisHelp, hiHelp}, {hisZoom, hiZoom}};
    for (auto [setting, image] : images) {
        defaults.HintSettings().HintImageSetting = setting;
        // The argument is chosen to differ from the expected image, so a function that merely
        // returned it would fail. For hisZoom the argument is hiNone, for the others it is hiZoom.
        EXPECT_EQ(HintImageOrDefault(hiZoom == image ? hiNone : hiZoom), image);
    }

    // Delay and hide-after go with the image setting only.
    defaults.HintSettings().HintTypeSetting = htsUseFormSetting;
    // Delay is still 250 and HideAfter still 4000, but with the image left to the form they are
    // ignored and the arguments 700 and 900 come back.
    defaults.HintSettings().HintImageSetting = hisUseFormSetting;
    EXPECT_EQ(HintTypeOrDefault(htStandard), htStandard);
    EXPECT_EQ(HintImageOrDefault(hiTVN), hiTVN);
    EXPECT_EQ(HintDelayOrDefault(700), 700);
    EXPECT_EQ(HintHideAfterOrDefault(900), 900);
}

TEST_F(AppDefaultsTest, SettingsAssignOnlyFromTheirOwnKind) {
    TtvnHintSettings hints;
    hints.HintTypeSetting = htsStandard;
    hints.HintImageSetting = hisZoom;
    hints.Delay = 10;
    hints.HideAfter = 20;
    TtvnHintSettings copy;
    // All four values differ from one another in kind or number, so the checks below show that
    // each one is copied to its own place.
    copy.Assign(hints);
    EXPECT_EQ(copy.HintTypeSetting, htsStandard);
    EXPECT_EQ(copy.HintImageSetting, hisZoom);
    EXPECT_EQ(copy.Delay, 10);
    EXPECT_EQ(copy.HideAfter, 20);

    TtvnGeneratorSettings generators;
    // The four overrides get four different values, so two that were swapped on the way to the
    // application defaults would be noticed.
    generators.NoGenerator = gsRandomGenerator;
    generators.PositiveGenerator = gsUseDatasetProperty;
    generators.NegativeGenerator = gsPositiveGenerator;
    generators.RandomGenerator = gsNoGenerator;
    TtvnDefaults defaults;
    defaults.SetGeneratorSettings(generators);
    EXPECT_EQ(AppDefaults().GeneratorSettings.NoGenerator, gsRandomGenerator);
    EXPECT_EQ(AppDefaults().GeneratorSettings.PositiveGenerator, gsUseDatasetProperty);
    EXPECT_EQ(AppDefaults().GeneratorSettings.NegativeGenerator, gsPositiveGenerator);
    EXPECT_EQ(AppDefaults().GeneratorSettings.RandomGenerator, gsNoGenerator);

    try {
        // The setter accepts this argument at compile time, so the mismatch of kinds only shows at
        // run time, as EAssignError. The message names the source class first and the target
        // second.
        defaults.SetHintSettings(generators);
        FAIL() << "a generator settings object cannot become hint settings";
    } catch (const EAssignError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TtvnGeneratorSettings to a TtvnHintSettings.");
    }
    EXPECT_THROW(copy.Assign(generators), EAssignError);
    // A refused assignment leaves the target as it was, with the delay of 10 copied earlier.
    EXPECT_EQ(copy.Delay, 10);
}
