#pragma once
// Grids title their columns with the fields' display labels. A field that has none of its own would
// show its raw name ("LAST_NAME") where the same screen already labels the field for the person
// ("Last name:"); such a field takes that label's caption, without its accelerator and colon.
#include "framework/FrameworkExport.h"
class QWidget;
class TDataSet;

// Gives each field of the data set without a display label of its own the caption of the screen's
// label whose buddy shows a field of that name (any data source: a search form's fields are bound to
// its history, its grid to its query).
OSTRIVO_FRAMEWORK_EXPORT void TitleFieldsFromLabels(QWidget* screen, TDataSet& dataSet);
