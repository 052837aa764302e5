#pragma once
// Generating a payroll-deduction batch's payment rows from a source, without a window: one row per
// source record whose member is found, filled from the member, the batch and the source's columns,
// with the source's amounts applied; the records whose member is not found are counted and reported.
// The sources are a member list (identified by MEMBER_TABLE_ID, else MEMBER_ID), the import set or
// the association service's records turned into it. Before the service's records are imported they
// are validated: each needs a member by its SSN and one employer by its tax id.
//
// A member missing from the database is created from a file import only when the installation's
// option allows it and the batch charges no basic dues; its rows are written in one transaction
// scope that never ends the caller's own work.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>

class TClientDataSet;
class TDataSet;
class TDatabase;
class TPayrollDeductionAmounts;
class TPayrollDeductionData;
class TPayrollImport;
class TPayrollMemberLookup;

// Where the rows come from; each has its name in the batch's LAST_AUTOGEN_METHOD.
enum class TGenerationSource { CurrentEmployees, LastBatch, BankCode, CustomQuery, ImportFile, AllMembers, QeraStar };

// What generation tells a person. The defaults answer a batch caller: nothing is shown or opened.
class OSTRIVO_ENTRY_EXPORT IPayrollGenerateHost {
public:
    virtual ~IPayrollGenerateHost() = default;
    // Records done, as a whole percentage of the source's records.
    virtual void Progress(int percent) { (void)percent; }
    // Records were not generated and the import's error file lists them: true (Yes) opens it.
    virtual bool ReviewErrorFile(const QString& message) { (void)message; return false; }
    virtual void OpenFile(const QString& path) { (void)path; }
    // Records were not generated and there is no error file.
    virtual void ShowNotGenerated(const QString& message) { (void)message; }
};

class OSTRIVO_ENTRY_EXPORT TPayrollGeneratePayments {
public:
    TPayrollGeneratePayments(TDatabase& database, TPayrollDeductionData& data, TPayrollDeductionAmounts& amounts,
                             TPayrollMemberLookup& lookup, IPayrollGenerateHost& host);

    static const QString kNotGenerated;
    static const QString kErrorFileAt;
    static const QString kNoMatchingMember;
    static const QString kNoMatchingEmployer;

    // --- the installation's options and the wizard's choices
    bool UseNewDBParticipantField = false;
    bool SkipBasicOnPRDImportWhenNoMoney = false;
    // "PRDCreateMemberRecordIfMissing".
    bool CreateMemberRecordIfMissing = false;
    // The login that creates a missing member (CREATED_BY).
    QString CurrentUser;
    // The wizard's "Default # Working Dues Months" (local "0006").
    int DefaultImportWorkingDuesQty = 1;
    // The import's error file of this run, empty when none.
    QString ErrorFileName;
    // The member's current (pay rate, gross wages) for a job class on a day; they fill a row whose
    // source has no pay-rate or no gross column. Unset: such a row gets neither.
    std::function<std::pair<TMoney, TMoney>(int memberTableID, const QString& jobClass, const QDate& day)>
            CurrentRateAndGross;

    // One row per record of `source` whose member the lookup finds by `idColumn` under `lookupKey`;
    // returns how many records were not generated. The lookup key returns to MEMBER_TABLE_ID however
    // the run ends; an error ends the run and reaches the caller, the rows made so far kept.
    int GeneratePaymentRows(TDataSet& source, const QString& idColumn, const QString& lookupKey,
                            TGenerationSource kind);
    // A member list's identifier: MEMBER_TABLE_ID when it has that column, else MEMBER_ID.
    static QString SourceIDColumn(TDataSet& source);
    // The current (appended) row from the member the lookup is on and the source's current record.
    void FillPaymentRowFromMember(TDataSet& source, TGenerationSource kind);
    // A member from an import line: `name` must read "Last, First". False (nothing written) otherwise
    // or when a write fails.
    bool CreateMemberFromImport(const QString& memberID, const QString& name);

    // Each service record gets its error text; false when any did.
    bool ValidateRemittance(TClientDataSet& records, TPayrollImport& import);
    // The employee-id lookup's index, created when a database lacks it.
    void EnsureEmployeeIDIndex();
    // The batch's LAST_AUTOGEN_METHOD (and BANK_CODE for the bank-code source), posted.
    void RecordAutogenMethod(TGenerationSource kind, const QString& bankCode);
    // "EMPLOYER CODE", "LAST PRD BATCH", ...; empty for the service, which leaves the column alone.
    static QString AutogenMethod(TGenerationSource kind);
    // The number of death benefits an imported amount pays for, the fraction dropped; 0 when one
    // benefit costs nothing, so that the amount is kept and no quantity is made up.
    static int DeathBenefitQuantity(TMoney amount, TMoney price);

private:
    bool DBParticipant(TDataSet& member) const;
    TDatabase& database_;
    TPayrollDeductionData& data_;
    TPayrollDeductionAmounts& amounts_;
    TPayrollMemberLookup& lookup_;
    IPayrollGenerateHost& host_;
};
