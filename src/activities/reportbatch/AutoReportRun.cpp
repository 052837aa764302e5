/*
 * Runs one saved report batch: it reads the AUTO_REPORT row, resolves the batch file, hands it to
 * a report manager and then moves the schedule on. The manager comes from a source function, which
 * the program installs once and RunAutoReportInProgram passes to each run together with the custom
 * report folder. The steps of Run are ordered so that an exception in one of them leaves the later
 * ones undone, with the schedule update last.
 */
#include "activities/reportbatch/AutoReportRun.h"

#include "activities/definitions/NextSchedule.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QDir>
#include <stdexcept>

namespace activities {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// A missing column reads as empty text, the same as an empty value.
QString TextOf(const TDataSet& ds, const char* column) {
    TField* f = ds.FindField(QString::fromLatin1(column));
    return f ? f->AsString() : QString();
}

// The source lives in a function-local static, built on first use, so installing it does not
// depend on the order in which static objects are initialised.
TReportBatchManagerSource& Installed() {
    static TReportBatchManagerSource source;
    return source;
}

TDatabase& ProgramDatabase() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return data->Database();
}

}  // namespace

IReportBatchManager::~IReportBatchManager() = default;

TAutoReportRun::TAutoReportRun(TDatabase& database, TReportBatchManagerSource managers)
    : database_(database), managers_(std::move(managers)) {}

// Joins folder and name after trimming both. With the folder "/reports/custom", " monthly.mrb "
// gives "/reports/custom/monthly.mrb", while "old/monthly.mrb" and ".." raise an error that quotes
// the name as stored.
QString TAutoReportRun::BatchFilePath(const QString& folder, const QString& batchFile) {
    if (folder.trimmed().isEmpty())
        Fail(QStringLiteral("The option CustomReportDirectory names no folder. Set the custom report folder in the "
                            "options before running a report batch."));
    const QString name = batchFile.trimmed();
    // The name is joined to the folder: a path or a parent reference would lead outside it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        Fail(QStringLiteral("The report batch file \"") + batchFile +
             QStringLiteral("\" is not a file name of the custom report folder."));
    return QDir(folder.trimmed()).filePath(name);
}

// CustomReportDirectory must be set before the call, because BatchFilePath raises on an empty
// folder. An unknown code raises "Record missing".
void TAutoReportRun::Run(const QString& autoReportCode) {
    TLiteQuery definition;
    definition.SetDatabaseName(database_.DatabaseName);
    definition.SetSQLText(QStringLiteral("select * from AUTO_REPORT where AUTO_REPORT_CODE = :C"));
    definition.ParamByName(QStringLiteral("C")).SetAsString(autoReportCode);
    definition.Open();
    if (definition.Eof())
        Fail(QStringLiteral("Record missing"));
    const QString batchFile = TextOf(definition, "BATCH_FILE");
    const bool pause = TextOf(definition, "PAUSE_ON_RUN") == QLatin1String("T");
    const QString method = TextOf(definition, "METHOD");
    TField* nextField = definition.FindField(QStringLiteral("NEXT_RUN_DATE"));
    // An empty date becomes an invalid QDate, which is handed to NextSchedule as it is.
    const QDate next = nextField && !nextField->IsNull() ? nextField->AsDate() : QDate();
    const QString frequency = TextOf(definition, "FREQUENCY");
    const QString reminderDay = TextOf(definition, "REMINDER_DAY");
    // The values needed later are copied out by now, so the query does not stay open while the
    // report manager works.
    definition.Close();

    const QString path = BatchFilePath(CustomReportDirectory, batchFile);
    if (!managers_)
        throw ENotInThisBuild(QStringLiteral("The report manager is not in this build."));
    bool created = false;
    // The source sets created when it made a new manager. That flag decides ownership: a manager
    // that was already open is never freed here.
    IReportBatchManager* manager = managers_(created);
    if (!manager)
        throw ENotInThisBuild(QStringLiteral("The report manager is not in this build."));
    // A paused manager stays with the person after ShowForUser, so only the printing branch frees
    // one.
    try {
        manager->LoadBatchFromFile(path);
        if (pause) {
            manager->ShowForUser();
        } else {
            manager->PrintBatch();
            if (created)
                manager->Free();
        }
    } catch (...) {
        if (created && !pause)
            manager->Free();
        throw;
    }

    // Only the reminding method "R" and the asking method "A" have a schedule to move. For other
    // values, such as the "N" set by Ignore in the scan, the row stays unchanged.
    if (method != QLatin1String("R") && method != QLatin1String("A"))
        return;
    // The step returns frequency and day along with the date, and the update writes all three back
    // together. The date is stored as midnight, since a QDateTime made from a valid date and a
    // null time starts at 00:00.
    const TNextSchedule step = NextSchedule(method, frequency, reminderDay, next, Today());
    TTransactionScope scope(database_);
    ExecOne(database_,
            QStringLiteral("update AUTO_REPORT set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_RUN_DATE = :N where "
                           "AUTO_REPORT_CODE = :C"),
            {{QStringLiteral("F"), step.frequency},
             {QStringLiteral("D"), step.day},
             {QStringLiteral("N"), QDateTime(step.next, QTime())},
             {QStringLiteral("C"), autoReportCode}});
    scope.Commit();
}

void InstallReportBatchManagerSource(TReportBatchManagerSource source) { Installed() = std::move(source); }
const TReportBatchManagerSource& InstalledReportBatchManagerSource() { return Installed(); }

void RunAutoReportInProgram(const QString& code) {
    TAutoReportRun run(ProgramDatabase(), InstalledReportBatchManagerSource());
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        run.CustomReportDirectory = main->CustomReportPath;
    run.Run(code);
}

bool AutoReportExists(const QString& code) {
    // Counts instead of reading the row, so an unknown code gives 0 and therefore false, not an
    // error.
    return SelectOne(ProgramDatabase(), QStringLiteral("select count(*) from AUTO_REPORT where AUTO_REPORT_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

}  // namespace activities
