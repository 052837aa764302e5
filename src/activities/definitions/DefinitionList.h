#pragma once
// What the automatic batch definition lists share: their own buttons and their opening.
#include "activities/ActivitiesExport.h"

#include <QString>
#include <functional>

class QToolButton;
class QWidget;
class TtvnSQLDataSet;

// A button on the list's toolbar (on the form itself where it has none), named and captioned.
OSTRIVO_ACTIVITIES_EXPORT QToolButton* AddDefinitionListButton(QWidget& form, const char* name, const QString& caption, const QString& hint);
// Points the list's data sets at the program's database, opens the list and fills it through
// `refresh`; an error is shown.
OSTRIVO_ACTIVITIES_EXPORT void OpenDefinitionList(TtvnSQLDataSet& edit, TtvnSQLDataSet& view, const std::function<void()>& refresh);
