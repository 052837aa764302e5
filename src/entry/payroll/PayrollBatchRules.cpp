#include "entry/payroll/PayrollBatchRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/factories/TableKeys.h"

namespace {

const char* const kChargeCodes[] = {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"};
const char* const kChargeQuantities[] = {"CHARGE_1_QTY", "CHARGE_2_QTY", "CHARGE_3_QTY", "CHARGE_4_QTY"};

QString Slot(const char* const names[], int number) { return QString::fromLatin1(names[number - 1]); }

QDate OptionStorePeriod(const QString& name) {
    TtvnOptionItem* item = GetOption(name, true);
    return item ? item->AsDate() : QDate();
}

}  // namespace

const QString TPayrollBatchRules::kRequiredFieldsError = QStringLiteral(
        "One or more of the following required fields has not been completed:\r\rBatch Name\rIO Report Period");
const QString TPayrollBatchRules::kPeriodNoLongerValid = QStringLiteral(
        "The report period indicated is no longer valid (the period may have been closed by another user).  Please "
        "change report period in order to continue.");
const QString TPayrollBatchRules::kRecalcQuestion = QStringLiteral(
        "One or more charges have been changed or removed.  Any previous charge calculations on existing payments for "
        "these charges will be re-calculated.  \r\rContinue?");
const QString TPayrollBatchRules::kReportPeriodChanged =
        QStringLiteral("Basic dues will be re-calculated because the Report period has changed");
const QString TPayrollBatchRules::kWorkPeriodChanged = QStringLiteral(
        "The work period has been changed.  The new work period will be applied to any new payments which are "
        "created.  Any existing payments will retain their current work period.\rTo change the work period on "
        "existing payments, select the option to display work period in the batch details.");

const QStringList& TPayrollBatchRules::ExcludedChargeCodes() {
    static const QStringList codes = {QStringLiteral("D"),    QStringLiteral("W"),    QStringLiteral("DB"),
                                      QStringLiteral("R-IO"), QStringLiteral("R-LU"), QStringLiteral("I"),
                                      QStringLiteral("DF"),   QStringLiteral("PBF")};
    return codes;
}

TPayrollBatchRules::TPayrollBatchRules(TDatabase& database, TPayrollDeductionData& data)
    : PeriodOption(OptionStorePeriod), database_(database), data_(data) {}

TPayrollBatchRules::~TPayrollBatchRules() = default;

TField& TPayrollBatchRules::Head(const QString& name) const { return *data_.PayrollBatchSDS.FieldByName(name); }

void TPayrollBatchRules::EditBatch() {
    if (!data_.PayrollBatchSDS.IsEditing())
        data_.PayrollBatchSDS.Edit();
}

// --- comparison ------------------------------------------------------------------------------------

void TPayrollBatchRules::SaveOriginalChargeValues() {
    for (int n = 1; n <= 4; ++n) {
        orig_.Charge[size_t(n - 1)] = Head(Slot(kChargeCodes, n)).AsString();
        orig_.Quantity[size_t(n - 1)] = Head(Slot(kChargeQuantities, n)).AsInteger();
    }
    orig_.BasicMonths = Head(QStringLiteral("BASIC_MONTHS")).AsInteger();
    orig_.IncludeWorkingDues = Head(QStringLiteral("INCLUDE_WORKING_DUES")).AsString() == QLatin1String("T");
    orig_.IncludeBasicDues = Head(QStringLiteral("INCLUDE_BASIC_DUES")).AsString() == QLatin1String("T");
    orig_.IncludeDBs = Head(QStringLiteral("INCLUDE_DBS")).AsString() == QLatin1String("T");
}

bool TPayrollBatchRules::ChargeCodeChanged(const QString& origCode, const QString& currentCode, int codeNumber) {
    if (!origCode.isEmpty() && origCode != currentCode)
        return true;
    return CompareQuantities &&
           Head(Slot(kChargeQuantities, codeNumber)).AsInteger() != orig_.Quantity[size_t(codeNumber - 1)];
}

bool TPayrollBatchRules::IncludeWorkingDuesChanged() const {
    return orig_.IncludeWorkingDues && Head(QStringLiteral("INCLUDE_WORKING_DUES")).AsString() == QLatin1String("F");
}
bool TPayrollBatchRules::IncludeBasicDuesChanged() const {
    return orig_.IncludeBasicDues && Head(QStringLiteral("INCLUDE_BASIC_DUES")).AsString() == QLatin1String("F");
}
bool TPayrollBatchRules::IncludeDBsChanged() const {
    return orig_.IncludeDBs && Head(QStringLiteral("INCLUDE_DBS")).AsString() == QLatin1String("F");
}

bool TPayrollBatchRules::AnyChargeCodeChanged() {
    bool any = false;
    for (int n = 1; n <= 4; ++n) {
        const bool changed = ChargeCodeChanged(orig_.Charge[size_t(n - 1)], Head(Slot(kChargeCodes, n)).AsString(), n);
        marks_.Charge[size_t(n - 1)] = changed;
        any = any || changed;
    }
    marks_.Basic = IncludeBasicDuesChanged();
    marks_.Working = IncludeWorkingDuesChanged();
    marks_.DBs = IncludeDBsChanged();
    return any || marks_.Basic || marks_.Working || marks_.DBs;
}

void TPayrollBatchRules::RequiredBatchFieldsCheck() {
    // The report period is held to an open period before this; the work period may still be empty.
    if (Head(QStringLiteral("BATCH_CODE")).AsString().trimmed().isEmpty() ||
        !Head(QStringLiteral("WORK_PERIOD")).AsDate().isValid() || !Head(QStringLiteral("REPORT_PERIOD")).AsDate().isValid())
        DatabaseError(kRequiredFieldsError);
}

// --- periods ---------------------------------------------------------------------------------------

bool TPayrollBatchRules::ValidReportPeriod(const QDate& value, QDate min, QDate max) {
    if (!min.isValid() || !max.isValid()) {
        min = PeriodOption(QStringLiteral("FirstOpenPeriod"));
        max = PeriodOption(QStringLiteral("LastOpenPeriod"));
    }
    return value.isValid() && min <= value && value <= max;
}

// --- new batches -----------------------------------------------------------------------------------

void TPayrollBatchRules::SetNewBatchDefaults() {
    auto set = [this](const char* name, const QVariant& value) { Head(QString::fromLatin1(name)).SetValue(value); };
    set("PAYROLL_BATCH_TABLE_ID", GenerateNextTableID(database_, QStringLiteral("PAYROLL_BATCH_TABLE_ID"), 1));
    const QDate report = PeriodOption(QStringLiteral("FirstOpenPeriod"));
    set("REPORT_PERIOD", report);
    set("LOCAL_DUES_ADJUSTMENT", QStringLiteral("F"));
    set("WORK_PERIOD", report.isValid() ? IncPeriod(ptMonthly, -1, true, report) : QDate());
    set("BATCH_DATE", Today());
    set("CREATE_DATE", Now());
    set("FINALIZED", QStringLiteral("F"));
    set("USER_CODE", UserCode);
    set("SKIP_RECEIPTS", QStringLiteral("T"));
    set("USE_EMPLOYEE_ID", QStringLiteral("F"));
    set("INCLUDE_WORKING_DUES", QStringLiteral("F"));
    set("INCLUDE_BASIC_DUES", QStringLiteral("T"));
    set("BASIC_MONTHS", 1);
    for (const char* flag : {"DISPLAY_PAY_RATE", "DISPLAY_WORK_PERIOD", "INCLUDE_DBS", "DISPLAY_GROSS", "DISPLAY_HOURS",
                             "DISPLAY_JOB_CLASS", "DISPLAY_EMPLOYEE_ID", "DISPLAY_COMMENT"})
        set(flag, QStringLiteral("F"));
    set("DEDUCTION_METHOD_CODE", QStringLiteral("A"));
    set("DB_QTY", 0);
    set("LAST_AUTOGEN_METHOD", QStringLiteral("EMPLOYER_CODE"));
    for (const char* quantity : kChargeQuantities)
        set(quantity, 1);
    if (GetLastPRDRecord(true))
        GetDefaultBatchSettings();
}

TDataSet& TPayrollBatchRules::LastBatch() {
    if (!lastBatch_) {
        auto query = std::make_unique<TQuery>();
        query->SetDatabaseName(database_.DatabaseName);
        query->SetSQLText(QStringLiteral(
                "Select First 1 PB.*\nfrom PAYROLL_BATCH PB\nWhere FINALIZED = 'T'\nAND ((EMPLOYER_CODE = :EMPLOYER_CODE) "
                "OR\n        (:DONT_CARE = 'T'))\nORDER BY PAYROLL_BATCH_TABLE_ID DESC"));
        lastBatch_ = std::move(query);
    }
    return *lastBatch_;
}

bool TPayrollBatchRules::GetLastPRDRecord(bool dontCare) {
    auto& query = static_cast<TQuery&>(LastBatch());
    query.Close();
    query.Params().ParamByName(QStringLiteral("EMPLOYER_CODE"))
            .SetAsString(dontCare ? QStringLiteral("xxx") : Head(QStringLiteral("EMPLOYER_CODE")).AsString());
    query.Params().ParamByName(QStringLiteral("DONT_CARE")).SetAsString(dontCare ? QStringLiteral("T") : QStringLiteral("F"));
    query.Open();
    return !query.IsEmpty();
}

void TPayrollBatchRules::GetDefaultBatchSettings() {
    TDataSet& last = LastBatch();
    EditBatch();
    for (const char* name : {"SKIP_RECEIPTS", "USE_EMPLOYEE_ID", "INCLUDE_WORKING_DUES", "INCLUDE_BASIC_DUES",
                             "BASIC_MONTHS", "DISPLAY_PAY_RATE", "DISPLAY_WORK_PERIOD", "INCLUDE_DBS", "DB_QTY",
                             "DISPLAY_GROSS", "DISPLAY_HOURS", "DISPLAY_JOB_CLASS", "DEDUCTION_METHOD_CODE",
                             "LAST_AUTOGEN_METHOD"}) {
        const QString field = QString::fromLatin1(name);
        Head(field).SetValue(last.FieldByName(field)->Value());
    }
    for (int n = 1; n <= 4; ++n)
        SafeSetChargeCode(n, last.FieldByName(Slot(kChargeCodes, n))->AsString());
}

void TPayrollBatchRules::SafeSetChargeCode(int number, const QString& code) {
    TField& slot = Head(Slot(kChargeCodes, number));
    TField* description = data_.PayrollBatchSDS.FindField(QStringLiteral("C%1_DESCRIPTION").arg(number));
    if (slot.AsString() != code) {
        EditBatch();
        slot.SetAsString(code);
    }
    if (code.trimmed().isEmpty()) {
        if (description && !description->IsNull()) {
            EditBatch();
            description->Clear();
        }
        return;
    }
    if (ExcludedChargeCodes().contains(code))
        return;
    const QVariant text = SelectOne(database_,
                                    QStringLiteral("Select DESCRIPTION from CHARGE_TYPE WHERE ACTIVE_CHARGE = 'T' and "
                                                   "CHARGE_CODE = :CODE"),
                                    {{QStringLiteral("CODE"), code}});
    if (text.isValid() && description) {
        EditBatch();
        description->SetAsString(text.toString());
    }
}

bool TPayrollBatchRules::UpdateBatchField(const QString& batchField, const QString& newValue) {
    TField& field = Head(batchField);
    if (field.AsString() == newValue)
        return false;
    EditBatch();
    field.SetAsString(newValue);
    return true;
}

bool TPayrollBatchRules::ApplyContractor(const QString& employerCode, const QString& employerName) {
    if (employerCode == Head(QStringLiteral("EMPLOYER_CODE")).AsString())
        return false;
    // The proposed name must fit the batch name; a longer one is refused before anything changes.
    const QString batchName = employerName + QLatin1Char(' ') +
                              Head(QStringLiteral("WORK_PERIOD")).AsDate().toString(QStringLiteral("MM/yyyy"));
    const int limit = Head(QStringLiteral("BATCH_CODE")).TextLimit();
    if (limit > 0 && batchName.size() > limit)
        DatabaseError(TextTooLongMessage(QStringLiteral("BATCH_CODE"), batchName.size(), limit));
    EditBatch();
    Head(QStringLiteral("EMPLOYER_CODE")).SetAsString(employerCode);
    if (TField* name = data_.PayrollBatchSDS.FindField(QStringLiteral("EMPLOYER_NAME")))
        name->SetAsString(employerName);
    Head(QStringLiteral("BATCH_CODE")).SetAsString(batchName);
    if (GetLastPRDRecord(false))
        GetDefaultBatchSettings();
    return true;
}

// --- header ----------------------------------------------------------------------------------------

TBatchHeaderLine TPayrollBatchRules::HeaderLine(bool batchPresent) const {
    if (!batchPresent)
        return {QStringLiteral("None Selected    "), QString(), QString(), QString()};
    const QString gap(8, QLatin1Char(' '));
    const QLocale english(QLocale::English);
    auto period = [&](const char* name) {
        return english.toString(Head(QString::fromLatin1(name)).AsDate(), QStringLiteral("MMM yyyy"));
    };
    return {Head(QStringLiteral("BATCH_CODE")).AsString() + gap,
            QStringLiteral("Contractor: ") + Head(QStringLiteral("EMPLOYER_NAME")).AsString() + gap,
            QStringLiteral("Work Period: ") + period("WORK_PERIOD") + gap,
            QStringLiteral("Report Period: ") + period("REPORT_PERIOD") + gap};
}
