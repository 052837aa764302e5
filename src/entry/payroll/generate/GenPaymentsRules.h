#pragma once
// The rules of the generate-payments wizard, without a window: the member list of each choice (every
// value a parameter), the member key a custom query must return, the count of an import file's lines,
// what a named import specification's options settle (and which of them conflict), and the checks of
// the Options page's Finish.
#include "entry/EntryExport.h"
#include "db/access/OneStatement.h"

#include <QChar>
#include <QString>

// A member list's statement and its parameter values.
struct OSTRIVO_ENTRY_EXPORT TMemberListStatement {
    QString Sql;
    TSqlParamValues Params;
};

// Where excess money of an imported line goes.
enum class TApplyExcess { None, BasicDues, WorkingDues };
// How an imported line names its member.
enum class TIdentifyBy { SSN, EmployeeID, CardNumber };

// The options of a named import specification (a row of IMPORT_SPECIFICATION).
struct OSTRIVO_ENTRY_EXPORT TImportOptionsRow {
    QString DepositOnly, ChargeOnly, ApplyExcessCode, UseEmployeeID;
};

// What those options settle: a refusal, or the choices and the screen's "charges only".
struct OSTRIVO_ENTRY_EXPORT TImportOptionsResult {
    QString Error;
    TIdentifyBy IdentifyBy = TIdentifyBy::SSN;
    // USE_EMPLOYEE_ID of the batch: "F", "T" or "C".
    QString UseEmployeeID = QStringLiteral("F");
    TApplyExcess Excess = TApplyExcess::None;
    bool ChargesOnly = false;
};

namespace gen_payments {

OSTRIVO_ENTRY_EXPORT extern const QString kContractorRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kBankCodeRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kImportFileRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kImportFileNotFound;
OSTRIVO_ENTRY_EXPORT extern const QString kQueryFileRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kQueryFileNotFound;
OSTRIVO_ENTRY_EXPORT extern const QString kNothingToCreate;
OSTRIVO_ENTRY_EXPORT extern const QString kCannotOpenImportFile;
OSTRIVO_ENTRY_EXPORT extern const QString kEmployerNotIdentified;
OSTRIVO_ENTRY_EXPORT extern const QString kBankCodeNotIdentified;
OSTRIVO_ENTRY_EXPORT extern const QString kChargesOnlyWithExcess;
OSTRIVO_ENTRY_EXPORT extern const QString kDepositOnlyWithExcess;
OSTRIVO_ENTRY_EXPORT extern const QString kDepositOnlyWithChargesOnly;
OSTRIVO_ENTRY_EXPORT extern const QString kBasicDuesRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kWorkingDuesRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kEmployerRequiredForMatch;
OSTRIVO_ENTRY_EXPORT extern const QString kQueryProblem;
OSTRIVO_ENTRY_EXPORT extern const QString kQueryFileNameRequired;
OSTRIVO_ENTRY_EXPORT extern const QString kNotOneSelect;

// The member lists of the choices.
OSTRIVO_ENTRY_EXPORT TMemberListStatement CurrentEmployees(const QString& employerCode, bool activeOnly);
OSTRIVO_ENTRY_EXPORT TMemberListStatement MembersWithBankCode(const QString& bankCode, bool activeOnly);
OSTRIVO_ENTRY_EXPORT TMemberListStatement LastBatchMembers(const QString& employerCode, bool activeOnly);
OSTRIVO_ENTRY_EXPORT TMemberListStatement AllActiveMembers();

// A custom query returns the member key: unchanged when it has MEMBER_1.MEMBER_TABLE_ID, otherwise
// the key is added to its outermost SELECT only (sub-selects must keep their one column).
OSTRIVO_ENTRY_EXPORT QString AddMemberKeyToQuery(const QString& sql);

// A custom query's SQL (its member key added) when it is one SELECT statement the SQL parser reads;
// raises kQueryProblem followed by kNotOneSelect otherwise, so that nothing else ever runs.
OSTRIVO_ENTRY_EXPORT QString CustomMemberSelection(const QString& sql);

// The lines of an import file whose first delimiter is at the second character or later, less the
// header lines. Raises kCannotOpenImportFile when the file cannot be read.
OSTRIVO_ENTRY_EXPORT int CountImportLines(const QString& fileName, QChar delimiter, int skipLineCount);

// What a named specification's options settle.
OSTRIVO_ENTRY_EXPORT TImportOptionsResult ResolveImportOptions(const TImportOptionsRow& row);

// The Options page's Finish: empty when accepted, else the refusal.
OSTRIVO_ENTRY_EXPORT QString CheckFinishOptions(TApplyExcess excess, bool includeBasicDues, bool includeWorkingDues,
                                                bool matchEmployer, const QString& batchEmployerCode);

}  // namespace gen_payments
