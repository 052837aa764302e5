#pragma once
// Plain edits, combos and grids that the screens fill themselves, named with the data source and
// field they show, so that the screen diagnostics ("What is this Field?") see them as data-aware.
#include "entry/EntryExport.h"

#include <QString>

class QObject;
class TDataSource;

// Nothing for a null control.
OSTRIVO_ENTRY_EXPORT void BindFieldControl(QObject* control, TDataSource* source, const QString& field);
