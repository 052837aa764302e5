/*
 * Reads and writes the job-class and rate tables and turns expected failures into EJobClassRefused
 * with a message fit to show. Each write opens a TTransactionScope, runs its statements and calls
 * Commit last, so an exception on the way leaves before the commit. Nothing is cached between
 * calls: the readers query each time. In the optional columns, other than the inactive flag, empty
 * text and zero are written as null, and the checks for unclassified classes depend on that.
 */
#include "dues/setup/jobclasses/JobClassRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"

const QString TJobClassRules::kBlankCode = QStringLiteral("Job class cannot be blank, no change was saved.");
const QString TJobClassRules::kCodeTaken =
        QStringLiteral("This job class code may already be used.  Please try a different code.");
const QString TJobClassRules::kCodeTooLong = QStringLiteral("The job class code is longer than its 35 characters.");
const QString TJobClassRules::kDeleteQuestion = QStringLiteral("Delete this job classification and all associated rates?");
const QString TJobClassRules::kIOQuestion = QStringLiteral(
        "You have not entered a matching IO Classification code for this Job Classification.  You will be required to "
        "do so during the month-end procss.  Do you want to enter this now?");

namespace {

// Compared with QString::size(), which counts UTF-16 units: a code of 35 passes and one of 36 is
// refused before any statement runs.
constexpr int kCodeSize = 35;

QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
// AllClassesHaveIOCode looks for null, so a stored 0 would count there as a classification.
QVariant IntOrNull(int value) { return value == 0 ? QVariant() : QVariant(value); }

// Reads the row the query stands on and does not move it. Fields are looked up by name, so the
// select must return all these columns; both callers use "Select *". A column added here also
// needs a place in Save's update, or edits to it are not stored.
TJobClass ReadClass(TDataSet& q) {
    TJobClass c;
    const auto text = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    c.Code = text("JOB_CLASS_CODE");
    c.Description = text("JOB_CLASS_DESCRIPTION");
    c.TypeCode = text("JOB_CLASS_TYPE_CODE");
    c.Description2 = text("DESCRIPTION2");
    c.ContractCode = text("CONTRACT_CODE");
    c.Inactive = text("INACTIVE_CLASS");
    c.RepName = text("REP_NAME");
    c.WageRateCode = text("WAGE_RATE_CODE");
    c.VariantCode = text("VARIANT_CODE");
    c.IOIndustry = text("IO_INDUSTRY_CODE");
    c.IOCategory = q.FieldByName(QStringLiteral("IO_CATEGORY_CODE"))->AsInteger();
    c.IOClass = q.FieldByName(QStringLiteral("IO_JOB_CLASS_CODE"))->AsInteger();
    return c;
}

// Trimming serves the blank test only: a code of three spaces is refused, while " A1" passes,
// keeps its leading space and counts as three characters.
void CheckCode(const QString& code) {
    if (code.trimmed().isEmpty())
        throw EJobClassRefused(TJobClassRules::kBlankCode);
    if (code.size() > kCodeSize)
        throw EJobClassRefused(TJobClassRules::kCodeTooLong);
}

}  // namespace

TJobClassRules::TJobClassRules(TDatabase& database) : database_(database) {}

std::vector<TJobClass> TJobClassRules::Classes(bool activeOnly) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    // COALESCE makes a null flag count as 'F'. Without it the comparison with null would not be
    // true, and classes with no flag would drop out of the active list.
    q.SetSQLText(activeOnly ? QStringLiteral("Select * from JOB_CLASS_CODE where COALESCE(INACTIVE_CLASS, 'F') in ('F', '') "
                                             "ORDER BY JOB_CLASS_CODE")
                            : QStringLiteral("Select * from JOB_CLASS_CODE ORDER BY JOB_CLASS_CODE"));
    q.Open();
    std::vector<TJobClass> classes;
    for (q.First(); !q.Eof(); q.Next())
        classes.push_back(ReadClass(q));
    return classes;
}

bool TJobClassRules::Find(const QString& code, TJobClass& found) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("Select * from JOB_CLASS_CODE where JOB_CLASS_CODE = :CODE"));
    q.ParamByName(QStringLiteral("CODE")).SetAsString(code);
    q.Open();
    // When no row matches, the caller's object is left as it was.
    if (q.Eof())
        return false;
    found = ReadClass(q);
    return true;
}

void TJobClassRules::AddClass(const QString& code) {
    CheckCode(code);
    TTransactionScope scope(database_);
    // Selecting the constant 1 makes a valid result mean that a row exists, whatever its columns
    // hold.
    if (SelectOne(database_, QStringLiteral("select 1 from JOB_CLASS_CODE where JOB_CLASS_CODE = :CODE"), {{"CODE", code}}).isValid())
        throw EJobClassRefused(kCodeTaken);
    try {
        ExecOne(database_, QStringLiteral("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values (:CODE, 'F')"),
                {{"CODE", code}});
    } catch (const std::exception& e) {
        // Another workstation took the code after the check.
        if (IsKeyViolation(e) || IsLockConflict(e))
            throw EJobClassRefused(kCodeTaken);
        // Other errors go on unchanged, so that a failed connection, for example, is not reported
        // as a code in use.
        throw;
    }
    scope.Commit();
}

void TJobClassRules::ChangeCode(const QString& oldCode, const QString& newCode) {
    CheckCode(newCode);
    // Without this return the check below would find the class's own row and refuse its code as
    // taken. A blank code is refused even when both are equal, since CheckCode runs first.
    if (newCode == oldCode)
        return;
    TTransactionScope scope(database_);
    if (SelectOne(database_, QStringLiteral("select 1 from JOB_CLASS_CODE where JOB_CLASS_CODE = :CODE"), {{"CODE", newCode}})
                .isValid())
        throw EJobClassRefused(kCodeTaken);
    try {
        // The class row goes first, so a clash on the new code stops the change before the rates
        // are touched. If the second update fails, Commit is not reached, and the class and its
        // rates do not part.
        ExecOne(database_, QStringLiteral("update JOB_CLASS_CODE set JOB_CLASS_CODE = :NEW_CODE where JOB_CLASS_CODE = :OLD_CODE"),
                {{"NEW_CODE", newCode}, {"OLD_CODE", oldCode}});
        // The rates belong to the class: they follow its code rather than stay behind without one.
        ExecOne(database_, QStringLiteral("update JOB_CLASS_RATE set JOB_CLASS_CODE = :NEW_CODE where JOB_CLASS_CODE = :OLD_CODE"),
                {{"NEW_CODE", newCode}, {"OLD_CODE", oldCode}});
    } catch (const std::exception& e) {
        // Another workstation took the code after the check.
        if (IsKeyViolation(e) || IsLockConflict(e))
            throw EJobClassRefused(kCodeTaken);
        throw;
    }
    scope.Commit();
}

bool TJobClassRules::Save(const TJobClass& c) {
    TTransactionScope scope(database_);
    // The old flag has to be read before the update; afterwards it would match the new one and
    // Save could not report a change.
    const QString before = SelectOne(database_, QStringLiteral("select INACTIVE_CLASS from JOB_CLASS_CODE where JOB_CLASS_CODE = :CODE"),
                                     {{"CODE", c.Code}})
                                   .toString();
    // The code only selects the row here and is not written; a new code goes through ChangeCode.
    ExecOne(database_,
            QStringLiteral("update JOB_CLASS_CODE set JOB_CLASS_DESCRIPTION = :D, JOB_CLASS_TYPE_CODE = :T, DESCRIPTION2 = :D2, "
                           "CONTRACT_CODE = :C, INACTIVE_CLASS = :I, REP_NAME = :R, WAGE_RATE_CODE = :W, VARIANT_CODE = :V, "
                           "IO_INDUSTRY_CODE = :II, IO_CATEGORY_CODE = :IC, IO_JOB_CLASS_CODE = :IJ where JOB_CLASS_CODE = :CODE"),
            {{"D", TextOrNull(c.Description)},
             {"T", TextOrNull(c.TypeCode)},
             {"D2", TextOrNull(c.Description2)},
             {"C", TextOrNull(c.ContractCode)},
             {"I", c.Inactive.isEmpty() ? QStringLiteral("F") : c.Inactive},
             {"R", TextOrNull(c.RepName)},
             {"W", TextOrNull(c.WageRateCode)},
             {"V", TextOrNull(c.VariantCode)},
             {"II", TextOrNull(c.IOIndustry)},
             {"IC", IntOrNull(c.IOCategory)},
             {"IJ", IntOrNull(c.IOClass)},
             {"CODE", c.Code}});
    scope.Commit();
    const QString after = c.Inactive.isEmpty() ? QStringLiteral("F") : c.Inactive;
    // Empty counts as 'F' on both sides: from null to 'F' returns false, from 'F' to 'T' returns
    // true. A change to the description alone returns false.
    return (before.isEmpty() ? QStringLiteral("F") : before) != after;
}

void TJobClassRules::Delete(const QString& code) {
    TTransactionScope scope(database_);
    // Rates go first, so that at no point is there a rate whose class is already gone.
    ExecOne(database_, QStringLiteral("delete from JOB_CLASS_RATE where JOB_CLASS_CODE = :CODE"), {{"CODE", code}});
    ExecOne(database_, QStringLiteral("delete from JOB_CLASS_CODE where JOB_CLASS_CODE = :CODE"), {{"CODE", code}});
    scope.Commit();
}

std::vector<TJobClassRate> TJobClassRules::Rates(const QString& code) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("Select * from Job_Class_Rate Where Job_Class_Code=:Job_Class_Code "
                                "order by JOB_CLASS_CODE, Effective_Date DESC"));
    q.ParamByName(QStringLiteral("Job_Class_Code")).SetAsString(code);
    // Rates keep their four places; how many show is the screen's choice.
    q.LiteQuery().BCDRounding = false;
    q.Open();
    std::vector<TJobClassRate> rates;
    for (q.First(); !q.Eof(); q.Next())
        rates.push_back({q.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->AsDate(), q.FieldByName(QStringLiteral("RATE"))->AsCurrency()});
    return rates;
}

void TJobClassRules::AddRate(const QString& code, const QDate& effective, TMoney rate) {
    // The date is half of what identifies a rate, as DeleteRate finds the row by code and date, so
    // an invalid one is refused before a transaction opens.
    if (!effective.isValid())
        throw EJobClassRefused(QStringLiteral("Please enter the rate's effective date."));
    TTransactionScope scope(database_);
    try {
        ExecOne(database_, QStringLiteral("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values (:CODE, :D, :R)"),
                {{"CODE", code}, {"D", effective}, {"R", QVariant::fromValue(rate)}});
    } catch (const std::exception& e) {
        // Only a key violation means that the date is taken. Unlike in AddClass, a lock conflict
        // is passed on as it is.
        if (IsKeyViolation(e))
            throw EJobClassRefused(QStringLiteral("This job class already has a rate effective on that date."));
        throw;
    }
    scope.Commit();
}

void TJobClassRules::DeleteRate(const QString& code, const QDate& effective) {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from JOB_CLASS_RATE where JOB_CLASS_CODE = :CODE and EFFECTIVE_DATE = :D"),
            {{"CODE", code}, {"D", effective}});
    scope.Commit();
}

void TJobClassRules::SetIOClass(const QString& code, const QString& industry, int category, int ioClass) {
    TTransactionScope scope(database_);
    // The three columns are written together because a classification number has meaning only
    // within its industry and category. An empty industry with two zeros clears all three to null.
    ExecOne(database_,
            QStringLiteral("update JOB_CLASS_CODE set IO_INDUSTRY_CODE = :II, IO_CATEGORY_CODE = :IC, IO_JOB_CLASS_CODE = :IJ "
                           "where JOB_CLASS_CODE = :CODE"),
            {{"II", TextOrNull(industry)}, {"IC", IntOrNull(category)}, {"IJ", IntOrNull(ioClass)}, {"CODE", code}});
    scope.Commit();
}

bool TJobClassRules::AllClassesHaveIOCode() const {
    // Stops at the first gap found. Inactive classes count too, unlike in
    // ActiveClassesWithoutIOCode, and an empty table gives true.
    return !SelectOne(database_, QStringLiteral("select first 1 1 from JOB_CLASS_CODE where IO_JOB_CLASS_CODE is null")).isValid();
}

void TJobClassRules::ApplyIOClass(const QStringList& codes, const QString& industry, int category, int ioClass) {
    TTransactionScope scope(database_);
    // Each SetIOClass call opens and commits a scope of its own inside this one, so treating the
    // list as one unit rests on how TTransactionScope nests.
    for (const QString& code : codes)
        SetIOClass(code, industry, category, ioClass);
    scope.Commit();
}

QStringList TJobClassRules::ActiveClassesWithoutIOCode() const {
    QStringList codes;
    for (const TJobClass& c : Classes(true))
        if (!c.HasIOClass() || c.IOIndustry.isEmpty())
            codes << c.Code;
    return codes;
}
