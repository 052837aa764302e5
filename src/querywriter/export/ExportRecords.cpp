// The open data query's rows as a comma- or tab-delimited text file.
#include "querywriter/sql/PowerQuery.h"

#include "querywriter/dialogs/MpqExportDialog.h"

#include "db/access/NoBDEDataSets.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/Field.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// Numbers and booleans go out without quotes. Of the rest, ExportRecords treats ftMemo as a memo
// and quotes everything else.
bool WrittenBare(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftBoolean: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftAutoInc: case TFieldType::ftLargeint:
    case TFieldType::ftFMTBcd:
        return true;
    default:
        return false;
    }
}

enum class Kind { Bare, Memo, Quoted };

// A quoted field: its double quotes doubled, so that a reader finds where it ends.
void WriteQuoted(QTextStream& out, QString text) {
    if (text.contains(u'"'))
        text.replace(u'"', QStringLiteral("\"\""));
    out << '"' << text << '"';
}

// Bare and memo fields write the stored value through AsString; quoted fields write DisplayText,
// the value as it is shown.
void WriteField(QTextStream& out, TField& field, Kind kind, QChar delimiter) {
    switch (kind) {
    case Kind::Bare:
        out << field.AsString();
        return;
    case Kind::Memo: {
        QString text = field.AsString();
        // The pair \r\n goes first so that one line break becomes two spaces; replacing the single
        // characters first would turn it into four. Without line breaks inside, a memo stays on
        // its record's line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("  ")).replace(u'\r', QStringLiteral("  ")).replace(u'\n', QStringLiteral("  "));
        if (delimiter == u'\t')
            text.replace(u'\t', QStringLiteral("  "));
        // Double quotes in a memo become single ones, so the doubling in WriteQuoted finds nothing
        // to do here.
        text.replace(u'"', u'\'');
        WriteQuoted(out, text);
        return;
    }
    case Kind::Quoted:
        WriteQuoted(out, field.DisplayText());
        return;
    }
}

}  // namespace

// Checks name, file type and query in turn, each failure with its own message, before anything is
// opened. The query must already be active; this method does not run it. Success leaves the cursor
// on the first record, and so does a failure during writing.
bool TmpqPowerQuery::ExportRecords(const QString& fileName, TmpqExportType fileType, bool fieldNames, bool showResult) {
    if (IsBlank(fileName)) {
        ErrorBox(QStringLiteral("Error: File Name cannot be blank."));
        return false;
    }
    QString name = fileName;
    // Only a name without any slash is moved: "sales.txt" with ExportFolder "/data" becomes
    // "/data/sales.txt". An empty ExportFolder falls back to the ImportExportDirectory option, and
    // a blank result to the current directory.
    if (!name.contains(u'/') && !name.contains(u'\\')) {
        // The program's folder is not for data: a bare name goes to the import and export folder.
        QString folder = ExportFolder;
        if (folder.isEmpty() && OptionExists(QStringLiteral("ImportExportDirectory")))
            folder = FindOption(QStringLiteral("ImportExportDirectory"))->AsString();
        name = QDir(folder.trimmed().isEmpty() ? QDir::currentPath() : folder).filePath(name);
    }
    QChar delimiter;
    if (fileType == mpqExportComma)
        delimiter = u',';
    else if (fileType == mpqExportTab)
        delimiter = u'\t';
    else {
        ErrorBox(QStringLiteral("Error: The ExportRecords method does not support file type ") + QString::number(int(fileType)) +
                 u'.');
        return false;
    }
    if (!DataQuery || !DataQuery->Active()) {
        ErrorBox(QStringLiteral("Error: The query has not been run."));
        return false;
    }
    qint64 count = 0;
    // Keeps attached controls from following the cursor through every record. Both ways out below
    // call EnableControls, and a new exit in between must do so too.
    DataQuery->DisableControls();
    try {
        // QSaveFile writes to a temporary file and replaces the target at commit. If an exception
        // leaves this block first, an existing file of that name keeps its old contents.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            throw EmpqError(QStringLiteral("Error: ") + file.errorString());
        QTextStream out(&file);
        if (fieldNames) {
            QStringList labels;
            for (int i = 0; i < DataQuery->FieldCount(); ++i)
                labels << DataQuery->Fields()[i]->DisplayLabel();
            out << labels.join(delimiter) << '\n';
        }
        // The kind of each field is settled once here rather than again for each record.
        std::vector<std::pair<TField*, Kind>> fields;
        for (int i = 0; i < DataQuery->FieldCount(); ++i) {
            TField* field = DataQuery->Fields()[i];
            const TFieldType type = field->DataType();
            fields.emplace_back(field, WrittenBare(type) ? Kind::Bare : type == TFieldType::ftMemo ? Kind::Memo : Kind::Quoted);
        }
        for (DataQuery->First(); !DataQuery->Eof(); DataQuery->Next()) {
            for (size_t i = 0; i < fields.size(); ++i) {
                // The delimiter goes before each field but the first, so no line ends with one.
                if (i > 0)
                    out << delimiter;
                WriteField(out, *fields[i].first, fields[i].second, delimiter);
            }
            out << '\n';
            ++count;
        }
        // The stream buffers its text. It must be flushed before the status is read, so that a
        // failed write shows, and before commit, so that the last records are in the file.
        out.flush();
        if (out.status() != QTextStream::Ok || !file.commit())
            throw EmpqError(QStringLiteral("Error: ") + file.errorString());
    } catch (const std::exception& e) {
        // The file object is already gone at this point, unwound with the try block, so only the
        // query's cursor and controls are left to restore.
        DataQuery->First();
        DataQuery->EnableControls();
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    DataQuery->First();
    DataQuery->EnableControls();
    // The user's digit grouping, also where the locale in use would leave it out.
    QLocale locale;
    // Clearing the option lets a count such as 12345 appear with the locale's group separator.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    if (showResult)
        MessageDlgOnTop(QDir::toNativeSeparators(name).toUpper() + QStringLiteral(" has been successfully created (Record count = ") +
                            locale.toString(count) + QStringLiteral(")."),
                        mtInformation, TMsgDlgButtons(mbOK));
    return true;
}

// Every path ends in a message and false; the checks decide which message the person sees. The
// last parameter is unnamed and unused.
bool TmpqPowerQuery::ExportTable(const QString& tableName, TmpqExportType tableType, bool) {
    if (!DataQuery) {
        ErrorBox(QStringLiteral("Error: cQuery parameter of ExportQuery method cannot be blank."));
        return false;
    }
    const bool tableKind = tableType == mpqExportAdvantage || tableType == mpqExportClipper || tableType == mpqExportDbase ||
                           tableType == mpqExportDbisam || tableType == mpqExportParadox || int(tableType) >= 16;
    if (!tableKind) {
        ErrorBox(QStringLiteral("Error: The ExportTable method does not support file type ") + QString::number(int(tableType)) + u'.');
        return false;
    }
    if (IsBlank(tableName)) {
        ErrorBox(QStringLiteral("Error: Table Name cannot be blank."));
        return false;
    }
    // No table export reaches a database here: the table kinds are the file databases of another time.
    ErrorBox(QStringLiteral("Error: Export into a table is not in this build yet."));
    return false;
}

bool TmpqPowerQuery::ShowExportDialog() { return RunExportDialog(*this); }
