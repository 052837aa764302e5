/*
 * Carries out one mailing export, and reads corrected addresses from a mailing table back into
 * MEMBER. Export loads the definition, gets the query from the host, and writes either a delimited
 * file or a dBASE table before it moves the next export date. ReadBack collects the marked rows of
 * such a table and updates the members in one transaction. Decisions and messages go through
 * IAutoExportHost, so the same run works with or without a screen. A question answered with no, or
 * an empty file name, ends either run with false.
 */
#include "activities/mailing/AutoExportRun.h"

#include "activities/autocharge/AutoChargeHost.h"
#include "activities/definitions/NextSchedule.h"
#include "activities/mailing/MailingRecords.h"
#include "components/importexport/Windows1252.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/printing/DelimitedExport.h"
#include "platform/data/Field.h"
#include "platform/dbase/DbaseTable.h"

#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace activities {

namespace {

// The text is stored as UTF-8, which is how ReadBack decodes it again for its error message.
[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// An empty column name and a column the query does not return both read as empty text, so a source
// may leave out address parts.
QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = column.isEmpty() ? nullptr : ds.FindField(column);
    return f ? f->AsString() : QString();
}

// The English locale is fixed, so 12345 reads "12,345" whatever the system's settings.
QString Count(qlonglong n) { return QLocale(QLocale::English).toString(n); }

QString OptionText(const char* name) {
    const QString option = QString::fromLatin1(name);
    return OptionExists(option) ? FindOption(option)->AsString() : QString();
}

struct TDefinition {
    QString SourceType, ExportType, SelectQuery, QueryFile, UpdateCode;
    QString Method, Frequency, ReminderDay;
    QDate Next;
};

// The two type codes are trimmed because they are compared with single letters. A null next date
// becomes an invalid QDate, and a code without a record raises.
TDefinition ReadDefinition(TDatabase& database, const QString& code) {
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select * from AUTO_EXPORT where AUTO_EXPORT_CODE = :C"));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    if (q.Eof())
        Fail(QStringLiteral("Record missing"));
    TDefinition d;
    d.SourceType = TextOf(q, QStringLiteral("SOURCE_TYPE")).trimmed();
    d.ExportType = TextOf(q, QStringLiteral("EXPORT_TYPE")).trimmed();
    d.SelectQuery = TextOf(q, QStringLiteral("SELECT_QUERY"));
    d.QueryFile = TextOf(q, QStringLiteral("QUERY_FILE"));
    d.UpdateCode = TextOf(q, QStringLiteral("UPDATE_CODE"));
    d.Method = TextOf(q, QStringLiteral("METHOD"));
    d.Frequency = TextOf(q, QStringLiteral("FREQUENCY"));
    d.ReminderDay = TextOf(q, QStringLiteral("REMINDER_DAY"));
    TField* next = q.FindField(QStringLiteral("NEXT_EXPORT_DATE"));
    d.Next = next && !next->IsNull() ? next->AsDate() : QDate();
    return d;
}

// Only the methods "R" and "A" have a schedule to move; with another method the record stays
// untouched. NextSchedule returns the frequency and day along with the date, and all three are
// stored together so that they keep matching.
void MoveNextDate(TDatabase& database, const TDefinition& d, const QString& code, const QDate& today) {
    if (d.Method != QLatin1String("R") && d.Method != QLatin1String("A"))
        return;
    const TNextSchedule step = NextSchedule(d.Method, d.Frequency, d.ReminderDay, d.Next, today);
    TTransactionScope scope(database);
    // An invalid QTime with a valid date gives midnight, so the date is stored without a time of
    // day.
    ExecOne(database,
            QStringLiteral("update AUTO_EXPORT set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_EXPORT_DATE = :N "
                           "where AUTO_EXPORT_CODE = :C"),
            {{QStringLiteral("F"), step.frequency},
             {QStringLiteral("D"), step.day},
             {QStringLiteral("N"), QDateTime(step.next, QTime())},
             {QStringLiteral("C"), code}});
    scope.Commit();
}

// The text of a record's field in the table's code page; a character the code page lacks is refused.
QByteArray Encoded(const QString& text, const QString& field, const QString& key) {
    bool lossy = false;
    QByteArray bytes = ToWindows1252(text, &lossy);
    if (lossy)
        Fail(QStringLiteral("The ") + field + QStringLiteral(" of record ") + key + QStringLiteral(" (\"") + text +
             QStringLiteral("\") holds a character that the mailing table's code page cannot hold."));
    return bytes;
}

// Empty text becomes a null value, the same as a field that was never filled, and skips the
// encoding.
QVariant Value(const QString& text, const QString& field, const QString& key) {
    return text.isEmpty() ? QVariant() : QVariant(Encoded(text, field, key));
}

}  // namespace

IAutoExportHost::~IAutoExportHost() = default;
// The defaults suit a run without a person. They agree to the count but choose no file, so a host
// that overrides only some methods must supply ChooseSaveFile, or Export returns false with
// nothing written.
TQueryPromptAnswers IAutoExportHost::ExportQuery(const QString& selectQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(selectQuery, queryFile);
}
bool IAutoExportHost::Confirm(const QString&) { return true; }
QString IAutoExportHost::ChooseSaveFile(const QString&, const QString&, const QString&) { return {}; }
QString IAutoExportHost::ChooseOpenFile(const QString&, const QString&, const QString&) { return {}; }
void IAutoExportHost::ShowError(const QString&) {}
void IAutoExportHost::ShowInformation(const QString&) {}
void IAutoExportHost::Progress(const QString&, int, int) {}
void IAutoExportHost::CloseProgress() {}

TAutoExportRun::TAutoExportRun(TDatabase& database, IAutoExportHost& host) : database_(database), host_(host) {}

bool AutoExportExists(TDatabase& database, const QString& code) {
    return SelectOne(database, QStringLiteral("select count(*) from AUTO_EXPORT where AUTO_EXPORT_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

// Returns false when the user declines and raises when something fails. The results of an earlier
// run are reset first, so they cannot be taken for this one's. The schedule is moved on the last
// step of each successful path, which leaves the export due after a refusal or a failure.
bool TAutoExportRun::Export(const QString& code) {
    written_ = 0;
    lastFile_.clear();
    const TDefinition d = ReadDefinition(database_, code);
    const bool table = d.ExportType == QLatin1String("E") || d.ExportType == QLatin1String("X");
    const bool delimited = d.ExportType == QLatin1String("C") || d.ExportType == QLatin1String("B");
    if (!table && !delimited)
        Fail(QStringLiteral("You must choose an Export Format for this export."));
    // An unknown or blank source type is recognised by its empty column list.
    const QStringList columns = MailingSourceColumns(d.SourceType);
    if (columns.isEmpty())
        Fail(QStringLiteral("You must choose a Source for this export."));

    const TQueryPromptAnswers answers = host_.ExportQuery(d.SelectQuery, d.QueryFile);
    if (answers.parameterSql.trimmed().isEmpty())
        Fail(QStringLiteral("Query file is required."));
    TLiteQuery source;
    source.SetDatabaseName(database_.DatabaseName);
    source.OwnReadOnlyTransaction = true;
    source.SetSQLText(answers.parameterSql);
    // The parameters belong to the SQL text, so the text has to be set before the answers are
    // bound.
    BindPromptAnswers(answers.params, source.Params());
    source.Open();

    if (delimited) {
        // The rows are walked only to give the number for the question. "C" then means commas and
        // a .csv file, "B" tabs and a .txt file.
        int count = 0;
        for (; !source.Eof(); source.Next())
            ++count;
        if (!host_.Confirm(QStringLiteral("You are about to create an export file for ") + Count(count) +
                           QStringLiteral(" records. Continue?")))
            return false;
        const bool comma = d.ExportType == QLatin1String("C");
        const QString path = host_.ChooseSaveFile(
            ExportFolder.isEmpty() ? OptionText("ImportExportDirectory") : ExportFolder,
            comma ? QStringLiteral("Comma-delimited Files (*.csv)|*.csv") : QStringLiteral("Tab-delimited Files (*.txt)|*.txt"),
            QStringLiteral("Choose name for export file"));
        if (path.isEmpty())
            return false;
        // The count left the data set at its end; opening it again puts the writer at the first
        // row.
        source.Close();
        source.Open();
        TDelimitedExport out;
        out.Dataset = &source;
        out.FileName = path;
        out.Delimiter = comma ? QLatin1Char(',') : QLatin1Char('\t');
        out.ExportData(out.FieldHeader(), QString());
        written_ = count;
        lastFile_ = path;
        MoveNextDate(database_, d, code, Today());
        return true;
    }

    // The rows are read once, so that the count confirmed is the count written.
    std::vector<TMailingAddress> rows;
    for (; !source.Eof(); source.Next()) {
        TMailingAddress a;
        // The order here has to match MailingSourceColumns, because column i goes into part i: the
        // first column is the key, the second the first name. There are 14 parts, so the list may
        // not be longer. A shorter one leaves the remaining parts empty.
        QString* parts[] = {&a.Key,      &a.FirstName, &a.MiddleInitial, &a.LastName,     &a.Suffix,
                            &a.Address1, &a.Address2,  &a.City,          &a.State,        &a.Zip,
                            &a.Plus4,    &a.CarrierRoute, &a.DeliveryPoint, &a.Comment};
        for (int i = 0; i < columns.size(); ++i)
            *parts[i] = TextOf(source, columns[i]).trimmed();
        rows.push_back(std::move(a));
    }
    source.Close();
    if (!host_.Confirm(QStringLiteral("You are about to create an export file for ") + Count(qlonglong(rows.size())) +
                       QStringLiteral(" records. Continue?")))
        return false;
    const QString path = host_.ChooseSaveFile(MailingFolder.isEmpty() ? OptionText("EMDirectory") : MailingFolder,
                                              QStringLiteral("Envelope Manager Files (*.DBF)|*.dbf"),
                                              QStringLiteral("Choose file name for export table"));
    if (path.isEmpty())
        return false;

    // The table is created only after the count is confirmed and a name chosen, so a refusal
    // leaves no file. An error at this point is raised again with the file's name in front.
    std::unique_ptr<TDbaseWriter> writer;
    try {
        writer = std::make_unique<TDbaseWriter>(path, d.ExportType == QLatin1String("X") ? ExtendedMailingFields()
                                                                                        : StandardMailingFields());
    } catch (const EDbaseError& e) {
        Fail(QStringLiteral("Error attempting to create table \"") + QFileInfo(path).fileName() + QStringLiteral("\". ") +
             e.Message());
    }
    const int total = int(rows.size());
    // Reported with 0 before the hooks, so that the progress display exists and knows the total
    // when they run. Both hooks are called once, even when there are no rows.
    host_.Progress(QStringLiteral("Create Export Table"), 0, total);
    if (AfterIndexTags)
        AfterIndexTags();
    if (BeforeFirstRecord)
        BeforeFirstRecord();
    auto caption = [total](int done) {
        return QStringLiteral("Creating Export Table -- ") + Count(done) + QStringLiteral(" of ") + Count(total) +
               QStringLiteral(" records");
    };
    const std::size_t fieldCount = writer->Fields().size();
    // One record is used for all rows, with as many values as the chosen format has fields.
    TDbaseRecord record(fieldCount);
    try {
        for (const TMailingAddress& a : rows) {
            const TMailingRecord r = MakeMailingRecord(a);
            // Clears the previous address, so a value missing from this one cannot carry over. The
            // positions not set below stay null.
            std::fill(record.begin(), record.end(), QVariant());
            // The numbers are field positions in the table, the same for the standard and the
            // extended format, so a change of the field lists has to be followed here. The address
            // lines take 1 to 4: with i = 2 the third line goes to position 3 as ADDRESS3. The
            // names and the key only serve the message about a character that cannot be stored.
            record[0] = Value(r.SearchName, QStringLiteral("SEARCHNAME"), a.Key);
            for (int i = 0; i < 4; ++i)
                record[std::size_t(1 + i)] = Value(r.Address[i], QStringLiteral("ADDRESS") + QString::number(i + 1), a.Key);
            record[8] = Value(r.ZipCode, QStringLiteral("ZIPCODE"), a.Key);
            record[16] = Value(r.Comment, QStringLiteral("EMCOMMENT"), a.Key);
            record[18] = Value(r.Carrier, QStringLiteral("CARRIER"), a.Key);
            writer->Append(record);
            ++written_;
            if (AfterRecordWritten)
                AfterRecordWritten();
            // Reports after each full interval, and the call after the loop adds the rest: with an
            // interval of 50, 120 rows report 50, 100 and 120.
            if (written_ % ProgressInterval == 0)
                host_.Progress(caption(written_), written_, total);
        }
        host_.Progress(caption(written_), written_, total);
        // Finish belongs inside the try, as the table counts as written only once it has
        // succeeded. Until then an error sets the count back to 0 and lastFile_ stays empty.
        writer->Finish();
    } catch (const EDbaseError& e) {
        written_ = 0;
        host_.CloseProgress();
        Fail(e.Message());
    } catch (...) {
        written_ = 0;
        host_.CloseProgress();
        throw;
    }
    host_.CloseProgress();
    lastFile_ = path;
    host_.ShowInformation(QStringLiteral("Export table has been created.\r\rIndex tags are not available on this system: "
                                         "the mailing program rebuilds the table's indexes when it opens it."));
    MoveNextDate(database_, d, code, Today());
    return true;
}

// A definition that does not fit is reported through the host and gives false, while a missing
// definition or a table that cannot be opened raises. The schedule is not touched.
bool TAutoExportRun::ReadBack(const QString& code) {
    updated_ = 0;
    const TDefinition d = ReadDefinition(database_, code);
    if (d.ExportType != QLatin1String("E")) {
        host_.ShowError(QStringLiteral("Corrected addresses are read back only from the Envelope Manager Standard Table; "
                                       "this export writes another format."));
        return false;
    }
    // "A" updates the mailing address and "M" the residence; the other sources have no member to
    // update.
    const bool mailing = d.SourceType == QLatin1String("A");
    if (!mailing && d.SourceType != QLatin1String("M")) {
        host_.ShowError(QStringLiteral("Corrected addresses are read back only into member addresses; "
                                       "this export lists employers or directory entries."));
        return false;
    }
    const QString path = host_.ChooseOpenFile(MailingFolder.isEmpty() ? OptionText("EMDirectory") : MailingFolder,
                                              QStringLiteral("Envelope Manager Files (*.DBF)|*.dbf"),
                                              QStringLiteral("Choose file containing updated records"));
    if (path.isEmpty())
        return false;
    std::unique_ptr<TDbaseReader> table;
    try {
        table = std::make_unique<TDbaseReader>(path);
    } catch (const EDbaseError& e) {
        Fail(QStringLiteral("Error attempting to open table \"") + QFileInfo(path).fileName() + QStringLiteral("\". ") +
             e.Message());
    }
    // The table's text is bytes in its code page, so the update code is converted the same way
    // before the two are compared.
    const QByteArray group = ToWindows1252(d.UpdateCode.trimmed());
    // The row numbers are collected first, so the question can state the number before anything is
    // changed. Deleted rows are left out.
    std::vector<int> marked;
    for (int r = 0; r < table->RecordCount(); ++r)
        if (!table->Deleted(r) && table->Text(r, QStringLiteral("GROUP")).trimmed() == group)
            marked.push_back(r);
    const int total = int(marked.size());
    if (!host_.Confirm(QStringLiteral("You are about to update ") + Count(total) +
                       QStringLiteral(" records from an export file. Continue?")))
        return false;

    // One statement serves both addresses: the prefix turns ADDRESS_1 into MAILING_ADDRESS_1 for
    // the mailing source and is empty for the residence. The coalesce keeps the member's present
    // status when the table brings none; a null for one of the other columns empties it.
    const QString p = mailing ? QStringLiteral("MAILING_") : QString();
    const QString sql = QStringLiteral("update MEMBER set ") + p + QStringLiteral("ADDRESS_1 = :A1, ") + p +
                        QStringLiteral("ADDRESS_2 = :A2, ") + p + QStringLiteral("CITY = :CITY, ") + p +
                        QStringLiteral("STATE = :STATE, ") + p + QStringLiteral("ZIP = :ZIP, ") + p +
                        QStringLiteral("PLUS_4 = :PLUS4, ") + p + QStringLiteral("CARRIER_ROUTE = :CR, ") + p +
                        QStringLiteral("DELIVERY_POINT = :DP, ") + p + QStringLiteral("ADDRESS_STATUS_CODE = coalesce(:S, ") +
                        p + QStringLiteral("ADDRESS_STATUS_CODE) where MEMBER_TABLE_ID = :ID");
    auto caption = [total](int done) {
        return QStringLiteral("Updating Records -- ") + Count(done) + QStringLiteral(" of ") + Count(total) +
               QStringLiteral(" records");
    };
    host_.Progress(QStringLiteral("Updating records"), 0, total);
    try {
        // The message below says that no record was changed. That holds only while all updates
        // share this one transaction and nothing is committed before the end of the loop.
        TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
        TLiteQuery update;
        update.SetDatabaseName(database_.DatabaseName);
        update.SetSQLText(sql);
        // Empty text is sent as null, which is what lets the coalesce for :S fall back to the
        // stored status. The parameter values outlive a round of the loop, so each one must be set
        // again for each record.
        auto set = [&update](const char* name, const QString& value) {
            TParam& param = update.ParamByName(QString::fromLatin1(name));
            if (value.isEmpty())
                param.Clear();
            else
                param.SetAsString(value);
        };
        for (int r : marked) {
            const TMailingCorrection c = ReadMailingCorrection(*table, r);
            bool ok = false;
            // The key must be a whole number, as it is compared with MEMBER_TABLE_ID. One record
            // without such a key raises and stops the whole update, including the records before
            // it. The message counts from 1, so r = 0 is "Record 1".
            const int member = c.MemberKey.toInt(&ok);
            if (!ok)
                Fail(QStringLiteral("Record ") + QString::number(r + 1) + QStringLiteral(" of the table names no member (SEARCHNAME \"") +
                     c.MemberKey + QStringLiteral("\")."));
            set("A1", c.Address1);
            set("A2", c.Address2);
            set("CITY", c.City);
            set("STATE", c.State);
            set("ZIP", c.Zip);
            set("PLUS4", c.Plus4);
            set("CR", c.CarrierRoute);
            set("DP", c.DeliveryPoint);
            set("S", c.Status);
            update.ParamByName(QStringLiteral("ID")).SetAsInteger(member);
            update.ExecSQL();
            ++updated_;
            if (updated_ % ReadBackProgressInterval == 0)
                host_.Progress(caption(updated_), updated_, total);
        }
        host_.Progress(caption(updated_), updated_, total);
        // Comes after the last record, so an exception anywhere before it leaves the scope without
        // a commit.
        scope.Commit();
    } catch (const std::exception& e) {
        // The count goes back to 0 because the updates made so far do not stand. Errors from the
        // loop, the refused key among them, are shown here and become false instead of passing on
        // to the caller.
        updated_ = 0;
        host_.CloseProgress();
        host_.ShowError(QStringLiteral("The records could not be updated, and none was changed: ") + QString::fromUtf8(e.what()));
        return false;
    }
    host_.CloseProgress();
    host_.ShowInformation(QStringLiteral("Records have been updated"));
    return true;
}

}  // namespace activities
