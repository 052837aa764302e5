#pragma once
// The record grid's pop-up and exports shared by the query and report designers' preview pages: the
// rows opened as a spreadsheet from a file of the user's own, or saved as comma-delimited text or HTML.
#include "querywriter/QuerywriterExport.h"

#include <QString>

class QAction;
class QWidget;
class TtvnDBGrid;

// The preview grid's pop-up items, added to the grid's own actions; each designer connects them.
struct OSTRIVO_QUERYWRITER_EXPORT TPreviewGridMenu {
    QAction *CopySpreadsheet, *OpenSpreadsheet, *SaveCsv, *SaveHtml, *AllowSelection;
};
OSTRIVO_QUERYWRITER_EXPORT TPreviewGridMenu AddPreviewGridMenu(TtvnDBGrid* grid);

// Writes the grid's rows to a new private ".slk" file and opens it with the desktop's handler; the
// file's name, empty when it could not be written (the person is told).
OSTRIVO_QUERYWRITER_EXPORT QString OpenGridAsSpreadsheet(TtvnDBGrid* grid);
// Asks for a file name and writes the grid's rows there as CSV or HTML (`exportType` wwgetHTML); the
// name written, empty when cancelled or refused (the person is told).
OSTRIVO_QUERYWRITER_EXPORT QString SaveGridAs(QWidget* parent, TtvnDBGrid* grid, int exportType);
