/*
 * Applies the rules for creating, recoding, deleting and merging employers through SQL. The
 * writing methods open a TTransactionScope, run their statements and call Commit last, so an
 * exception on the way skips the commit. NewCodeRefusal is the shared check of InsertEmployer and
 * ChangeCode; it runs before their transaction, and the unique keys in the database have the final
 * word.
 */
#include "records/employer/EmployerRecord.h"

#include "db/access/NoBDEErrors.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"

const char* const kEmployerHistoryRefusal =
    "This employer cannot be deleted because associated historical employment records exist.  It is "
    "recommended to use the \"Merge\" function to eliminate this employer record.";

namespace {

// One text serves both the lookup in NewCodeRefusal and a key violation during the write, so the
// person sees the same message whichever finds the duplicate.
const QString kCodeExists = QStringLiteral("An employer exists with this employer code.  Please Try again!");

// A second employer code in any case: the primary key or the upper-case unique index refused it.
bool IsDuplicateCode(const std::exception& e) {
    constexpr int64_t kNoDup = 335544349;
    constexpr int64_t kUniqueKeyViolation = 335544665;
    if (IsKeyViolation(e))
        return true;
    // An exception of another type gives a null pointer and so false, and the callers rethrow it
    // unchanged.
    const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
    return engine && (engine->GdsCode() == kNoDup || engine->GdsCode() == kUniqueKeyViolation);
}

}  // namespace

// The local is trimmed first, so " 0134 " leaves the name alone; "0292", and also an empty local,
// adds the suffix.
QString EmployerCodeDescription(const QString& employerName, const QString& homeLocalNumber) {
    const QString local = homeLocalNumber.trimmed();
    if (local == QLatin1String("134") || local == QLatin1String("0134"))
        return employerName;
    return employerName + QStringLiteral("  (OOJ)");
}

QString TEmployerRecord::NewCodeRefusal(const QString& code) {
    if (code.trimmed().isEmpty())
        return QStringLiteral("Value required for new employer code");
    // The length counts the code as typed, spaces included: 35 characters pass, 36 are refused.
    if (code.size() > kEmployerCodeWidth)
        return QStringLiteral("The employer code is too long: at most %1 characters.").arg(kEmployerCodeWidth);
    // Both sides are in upper case, so typing "acme" finds a stored "Acme".
    const QVariant found = SelectOne(database_, QStringLiteral("Select Employer_Code from EMPLOYER\nwhere Upper(EMPLOYER_CODE) = :MYEMPLOYER"),
                                     {{QStringLiteral("MYEMPLOYER"), code.toUpper()}});
    return found.isValid() ? kCodeExists : QString();
}

QString TEmployerRecord::InsertEmployer(const QString& typedCode) {
    if (const QString refusal = NewCodeRefusal(typedCode); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
    const QString code = typedCode.toUpper();
    TTransactionScope scope(database_);
    try {
        // Typing "Acme" stores the code "ACME" and keeps "Acme" in both names.
        ExecOne(database_,
                QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, PUBLISHED_NAME, INACTIVE_RECORD, "
                               "EMPLOYER_STATUS_CODE, NON_QERA) values (:CODE, :NAME, :NAME, 'F', 'Active', 'F')"),
                {{QStringLiteral("CODE"), code}, {QStringLiteral("NAME"), typedCode.left(kEmployerNameWidth)}});
    } catch (const std::exception& e) {
        // Another workstation can insert the same code after the check above; that case becomes a
        // refusal, and any other error passes on.
        if (IsDuplicateCode(e))
            throw EEmployerRefused(kCodeExists);
        throw;
    }
    scope.Commit();
    return code;
}

QString TEmployerRecord::ChangeCode(const QString& oldCode, const QString& newCode) {
    // The lookup also finds the employer being changed, so a change of case alone, "Acme" to
    // "ACME", is refused as a duplicate.
    if (const QString refusal = NewCodeRefusal(newCode); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
    // An empty std::function throws when called, hence the test.
    if (AfterCodeCheck)
        AfterCodeCheck();
    const QString code = newCode.toUpper();
    TTransactionScope scope(database_);
    int changed = 0;
    try {
        // The trigger EMPLOYER_CODE_CHANGE carries the code to every referring row.
        changed = ExecOne(database_, QStringLiteral("update EMPLOYER set EMPLOYER_CODE = :NEW_CODE where EMPLOYER_CODE = :OLD_CODE"),
                          {{QStringLiteral("NEW_CODE"), code}, {QStringLiteral("OLD_CODE"), oldCode}});
    } catch (const std::exception& e) {
        if (IsDuplicateCode(e))
            throw EEmployerRefused(kCodeExists);
        throw;
    }
    // No matching row means that oldCode was deleted or recoded meanwhile; the throw comes before
    // Commit.
    if (changed != 1)
        throw EEmployerRefused(QStringLiteral("The employer %1 no longer exists.").arg(oldCode));
    scope.Commit();
    return code;
}

// Counts rows, not members: one member can have several periods with the employer.
int TEmployerRecord::HistoryCount(const QString& code) {
    return SelectOne(database_, QStringLiteral("select count(*) from EMPLOYMENT_HISTORY where EMPLOYER_CODE = :EMPLOYER_CODE"),
                     {{QStringLiteral("EMPLOYER_CODE"), code}})
        .toInt();
}

int TEmployerRecord::MemberCount(const QString& code) {
    return SelectOne(database_, QStringLiteral("select count(*) from MEMBER where EMPLOYER_CODE = :EMPLOYER_CODE"),
                     {{QStringLiteral("EMPLOYER_CODE"), code}})
        .toInt();
}

void TEmployerRecord::DeleteEmployer(const QString& code, TEmployeeDisposition members) {
    TTransactionScope scope(database_);
    // Counted inside the deleting transaction, so history recorded meanwhile is seen.
    if (HistoryCount(code) > 0)
        throw EEmployerRefused(QString::fromLatin1(kEmployerHistoryRefusal));
    // Merge and Leave both pass here with the members untouched; moving them is the work of
    // MergeEmployer, not of this method.
    if (members == TEmployeeDisposition::Blank)
        ExecOne(database_, QStringLiteral("Update MEMBER\nset EMPLOYER_CODE = NULL\nwhere EMPLOYER_CODE = :EMPLOYER_CODE"),
                {{QStringLiteral("EMPLOYER_CODE"), code}});
    // The portal accounts of the employer and of its contacts would otherwise still log in for an
    // employer that is gone; the contacts go with the employer below.
    ExecOne(database_,
            QStringLiteral("delete from WEB_USER where EMPLOYER_CODE = :EMPLOYER_CODE or EMPLOYER_CONTACT_TABLE_ID in "
                           "(select EMPLOYER_CONTACT_TABLE_ID from EMPLOYER_CONTACT where EMPLOYER_CODE = :EMPLOYER_CODE)"),
            {{QStringLiteral("EMPLOYER_CODE"), code}});
    // The trigger EMPLOYER_DETAILS_DELETE removes the employer's own detail rows.
    ExecOne(database_, QStringLiteral("delete from EMPLOYER where EMPLOYER_CODE = :EMPLOYER_CODE"),
            {{QStringLiteral("EMPLOYER_CODE"), code}});
    scope.Commit();
}

void TEmployerRecord::MergeEmployer(const QString& good, const QString& bad) {
    // Covers callers that come without the merge dialog: otherwise the same row would be both the
    // survivor and the one eliminated.
    if (good.compare(bad, Qt::CaseInsensitive) == 0)
        throw EEmployerRefused(QStringLiteral("An Employer cannot be merged into itself. Please select a different employer to "
                                              "merge into or click 'Cancel' to exit."));
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("execute procedure MERGE_EMPLOYER(:GOODEMPLOYER, :BADEMPLOYER)"),
            {{QStringLiteral("GOODEMPLOYER"), good}, {QStringLiteral("BADEMPLOYER"), bad}});
    scope.Commit();
}

// A month outside 1 to 12 gives an invalid QDate; 3 and 2025 give 15 March 2025.
QDate ContractNotificationDate(int month, int year) { return QDate(year, month, 15); }
