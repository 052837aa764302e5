/*
 * Fills a practice database and later moves its dates up to the current month. A fill clears the
 * tables, adds the default data and loads the standard and sample statement files, one insert per
 * transaction; loading the sample file also records its tables in SAMPLE_TABLES. The date move
 * reads that list, shifts the date columns table by table and then writes the period options. A
 * mark row in STANDARD_TABLES can span the two steps: the clearing sets it on request and the date
 * move deletes it at its end. The remaining methods read and change column captions and positions.
 */
#include "shell/practice/PracticeData.h"

#include "components/progress/PleaseWait.h"
#include "db/access/NoBDE.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/SqlLiteral.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <map>
#include <memory>
#include <set>

namespace {

// Month first with leading zeros, so February 28, 2001 is written as 02/28/2001. It serves both
// for the option texts and for the date literal put into the SQL of the date move.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
// The row of STANDARD_TABLES that marks a practice fill under way.
const QString kUnfinishedFillMark = QStringLiteral("PRACTICE_FILL_UNFINISHED");

// The date columns that hold a period (a month end) and must stay month ends when moved.
const std::map<QString, std::set<QString>>& PeriodColumns() {
    // Lookups here are exact, so tables and columns stand in upper case, the form in which
    // UpdateSampleDates looks them up. A column listed here is moved with TVN_ADD_MONTH, other
    // date columns with F_ADD_MONTH.
    static const std::map<QString, std::set<QString>> columns = {
        {QStringLiteral("CHARGE"), {QStringLiteral("CHARGE_PERIOD"), QStringLiteral("PAID_PERIOD"),
                                    QStringLiteral("PAID_THRU_DATE")}},
        {QStringLiteral("CHARGE_BATCH"), {QStringLiteral("BATCH_PERIOD")}},
        {QStringLiteral("CONSTRUCTION_SURVEY_VALUES"), {QStringLiteral("SURVEY_PERIOD")}},
        {QStringLiteral("MEMBER_UNION"), {QStringLiteral("PRIOR_LOCAL_PAID_THRU_DATE")}},
        {QStringLiteral("PAYROLL_BATCH"), {QStringLiteral("REPORT_PERIOD"), QStringLiteral("WORK_PERIOD")}},
        {QStringLiteral("TRANSACTION_BATCH"), {QStringLiteral("BATCH_PERIOD")}},
        {QStringLiteral("WORKING_FEE"), {QStringLiteral("WORK_PERIOD")}},
        // Nothing here recomputes the paid-through rows from the moved charges, so they move with them.
        {QStringLiteral("MEMBER_PAYMENT_DATE"), {QStringLiteral("PAID_THRU_DATE"), QStringLiteral("CHARGE_THRU_DATE")}},
    };
    return columns;
}

// Shows a wait message for as long as the object lives; leaving the scope destroys the dialog.
// Callers use a block of their own to end it before the next box or message appears.
class TWaitBox {
public:
    explicit TWaitBox(const QString& text) {
        // A widget needs a QApplication, so a console run or a test without one goes on with no
        // box.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        box_ = std::make_unique<TPleaseWaitDlg>();
        box_->setWindowTitle(QStringLiteral("One Moment Please..."));
        box_->WaitMessageLabel->setText(text);
        box_->show();
        // The work that follows blocks the event loop, so the box is given its chance to paint
        // now.
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<TPleaseWaitDlg> box_;
};

// Sets the wait cursor for a scope. Qt stacks override cursors, so on_ makes sure that restore is
// called just when this object pushed one.
class TWaitCursor {
public:
    TWaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor), on_ = true;
    }
    ~TWaitCursor() {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool on_ = false;
};

// A database error carries its text in Message(); for other exceptions what() is read as UTF-8.
QString ErrorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const EDatabaseError*>(&e))
        return db->Message();
    return QString::fromUtf8(e.what());
}

// The statements of a file: each begins on a line starting with "INSERT INTO"; the lines that follow
// belong to it, joined by carriage returns.
QStringList ReadStatements(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    QStringList statements;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The test on an empty list takes the first line whatever it holds. A continuation line
        // must not itself begin with "INSERT INTO", or it would start a new statement.
        if (line.left(11) == QLatin1String("INSERT INTO") || statements.isEmpty())
            statements << line;
        else
            statements.last() += u'\r' + line;
    }
    // Blank lines before the first statement are no statement.
    if (!statements.isEmpty() && statements.first().trimmed().isEmpty())
        statements.removeFirst();
    return statements;
}

// The table of an insert: after "INSERT INTO " up to the next blank.
QString TableOf(const QString& statement) {
    // 12 is the length of "INSERT INTO " with its blank: "INSERT INTO MEMBER (ID) ..." leaves
    // "MEMBER (ID) ..." and gives MEMBER. The name must be followed by a blank, otherwise the
    // bracket and what follows stay attached to it.
    const QString rest = statement.mid(12);
    const qsizetype blank = rest.indexOf(u' ');
    return (blank < 0 ? rest : rest.left(blank)).trimmed();
}

// Option FirstOpenPeriod as the option table holds it now (not as a cached option form may).
QDate FreshFirstOpenPeriod(TDatabase& db) {
    TQuery query;
    query.SetDatabaseName(db.DatabaseName);
    query.SetSQLText(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where UPPER(OPTION_CODE) = 'FIRSTOPENPERIOD'"));
    query.Open();
    QString text = query.Eof() ? QString() : query.FieldByName(QStringLiteral("OPTION_VALUE"))->AsString();
    query.Close();
    // A missing row and an empty value both fall back to the factory default; text that is not a
    // month-first date raises, since a shift cannot be counted from it.
    if (text.isEmpty())
        text = TShellOptions::FactoryDefault(QStringLiteral("FirstOpenPeriod"));
    const QDate first = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!first.isValid())
        throw EDatabaseError(QStringLiteral("The first open period \"%1\" is not a date.").arg(text));
    return first;
}

}  // namespace

QString StatementFilesFolder() { return QDir(TSchemaBuilder::DefaultSchemaDir()).filePath(QStringLiteral("sample")); }

TPracticeData::TPracticeData(TShellContext& context) : context_(context) {}

bool TPracticeData::DatabaseIsEmpty() { return DatabaseIsEmpty(context_.Database().DatabaseName); }

// The AM_I_Empty query must return a row with IS_EMPTY 'T'; no row at all counts as not empty.
bool TPracticeData::DatabaseIsEmpty(const QString& databaseName) {
    TQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(QStringLiteral("select * from AM_I_Empty"));
    query.Open();
    const bool empty = !query.Eof() && query.FieldByName(QStringLiteral("IS_EMPTY"))->AsString() == QLatin1String("T");
    query.Close();
    return empty;
}

// Runs the statements of a file one by one, each in its own transaction, so that a failing row
// does not stop the others. A file that cannot be opened raises; a failing insert is counted and,
// for the two known files, logged. Rows that are already there count neither as inserts nor as
// errors, so loading a file again is possible. A relative name is looked up in the sample folder.
TInsertCounts TPracticeData::InsertDataFromFile(const QString& fileName, bool showMessage) {
    const QString path = QFileInfo(fileName).isAbsolute() ? fileName : QDir(StatementFilesFolder()).filePath(fileName);
    const QString baseName = QFileInfo(path).fileName();
    // Compared in upper case, so the spelling of the file name on disk does not matter here.
    const bool practiceFile = baseName.toUpper() == QLatin1String("SAMPLE_DATA_INSERT_STATEMENTS.TXT");
    QString errorTable;
    if (baseName == QLatin1String(kSampleDataFileName))
        errorTable = QStringLiteral("SAMPLE_DATA_INSERT_ERROR");
    else if (baseName == QLatin1String(kStandardDataFileName))
        errorTable = QStringLiteral("STANDARD_DATA_INSERT_ERROR");

    TWaitCursor cursor;
    const QStringList statements = ReadStatements(path);
    TtvnDatabase& db = context_.Database();
    TInsertCounts counts;
    for (const QString& statement : statements) {
        const QString table = TableOf(statement);
        // Tables of the sample file are entered in SAMPLE_TABLES, the list UpdateSampleDates works
        // from. Those with CALC_FORMULA in their name are not entered here.
        if (practiceFile && !table.toUpper().contains(QLatin1String("CALC_FORMULA"))) {
            try {
                TTransactionScope scope(db);
                TQuery known;
                known.SetDatabaseName(db.DatabaseName);
                known.SetSQLText(QStringLiteral("SELECT * FROM SAMPLE_TABLES WHERE TABLE_NAME = :NAME"));
                known.ParamByName(QStringLiteral("NAME")).SetAsString(table);
                known.Open();
                // A table usually has many inserts in the file; the lookup keeps it from being
                // entered again for each of them.
                const bool found = !known.Eof();
                known.Close();
                if (!found) {
                    TQuery add;
                    add.SetDatabaseName(db.DatabaseName);
                    add.SetSQLText(QStringLiteral("INSERT INTO SAMPLE_TABLES (TABLE_NAME) VALUES (:NAME)"));
                    add.ParamByName(QStringLiteral("NAME")).SetAsString(table);
                    add.ExecSQL();
                }
                scope.Commit();
            } catch (const std::exception&) {
                // Registering is a convenience of the date shift; the rows themselves still load.
            }
        }
        QString failure;
        bool alreadyThere = false;
        try {
            TTransactionScope scope(db);
            TQuery insert;
            insert.SetDatabaseName(db.DatabaseName);
            insert.SetSQLText(statement);
            insert.ExecSQL();
            scope.Commit();
            ++counts.inserts;
            // Success ends the round here; what follows deals with failed inserts.
            continue;
        } catch (const std::exception& e) {
            failure = ErrorText(e);
            alreadyThere = IsKeyViolation(e);
        }
        // Duplicates are recognised by the error's kind or by its text, and any one of the three
        // tests is enough.
        if (alreadyThere || failure.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint")) ||
            failure.contains(QLatin1String("attempt to store")))
            continue;  // the row is there already
        ++counts.errors;
        if (errorTable.isEmpty())
            continue;
        try {
            // The log row has a transaction of its own, apart from the insert that failed.
            TTransactionScope scope(db);
            TQuery log;
            log.SetDatabaseName(db.DatabaseName);
            log.SetSQLText(QStringLiteral("insert into ") + errorTable +
                           QStringLiteral(" (ATTEMPT_DATE, ERR_MSG) values (:ATTEMPT_DATE, :ERR_MSG)"));
            log.ParamByName(QStringLiteral("ATTEMPT_DATE")).SetAsDate(QDate::currentDate());
            // At most 2000 characters of the message are kept.
            log.ParamByName(QStringLiteral("ERR_MSG")).SetAsString(failure.left(2000));
            log.ExecSQL();
            scope.Commit();
        } catch (const std::exception&) {
            // The load goes on even when its log cannot be written.
        }
    }

    QString kind;
    if (practiceFile)
        kind = QStringLiteral("Sample");
    else if (baseName == QLatin1String(kStandardDataFileName))
        kind = QStringLiteral("Standard");
    if (!kind.isEmpty()) {
        // The figures are left out when both are zero, which also happens when every row was
        // already there. The text is returned in counts.message even when it is not shown.
        counts.message = counts.inserts == 0 && counts.errors == 0
                             ? kind + QStringLiteral(" Data creation complete.")
                             : kind + QStringLiteral(" Data creation complete. %1 inserts, %2 errors.")
                                          .arg(counts.inserts)
                                          .arg(counts.errors);
        if (showMessage)
            ShowMessage(counts.message);
    }
    return counts;
}

// The ANNIHILATE row, the clearing and the optional fill mark share one transaction, so they are
// committed together. The row is written before CLEAR_ALL_TABLES runs, and the fill mark after it.
// MATCHING keeps a repeated call from adding a second row.
void TPracticeData::ClearAllTables(bool startsPracticeFill) {
    TtvnDatabase& db = context_.Database();
    TTransactionScope scope(db);
    TQuery marker;
    marker.SetDatabaseName(db.DatabaseName);
    marker.SetSQLText(QStringLiteral("UPDATE OR INSERT INTO STANDARD_TABLES (TABLE_NAME) VALUES ('ANNIHILATE') "
                                     "MATCHING (TABLE_NAME)"));
    marker.ExecSQL();
    TQuery clear;
    clear.SetDatabaseName(db.DatabaseName);
    clear.SetSQLText(QStringLiteral("EXECUTE PROCEDURE CLEAR_ALL_TABLES('T')"));
    clear.ExecSQL();
    if (startsPracticeFill) {
        // The table lists outlive the clearing; the mark goes when the dates have been moved.
        TQuery fill;
        fill.SetDatabaseName(db.DatabaseName);
        fill.SetSQLText(QStringLiteral("UPDATE OR INSERT INTO STANDARD_TABLES (TABLE_NAME) VALUES ('") +
                        kUnfinishedFillMark + QStringLiteral("') MATCHING (TABLE_NAME)"));
        fill.ExecSQL();
    }
    scope.Commit();
}

// True from a clearing that set the mark until UpdateSampleDates has deleted it, so a fill that
// was interrupted in between can be recognised.
bool TPracticeData::PracticeFillUnfinished() {
    TQuery query;
    query.SetDatabaseName(context_.Database().DatabaseName);
    query.SetSQLText(QStringLiteral("select TABLE_NAME from STANDARD_TABLES where TABLE_NAME = '") + kUnfinishedFillMark +
                     u'\'');
    query.Open();
    const bool unfinished = !query.Eof();
    query.Close();
    return unfinished;
}

void TPracticeData::AddDefaultData() {
    TtvnDatabase& db = context_.Database();
    TTransactionScope scope(db);
    TQuery add;
    add.SetDatabaseName(db.DatabaseName);
    add.SetSQLText(QStringLiteral("EXECUTE PROCEDURE ADD_DEFAULT_DATA_ALL"));
    add.ExecSQL();
    scope.Commit();
}

// The order matters: clearing comes first, as it would remove what the later steps add, and the
// sample rows come last, after the defaults and lookups. The counts returned are those of the
// sample file alone. The dates are not moved here; that is left to UpdateSampleDates.
TInsertCounts TPracticeData::FillPracticeDatabase() {
    {
        TWaitBox wait(QStringLiteral("New installation, please wait while ORVU data is being loaded into your database..."));
        ClearAllTables();
        AddDefaultData();
        // The lookups (states, codes) the practice screens offer.
        InsertDataFromFile(QString::fromLatin1(kStandardDataFileName), false);
    }
    TWaitBox wait(QStringLiteral("Please wait while new practice data is being generated..."));
    return InsertDataFromFile(QString::fromLatin1(kSampleDataFileName), false);
}

// The number of months to move the data, one less than the monthly period count from the first
// open period to today: a count of 25 gives 24, and a count of 1 leaves the shifted dates where
// they are.
int TPracticeData::SampleDateShift(const QDate& today) {
    return PeriodCount(ptMonthly, FreshFirstOpenPeriod(context_.Database()), today) - 1;
}

void TPracticeData::UpdateSampleDates(bool practiceMode, const QDate& today) {
    if (!practiceMode)
        throw EPracticeModeOnly(QStringLiteral(
            "Practice data dates can only be updated in practice mode: in production they are the office's own dates."));
    // Taken once, before anything is changed, so that the tables and the period options all move
    // by the same number of months.
    const int shift = SampleDateShift(today);
    TtvnDatabase& db = context_.Database();
    {
        TWaitBox wait(QStringLiteral("Updating practice data dates..."));
        QStringList tables;
        {
            TQuery list;
            list.SetDatabaseName(db.DatabaseName);
            list.SetSQLText(QStringLiteral("select TABLE_NAME from SAMPLE_TABLES order by TABLE_NAME"));
            list.Open();
            // Trimmed and put in upper case to match both the keys of PeriodColumns and the names
            // in the system tables.
            for (; !list.Eof(); list.Next())
                tables << list.FieldByName(QStringLiteral("TABLE_NAME"))->AsString().trimmed().toUpper();
            list.Close();
        }
        const QString today_ = today.toString(kDateFormat);
        for (const QString& table : tables) {
            // Table and column names become part of the SQL text because they cannot be passed as
            // parameters, so names that are not plain identifiers are skipped.
            if (!IsPlainSqlIdentifier(table))
                continue;
            try {
                // One transaction per table: a table that fails leaves those already moved as they
                // are.
                TTransactionScope scope(db);
                TQuery columns;
                columns.SetDatabaseName(db.DatabaseName);
                // Picks the date columns from the system tables, so a new date column is moved
                // without a change here. Computed columns are left out because they cannot be
                // assigned.
                columns.SetSQLText(QStringLiteral(
                    "select trim(RF.RDB$FIELD_NAME) as FIELD_NAME from RDB$RELATION_FIELDS RF "
                    "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "where RF.RDB$RELATION_NAME = :TABLE_NAME and F.RDB$FIELD_TYPE in (12, 35) "
                    "and F.RDB$COMPUTED_BLR is null order by RF.RDB$FIELD_POSITION"));
                columns.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table);
                columns.Open();
                QStringList assignments;
                const auto periods = PeriodColumns().find(table);
                for (; !columns.Eof(); columns.Next()) {
                    const QString column = columns.FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
                    if (!IsPlainSqlIdentifier(column))
                        continue;
                    // Creation dates of member transactions become today's date instead of being
                    // shifted.
                    if (table == QLatin1String("MEMBER_TRANSACTION") && column == QLatin1String("CREATE_DATE"))
                        assignments << column + QStringLiteral(" = '") + today_ + u'\'';
                    else if (periods != PeriodColumns().end() && periods->second.count(column))
                        assignments << column + QStringLiteral(" = (select OUTDATE from TVN_ADD_MONTH(") + column +
                                           QStringLiteral(", %1))").arg(shift);
                    else
                        assignments << column + QStringLiteral(" = (F_ADD_MONTH(") + column +
                                           QStringLiteral(", %1))").arg(shift);
                }
                columns.Close();
                // A table without date columns needs no update, and an empty SET list would not be
                // valid SQL.
                if (assignments.isEmpty())
                    continue;
                TQuery update;
                update.SetDatabaseName(db.DatabaseName);
                // All date columns of a table are set by one statement, so a row's dates move
                // together.
                update.SetSQLText(QStringLiteral("UPDATE ") + table + QStringLiteral("\nSET\n") +
                                  assignments.join(QStringLiteral(",\n")));
                update.ExecSQL();
                scope.Commit();
            } catch (const std::exception&) {
                // A table that cannot be moved keeps its dates; the others still move.
            }
        }
        {
            TTransactionScope scope(db);
            TQuery generators;
            generators.SetDatabaseName(db.DatabaseName);
            generators.SetSQLText(QStringLiteral("EXECUTE PROCEDURE UPDATE_GENERATOR_VALUES"));
            generators.ExecSQL();
            scope.Commit();
        }
        // An optional callback, run once the rows have been moved.
        if (SetupCardNumbers)
            SetupCardNumbers();

        // The periods are the administrator's, read by every workstation: they are written to the
        // options table, as the dates the option store reads. The session works in the moved period.
        TShellOptions& options = context_.Options();
        // The stored period is read again and must be read before the writes below, or the shift
        // would be applied twice. Adding months keeps the day, so the month end is restored:
        // 2/28/2003 moved by 12 months is 2/28/2004 and becomes 2/29/2004.
        const QDate first = LastDayOfMonth(FreshFirstOpenPeriod(db).addMonths(shift));
        const QString firstText = first.toString(kDateFormat);
        // First, default and last period get the same date, which leaves a single open period.
        options.SetAdministratorValue(QStringLiteral("FirstOpenPeriod"), firstText);
        options.SetAdministratorValue(QStringLiteral("DefaultPeriod"), firstText);
        options.SetAdministratorValue(QStringLiteral("LastOpenPeriod"), firstText);
        options.SetValue(QStringLiteral("WorkingPeriod"), firstText);
        // The connection holds the working period too and has to agree with the option just set.
        db.WorkingPeriod = first;
        TTransactionScope scope(db);
        TQuery ov;
        ov.SetDatabaseName(db.DatabaseName);
        // Changes the option if its row exists; no row is added when it is missing.
        ov.SetSQLText(QStringLiteral(
            "update option_value o set o.option_value = :FirstOVPeriod where upper(o.option_code) = 'FIRSTOVPERIOD'"));
        ov.ParamByName(QStringLiteral("FirstOVPeriod")).SetAsString(firstText);
        ov.ExecSQL();
        TQuery finished;
        finished.SetDatabaseName(db.DatabaseName);
        // The mark goes in the last transaction, after the tables and options, so an earlier
        // exception leaves the fill marked as unfinished.
        finished.SetSQLText(QStringLiteral("delete from STANDARD_TABLES where TABLE_NAME = '") + kUnfinishedFillMark + u'\'');
        finished.ExecSQL();
        scope.Commit();
    }
    // Stands outside the block above, so the wait box is gone before the message opens.
    ShowMessage(QStringLiteral("Date update complete. Data is now consistent with the current calendar month."));
}

QString TPracticeData::GetCustomFieldDescription(const QString& TargetTableName, const QString& TargetFieldName) {
    TQuery query;
    query.SetDatabaseName(context_.Database().DatabaseName);
    query.SetSQLText(QStringLiteral("select RDB$DESCRIPTION as DESCRIPTION from RDB$RELATION_FIELDS "
                                    "where RDB$RELATION_NAME = :TABLE_NAME and RDB$FIELD_NAME = :FIELD_NAME"));
    // Unquoted names are stored in upper case in the system tables, hence the conversion.
    query.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(TargetTableName.trimmed().toUpper());
    query.ParamByName(QStringLiteral("FIELD_NAME")).SetAsString(TargetFieldName.trimmed().toUpper());
    query.Open();
    const QString description = query.Eof() ? QString() : query.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed();
    query.Close();
    // A column without a description, or one that is not found, is shown under its field name as
    // the caller wrote it.
    return description.isEmpty() ? TargetFieldName : description;
}

// COMMENT ON takes no parameters, so the caption goes in as a quoted literal and the names pass
// through PlainSqlIdentifier first. An empty caption makes GetCustomFieldDescription return the
// field name again.
void TPracticeData::SetCustomFieldDescription(const QString& TableName, const QString& FieldName, const QString& Caption) {
    const QString table = PlainSqlIdentifier(TableName);
    const QString field = PlainSqlIdentifier(FieldName);
    TtvnDatabase& db = context_.Database();
    TTransactionScope scope(db);
    TQuery comment;
    comment.SetDatabaseName(db.DatabaseName);
    comment.SetSQLText(QStringLiteral("COMMENT ON COLUMN ") + table + u'.' + field + QStringLiteral(" IS ") +
                       QuotedSqlLiteral(Caption));
    comment.ExecSQL();
    scope.Commit();
}

// Positions count from 1, as in Firebird's ALTER ... POSITION; 0 or less raises before a
// transaction is begun.
void TPracticeData::SetCustomFieldPosition(const QString& TableName, const QString& FieldName, int Position) {
    const QString table = PlainSqlIdentifier(TableName);
    const QString field = PlainSqlIdentifier(FieldName);
    if (Position < 1)
        throw EDatabaseError(QStringLiteral("A column position starts at 1."));
    TtvnDatabase& db = context_.Database();
    TTransactionScope scope(db);
    TQuery alter;
    alter.SetDatabaseName(db.DatabaseName);
    alter.SetSQLText(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER ") + field +
                     QStringLiteral(" POSITION %1").arg(Position));
    alter.ExecSQL();
    scope.Commit();
}
