#pragma once
// The grid export of the general routines: writes a data set's rows to a delimited file, one header
// line of the fields' display names and one line per record. Text values stand between the
// text separator with any separator inside doubled, so commas, quotes and line breaks survive a
// round trip through a spreadsheet; other values are written as their plain text; NULL is empty.
#include "framework/FrameworkExport.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TDataSet;
class TField;

class OSTRIVO_FRAMEWORK_EXPORT EDelimitedExportError : public std::runtime_error {
public:
    explicit EDelimitedExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The text between `separator`, each separator inside doubled.
OSTRIVO_FRAMEWORK_EXPORT QString QuoteDelimitedText(const QString& text, QChar separator = QLatin1Char('"'));

class OSTRIVO_FRAMEWORK_EXPORT TDelimitedExport {
public:
    TDataSet* Dataset = nullptr;
    QString FileName;
    QChar Delimiter = QLatin1Char(',');
    QChar TextSeparator = QLatin1Char('"');

    // One header line: the visible fields' display names, each quoted, joined by the delimiter.
    QString FieldHeader() const;
    // One record's line for the current record of Dataset.
    QString RecordLine() const;
    // Writes the header (when not empty), every row from the first and the footer (when not empty)
    // to FileName in UTF-8, replacing the file. Raises EDelimitedExportError when FileName or
    // Dataset is not set or the file cannot be written. The data set's cursor is left on its last row.
    void ExportData(const QString& header, const QString& footer);

private:
    QString FieldText(const TField& field) const;
};
