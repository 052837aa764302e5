#pragma once
// The rules of a payroll-deduction batch header, without a window: what the batch dialog remembers
// when editing starts and whether a charge setting changed since (so that existing rows must be
// re-priced), the required fields, the open report periods, the defaults of a new batch and the
// settings it copies from the newest finalized batch, the charge codes a batch may carry with their
// descriptions, and the header line of the screen.
#include "entry/EntryExport.h"
#include "entry/payroll/PayrollDeductionAmounts.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class TDatabase;
class TDataSet;
class TPayrollDeductionData;

// The charge settings of a batch when editing began.
struct OSTRIVO_ENTRY_EXPORT TOrigChargeValues {
    std::array<QString, 4> Charge;
    std::array<int, 4> Quantity{};
    int BasicMonths = 0;
    bool IncludeWorkingDues = false;
    bool IncludeBasicDues = false;
    bool IncludeDBs = false;
};

// The header line over the payment grid.
struct OSTRIVO_ENTRY_EXPORT TBatchHeaderLine {
    QString BatchName, Contractor, WorkPeriod, ReportPeriod;
};

class OSTRIVO_ENTRY_EXPORT TPayrollBatchRules {
public:
    TPayrollBatchRules(TDatabase& database, TPayrollDeductionData& data);
    virtual ~TPayrollBatchRules();

    static const QString kRequiredFieldsError;
    static const QString kPeriodNoLongerValid;
    static const QString kRecalcQuestion;
    static const QString kReportPeriodChanged;
    static const QString kWorkPeriodChanged;
    // The charge codes no extra-charge slot may take.
    static const QStringList& ExcludedChargeCodes();

    // The logged-in user, today and now, and the open-period options (a test sets them).
    QString UserCode;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // "FirstOpenPeriod" or "LastOpenPeriod", read afresh; the default asks the option store.
    std::function<QDate(const QString& name)> PeriodOption;

    // --- the batch dialog's comparison
    void SaveOriginalChargeValues();
    const TOrigChargeValues& Original() const { return orig_; }
    // Whether charge slot n (1..4) changed: it had a code and the code now differs (removed or
    // replaced; a newly added charge does not count); with quantities compared also when its quantity
    // differs.
    virtual bool ChargeCodeChanged(const QString& origCode, const QString& currentCode, int codeNumber);
    bool IncludeWorkingDuesChanged() const;
    bool IncludeBasicDuesChanged() const;
    bool IncludeDBsChanged() const;
    // Compares and records each item's result (Marks); true when any changed.
    bool AnyChargeCodeChanged();
    const TBatchChangeMarks& Marks() const { return marks_; }
    // The leaf dialog compares the default quantities too.
    bool CompareQuantities = false;

    // Raises EDatabaseError when the batch name or the work period is missing.
    virtual void RequiredBatchFieldsCheck();

    // --- periods
    // Min <= value <= max; a zero (invalid) bound is the first or last open period.
    bool ValidReportPeriod(const QDate& value, QDate min = {}, QDate max = {});

    // --- new batches
    // Fills the defaults of the batch row just inserted, then copies the settings of the newest
    // finalized batch of any employer when there is one.
    void SetNewBatchDefaults();
    // Opens the newest finalized batch (of the current batch's employer, or of any with dontCare);
    // true when one was found. Its row is then LastBatch.
    bool GetLastPRDRecord(bool dontCare);
    // Copies the found batch's dues, display and charge settings into the current batch.
    void GetDefaultBatchSettings();
    // Writes the code into charge slot `number` (1..4) when it differs; an active, allowed charge
    // code also gets its description, a blank code clears it.
    void SafeSetChargeCode(int number, const QString& code);
    // Stores the text in the batch column when its text differs (putting the row into edit mode);
    // true when it changed anything.
    bool UpdateBatchField(const QString& batchField, const QString& newValue);
    // The chosen contractor: name, batch name and, from its newest finalized batch, its settings.
    // False when it is the batch's contractor already (nothing changes).
    bool ApplyContractor(const QString& employerCode, const QString& employerName);

    // --- the screen's header
    TBatchHeaderLine HeaderLine(bool batchPresent) const;

    // The newest finalized batch found by GetLastPRDRecord.
    TDataSet& LastBatch();

private:
    void EditBatch();
    TField& Head(const QString& name) const;

    TDatabase& database_;
    TPayrollDeductionData& data_;
    TOrigChargeValues orig_;
    TBatchChangeMarks marks_;
    std::unique_ptr<TDataSet> lastBatch_;
};
