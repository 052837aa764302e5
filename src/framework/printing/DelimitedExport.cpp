/*
 * Turns the visible fields of a data set into delimited text. ExportData checks its settings,
 * walks the cursor from the first record to the end and collects all lines in memory before it
 * touches the file. The column titles are not added by themselves: the caller passes the text of
 * FieldHeader, or its own, as the header.
 */
#include "framework/printing/DelimitedExport.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldType.h"

#include <QSaveFile>

QString QuoteDelimitedText(const QString& text, QChar separator) {
    QString doubled = text;
    // With a double quote as separator, a"b becomes "a""b".
    doubled.replace(separator, QString(2, separator));
    return separator + doubled + separator;
}

namespace {
std::vector<TField*> ExportedFields(const TDataSet& dataSet) {
    std::vector<TField*> fields;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField* field = dataSet.Fields()[i];
        if (field->Visible())
            fields.push_back(field);
    }
    return fields;
}
}  // namespace

QString TDelimitedExport::FieldHeader() const {
    if (!Dataset)
        return {};
    QStringList names;
    for (TField* field : ExportedFields(*Dataset))
        names << QuoteDelimitedText(field->DisplayName(), TextSeparator);
    return names.join(Delimiter);
}

QString TDelimitedExport::FieldText(const TField& field) const {
    // NULL stays bare while an empty text becomes a pair of separators, so a reader can tell the
    // two apart.
    if (field.IsNull())
        return {};
    if (IsTextType(field.DataType()))
        return QuoteDelimitedText(field.AsString(), TextSeparator);
    return field.AsString();
}

// Dataset must be set here; ExportData checks it before the first call.
QString TDelimitedExport::RecordLine() const {
    QStringList values;
    for (TField* field : ExportedFields(*Dataset))
        values << FieldText(*field);
    return values.join(Delimiter);
}

void TDelimitedExport::ExportData(const QString& header, const QString& footer) {
    if (FileName.isEmpty())
        throw EDelimitedExportError(QStringLiteral("No export file name is set."));
    if (!Dataset)
        throw EDelimitedExportError(QStringLiteral("No data set is set for the export."));
    QString text;
    if (!header.isEmpty())
        text += header + QStringLiteral("\r\n");
    Dataset->First();
    while (!Dataset->Eof()) {
        text += RecordLine() + QStringLiteral("\r\n");
        Dataset->Next();
    }
    if (!footer.isEmpty())
        text += footer + QStringLiteral("\r\n");
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file as
    // it was.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw EDelimitedExportError(QStringLiteral("Cannot write the export file ") + FileName + QStringLiteral(": ") +
                                    file.errorString());
}
