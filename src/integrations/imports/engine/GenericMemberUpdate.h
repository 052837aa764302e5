#pragma once
// The generic member update: applies staged member data (IMPORT_RECORD rows with their IMPORT_FIELD
// values, in batches by process code and subcode) to MEMBER, MEMBER_WORK, MEMBER_UNION and
// MEMBER_OTHER. Each record is matched to a member by its key or by MEMBER_ID (the staged "SSN"),
// members not found are inserted when the process's insert rule allows it, and each value mapped by
// PROCESS_FIELD_LOOKUP is written by its update and case rules, with an audit row per changed field
// under one transaction batch. Every noteworthy outcome becomes a row of the exception detail.
//
// It runs under a process controller (its BeforeProcess, AfterProcess and the action controller's
// default action), inside the run's one transaction on the update connection: nothing it writes stays
// unless the whole run commits, and a record that raises leaves none of its writes (the controller's
// save point per record). Batch mode's in-memory changes of such a record are not taken back. In single-record mode each change is written as it is made; in batch
// mode the member tables are read whole, changed in memory and applied at the end, all or nothing.
//
// Matching: no member, one, or more than one with the staged MEMBER_ID (single-record mode compares
// the first 11 characters, batch mode the whole value, against every member); more than one gives
// "Multiple Records" and the record is left alone. Without make database changes nothing is written
// and the exception rows tell what would be done.
#include "integrations/IntegrationsExport.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;
class TDatabase;
class TField;
class TtvnActionController;
class TtvnProcessController;
class TtvnProcessExceptionController;
class TImportStatement;

enum TGenericUpdateType { gutIndividual, gutBatch };

// A kind of exception row.
struct OSTRIVO_INTEGRATIONS_EXPORT TGenericException {
    int Number = 0;
    QString Code;
    QString Description;
    QString ActionPast;
    QString ActionFuture;
    bool ShowAuditFields = false;
    bool Active = true;
};

// The transaction batch the audit rows of a run go under.
struct OSTRIVO_INTEGRATIONS_EXPORT TGenericBatchInfo {
    QString BatchName;
    QDate TransactionPeriod;
    QDate TransactionDate;
    // The owner's user name (BATCH_OWNER and the transactions' USER_CODE).
    QString Owner;
    QString BatchTypeCode;
    QDate ChargePeriod;
    QDate ChargeDate;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TProcessSelection {
    QString Code;
    QString Subcode;
};

class OSTRIVO_INTEGRATIONS_EXPORT TGenericMemberUpdate {
public:
    // `database` is the update connection the run's transaction is on.
    explicit TGenericMemberUpdate(TDatabase& database);
    virtual ~TGenericMemberUpdate();
    TGenericMemberUpdate(const TGenericMemberUpdate&) = delete;
    TGenericMemberUpdate& operator=(const TGenericMemberUpdate&) = delete;

    // --- run options
    bool MakeAudit = true;
    bool MakeChanges = false;
    TGenericUpdateType UpdateType = gutIndividual;
    bool ShowExceptions = true;
    // Only with MakeChanges: the selected batches' staged rows are deleted after the run.
    bool ClearImportData = false;
    TGenericBatchInfo Batch;
    // The processes ticked Include.
    std::vector<TProcessSelection> Selection;

    // The exception kinds by key ("RecordNotFoundInsert", "FieldChange", ...); Active is the
    // person's Include. Built by BuildExceptionKinds.
    std::map<QString, TGenericException>& ExceptionKinds() { return kinds_; }
    virtual void BuildExceptionKinds();

    // The staged records the run walks (the controller's data set), filled by BeforeProcess.
    TClientDataSet& ImportRecords() { return importRecords_; }
    // One row per exception (ExceptionNumber, Member_Table_ID, Import_Key, AdditionalInfo, ...).
    TClientDataSet& ExceptionDetail() { return exceptionDetail_; }
    // One row per matched member (its columns), and one per record (IMPORT_KEY and the staged values).
    TClientDataSet& MemberInfo() { return memberInfo_; }
    TClientDataSet& ImportInfo() { return importInfo_; }

    // Makes the controller run this update: its data set, BeforeProcess, AfterProcess and the action
    // controller's default action. The controllers stay the caller's.
    void Attach(TtvnProcessController& controller, TtvnActionController& actions,
                TtvnProcessExceptionController* exceptions);

    // Raises "No import batches or records selected." when the selection finds nothing.
    void BeforeProcess();
    // The record in hand of ImportRecords(). When it raises, the controller takes back the record's
    // writes (its save point) and the update forgets the batch it first wrote and the member it inserted.
    void ProcessRecord();
    // Applies what batch mode changed (raising, so that the run rolls back, when that fails), clears
    // the staged rows when asked, and prints the report when there are exception rows.
    void AfterProcess();
    // "LAST_NAME, FIRST_NAME" of the matched member, else the staged full name.
    QString SourceRecordDescription() const;
    // Deletes the staged rows (and their values) of the selected processes.
    void ClearSelectedImportRecords();

    // Called at the end of a run with exception rows (the screen prints its report); none by default.
    std::function<void(TGenericMemberUpdate&)> OnPrintReport;

    static QString ActivityCode() { return QStringLiteral("CI"); }
    static QString TransactionNumberPrefix() { return QStringLiteral("T"); }

protected:
    // A descendant may veto an exception row; never in the base.
    virtual bool SuppressGenericException(const QString& key, const QString& additionalInfo);
    // A second way to match a record when MEMBER_ID did not; false in the base.
    virtual bool FindMemberBySecondaryKey(int& memberKey);

private:
    struct MemberTable;
    struct CatalogueRow;
    struct RunStatements;
    // The record in hand, without putting back what the run remembers when it fails.
    void ApplyRecord();
    void AddGenericException(const QString& key, const QString& additionalInfo, int memberKey = 0, int importKey = 0,
                             const QString& newValue = QString(), const QString& oldValue = QString(),
                             const QString& fieldName = QString());
    void LoadImportRecords();
    void LoadCatalogue();
    void RegisterMemberTables();
    void BuildInfoLayouts();
    void LoadMemberRows(int memberKey);
    MemberTable* TableNamed(const QString& name) const;
    std::vector<int> FindMembersById(const QString& memberId);
    void InsertMemberRows();
    void CopyMemberInfo();
    void AddImportInfo(const std::vector<std::pair<QString, QString>>& values);
    void UpdateImportedField(const CatalogueRow& row, const QString& value);
    void StandardWrite(const CatalogueRow& row, MemberTable& table, TField& field, QString value);
    void WriteAudit(const CatalogueRow& row, const QString& oldValue, const QString& newValue);
    // The update statement of that text, prepared once in a run.
    TImportStatement& Update(const QString& sql);
    int TransactionBatchKey();
    int MemberTransactionKey();
    void ApplyBatchTables();
    QString SelectionCondition(const QString& alias, std::vector<QVariant>& params) const;
    QString CurrentFullName() const;

    TDatabase& database_;
    QString alias_;
    std::map<QString, TGenericException> kinds_;
    TClientDataSet importRecords_;
    TClientDataSet exceptionDetail_;
    TClientDataSet memberInfo_;
    TClientDataSet importInfo_;
    TClientDataSet processes_;
    std::vector<std::unique_ptr<MemberTable>> tables_;
    std::map<QString, std::unique_ptr<CatalogueRow>> catalogue_;
    std::unique_ptr<RunStatements> statements_;
    TtvnActionController* actions_ = nullptr;
    TtvnProcessExceptionController* exceptions_ = nullptr;

    // --- per run
    int batchKey_ = 0;
    // --- per record
    int memberKey_ = 0;
    bool notFound_ = false;
    bool insert_ = false;
    bool skipExceptions_ = false;
    bool doNotUpdate_ = false;
    bool stampsDone_ = false;
    int transactionKey_ = 0;
    QSet<QString> auditedColumns_;
    QString processCode_, processSubcode_;
};
