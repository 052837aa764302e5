#pragma once
// Layout helpers of the base forms: stacking a panel's buttons, sizing a dialog around a button,
// moving a page's contents into a scroll box, finding the aligned panel under the active control,
// and listing currency fields whose display format conflicts with their currency switch.
//
// Qt widgets have no alignment of their own; a control's alignment to its parent's edges is kept in
// its "Align" property (SetControlAlign). Likewise a page's scroll box is remembered in its
// "ScrollBox" property, and a control's tab order is its "TabOrder" property, which defaults to its
// position among its parent's windowed controls.
#include "framework/FrameworkExport.h"

#include <QString>
#include <vector>

class QAbstractScrollArea;
class QScrollArea;
class QTabWidget;
class QWidget;
class TDataSet;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
OSTRIVO_FRAMEWORK_EXPORT TAlign ControlAlign(const QWidget* control);
OSTRIVO_FRAMEWORK_EXPORT void SetControlAlign(QWidget* control, TAlign align);

// True for controls that have a window of their own (everything but labels).
OSTRIVO_FRAMEWORK_EXPORT bool IsWindowedControl(const QWidget* control);
OSTRIVO_FRAMEWORK_EXPORT int ControlTabOrder(const QWidget* control);
OSTRIVO_FRAMEWORK_EXPORT void SetControlTabOrder(QWidget* control, int tabOrder);

// Stacks the panel's visible buttons in their tab order: top = Top + (Height + Gap) × rank, each
// Height high and as wide as, and aligned with, the first visible button in the panel's control
// order. The sizes are design pixels, scaled to the zoom first. Other windowed controls keep their
// tab order and end with Tag 0.
OSTRIVO_FRAMEWORK_EXPORT void ArrangePanelButtons(QWidget* panel, int height, int gap, int top);
// Sizes the dialog so that its client area ends 6 pixels right of and below the button.
OSTRIVO_FRAMEWORK_EXPORT void FitDialogToButton(QWidget* dialog, QWidget* button);
// Moves every other control of the container into the box (a new one, owned by the container, when
// none is given), which fills the container. Returns the box.
OSTRIVO_FRAMEWORK_EXPORT QScrollArea* WrapControlsInScrollBox(QWidget* container, QScrollArea* box);
// The sheet's remembered scroll box, else its first child scroll box (then remembered, and with
// `warn` the programmer is told to set it); null when it has none.
OSTRIVO_FRAMEWORK_EXPORT QScrollArea* FindTabSheetScrollBox(QWidget* sheet, bool warn);
// Gives every page of the tab widget a scroll box holding the page's controls.
OSTRIVO_FRAMEWORK_EXPORT void AddScrollBoxesToPages(QTabWidget* pages, bool warn);
// The names of the data sets' BCD fields that have Currency set and a non-empty display format,
// each followed by a carriage return.
OSTRIVO_FRAMEWORK_EXPORT QString FindCurrencyFieldsWithDisplayFormat(const std::vector<TDataSet*>& dataSets);
// The active form's active control, or its nearest parent, that is aligned to an edge (not to the
// client area); null when there is none.
OSTRIVO_FRAMEWORK_EXPORT QWidget* FindAlignedParentControl();
OSTRIVO_FRAMEWORK_EXPORT QWidget* FindAlignedParentControl(QWidget* activeControl);
