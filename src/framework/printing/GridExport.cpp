/*
 * Exports what a table view shows, either to a file or to the clipboard. GridExportTable first
 * copies the shown titles and cells into a plain table of strings, then GridExportText picks the
 * writer for the export type, so the writers know nothing of the view. Inside the text type the
 * delimiter makes the choice: empty means fixed width, otherwise its first character separates the
 * cells. ExportGrid adds the dialog, the file name, the writing and the opening or printing
 * afterwards; the file helpers report failure by exceptions, which it turns into a message and an
 * empty result.
 */
#include "framework/printing/GridExport.h"

#include "framework/controls/RadioGroup.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilFiles.h"
#include "framework/genutil/GenUtilShell.h"
#include "framework/printing/DelimitedExport.h"
#include "framework/printing/ExportDlg.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

QList<int> ShownColumns(const QTableView* grid) {
    QList<int> columns;
    const QHeaderView* header = grid->horizontalHeader();
    // Walks the visual positions, so columns the person has moved are exported in the order on
    // screen; the model and the hidden tests need the logical index.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && !grid->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

// With several rows selectable and rows selected, only those; otherwise every row. In a grid whose
// selection follows the cursor (extended selection) one selected row is only the current one.
QList<int> ExportedRows(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QList<int> rows;
    const auto mode = grid->selectionMode();
    if ((mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection) &&
        grid->selectionModel()) {
        // The set puts the rows in ascending order, whatever the order they were selected in.
        std::set<int> selected;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            selected.insert(index.row());
        const size_t needed = mode == QAbstractItemView::MultiSelection ? 1 : 2;
        if (selected.size() >= needed) {
            for (int row : selected)
                rows << row;
            return rows;
        }
    }
    for (int row = 0; row < model->rowCount(); ++row)
        if (!grid->isRowHidden(row))
            rows << row;
    return rows;
}

// A plain decimal number ("-12", "3.50") becomes a number cell in a spreadsheet; anything else is text.
bool IsPlainNumber(const QString& text) {
    // Longer entries stay text because a spreadsheet keeps about 15 significant digits and would
    // alter a long account or serial number.
    if (text.isEmpty() || text.size() > 15)
        return false;
    int digits = 0, points = 0;
    // A minus is accepted only as the first character, so "5-3" is text, and so is "1,000" with
    // its comma.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit())
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(c == u'-' && i == 0))
            return false;
    }
    // Rejects a lone "-" or ".", more than one point as in "1.2.3", and a trailing point as in
    // "3.".
    if (digits == 0 || points > 1 || text.endsWith(u'.'))
        return false;
    // leading zeros mark codes ("007"), which must stay text
    const QString unsigned_ = text.startsWith(u'-') ? text.mid(1) : text;
    // "0", "0.5" and "-0.5" pass, while "007" and "-01" do not.
    return !(unsigned_.size() > 1 && unsigned_[0] == u'0' && unsigned_[1] != u'.');
}

// A SYLK record ends at a line break and its fields at a semicolon, so breaks become blanks and a
// semicolon is written twice: a;b becomes "a;;b".
QString SylkText(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    text.replace(u';', QStringLiteral(";;"));
    return u'"' + text + u'"';
}

QString SylkCell(int row, int column, const QString& text) {
    const QString value = IsPlainNumber(text) ? text : SylkText(text);
    // The cell text goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("C;Y%1;X%2;K%3").arg(row).arg(column).arg(value);
}

QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// Titles and cells are escaped, so text such as "<b>" shows as typed. The charset in the head
// agrees with the UTF-8 that WriteExportFile writes.
QString HtmlText(const TGridExportTable& table) {
    QStringList lines;
    lines << QStringLiteral("<html>") << QStringLiteral("<head><meta charset=\"utf-8\"></head>")
          << QStringLiteral("<body>") << QStringLiteral("<table border=\"1\">");
    QString titles = QStringLiteral("<tr>");
    for (const QString& title : table.Titles)
        titles += QStringLiteral("<th>") + title.toHtmlEscaped() + QStringLiteral("</th>");
    lines << titles + QStringLiteral("</tr>");
    for (const QStringList& row : table.Rows) {
        QString line = QStringLiteral("<tr>");
        for (const QString& cell : row)
            line += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        lines << line + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return Lines(lines);
}

QString SylkFile(const TGridExportTable& table) {
    QStringList lines;
    lines << QStringLiteral("ID;POSTRIVO");
    // The size counts the title row: 10 data rows and 3 columns give B;Y11;X3.
    lines << QStringLiteral("B;Y%1;X%2").arg(table.Rows.size() + 1).arg(table.Titles.size());
    for (int c = 0; c < table.Titles.size(); ++c)
        lines << QStringLiteral("C;Y1;X%1;K%2").arg(c + 1).arg(SylkText(table.Titles[c]));
    // SYLK counts from 1 and row 1 holds the titles, so the first data row is Y2. Empty cells are
    // left out; each record carries its own position, so the others stay in place.
    for (int r = 0; r < table.Rows.size(); ++r)
        for (int c = 0; c < table.Rows[r].size(); ++c)
            if (!table.Rows[r][c].isEmpty())
                lines << SylkCell(r + 2, c + 1, table.Rows[r][c]);
    lines << QStringLiteral("E");
    return Lines(lines);
}

// Columns and rows as elements, so that any title (blanks, signs) survives.
QString XmlFile(const TGridExportTable& table) {
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Grid"));
    xml.writeStartElement(QStringLiteral("Columns"));
    for (const QString& title : table.Titles)
        xml.writeTextElement(QStringLiteral("Column"), title);
    // Closes Columns, so that the rows become its siblings under Grid.
    xml.writeEndElement();
    for (const QStringList& row : table.Rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (const QString& cell : row)
            xml.writeTextElement(QStringLiteral("Cell"), cell);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

// Titles and rows pass through the same quoting. An empty cell still gets its delimiter, so the
// columns stay aligned.
QString DelimitedFile(const TGridExportTable& table, QChar delimiter) {
    auto line = [delimiter](const QStringList& cells) {
        QStringList quoted;
        for (const QString& cell : cells)
            quoted << DelimitedCell(cell, delimiter);
        return quoted.join(delimiter);
    };
    QStringList lines{line(table.Titles)};
    for (const QStringList& row : table.Rows)
        lines << line(row);
    return Lines(lines);
}

// Each break character becomes one blank, so the length stays the same.
QString OneLine(QString text) { return text.replace(u'\r', u' ').replace(u'\n', u' '); }

QString FixedFile(const TGridExportTable& table) {
    // The first pass finds the widest title or cell of each column, the second pads to it. Titles
    // "Name" and "Qty" over the cells "Ann" and "12" give widths 4 and 3, and the row becomes "Ann
    // 12 ".
    QList<int> widths;
    for (const QString& title : table.Titles)
        widths << int(OneLine(title).size());
    // The titles set the number of columns; cells beyond them are neither measured nor written.
    for (const QStringList& row : table.Rows)
        for (int c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], int(OneLine(row[c]).size()));
    auto line = [&widths](const QStringList& cells) {
        QStringList padded;
        for (int c = 0; c < cells.size() && c < widths.size(); ++c)
            padded << OneLine(cells[c]).leftJustified(widths[c]);
        return padded.join(u' ');
    };
    QStringList lines{line(table.Titles)};
    for (const QStringList& row : table.Rows)
        lines << line(row);
    return Lines(lines);
}

// A file nobody has yet, made now so that no other export can take its name.
QString NewExportFile(const QString& directory, const QString& extension) {
    const QString expanded = ExpandEnvironmentText(directory);
    const QString folder = expanded.isEmpty() ? GenUtils().GrabTempPath() : expanded;
    // The six X are replaced by a unique part; they stand before the extension, so the name keeps
    // it.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("ExportXXXXXX.") + extension));
    // The file has to outlive this object; with automatic removal it would be gone when the
    // function returns.
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("Cannot create a file in %1: %2")
                                     .arg(QDir::toNativeSeparators(folder), file.errorString())
                                     .toStdString());
    return file.fileName();
}

void WriteExportFile(const QString& fileName, const QString& text) {
    // The text takes the target's place only on commit, so a failure leaves an existing file
    // unchanged.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString())
                                     .toStdString());
}

// The text formats share one export type and differ only in the delimiter. The other types leave
// the delimiter as it was, since GridExportText does not read it for them.
void EntryToType(int entry, int& exportType, QString& delimiter) {
    switch (entry) {
    case efTabText: exportType = wwgetTxt; delimiter = QStringLiteral("\t"); break;
    case efCommaText: exportType = wwgetTxt; delimiter = QStringLiteral(","); break;
    case efFixedText: exportType = wwgetTxt; delimiter.clear(); break;
    case efHtml: exportType = wwgetHTML; break;
    case efXml: exportType = wwgetXML; break;
    default: exportType = wwgetSYLK; break;
    }
}

}  // namespace

// Tab-delimited and fixed-length files share txt, which also serves an unknown entry.
QString ExportFormatExtension(int entry) {
    switch (entry) {
    case efCommaText: return QStringLiteral("csv");
    case efHtml: return QStringLiteral("htm");
    case efXml: return QStringLiteral("xml");
    case efSylk: return QStringLiteral("slk");
    default: return QStringLiteral("txt");
    }
}

// The counterpart of EntryToType, used to find the extension when no dialog is shown. Under the
// text type, a delimiter that is neither empty nor a comma counts as tab text, so ";" leads to
// txt.
int ExportFormatEntry(int exportType, const QString& delimiter) {
    switch (exportType) {
    case wwgetHTML: return efHtml;
    case wwgetXML: return efXml;
    case wwgetSYLK: return efSylk;
    default: return delimiter.isEmpty() ? efFixedText : delimiter == QStringLiteral(",") ? efCommaText : efTabText;
    }
}

TGridExportTable GridExportTable(QTableView* grid) {
    TGridExportTable table;
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    // No grid or no model gives an empty table, without titles or rows.
    if (!model)
        return table;
    // Models that load in parts, such as Qt's SQL query model, report only the rows fetched so
    // far; without this loop the rest would be absent from the export.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QList<int> columns = ShownColumns(grid);
    for (int column : columns)
        table.Titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int row : ExportedRows(grid)) {
        // The display text is exported, so numbers and dates keep the format the model gives them.
        QStringList cells;
        for (int column : columns)
            cells << model->data(model->index(row, column), Qt::DisplayRole).toString();
        table.Rows << cells;
    }
    return table;
}

QString DelimitedCell(const QString& text, QChar delimiter) {
    // Quotes are added only where a reader could otherwise split or trim the cell: with a comma as
    // delimiter a,b is quoted, with a tab it stays bare. A quote inside forces quoting because it
    // has to be doubled: 5" becomes "5""".
    const bool quote = text.contains(delimiter) || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    return quote ? QuoteDelimitedText(text, u'"') : text;
}

QString GridExportText(const TGridExportTable& table, int exportType, const QString& delimiter) {
    switch (exportType) {
    case wwgetHTML: return HtmlText(table);
    case wwgetSYLK: return SylkFile(table);
    case wwgetXML: return XmlFile(table);
    default: return delimiter.isEmpty() ? FixedFile(table) : DelimitedFile(table, delimiter[0]);
    }
}

// The reference parameters give the starting choices and take the answers; on Cancel none of them
// is changed. With noFileName only the type and the delimiter are handed back.
bool ShowExportDialog(bool noFileName, int& exportType, QString& delimiter, QString& fileName, bool& displayAfter,
                      bool& printAfter, const QString& initialDir) {
    TExportDialog dialog(QApplication::activeWindow());
    dialog.InitialDir = ExpandEnvironmentText(initialDir);
    dialog.FileNameEdit->setText(fileName);
    dialog.FileNameLabel->setVisible(!noFileName);
    dialog.FileNameEdit->setVisible(!noFileName);
    dialog.BrowseButton->setVisible(!noFileName);
    dialog.DisplayAfterSave->setVisible(!noFileName);
    dialog.DisplayAfterSave->setChecked(displayAfter);
    dialog.PrintAfterSave->setChecked(printAfter);
    int start = noFileName ? efSylk : efCommaText;
    if (exportType == wwgetSYLK)
        start = efSylk;
    else if (exportType == wwgetXML)
        start = efXml;
    else if (exportType == wwgetHTML)
        start = efHtml;
    dialog.FormatGroup->SetItemIndex(start);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int entry = std::max(dialog.FormatGroup->ItemIndex(), 0);
    EntryToType(entry, exportType, delimiter);
    if (noFileName)
        return true;
    displayAfter = dialog.DisplayAfterSave->isChecked();
    printAfter = dialog.PrintAfterSave->isChecked();
    fileName = dialog.FileNameEdit->text().trimmed();
    // A name without a suffix gets that of the format: report becomes report.csv for the comma
    // format, while report.v2 keeps its ending. A path ending in a slash has no base name and is
    // left alone.
    const QFileInfo info(fileName);
    // An empty name asks for a new one. The file is created at once, which can throw; ExportGrid
    // catches that.
    if (fileName.isEmpty())
        fileName = NewExportFile(dialog.InitialDir, ExportFormatExtension(entry));
    else if (!info.completeBaseName().isEmpty() && info.suffix().isEmpty())
        fileName += u'.' + ExportFormatExtension(entry);
    return true;
}

QString ExportGrid(QTableView* grid, bool showDialog, int exportType, const QString& delimiter,
                   const QString& fileName, bool displayAfter, bool printAfter, const QString& directory) {
    if (!grid)
        return QString();
    QString target = fileName;
    QString chosenDelimiter = delimiter;
    try {
        if (showDialog) {
            // Cancel gives the same empty result as an error, but without a message.
            if (!ShowExportDialog(false, exportType, chosenDelimiter, target, displayAfter, printAfter, directory))
                return QString();
        } else if (target.isEmpty()) {
            target = NewExportFile(directory, ExportFormatExtension(ExportFormatEntry(exportType, chosenDelimiter)));
        }
        // Set after the dialog has closed. The guard below restores the cursor when the block
        // ends, also on an error, and so before the handler shows its message.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct TRestoreCursor {
            ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        WriteExportFile(target, GridExportText(GridExportTable(grid), exportType, chosenDelimiter));
    } catch (const std::exception& e) {
        // The file helpers store their messages as UTF-8, so the text is read back the same way.
        MessageDlg(QStringLiteral("Error creating export: ") + QString::fromUtf8(e.what()), mtError, mbOK);
        return QString();
    }
    // From here on the file is written, so a failure to open it is reported but the name is still
    // returned. Display wins when both options are set.
    if (displayAfter) {
        const int result = ShellRunDocumentAction(target, QString(), QString());
        if (result <= seFailed)
            MessageDlg(QStringLiteral("The export ") + QDir::toNativeSeparators(target) +
                           QStringLiteral(" could not be opened. ") + ShellResultText(result),
                       mtError, mbOK);
    } else if (printAfter) {
        GenUtils().OpenOrPrintFile(target, QString(), QString());
    }
    return target;
}

// Shares the choice of rows with the file export, so despite the name it copies all shown rows
// when ExportedRows does not accept the selection.
bool ExportSelectedGridRows(QTableView* grid, bool showDialog, int exportType, const QString& delimiter) {
    if (!grid)
        return false;
    QString chosenDelimiter = delimiter;
    if (showDialog) {
        QString noFile;
        bool display = false, print = false;
        ShowExportDialog(true, exportType, chosenDelimiter, noFile, display, print, QString());
    }
    QApplication::clipboard()->setText(GridExportText(GridExportTable(grid), exportType, chosenDelimiter));
    return true;
}
