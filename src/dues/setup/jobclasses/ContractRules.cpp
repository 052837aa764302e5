/*
 * Reads and writes contracts and their notes, variants, job classes and signatory employers
 * through SQL on the database given to the constructor. The read methods each open their own query
 * and copy the rows into plain structs, so callers hold values and no cursor. The saving methods
 * first check lengths (and a contract's code for blank), raise EJobClassRefused before a
 * transaction is opened, then write inside a TTransactionScope that takes effect at Commit.
 * Nothing is cached between calls, so a list has to be read again after a write. Questions and
 * messages are left to the caller: Delete merely compares an answer already given, and
 * CascadeDates runs without asking.
 */
#include "dues/setup/jobclasses/ContractRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/datasets/tvnClientDS.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "platform/data/Field.h"

const QString TContractRules::kDeleteWarning = QStringLiteral(
        "This will delete this contract and all associated records (notes, signatory employers, requested skills, "
        "holidays).  Press OK to continue.");
// Delete compares the typed answer with this exactly, so "yes" or "YES " deletes nothing.
const QString TContractRules::kConfirmAnswer = QStringLiteral("YES");
const QString TContractRules::kCascadeQuestion = QStringLiteral(
        "This will update the Expiration and Notify dates  for all Contractors who have signed Contracts marked with "
        "\"Common Expiration Date\"\rProceed?");
const QString TContractRules::kCascadeDone = QStringLiteral("Dates successfully updated.");
const QString TContractRules::kCascadeFailed = QStringLiteral("Problem updating Dates.");

namespace {

// Limit for both contract codes and variant codes. The refusal messages spell out 35 themselves,
// so a new size has to be changed there too; kNoteSize and its message are tied in the same way.
constexpr int kCodeSize = 35;
constexpr int kNoteSize = 500;

// An empty text is written as NULL, not as an empty string. JobClassesOfVariant searches with IS
// NULL for a variant without a code, so both sides treat "no code" alike.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
// An invalid QDate, which is also what a default-constructed one is, stands for "no date" and
// becomes NULL in the table.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

}  // namespace

TContractRules::TContractRules(TDatabase& database) : database_(database) {}

std::vector<TContract> TContractRules::Contracts(const QString& mode) const {
    std::vector<TContract> contracts;
    // Returns before a query is even created, so "NONE" costs no database access.
    if (mode == QLatin1String("NONE"))
        return contracts;
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    // The mode is matched case-sensitively: "ALL" lists the whole table, while "all" falls to the
    // other branch and is looked up as a contract code. A code that no row has gives an empty
    // list, not an error.
    if (mode == QLatin1String("ALL")) {
        q.SetSQLText(QStringLiteral("SELECT * FROM CONTRACT ORDER BY CONTRACT_CODE"));
    } else {
        q.SetSQLText(QStringLiteral("SELECT * FROM CONTRACT WHERE CONTRACT.CONTRACT_CODE = :CODE ORDER BY CONTRACT_CODE"));
        q.ParamByName(QStringLiteral("CODE")).SetAsString(mode);
    }
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto field = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name)); };
        // The values fill TContract by position, in the order its fields are declared. The first
        // four are all QString, so swapping two of them, or reordering the struct, still compiles
        // and puts the texts in the wrong fields.
        contracts.push_back({field("CONTRACT_CODE")->AsString(), field("DESCRIPTION")->AsString(), field("BOND_REQUIRED")->AsString(),
                             field("INACTIVE_RECORD")->AsString(), field("EFFECTIVE_START_DATE")->AsDate(),
                             field("EFFECTIVE_END_DATE")->AsDate()});
    }
    return contracts;
}

// Notes come oldest first; the order of several notes with the same date is not fixed by the
// query.
std::vector<TContractNote> TContractRules::Notes(const QString& contract) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("SELECT * FROM CONTRACT_NOTE WHERE CONTRACT_CODE = :CONTRACT_CODE ORDER BY CONTRACT_CODE, NOTE_DATE"));
    q.ParamByName(QStringLiteral("CONTRACT_CODE")).SetAsString(contract);
    q.Open();
    std::vector<TContractNote> notes;
    for (q.First(); !q.Eof(); q.Next())
        notes.push_back({q.FieldByName(QStringLiteral("CONTRACT_NOTE_ID"))->AsInteger(), q.FieldByName(QStringLiteral("NOTE_DATE"))->AsDate(),
                         q.FieldByName(QStringLiteral("CONTRACT_NOTE"))->AsString()});
    return notes;
}

// Shared by JobClasses and JobClassesOfVariant, which differ only in their WHERE clause. The
// statement must contain :CONTRACT_CODE, and must contain :VARIANT_CODE exactly when a non-empty
// variant is passed.
std::vector<TContractJobClass> TContractRules::ReadJobClasses(const QString& sql, const QString& contract,
                                                              const QString& variant) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("CONTRACT_CODE")).SetAsString(contract);
    // An empty variant means the statement has no such parameter, either because all classes are
    // wanted or because the clause is IS NULL.
    if (!variant.isEmpty())
        q.ParamByName(QStringLiteral("VARIANT_CODE")).SetAsString(variant);
    q.Open();
    std::vector<TContractJobClass> classes;
    for (q.First(); !q.Eof(); q.Next())
        classes.push_back({q.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->AsString(),
                           q.FieldByName(QStringLiteral("JOB_CLASS_DESCRIPTION"))->AsString(),
                           q.FieldByName(QStringLiteral("DESCRIPTION2"))->AsString(),
                           q.FieldByName(QStringLiteral("WAGE_RATE_CODE"))->AsString()});
    return classes;
}

// The empty variant passed on sets no second parameter, so classes with and without a variant code
// are both returned.
std::vector<TContractJobClass> TContractRules::JobClasses(const QString& contract) const {
    return ReadJobClasses(QStringLiteral("SELECT JC.* FROM JOB_CLASS_CODE JC WHERE CONTRACT_CODE = :CONTRACT_CODE\n"
                                         "ORDER BY JOB_CLASS_CODE"),
                          contract, QString());
}

std::vector<TContractJobClass> TContractRules::JobClassesOfVariant(const QString& contract, const QString& variant) const {
    // The variant's code is a value, never part of the statement.
    const QString clause = variant.isEmpty() ? QStringLiteral("and VARIANT_CODE IS NULL") : QStringLiteral("and VARIANT_CODE = :VARIANT_CODE");
    // Only the fixed clause text is joined in. For variant "A" it ends in "= :VARIANT_CODE" and
    // ReadJobClasses binds "A"; for an empty one it ends in "IS NULL", since in SQL a comparison
    // with = never matches a NULL.
    return ReadJobClasses(QStringLiteral("SELECT JC.* FROM JOB_CLASS_CODE JC WHERE CONTRACT_CODE = :CONTRACT_CODE\n") + clause +
                                  QStringLiteral("\nORDER BY JOB_CLASS_CODE"),
                          contract, variant);
}

std::vector<TContractSignatory> TContractRules::Signatories(const QString& contract) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    // An inner join, used to fetch the employer's name: a signatory row whose EMPLOYER_CODE has no
    // EMPLOYER row does not appear in the list.
    q.SetSQLText(QStringLiteral("SELECT EC.EMPLOYER_CODE, EC.LOA_DATE, EC.INACTIVE_CONTRACT, E.EMPLOYER_NAME FROM EMPLOYER_CONTRACT EC, "
                                "EMPLOYER E WHERE CONTRACT_CODE = :CONTRACT_CODE and (EC.EMPLOYER_CODE = E.EMPLOYER_CODE) ORDER BY "
                                "EC.EMPLOYER_CODE"));
    q.ParamByName(QStringLiteral("CONTRACT_CODE")).SetAsString(contract);
    q.Open();
    std::vector<TContractSignatory> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString(), q.FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString(),
                        q.FieldByName(QStringLiteral("INACTIVE_CONTRACT"))->AsString(), q.FieldByName(QStringLiteral("LOA_DATE"))->AsDate()});
    return rows;
}

std::vector<TContractVariant> TContractRules::Variants(const QString& contract) const {
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("SELECT * FROM CONTRACT_VARIANT WHERE CONTRACT_CODE = :C ORDER BY CONTRACT_CODE, VARIANT_CODE"));
    q.ParamByName(QStringLiteral("C")).SetAsString(contract);
    q.Open();
    std::vector<TContractVariant> variants;
    for (q.First(); !q.Eof(); q.Next()) {
        const auto field = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name)); };
        variants.push_back({field("CONTRACT_VARIANT_TABLE_ID")->AsInteger(), field("CONTRACT_CODE")->AsString(),
                            field("VARIANT_CODE")->AsString(), field("DESCRIPTION")->AsString(),
                            field("SINGLE_EXPIRATION_DATE")->AsString(), field("CONTRACT_EXPIRE_DATE")->AsDate(),
                            field("NOTIFY_DATE")->AsDate()});
    }
    return variants;
}

// Key decides between insert and update: 0 gets a fresh key and a new row, any other value updates
// the row with that key. The caller's struct is const, so the returned key must be stored in it,
// or saving it again would insert a second row.
int TContractRules::SaveVariant(const TContractVariant& v) {
    if (v.VariantCode.size() > kCodeSize)
        throw EJobClassRefused(QStringLiteral("The class variant is longer than its 35 characters."));
    if (v.Description.size() > 50)
        throw EJobClassRefused(QStringLiteral("The description is longer than its 50 characters."));
    TTransactionScope scope(database_);
    const int key = v.Key != 0 ? v.Key
                               : GetRandomUniqueKey(database_.DatabaseName, QStringLiteral("CONTRACT_VARIANT"),
                                                    QStringLiteral("CONTRACT_VARIANT_TABLE_ID"));
    // One value list serves both statements below, so both have to use the same parameter names.
    // SingleExpiration is narrowed to two values: exactly "T" stays "T", while empty, "t" or
    // anything else is written as "F".
    const TSqlParamValues values{{"K", key},
                                 {"C", v.ContractCode},
                                 {"V", TextOrNull(v.VariantCode)},
                                 {"D", TextOrNull(v.Description)},
                                 {"S", v.SingleExpiration == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("F")},
                                 {"E", DateOrNull(v.ExpireDate)},
                                 {"N", DateOrNull(v.NotifyDate)}};
    if (v.Key != 0)
        ExecOne(database_,
                QStringLiteral("update CONTRACT_VARIANT set CONTRACT_CODE = :C, VARIANT_CODE = :V, DESCRIPTION = :D, "
                               "SINGLE_EXPIRATION_DATE = :S, CONTRACT_EXPIRE_DATE = :E, NOTIFY_DATE = :N where "
                               "CONTRACT_VARIANT_TABLE_ID = :K"),
                values);
    else
        ExecOne(database_,
                QStringLiteral("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, VARIANT_CODE, DESCRIPTION, "
                               "SINGLE_EXPIRATION_DATE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE) values (:K, :C, :V, :D, :S, :E, :N)"),
                values);
    scope.Commit();
    return key;
}

void TContractRules::DeleteVariant(int key) {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from CONTRACT_VARIANT where CONTRACT_VARIANT_TABLE_ID = :K"), {{"K", key}});
    scope.Commit();
}

// Works without knowing whether the contract exists: it tries the update and inserts if no row was
// hit. The code is the key of that search, so saving under a changed code does not rename a
// contract but updates or creates the one with the new code.
void TContractRules::Save(const TContract& c) {
    if (c.Code.trimmed().isEmpty())
        throw EJobClassRefused(QStringLiteral("Please enter a contract code."));
    if (c.Code.size() > kCodeSize)
        throw EJobClassRefused(QStringLiteral("The contract code is longer than its 35 characters."));
    if (c.Description.size() > 50)
        throw EJobClassRefused(QStringLiteral("The description is longer than its 50 characters."));
    // For the two flags only an empty text turns into "F"; any other text is written as given,
    // unlike SingleExpiration in SaveVariant.
    const TSqlParamValues values{{"CODE", c.Code},
                                 {"D", TextOrNull(c.Description)},
                                 {"S", DateOrNull(c.StartDate)},
                                 {"B", c.BondRequired.isEmpty() ? QStringLiteral("F") : c.BondRequired},
                                 {"E", DateOrNull(c.EndDate)},
                                 {"I", c.Inactive.isEmpty() ? QStringLiteral("F") : c.Inactive}};
    TTransactionScope scope(database_);
    const int changed = ExecOne(database_,
                                QStringLiteral("update CONTRACT set DESCRIPTION = :D, EFFECTIVE_START_DATE = :S, BOND_REQUIRED = :B, "
                                               "EFFECTIVE_END_DATE = :E, INACTIVE_RECORD = :I where CONTRACT_CODE = :CODE"),
                                values);
    // Zero changed rows means that the code is not in the table yet. Update and insert share the
    // transaction, so they are committed together.
    if (changed == 0)
        ExecOne(database_,
                QStringLiteral("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION, EFFECTIVE_START_DATE, BOND_REQUIRED, "
                               "EFFECTIVE_END_DATE, INACTIVE_RECORD) values (:CODE, :D, :S, :B, :E, :I)"),
                values);
    scope.Commit();
}

// Each call adds a new row; a note already written is not changed. A text of exactly 500
// characters passes, 501 are refused.
int TContractRules::AddNote(const QString& contract, const QString& text, const QDate& date) {
    if (text.size() > kNoteSize)
        throw EJobClassRefused(QStringLiteral("The note is longer than its 500 characters."));
    TTransactionScope scope(database_);
    const int key = GetRandomUniqueKey(database_.DatabaseName, QStringLiteral("CONTRACT_NOTE"), QStringLiteral("CONTRACT_NOTE_ID"));
    ExecOne(database_,
            QStringLiteral("insert into CONTRACT_NOTE (CONTRACT_NOTE_ID, CONTRACT_CODE, NOTE_DATE, CONTRACT_NOTE) values (:K, :C, :D, :N)"),
            {{"K", key}, {"C", contract}, {"D", date}, {"N", text}});
    scope.Commit();
    return key;
}

bool TContractRules::Delete(const QString& contract, const QString& answer, const QString& userName) {
    // Checked before the transaction starts, so a wrong answer leaves the database untouched.
    if (answer != kConfirmAnswer)
        return false;
    TTransactionScope scope(database_);
    // The dependent rows go first and the CONTRACT row last, so that no step leaves notes,
    // variants or signatories pointing to a contract already gone.
    ExecOne(database_, QStringLiteral("delete from CONTRACT_NOTE where CONTRACT_CODE = :C"), {{"C", contract}});
    // An exception thrown by this hook leaves before Commit, with the notes deleted but the
    // contract still there, which is the state the shared transaction has to undo. Calling an
    // empty std::function would throw, hence the test.
    if (AfterNotesDeleted)
        AfterNotesDeleted();
    ExecOne(database_, QStringLiteral("delete from CONTRACT_VARIANT where CONTRACT_CODE = :C"), {{"C", contract}});
    ExecOne(database_, QStringLiteral("delete from EMPLOYER_CONTRACT where CONTRACT_CODE = :C"), {{"C", contract}});
    ExecOne(database_, QStringLiteral("delete from CONTRACT where CONTRACT_CODE = :C"), {{"C", contract}});
    scope.Commit();
    // Logged after the commit, so the line appears only for a delete that went through. True is
    // returned even if no contract had that code, as the row counts are not looked at.
    if (LogDebug)
        LogDebug(contract + QStringLiteral(" deleted by ") + userName);
    return true;
}

// The date changes themselves are made by the stored procedure. It takes no parameters, so the run
// cannot be limited to one contract from here.
void TContractRules::CascadeDates() {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("execute procedure CASCADE_EXPIRE_DATES"));
    scope.Commit();
}
