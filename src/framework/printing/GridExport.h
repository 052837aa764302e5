#pragma once
// Exporting what a grid shows: the shown columns under their titles and the rows (only the selected
// ones when the grid allows a multi-selection and rows are selected), written as delimited text, as
// an HTML table or as a SYLK spreadsheet, optionally confirmed in the export dialog and then opened.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

enum TGridExportKind : int { gekDelimited = 0, gekHtml = 1, gekSylk = 2 };

struct TGridExportOptions {
    // The folder a new export file is made in; the temporary folder when empty.
    QString Folder;
};

// The cells of a grid as shown: titles in visual column order, then one list per row.
struct TGridExportTable {
    QStringList Titles;
    QList<QStringList> Rows;
};

// Reads every row of the grid's model (fetching the rest first), skipping hidden columns.
TGridExportTable GridExportTable(QTableView* grid);

// One cell of delimited text: quoted, with quotes doubled, when it holds the delimiter, a quote, a
// line break or leading or trailing blanks; otherwise as it stands.
QString DelimitedCell(const QString& text, QChar delimiter);
// The whole file's text for the kind (lines end in CR LF).
QString GridExportText(const TGridExportTable& table, int kind, QChar delimiter);
// ".csv" for comma-delimited text, ".txt" for other delimiters, ".htm" and ".slk".
QString GridExportExtension(int kind, QChar delimiter);

// What the export dialog confirms.
struct TGridExportChoice {
    int Kind = gekDelimited;
    QChar Delimiter = QLatin1Char(',');
    QString FileName;
};
// Shows the export dialog with `choice` proposed; false when the user cancels.
bool ExecuteGridExportDialog(QWidget* parent, TGridExportChoice& choice);

// Exports the grid. Without a file name the export goes into a new file of the options' folder (the
// temporary folder when none). With `showDialog` the user confirms kind, delimiter and file first.
// Afterwards the file is handed to the general routines' OpenOrPrintFile (`openThroughGenUtils`) or
// opened with its program (`openWithShell`). A failure is shown as "Error creating export: " and the
// error's message. Returns the file written; empty when cancelled or failed.
QString ExportGrid(QTableView* grid, bool showDialog, int kind, const TGridExportOptions& options,
                   bool openThroughGenUtils, bool openWithShell, const QString& fileName = QString(),
                   QChar delimiter = QLatin1Char(','));
