#include "framework/printing/GridExport.h"

#include "framework/printing/DelimitedExport.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilShell.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryFile>
#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

QList<int> ShownColumns(const QTableView* grid) {
    QList<int> columns;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && !grid->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

QList<int> ExportedRows(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QList<int> rows;
    const auto mode = grid->selectionMode();
    if ((mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection) &&
        grid->selectionModel()) {
        std::set<int> selected;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            selected.insert(index.row());
        if (selected.size() > 1) {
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
    if (text.isEmpty() || text.size() > 15)
        return false;
    int digits = 0, points = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit())
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(c == u'-' && i == 0))
            return false;
    }
    if (digits == 0 || points > 1 || text.endsWith(u'.'))
        return false;
    // leading zeros mark codes ("007"), which must stay text
    const QString unsigned_ = text.startsWith(u'-') ? text.mid(1) : text;
    return !(unsigned_.size() > 1 && unsigned_[0] == u'0' && unsigned_[1] != u'.');
}

QString SylkText(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    text.replace(u';', QStringLiteral(";;"));
    return u'"' + text + u'"';
}

QString SylkCell(int row, int column, const QString& text) {
    const QString value = IsPlainNumber(text) ? text : SylkText(text);
    return QStringLiteral("C;Y%1;X%2;K%3").arg(row).arg(column).arg(value);
}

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
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString SylkFile(const TGridExportTable& table) {
    QStringList lines;
    lines << QStringLiteral("ID;POSTRIVO");
    lines << QStringLiteral("B;Y%1;X%2").arg(table.Rows.size() + 1).arg(table.Titles.size());
    for (int c = 0; c < table.Titles.size(); ++c)
        lines << QStringLiteral("C;Y1;X%1;K%2").arg(c + 1).arg(SylkText(table.Titles[c]));
    for (int r = 0; r < table.Rows.size(); ++r)
        for (int c = 0; c < table.Rows[r].size(); ++c)
            if (!table.Rows[r][c].isEmpty())
                lines << SylkCell(r + 2, c + 1, table.Rows[r][c]);
    lines << QStringLiteral("E");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString DelimitedFile(const TGridExportTable& table, QChar delimiter) {
    auto line = [delimiter](const QStringList& cells) {
        QStringList quoted;
        for (const QString& cell : cells)
            quoted << DelimitedCell(cell, delimiter);
        return quoted.join(delimiter);
    };
    QString text = line(table.Titles) + QStringLiteral("\r\n");
    for (const QStringList& row : table.Rows)
        text += line(row) + QStringLiteral("\r\n");
    return text;
}

QString NewExportFile(const TGridExportOptions& options, const QString& extension) {
    const QString folder = options.Folder.isEmpty() ? GenUtils().GrabTempPath() : options.Folder;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("ExportXXXXXX") + extension));
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("Cannot create a file in %1: %2")
                                     .arg(QDir::toNativeSeparators(folder), file.errorString())
                                     .toStdString());
    return file.fileName();
}

void WriteExportFile(const QString& fileName, const QString& text) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString())
                                     .toStdString());
}

// The export dialog: kind, delimiter and file.
class TGridExportDialog : public QDialog {
public:
    TGridExportDialog(QWidget* parent, const TGridExportChoice& choice) : QDialog(parent) {
        setObjectName(QStringLiteral("GridExportDialog"));
        setWindowTitle(QStringLiteral("Export"));
        auto* form = new QFormLayout;
        kind_ = new QComboBox(this);
        kind_->setObjectName(QStringLiteral("KindCombo"));
        kind_->addItems({QStringLiteral("Delimited text"), QStringLiteral("HTML table"),
                         QStringLiteral("Spreadsheet (SYLK)")});
        kind_->setCurrentIndex(std::clamp(choice.Kind, 0, 2));
        form->addRow(QStringLiteral("&Format:"), kind_);
        delimiter_ = new QComboBox(this);
        delimiter_->setObjectName(QStringLiteral("DelimiterCombo"));
        delimiter_->setEditable(true);
        delimiter_->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral("Tab"), QStringLiteral("|")});
        delimiter_->setCurrentText(choice.Delimiter == u'\t' ? QStringLiteral("Tab") : QString(choice.Delimiter));
        form->addRow(QStringLiteral("&Delimiter:"), delimiter_);
        file_ = new QLineEdit(choice.FileName, this);
        file_->setObjectName(QStringLiteral("FileNameEdit"));
        auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(file_, 1);
        fileRow->addWidget(browse);
        form->addRow(QStringLiteral("F&ile:"), fileRow);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &TGridExportDialog::Confirm);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(kind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
            delimiter_->setEnabled(kind == gekDelimited);
            AdjustExtension();
        });
        connect(browse, &QPushButton::clicked, this, [this] {
            const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Export to"), file_->text());
            if (!name.isEmpty())
                file_->setText(name);
        });
        delimiter_->setEnabled(choice.Kind == gekDelimited);
        resize(460, sizeHint().height());
    }

    TGridExportChoice Choice() const {
        TGridExportChoice choice;
        choice.Kind = kind_->currentIndex();
        choice.Delimiter = Delimiter();
        choice.FileName = file_->text().trimmed();
        return choice;
    }

private:
    QChar Delimiter() const {
        const QString text = delimiter_->currentText();
        if (text.compare(QStringLiteral("Tab"), Qt::CaseInsensitive) == 0)
            return u'\t';
        return text.isEmpty() ? QChar(u',') : text[0];
    }
    // A proposed file follows the chosen kind's extension.
    void AdjustExtension() {
        QString name = file_->text();
        for (const char* ext : {".csv", ".txt", ".htm", ".slk"})
            if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
                name.chop(4);
                file_->setText(name + GridExportExtension(kind_->currentIndex(), Delimiter()));
                return;
            }
    }
    void Confirm() {
        if (file_->text().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Please give the name of the export file."), mtWarning, mbOK);
            return;
        }
        accept();
    }

    QComboBox* kind_;
    QComboBox* delimiter_;
    QLineEdit* file_;
};

}  // namespace

TGridExportTable GridExportTable(QTableView* grid) {
    TGridExportTable table;
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return table;
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QList<int> columns = ShownColumns(grid);
    for (int column : columns)
        table.Titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int row : ExportedRows(grid)) {
        QStringList cells;
        for (int column : columns)
            cells << model->data(model->index(row, column), Qt::DisplayRole).toString();
        table.Rows << cells;
    }
    return table;
}

QString DelimitedCell(const QString& text, QChar delimiter) {
    const bool quote = text.contains(delimiter) || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    return quote ? QuoteDelimitedText(text, u'"') : text;
}

QString GridExportText(const TGridExportTable& table, int kind, QChar delimiter) {
    switch (kind) {
    case gekHtml: return HtmlText(table);
    case gekSylk: return SylkFile(table);
    default: return DelimitedFile(table, delimiter);
    }
}

QString GridExportExtension(int kind, QChar delimiter) {
    switch (kind) {
    case gekHtml: return QStringLiteral(".htm");
    case gekSylk: return QStringLiteral(".slk");
    default: return delimiter == u',' ? QStringLiteral(".csv") : QStringLiteral(".txt");
    }
}

bool ExecuteGridExportDialog(QWidget* parent, TGridExportChoice& choice) {
    TGridExportDialog dialog(parent, choice);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}

QString ExportGrid(QTableView* grid, bool showDialog, int kind, const TGridExportOptions& options,
                   bool openThroughGenUtils, bool openWithShell, const QString& fileName, QChar delimiter) {
    TGridExportChoice choice{kind, delimiter, fileName};
    try {
        if (showDialog) {
            if (choice.FileName.isEmpty()) {
                const QString folder = options.Folder.isEmpty() ? GenUtils().GrabTempPath() : options.Folder;
                choice.FileName = QDir(folder).filePath(QStringLiteral("Export") + GridExportExtension(kind, delimiter));
            }
            if (!ExecuteGridExportDialog(grid ? grid->window() : nullptr, choice))
                return QString();
        } else if (choice.FileName.isEmpty()) {
            choice.FileName = NewExportFile(options, GridExportExtension(kind, delimiter));
        }
        WriteExportFile(choice.FileName, GridExportText(GridExportTable(grid), choice.Kind, choice.Delimiter));
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Error creating export: ") + QString::fromUtf8(e.what()), mtError, mbOK);
        return QString();
    }
    if (openThroughGenUtils) {
        GenUtils().OpenOrPrintFile(choice.FileName, QString(), QString());
    } else if (openWithShell) {
        const int result = ShellRunDocumentAction(choice.FileName, QString(), QString());
        if (result <= seFailed)
            MessageDlg(QStringLiteral("The export ") + QDir::toNativeSeparators(choice.FileName) +
                           QStringLiteral(" could not be opened. ") + ShellResultText(result),
                       mtError, mbOK);
    }
    return choice.FileName;
}
