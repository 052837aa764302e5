#pragma once
// The payroll-deduction import: an employer's remittance, from a delimited file read by the batch's
// import specification or from the association service's records, turned into the import set (one
// in-memory row per remitted line) from which payment rows are generated. Lines whose member cannot
// be identified are written, after the file's header lines marked "Error", to an "_Error" file
// beside the source; the lines of one member are combined unless the specification allows several
// payments. A named specification also switches the batch's working dues, basic dues, death
// benefits and charge codes (posted at the end of the column definitions).
//
// Window-free: the questions about rejected lines go through IPayrollImportHost.
#include "entry/EntryExport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldType.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TDatabase;
class TPayrollBatchRules;
class TPayrollDeductionData;
class TPayrollMemberLookup;

// What the import asks a person. The defaults answer a batch caller: the import goes on with the
// rejected lines still in the set (generation skips them again), and no file is opened.
class OSTRIVO_ENTRY_EXPORT IPayrollImportHost {
public:
    virtual ~IPayrollImportHost() = default;
    // Lines were rejected and written to the error file: true (Yes) goes on.
    virtual bool ContinueWithRejectedLines(const QString& question) { (void)question; return true; }
    // Asked after No: true (Yes) opens the error file.
    virtual bool ViewErrorFileNow(const QString& question) { (void)question; return false; }
    virtual void OpenErrorFile(const QString& path) { (void)path; }
};

// The import specification in use (a row of IMPORT_SPECIFICATION).
struct OSTRIVO_ENTRY_EXPORT TImportSpecification {
    QString ImportName;
    int SkipLineCount = 0;
    QString Delimitor;
    QString AllowMultiplePayments;
    QString UseEmployeeID;
    // The first character of DELIMITOR, "," when it is empty.
    QChar Delimiter() const { return Delimitor.isEmpty() ? QChar(u',') : Delimitor.front(); }
};

class OSTRIVO_ENTRY_EXPORT TPayrollImport {
public:
    TPayrollImport(TDatabase& database, TPayrollDeductionData& data, TPayrollBatchRules& batchRules,
                   TPayrollMemberLookup& lookup, IPayrollImportHost& host);
    virtual ~TPayrollImport();
    TPayrollImport(const TPayrollImport&) = delete;
    TPayrollImport& operator=(const TPayrollImport&) = delete;

    static const QString kOneFieldError;
    static const QString kNoChargeCodeError;
    static const QString kNoMemberColumnError;
    static const QString kProblemImporting;
    static const QString kFileInUse;
    static const QString kNothingImported;
    static const QString kViewErrorFileQuestion;

    // --- settings of the screen (options read when it opens)
    bool Canada = false;
    // Option ForceSINSpacesInPRD: SINs written with blanks, non-digits dropped before formatting.
    bool ForceNoDashSINFormat = false;
    // Option QERAStarOverrideWorkPeriod: service rows take their work period from the service.
    bool OverrideWorkPeriod = false;

    // --- the specification: read by name; false (and none) when no row has it
    bool SelectSpecification(const QString& importName);
    TImportSpecification Specification;

    // --- what a run builds
    TClientDataSet ImportCDS;
    // The positioned columns: MyFieldName, MyFieldPosition.
    TClientDataSet FieldDefsCDS;
    QString IDFieldName;
    // The error file written by the last run, empty when none.
    QString ErrorFileName;
    // The service's records (filled by the remittance service) read with loadFromQeraStar.
    TClientDataSet* QeraStarCDS = nullptr;

    // Builds and fills ImportCDS (at least one row on return). Raises the import's messages; EAbort
    // when the person declines to go on after rejected lines.
    virtual void PrepareImportCDS(const QString& importFileName, bool loadFromQeraStar,
                                  const QString& employeeIDFieldType);
    // The columns of a named specification; returns how many detail rows it recognised (0 for a
    // generic import or one without detail rows).
    virtual int DefineCustomImportFields();
    // The specification's name holds "GENERIC" (any case).
    bool GenericImport() const;
    void AddImportField(const QString& name, TFieldType dataType, int position, int size = 0);
    // Charge slot `number` takes the current detail row's CHARGE_CODE.
    void SetImportChargeCode(const QString& chargeCode, int number);
    // "T" EMPLOYEE_ID, "C" CARD_NUMBER, anything else MEMBER_ID.
    static QString GetIDFieldName(const QString& employeeIDFieldType);
    // The member check of the file and its error file.
    void PrecheckImportFile(const QString& fileName);
    virtual void NormalizeImportedMemberIDs();
    virtual void CombineMultiplePayments();
    // "remit.csv" gives "remit_Error.csv", then "remit_Error_1.csv", ... the first that does not exist.
    static QString ErrorFileNameFor(const QString& sourceFile);
    // The employer whose tax id this is: the one employer with it, or among several the one active
    // one; empty otherwise.
    QString EmployerOfTaxID(const QString& taxID);
    // A remitted number in the installation's SSN or SIN format.
    QString FormattedMemberID(const QString& value) const;

protected:
    TDatabase& database_;
    TPayrollDeductionData& data_;
    TPayrollBatchRules& batchRules_;
    TPayrollMemberLookup& lookup_;
    IPayrollImportHost& host_;

private:
    void DefineServiceFields();
    void CreateImportSet();
    void FillFromService();
    void FillFromFile(const QString& fileName);
    bool fromService_ = false;
};
