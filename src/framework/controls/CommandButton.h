#pragma once
// The push buttons of a screen's command bars: made on the panel, named (tests, the layout check and
// the rights rows find a control by its object name) and added to the bar's layout.
#include "framework/FrameworkExport.h"

#include <QString>

class QLayout;
class QPushButton;
class QWidget;

// A button with `caption` and the tool tip `hint` on `parent`, added at the end of `layout`. An empty
// `name` leaves the button unnamed.
OSTRIVO_FRAMEWORK_EXPORT QPushButton* CommandButton(QWidget* parent, QLayout* layout, const QString& name, const QString& caption,
                           const QString& hint = QString());
