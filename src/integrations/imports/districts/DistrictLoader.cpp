/*
 * Reads the whole range file first, then writes its rows to DISTRICT_LOOKUP inside one
 * transaction, trying an update before an insert for each row. Rows that fail the checks, or that
 * the database refuses, are gathered as text and written to the exception file before the commit,
 * so a failure to write that file ends the load with the transaction uncommitted. The host is told
 * of progress once before the first row and once after each row.
 */
#include "integrations/imports/districts/DistrictLoader.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "integrations/imports/districts/DistrictSource.h"
#include "platform/data/DatabaseError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

// The English locale is fixed so that captions group digits alike on every machine: 12345 reads
// "12,345".
QString Counted(int n) { return QLocale(QLocale::English).toString(n); }

QString Caption(int done, int total) {
    return QStringLiteral("Updating ") + Counted(done) + QStringLiteral(" of ") + Counted(total) + QStringLiteral(" records.");
}

std::unique_ptr<TLiteQuery> Statement(TDatabase& database, const QString& sql) {
    auto query = std::make_unique<TLiteQuery>();
    query->SetDatabaseName(database.DatabaseName);
    query->SetSQLText(sql);
    return query;
}

// Why the row cannot be written as it stands; empty when it can.
QString Refusal(const TDistrictSourceRow& row, QChar office, int districtWidth) {
    // The office is compared first and without regard to case, so "h" passes for H, while an empty
    // office is refused here.
    if (row.Office.toUpper() != QString(office))
        return QStringLiteral("Office \"") + row.Office + QStringLiteral("\" is not the office being updated (") + office +
               u')';
    // The array holds references into the row, which outlives it. The order of the entries decides
    // which fault is reported when a row has several, since the loop returns at the first.
    const struct {
        const QString& value;
        const char* name;
        int width;
    } fields[] = {{row.Zip, "ZIP", 5}, {row.Low, "LOW", 4}, {row.High, "HIGH", 4}, {row.District, "DIST", districtWidth}};
    for (const auto& f : fields) {
        if (f.value.isEmpty())
            return QString::fromLatin1(f.name) + QStringLiteral(" is empty");
        // Only the upper limit is tested: a ZIP of "123456" is refused as longer than 5
        // characters, while a shorter value passes and is written as it stands.
        if (f.value.size() > f.width)
            return QString::fromLatin1(f.name) + QStringLiteral(" is longer than ") + QString::number(f.width) +
                   QStringLiteral(" characters");
    }
    return {};
}

}  // namespace

QChar DistrictOfficeCode(TDistrictUpdateType type) {
    switch (type) {
    case TDistrictUpdateType::Congressional: return u'C';
    case TDistrictUpdateType::StateHouse: return u'H';
    case TDistrictUpdateType::StateSenate: return u'S';
    case TDistrictUpdateType::Counties: return u'F';
    }
    return u'C';
}

int DistrictWidth(TDistrictUpdateType type) {
    switch (type) {
    case TDistrictUpdateType::Congressional: return 4;
    case TDistrictUpdateType::Counties: return 5;
    default: return 6;
    }
}

TDistrictLoadResult LoadDistrictFile(TDatabase& database, const QString& fileName, TDistrictUpdateType type,
                                     bool clearOld, IDistrictLoadHost& host) {
    // The file is read before the transaction opens, so a missing file or an unknown type raises
    // while the table is still untouched.
    const std::vector<TDistrictSourceRow> rows = ReadDistrictSource(fileName);
    const QChar office = DistrictOfficeCode(type);
    const int width = DistrictWidth(type);
    TDistrictLoadResult result;
    result.Total = int(rows.size());

    TTransactionScope scope(database);
    // The office alone is tested here, in the same way as in Refusal; the row's other values play
    // no part in the decision to clear.
    bool hasOffice = false;
    for (const TDistrictSourceRow& row : rows)
        hasOffice = hasOffice || row.Office.toUpper() == QString(office);
    if (clearOld && hasOffice) {
        auto clear = Statement(database, QStringLiteral("Delete from District_Lookup where Office = :OFFICE"));
        clear->ParamByName(QStringLiteral("OFFICE")).SetValue(QString(office));
        clear->ExecSQL();
    }
    // Both statements are built once and reused for all rows. They share the same five parameter
    // names, which lets one loop below fill either of them.
    auto update = Statement(database, QStringLiteral("update DISTRICT_LOOKUP set DISTRICT = :DISTRICT where OFFICE = :OFFICE "
                                                     "and ZIP = :ZIP and PLUS4_LOW = :LOW and PLUS4_HIGH = :HIGH"));
    auto insert = Statement(database, QStringLiteral("insert into DISTRICT_LOOKUP (OFFICE, ZIP, PLUS4_LOW, PLUS4_HIGH, "
                                                     "DISTRICT) values (:OFFICE, :ZIP, :LOW, :HIGH, :DISTRICT)"));
    QStringList exceptions;
    host.Progress(Caption(0, result.Total), 0);
    int done = 0;
    for (const TDistrictSourceRow& row : rows) {
        QString refusal = Refusal(row, office, width);
        if (refusal.isEmpty()) {
            try {
                for (TLiteQuery* query : {update.get(), insert.get()}) {
                    query->ParamByName(QStringLiteral("OFFICE")).SetValue(QString(office));
                    query->ParamByName(QStringLiteral("ZIP")).SetValue(row.Zip);
                    query->ParamByName(QStringLiteral("LOW")).SetValue(row.Low);
                    query->ParamByName(QStringLiteral("HIGH")).SetValue(row.High);
                    query->ParamByName(QStringLiteral("DISTRICT")).SetValue(row.District);
                }
                // The range keeps its row and takes the new district, or is added.
                if (update->ExecSQL() == 0)
                    insert->ExecSQL();
                // Replaced and added ranges both count. If the file gives one new range twice, the
                // first row inserts it, the second updates it, and the later district stays.
                ++result.Written;
            } catch (const EDatabaseError& e) {
                // A database refusal becomes the row's reason and the load goes on; other
                // exceptions leave the function before the commit. simplified() folds line breaks
                // into spaces, which keeps the reason on one line of the exception file.
                refusal = e.Message().simplified();
            }
        }
        if (!refusal.isEmpty()) {
            ++result.Rejected;
            // The reason is quoted with its inner quotes doubled, as CSV needs: Office "H" is
            // written as Office ""H"" inside the outer quotes.
            exceptions << row.Line + u',' + u'"' + QString(refusal).replace(u'"', QLatin1String("\"\"")) + u'"';
        }
        ++done;
        // The product is taken in 64 bits because done * 100 passes the int range at about 21
        // million rows. The division drops the fraction, so 1 of 3 shows 33.
        host.Progress(Caption(done, result.Total), result.Total > 0 ? int(qint64(done) * 100 / result.Total) : 0);
    }
    if (!exceptions.isEmpty()) {
        const QFileInfo input(fileName);
        // Only the last suffix is dropped: "north.house.csv" gives "north.house_error.csv". A file
        // already there under that name is overwritten.
        result.ExceptionFile = input.absolutePath() + u'/' + input.completeBaseName() + QStringLiteral("_error.csv");
        QFile file(result.ExceptionFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            DatabaseError(QStringLiteral("The exception file ") + result.ExceptionFile +
                          QStringLiteral(" cannot be written; nothing was loaded."));
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << "ZIP,LOW,HIGH,OFFICE,DIST,REASON\r\n";
        for (const QString& line : exceptions)
            out << line << "\r\n";
    }
    scope.Commit();
    result.Message = QStringLiteral("Update is complete");
    if (result.Rejected > 0)
        result.Message += QStringLiteral("\r") + Counted(result.Written) + QStringLiteral(" of ") + Counted(result.Total) +
                          QStringLiteral(" records were written; ") + Counted(result.Rejected) +
                          QStringLiteral(" could not be written and are listed in ") + result.ExceptionFile;
    return result;
}
