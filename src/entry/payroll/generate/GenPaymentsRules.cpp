/*
 * Builds the SQL, counts and option checks that the payment-generating dialog acts on, and holds
 * the texts it shows when it refuses. Each member-list function returns a statement together with
 * its parameter values, for the caller to bind and open. A custom query instead passes through
 * CustomMemberSelection, which adds the member key and has the parser read the result. Refusals
 * travel in two ways: the query and import-file functions raise a database error, while the option
 * checks hand a text back and leave showing it to the caller. Nothing here keeps state between
 * calls.
 */
#include "entry/payroll/generate/GenPaymentsRules.h"

#include "db/sql/SqlParsingService.h"
#include "platform/data/DatabaseError.h"

#include <QFile>

namespace gen_payments {

// A const at namespace scope is normally private to its source file; the extern declarations in
// the included header are what make these texts visible to other files.
const QString kContractorRequired = QStringLiteral("Contractor required");
const QString kBankCodeRequired = QStringLiteral("Bank Code required");
const QString kImportFileRequired = QStringLiteral("Import file required");
const QString kImportFileNotFound = QStringLiteral("Import file not found");
const QString kQueryFileRequired = QStringLiteral("Query file required");
const QString kQueryFileNotFound = QStringLiteral("Query file not found");
const QString kNothingToCreate = QStringLiteral("No payments to be created based on input criteria.");
const QString kCannotOpenImportFile = QStringLiteral(
        "Cannot open import file, you may have it open in another program.  Please make sure the file is not being "
        "used and try again.");
const QString kEmployerNotIdentified = QStringLiteral("Employer must be indentified");
const QString kBankCodeNotIdentified = QStringLiteral("Bank Code must be indentified");
const QString kChargesOnlyWithExcess = QStringLiteral(
        "Invalid import configuration: \"Charges Only\" option cannot be used in conjunction wtih \"Apply Excess\" "
        "option");
const QString kDepositOnlyWithExcess = QStringLiteral(
        "Invalid import configuration: \"Deposit Only\" option cannot be used in conjunction wtih \"Apply Excess\" "
        "option");
const QString kDepositOnlyWithChargesOnly = QStringLiteral(
        "Invalid import configuration: \"Deposit Only\" option cannot be used in conjunction wtih \"Charges Only\" "
        "option");
const QString kBasicDuesRequired = QStringLiteral(
        "\"Include Basic Dues\" option is required when \"Adjust Local Dues...\" option is selected.  Please unselect "
        "this option, or change the charge settings using the details button on the main form.");
const QString kWorkingDuesRequired = QStringLiteral(
        "\"Include Working Dues\" option is required when \"Adjust Working Dues...\" option is selected.  Please "
        "unselect this option, or change the charge settings using the details button on the main form.");
const QString kEmployerRequiredForMatch = QStringLiteral(
        "An employer must first be identified in the batch details when \"Match both Employee ID...\" option is "
        "selected.  Please unselect this option, or identify the employer using the details button on the main "
        "form.");
// A prefix, not a whole message: the reason is appended, either kNotOneSelect or the database's
// own error text, hence the space at the end.
const QString kQueryProblem = QStringLiteral(
        "Problem querying member database, Try editing the custom query with the \"edit\" button.  Error: ");

const QString kQueryFileNameRequired = QStringLiteral("File name required for custom group.");
const QString kNotOneSelect = QStringLiteral("The custom query must be one SELECT statement.");

namespace {

// A column name cannot be bound as a parameter, so it is put into the text; it must stay a fixed
// name supplied by the code, as in the two callers below. The value is always bound as VALUE.
TMemberListStatement MemberList(const QString& column, const QString& value, bool activeOnly) {
    TMemberListStatement list;
    list.Sql = QStringLiteral("Select MEMBER_TABLE_ID, MEMBER_ID from Member A\nwhere A.%1 = :VALUE").arg(column);
    list.Params = {{QStringLiteral("VALUE"), value}};
    // Appending works because the statement ends inside its WHERE clause; an ORDER BY added above
    // would break it.
    if (activeOnly)
        list.Sql += QStringLiteral("\nand A.MEMBER_STATUS_CODE = 'A'");
    return list;
}

}  // namespace

TMemberListStatement CurrentEmployees(const QString& employerCode, bool activeOnly) {
    return MemberList(QStringLiteral("EMPLOYER_CODE"), employerCode, activeOnly);
}

TMemberListStatement MembersWithBankCode(const QString& bankCode, bool activeOnly) {
    return MemberList(QStringLiteral("BANK_CODE"), bankCode, activeOnly);
}

// The last batch is the finalized one with the highest PAYROLL_BATCH_TABLE_ID. An employer with no
// finalized batch makes the sub-select null, so the list is empty rather than an error. DISTINCT
// keeps a member with several rows in that batch from being listed twice.
TMemberListStatement LastBatchMembers(const QString& employerCode, bool activeOnly) {
    TMemberListStatement list;
    list.Sql = QStringLiteral(
            "Select DISTINCT WF.MEMBER_TABLE_ID, M.MEMBER_ID from WORKING_FEE WF \n"
            "JOIN MEMBER M on M.MEMBER_TABLE_ID = WF.MEMBER_TABLE_ID \n"
            " WHERE WF.PAYROLL_BATCH_TABLE_ID = (SELECT FIRST 1 PB.PAYROLL_BATCH_TABLE_ID FROM \n"
            " PAYROLL_BATCH PB Where PB.EMPLOYER_CODE = :EMPLOYER_CODE and PB.FINALIZED = 'T'\n"
            " ORDER BY PAYROLL_BATCH_TABLE_ID DESC)");
    list.Params = {{QStringLiteral("EMPLOYER_CODE"), employerCode}};
    // The sub-select is already closed by its parenthesis, so this condition joins the outer WHERE
    // and filters members, not batches.
    if (activeOnly)
        list.Sql += QStringLiteral("\nand M.MEMBER_STATUS_CODE = 'A'");
    return list;
}

TMemberListStatement AllActiveMembers() {
    return {QStringLiteral("Select M.MEMBER_TABLE_ID, M.MEMBER_ID from MEMBER M \nWhere M.MEMBER_STATUS_CODE = 'A'"),
            {}};
}

// Walks the text once, tracking quotes and parenthesis depth. "select DISTINCT NAME from MEMBER
// MEMBER_1" becomes "select DISTINCT MEMBER_1.MEMBER_TABLE_ID, NAME from MEMBER MEMBER_1". The key
// is added under the alias MEMBER_1, so the query has to use that alias. Text in which no SELECT
// is found comes back unchanged.
QString AddMemberKeyToQuery(const QString& sql) {
    if (sql.toUpper().contains(QLatin1String("MEMBER_1.MEMBER_TABLE_ID")))
        return sql;
    // The first SELECT outside parentheses and quoted text is the outermost one.
    int depth = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside quotes only the same quote character ends the run, so parentheses and the word
        // SELECT there are ignored. A doubled quote closes and at once reopens the run, which
        // leaves the state right.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && sql.mid(i, 7).compare(QLatin1String("SELECT "), Qt::CaseInsensitive) == 0 &&
                   (i == 0 || !sql[i - 1].isLetterOrNumber())) {
            // "SELECT " is seven characters, so this is where the first column starts; "DISTINCT "
            // adds nine more.
            int at = i + 7;
            // "SELECT DISTINCT ..." keeps its word first.
            if (sql.mid(at, 9).compare(QLatin1String("DISTINCT "), Qt::CaseInsensitive) == 0)
                at += 9;
            return sql.left(at) + QStringLiteral("MEMBER_1.MEMBER_TABLE_ID, ") + sql.mid(at);
        }
    }
    return sql;
}

// The order matters: the text is narrowed to one statement first, then the key is added, and the
// parser reads the final text that will run.
QString CustomMemberSelection(const QString& sql) {
    QString text = sql.trimmed();
    // Closing semicolons are harmless and dropped. "select A from B;;" passes, while "select A
    // from B; delete from B" still holds one afterwards and is refused, as is a semicolon inside a
    // quoted value.
    while (text.endsWith(u';'))
        text.chop(1);
    const auto refuse = [] { DatabaseError(kQueryProblem + kNotOneSelect); };
    if (!text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) || text.contains(u';'))
        refuse();
    text = AddMemberKeyToQuery(text);
    try {
        TSqlParsingService parser;
        parser.SetSql(text);
    } catch (const std::exception&) {
        // Whatever the parser objected to, the user gets the same refusal; the parser's own
        // message is not passed on.
        refuse();
    }
    return text;
}

// With a comma as delimiter, "123,45" counts (comma at index 3), while ",45" (index 0) and a line
// without a comma do not. Ten such lines less one header line give 9. The result can be zero or
// negative for a short file, so callers must test for "not above zero".
int CountImportLines(const QString& fileName, QChar delimiter, int skipLineCount) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        DatabaseError(kCannotOpenImportFile);
    int count = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        if (line.indexOf(delimiter) >= 1)
            ++count;
    }
    return count - skipLineCount;
}

// Starts from the defaults, SSN and "F", which an empty or unknown USE_EMPLOYEE_ID keeps. On a
// conflict Error is filled but the other members may already be set, so test Error before using
// them.
TImportOptionsResult ResolveImportOptions(const TImportOptionsRow& row) {
    TImportOptionsResult result;
    const QString use = row.UseEmployeeID.trimmed().toUpper();
    if (use == QLatin1String("T")) {
        result.IdentifyBy = TIdentifyBy::EmployeeID;
        result.UseEmployeeID = QStringLiteral("T");
    } else if (use == QLatin1String("C")) {
        result.IdentifyBy = TIdentifyBy::CardNumber;
        result.UseEmployeeID = QStringLiteral("C");
    }
    const QString excess = row.ApplyExcessCode.trimmed().toUpper();
    const bool chargeOnly = row.ChargeOnly.trimmed() == QLatin1String("T");
    if (row.DepositOnly.trimmed() != QLatin1String("T")) {
        if (excess == QLatin1String("BD"))
            result.Excess = TApplyExcess::BasicDues;
        else if (excess == QLatin1String("WD"))
            result.Excess = TApplyExcess::WorkingDues;
        // Charges only accepts no excess code at all: "BD" with CHARGE_ONLY "T" gives the refusal,
        // and so would a code that is not recognised above.
        if (chargeOnly) {
            if (!excess.isEmpty()) {
                result.Error = kChargesOnlyWithExcess;
            } else {
                result.Excess = TApplyExcess::None;
                result.ChargesOnly = true;
            }
        }
    } else if (!excess.isEmpty()) {
        result.Error = kDepositOnlyWithExcess;
    } else if (chargeOnly) {
        result.Error = kDepositOnlyWithChargesOnly;
    }
    return result;
}

// Returns the first refusal met, so a user with several conflicts sees them one at a time.
QString CheckFinishOptions(TApplyExcess excess, bool includeBasicDues, bool includeWorkingDues, bool matchEmployer,
                           const QString& batchEmployerCode) {
    if (excess == TApplyExcess::BasicDues && !includeBasicDues)
        return kBasicDuesRequired;
    if (excess == TApplyExcess::WorkingDues && !includeWorkingDues)
        return kWorkingDuesRequired;
    if (matchEmployer && batchEmployerCode.trimmed().isEmpty())
        return kEmployerRequiredForMatch;
    return {};
}

}  // namespace gen_payments
