#pragma once
// The framework's grid export of a data set shown in a table view, run in a translation unit of its
// own: it sees only the framework's headers, as the screens that export grids do.
#include <QString>

class TDataSet;

// Exports the data set's grid to `fileName` as the grid's export command does, the message answered.
void ExportGridOfDataSet(TDataSet& data, const QString& fileName);
