#pragma once
// How a base form hands its hint settings to its controls. The general routines' hint set-up is
// installed here by the code that provides it; until then controls keep their plain tool tips.
#include "framework/FrameworkExport.h"
#include "db/datasets/tvnHintTypes.h"

#include <functional>

class QWidget;

using TSetupControlHintsRoutine =
    std::function<void(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter)>;
// Installs the routine; an empty one restores "plain tool tips".
OSTRIVO_FRAMEWORK_EXPORT void SetSetupControlHintsRoutine(TSetupControlHintsRoutine routine);
// Runs the installed routine; nothing without one.
OSTRIVO_FRAMEWORK_EXPORT void SetupFormControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter);

// The four values a form uses: with `useDefaults` each comes from the application's component
// defaults when they set it, else from the form's own value.
struct OSTRIVO_FRAMEWORK_EXPORT TFormHintSettings {
    TtvnHintType hintType = htDefault;
    TtvnHintImage hintImage = hiNone;
    int delay = 0;
    int hideAfter = 0;
};
OSTRIVO_FRAMEWORK_EXPORT TFormHintSettings EffectiveHintSettings(bool useDefaults, const TFormHintSettings& own);
