#pragma once
// Proportional scaling of a form and the controls on it, by multiplier / divisor: positions and sizes
// of controls that no layout places, size limits, layout margins and spacing, and the fonts of the
// form and of every control that has a font of its own (controls that take their parent's font follow
// it). Controls inside other forms (child windows, MDI children) are left to those forms.
#include "framework/FrameworkExport.h"

#include <QList>

class QWidget;

// nearest(value * multiplier / divisor), an exact half going to the even neighbour; the value
// unchanged when the divisor is 0.
OSTRIVO_FRAMEWORK_EXPORT int MulDivRound(int value, int multiplier, int divisor);
// value * multiplier / divisor rounded half away from zero, as the platform's integer scaling does.
OSTRIVO_FRAMEWORK_EXPORT int MulDiv(int value, int multiplier, int divisor);

OSTRIVO_FRAMEWORK_EXPORT void ScaleWidgetTree(QWidget* form, int multiplier, int divisor);

// The controls of a form in scaling order (parents before their children), the form excluded, without
// descending into other forms.
OSTRIVO_FRAMEWORK_EXPORT QList<QWidget*> FormControls(QWidget* form);
