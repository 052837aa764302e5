/*
 * Turns a dBase table or a comma-separated file into one list of text rows, choosing the reader by
 * the file's extension. Neither reader judges the values: a missing column or a short line gives
 * empty text, and the loader decides what to refuse. Failures to read are raised through
 * DatabaseError, so the caller meets one kind of error for both formats.
 */
#include "integrations/imports/districts/DistrictSource.h"

#include "components/importexport/DelimitedFile.h"
#include "components/importexport/Windows1252.h"
#include "platform/data/DatabaseError.h"
#include "platform/dbase/DbaseTable.h"

#include <QDate>
#include <QFileInfo>

namespace {

// A value of a C, N, D or L field as text.
QString FieldText(const TDbaseReader& table, int record, int field) {
    // A negative index means the table lacks the column; the empty text lets the row reach the
    // loader, which refuses it with a reason.
    if (field < 0)
        return {};
    const QVariant value = table.Value(record, field);
    if (value.isNull())
        return {};
    // Dates become eight digits, so 5 March 2024 reads "20240305".
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    const QByteArray bytes = value.toByteArray();
    QString text;
    text.reserve(bytes.size());
    // The cast keeps bytes above 127 from turning negative where char is signed: byte 0xE9 must
    // look up as 233 to give "é".
    for (const char byte : bytes)
        text += QChar(Windows1252Char(static_cast<unsigned char>(byte)));
    const char type = table.Fields()[std::size_t(field)].Type;
    if (type == 'N' || type == 'F')
        return text.trimmed();
    // Logical values are reduced to two marks: "y" becomes "T" and "n" becomes "F", while anything
    // else, such as "?", counts as empty.
    if (type == 'L') {
        const QString mark = text.trimmed().toUpper();
        if (mark == QLatin1String("T") || mark == QLatin1String("Y"))
            return QStringLiteral("T");
        if (mark == QLatin1String("F") || mark == QLatin1String("N"))
            return QStringLiteral("F");
        return {};
    }
    return text.trimmed();
}

std::vector<TDistrictSourceRow> ReadDbase(const QString& fileName) {
    std::vector<TDistrictSourceRow> rows;
    try {
        const TDbaseReader table(fileName);
        const int zip = table.FieldIndex(QStringLiteral("ZIP"));
        const int low = table.FieldIndex(QStringLiteral("LOW"));
        const int high = table.FieldIndex(QStringLiteral("HIGH"));
        const int office = table.FieldIndex(QStringLiteral("OFFICE"));
        const int district = table.FieldIndex(QStringLiteral("DIST"));
        for (int record = 0; record < table.RecordCount(); ++record) {
            if (table.Deleted(record))
                continue;
            TDistrictSourceRow row{FieldText(table, record, zip), FieldText(table, record, low),
                                   FieldText(table, record, high), FieldText(table, record, office),
                                   FieldText(table, record, district), {}};
            // A dBase record has no text line of its own, so one is composed in the column order
            // of the exception file's header.
            row.Line = QStringList{row.Zip, row.Low, row.High, row.Office, row.District}.join(u',');
            rows.push_back(std::move(row));
        }
    } catch (const EDbaseError& e) {
        DatabaseError(e.Message());
    }
    return rows;
}

std::vector<TDistrictSourceRow> ReadCommaSeparated(const QString& fileName) {
    QStringList lines;
    if (!ReadDelimitedFileLines(fileName, lines))
        DatabaseError(QStringLiteral("Selected file \"") + fileName + QStringLiteral("\" cannot be read."));
    std::vector<TDistrictSourceRow> rows;
    QStringList values;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        ParseDelimitedLine(lines[i], values, u',', true, false);
        // value() returns empty text past the end of the list, so a line with three columns gets
        // an empty Office and District. Columns after the fifth survive only in Line.
        rows.push_back({values.value(0), values.value(1), values.value(2), values.value(3), values.value(4), lines[i]});
    }
    return rows;
}

}  // namespace

std::vector<TDistrictSourceRow> ReadDistrictSource(const QString& fileName) {
    // Existence is tested before the extension, so a missing file is reported as missing even when
    // its type is unknown too.
    if (!QFileInfo::exists(fileName))
        DatabaseError(QStringLiteral("Selected file \"") + fileName + QStringLiteral("\" does not exist."));
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("csv"))
        return ReadCommaSeparated(fileName);
    if (extension == QLatin1String("dbf"))
        return ReadDbase(fileName);
    DatabaseError(QStringLiteral("Unknown file type"));
}
