/*
 * Resolves a component's own setting against the single process-wide defaults object, which is
 * read afresh on every call, so a changed default counts from the next call on. Settings objects
 * copy only from their own kind.
 */
#include "db/datasets/tvnDefaults.h"

void TtvnPersistentSettings::AssignError(const TtvnPersistentSettings& source) const {
    throw EAssignError(QStringLiteral("Cannot assign a %1 to a %2.").arg(source.ClassName(), ClassName()));
}

void TtvnGeneratorSettings::Assign(const TtvnPersistentSettings& source) {
    // A source of another kind gives null here, and AssignError throws before any field is
    // written, so the target stays unchanged.
    auto* other = dynamic_cast<const TtvnGeneratorSettings*>(&source);
    if (!other)
        AssignError(source);
    NoGenerator = other->NoGenerator;
    PositiveGenerator = other->PositiveGenerator;
    NegativeGenerator = other->NegativeGenerator;
    RandomGenerator = other->RandomGenerator;
}

void TtvnHintSettings::Assign(const TtvnPersistentSettings& source) {
    auto* other = dynamic_cast<const TtvnHintSettings*>(&source);
    if (!other)
        AssignError(source);
    HintTypeSetting = other->HintTypeSetting;
    HintImageSetting = other->HintImageSetting;
    Delay = other->Delay;
    HideAfter = other->HideAfter;
}

TtvnAppDefaults& AppDefaults() {
    static TtvnAppDefaults defaults;
    return defaults;
}

TtvnGeneratorType EffectiveGeneratorType(TtvnGeneratorType type) {
    const TtvnAppDefaults& defaults = AppDefaults();
    if (!defaults.Active)
        return type;
    const TtvnGeneratorSettings& settings = defaults.GeneratorSettings;
    // Starting from the deferring value means a type outside the four cases comes back unchanged.
    TtvnGeneratorSetting setting = gsUseDatasetProperty;
    switch (type) {
    case gtNoGenerator:
        setting = settings.NoGenerator;
        break;
    case gtPositiveGenerator:
        setting = settings.PositiveGenerator;
        break;
    case gtNegativeGenerator:
        setting = settings.NegativeGenerator;
        break;
    case gtRandomGenerator:
        setting = settings.RandomGenerator;
        break;
    }
    // The setting is applied once, not chained: with PositiveGenerator set to gsNegativeGenerator,
    // gtPositiveGenerator yields gtNegativeGenerator whatever NegativeGenerator holds.
    switch (setting) {
    case gsNoGenerator:
        return gtNoGenerator;
    case gsPositiveGenerator:
        return gtPositiveGenerator;
    case gsNegativeGenerator:
        return gtNegativeGenerator;
    case gsRandomGenerator:
        return gtRandomGenerator;
    case gsUseDatasetProperty:
        break;
    }
    return type;
}

TtvnHintType HintTypeOrDefault(TtvnHintType defaultType) {
    const TtvnAppDefaults& defaults = AppDefaults();
    if (!defaults.Active || defaults.HintSettings.HintTypeSetting == htsUseFormSetting)
        return defaultType;
    // The setting enum has the deferring value at 0, so its other values sit one higher:
    // htsBalloon, 3, becomes hint type 2. The two enums must keep the same order.
    return TtvnHintType(defaults.HintSettings.HintTypeSetting - 1);
}

TtvnHintImage HintImageOrDefault(TtvnHintImage defaultImage) {
    const TtvnAppDefaults& defaults = AppDefaults();
    if (!defaults.Active || defaults.HintSettings.HintImageSetting == hisUseFormSetting)
        return defaultImage;
    return TtvnHintImage(defaults.HintSettings.HintImageSetting - 1);
}

namespace {

// With active defaults, Delay 500 and a form delay of 800, hisNone gives 500, while
// hisUseFormSetting gives 800 even when the hint type is overridden.
bool HintTimesOverridden() {
    const TtvnAppDefaults& defaults = AppDefaults();
    return defaults.Active && defaults.HintSettings.HintImageSetting != hisUseFormSetting;
}

}  // namespace

int HintDelayOrDefault(int defaultDelay) {
    return HintTimesOverridden() ? AppDefaults().HintSettings.Delay : defaultDelay;
}

int HintHideAfterOrDefault(int defaultHideAfter) {
    return HintTimesOverridden() ? AppDefaults().HintSettings.HideAfter : defaultHideAfter;
}

// Active is not consulted here; the caller gets a copy of the stored set.
TtvnMatchTypeSettings MatchTypeSettings() { return AppDefaults().MatchTypeSettings; }
