/*
 * Holds the replaceable routine that sets up control hints and works out the hint settings a form
 * passes to it.
 */
#include "framework/forms/FormHintSetup.h"

#include "db/datasets/tvnDefaults.h"

namespace {
// A function-local static is built on first use, so a routine can be installed even during static
// initialization.
TSetupControlHintsRoutine& Routine() {
    static TSetupControlHintsRoutine routine;
    return routine;
}
}  // namespace

void SetSetupControlHintsRoutine(TSetupControlHintsRoutine routine) {
    Routine() = std::move(routine);
}

void SetupFormControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter) {
    if (Routine())
        Routine()(form, hintType, hintImage, delay, hideAfter);
}

TFormHintSettings EffectiveHintSettings(bool useDefaults, const TFormHintSettings& own) {
    // With defaults off, the form's values pass through untouched, even htDefault or a zero delay.
    if (!useDefaults)
        return own;
    TFormHintSettings effective;
    effective.hintImage = HintImageOrDefault(own.hintImage);
    effective.delay = HintDelayOrDefault(own.delay);
    effective.hideAfter = HintHideAfterOrDefault(own.hideAfter);
    effective.hintType = HintTypeOrDefault(own.hintType);
    return effective;
}
