#pragma once
// Exporting what a grid shows: the shown columns under their titles and the rows (only the selected
// ones when the grid allows a multi-selection and rows are selected), written as tab- or
// comma-delimited text, fixed-length text, an HTML table, an XML document or a SYLK spreadsheet, to a
// file or to the clipboard, optionally chosen in the export options dialog and then opened.
//
// A file name left empty becomes a new file that nobody else has (in the given folder, else the
// temporary folder) with the format's extension; an export never deletes an existing file.
#include "framework/FrameworkExport.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

// The export types of the grid exporter.
enum TwwExportType : int { wwgetTxt = 0, wwgetHTML = 1, wwgetSYLK = 2, wwgetXML = 3 };

// The six entries of the options dialog's "Format: " group.
enum TExportFormatEntry : int {
    efTabText = 0,
    efCommaText = 1,
    efFixedText = 2,
    efHtml = 3,
    efXml = 4,
    efSylk = 5,
};
// "txt", "csv", "txt", "htm", "xml", "slk".
OSTRIVO_FRAMEWORK_EXPORT QString ExportFormatExtension(int entry);
// The entry of an export type and delimiter (text: tab, "," or none for fixed columns).
OSTRIVO_FRAMEWORK_EXPORT int ExportFormatEntry(int exportType, const QString& delimiter);

// The cells of a grid as shown: titles in visual column order, then one list per row.
struct OSTRIVO_FRAMEWORK_EXPORT TGridExportTable {
    QStringList Titles;
    QList<QStringList> Rows;
};

// Reads every row of the grid's model (fetching the rest first), skipping hidden columns; only the
// selected rows when the grid allows selecting several and rows are selected.
OSTRIVO_FRAMEWORK_EXPORT TGridExportTable GridExportTable(QTableView* grid);

// One cell of delimited text: quoted, with quotes doubled, when it holds the delimiter, a quote, a
// line break or leading or trailing blanks; otherwise as it stands.
OSTRIVO_FRAMEWORK_EXPORT QString DelimitedCell(const QString& text, QChar delimiter);
// The whole export's text (lines end in CR LF). Text with an empty delimiter is fixed-length: each
// column as wide as its widest cell or title, columns parted by one blank.
OSTRIVO_FRAMEWORK_EXPORT QString GridExportText(const TGridExportTable& table, int exportType, const QString& delimiter);

// The export options dialog (caption "Options"). With `noFileName` the file name and "Display after
// save" are hidden. True when Create was pressed; the type, delimiter, file name (an extension added
// when it has none; a new file when empty) and the two boxes are then set.
OSTRIVO_FRAMEWORK_EXPORT bool ShowExportDialog(bool noFileName, int& exportType, QString& delimiter, QString& fileName, bool& displayAfter,
                      bool& printAfter, const QString& initialDir);

// Exports the grid's rows to a file. Nothing happens without a grid. With `showDialog` the person
// confirms the format and file first (Cancel ends the export). A failure is shown as "Error creating
// export: " and its message. Display opens the file with its program; print hands it to the general
// routines' open-or-print (both ticked open it once). Returns the file written; empty when cancelled
// or failed.
OSTRIVO_FRAMEWORK_EXPORT QString ExportGrid(QTableView* grid, bool showDialog, int exportType, const QString& delimiter,
                   const QString& fileName, bool displayAfter, bool printAfter, const QString& directory);
// Copies the grid's rows to the clipboard in the chosen format; the options dialog (without a file
// name) may change the format but does not stop the copy. False without a grid.
OSTRIVO_FRAMEWORK_EXPORT bool ExportSelectedGridRows(QTableView* grid, bool showDialog, int exportType, const QString& delimiter);
