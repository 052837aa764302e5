/*
 * Prepares the data sets behind payroll deduction entry: open batches, the unpaid payment rows of
 * one batch, and a second cursor over those same rows. The constructor adds the client-only fields
 * and the handlers, and Setup assigns the statements and decides which table of each join is
 * written back. After that OpenBatches loads the batches a user may see, and OpenPaymentRows loads
 * the rows of a chosen batch. Each opening of the rows reapplies the field settings and then tells
 * the listener in OnRowsOpened.
 */
#include "entry/payroll/PayrollDeductionData.h"

#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <utility>

namespace {

// Only `table` is written back; the joined tables are read for display.
void WriteOnly(TtvnSQLDataSet& dataSet, const QString& table, TtvnGeneratorType keys) {
    // Runs first because the loop marks the entries of the table list. For the batch statement
    // PAYROLL_BATCH gets the generator type, while EMPLOYER and the joined CHARGE_TYPE entries are
    // ignored.
    dataSet.InitTables();
    for (int i = 0; i < dataSet.TableList().Count(); ++i) {
        TTableListItem& item = *dataSet.TableList().Items(i);
        if (item.TableName.compare(table, Qt::CaseInsensitive) == 0)
            item.SetGeneratorType(keys);
        else
            item.IgnoreTable = true;
    }
}

// The member's columns joined into a payment row; they are never edited there.
const QStringList& MemberColumns() {
    // These are the names of the result columns, not of the tables: MEMBER_CLASS_CODE is
    // M.JOB_CLASS_CODE, and WORK_PAID_THRU comes from MEMBER_PAYMENT_DATE. Keep them in step with
    // RowsSelect, since a name that is not found is skipped silently and its column would stay
    // editable.
    static const QStringList columns = {
        QStringLiteral("BANK_CODE"), QStringLiteral("LOCAL_CODE"), QStringLiteral("MEMBER_STATUS_CODE"),
        QStringLiteral("LAST_NAME_MIXED"), QStringLiteral("FIRST_NAME_MIXED"), QStringLiteral("NAME_SUFFIX_MIXED"),
        QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("SYSTEM_COUNCIL_ID"),
        QStringLiteral("MEMBER_NAME"), QStringLiteral("MI"), QStringLiteral("MEMBER_ID"),
        QStringLiteral("CARD_NUMBER"), QStringLiteral("EMPLOYEE_ID"), QStringLiteral("MEMBER_TYPE_CODE"),
        QStringLiteral("MEMBER_CLASS_CODE"), QStringLiteral("MEMBER_EMPLOYER"), QStringLiteral("WORK_PAID_THRU"),
        QStringLiteral("BASIC_PAID_THRU"), QStringLiteral("DB_PAID_COUNT"), QStringLiteral("CREDIT_BALANCE")};
    return columns;
}

// The grid's titles of the row columns.
const std::pair<const char*, const char*> kRowLabels[] = {
        {"MEMBER_NAME", "Name"},           {"MEMBER_ID", "SSN"},
        {"MEMBER_STATUS_CODE", "Status"},  {"EMPLOYEE_ID", "Employee ID"},
        {"WORK_PAID_THRU", "Work PTD"},    {"BASIC_PAID_THRU", "Basic PTD"},
        {"CREDIT_BALANCE", "Credit Balance"}, {"TOTAL_DEDUCTION_AMOUNT", "Total Deduction"},
        {"WORKING_DUES_RECEIVED", "Work Dues"}, {"WORKING_DUES_QTY", "WD Qty"},
        {"BASIC_MONTHS", "Basic Months"},  {"BASIC_IO_DUES", "IO Dues"},
        {"BASIC_LOCAL_DUES", "Local Dues"}, {"BASIC_SC_DUES", "SC Dues"},
        {"DB_QTY", "DB #"},                {"DB_AMT", "DB Amt"},
        {"PAY_COMMENT", "Pay Comment"},    {"BDERROR", "Basic Dues Error"},
        {"CALC_BASIC", "Basic Dues"}};

}  // namespace

TPayrollDeductionData::TPayrollDeductionData() {
    PayrollBatchSDS.SetName(QStringLiteral("PayrollBatchSDS"));
    WorkingFeeSDS.SetName(QStringLiteral("WorkingFeeSDS"));
    WorkingFeeCloneSDS.SetName(QStringLiteral("WorkingFeeCloneSDS"));
    // Client-only fields of a row: the basic-dues sum is computed, the rest carried with the row.
    WorkingFeeSDS.AddField<TCurrencyField>(QStringLiteral("CALC_BASIC"), fkCalculated);
    // Unlike CALC_BASIC, an internally calculated field holds its value with the row, so it can be
    // set from outside and read back later. OnCalcFields must therefore leave these fields alone.
    WorkingFeeSDS.AddField<TCurrencyField>(QStringLiteral("SubTotal"), fkInternalCalc);
    WorkingFeeSDS.AddField<TBooleanField>(QStringLiteral("ReturnW"), fkInternalCalc);
    WorkingFeeSDS.AddField<TStringField>(QStringLiteral("Basic_Calced"), fkInternalCalc)->SetSize(1);
    WorkingFeeSDS.AddField<TBooleanField>(QStringLiteral("CreditOnly"), fkInternalCalc);
    // Recomputes the sum from the three parts: 20.00, 15.50 and 4.50 give 40.00. Because
    // CALC_BASIC is derived here, code that changes basic dues writes the parts and not the sum.
    WorkingFeeSDS.OnCalcFields = [](TDataSet& rows) {
        TMoney sum;
        for (const char* part : {"BASIC_IO_DUES", "BASIC_LOCAL_DUES", "BASIC_SC_DUES"})
            sum += rows.FieldByName(QString::fromLatin1(part))->AsCurrency();
        rows.FieldByName(QStringLiteral("CALC_BASIC"))->SetAsCurrency(sum);
    };
    // The select's columns are looked up after opening, since the constructor itself adds only the
    // client-only fields. FindField lets a missing column pass without an error.
    WorkingFeeSDS.AfterOpen = [this](TDataSet& rows) {
        for (const QString& name : MemberColumns())
            if (TField* field = rows.FindField(name))
                field->SetReadOnly(true);
        // The keys and the upper-case twins of the names are not shown.
        for (const char* hidden : {"WORKING_FEE_TABLE_ID", "MEMBER_TABLE_ID", "PAYMENT_TABLE_ID", "CHARGE_TABLE_ID",
                                   "PAYROLL_BATCH_TABLE_ID", "LAST_NAME", "FIRST_NAME", "CREATE_DATE",
                                   "BASIC_DUES_RECEIVED", "Basic_Calced", "CreditOnly", "ReturnW"})
            if (TField* field = rows.FindField(QString::fromLatin1(hidden)))
                field->SetVisible(false);
        for (const auto& [name, label] : kRowLabels)
            if (TField* field = rows.FindField(QString::fromLatin1(name)))
                field->SetDisplayLabel(QString::fromLatin1(label));
        // Comes last, so the listener finds the read-only flags, visibility and titles already
        // set.
        if (OnRowsOpened)
            OnRowsOpened();
    };
}

TPayrollDeductionData::~TPayrollDeductionData() = default;

// Lists batches that are not finalized and belong to the user, or to anyone when ISADMIN is 'T'.
// The outer brackets around the OR keep finalized batches out for administrators too. The left
// joins keep a batch that has no employer or uses fewer than four charges; its descriptions are
// then null.
const QStringList& TPayrollDeductionData::BatchSelect() {
    static const QStringList sql = {
        QStringLiteral("Select PB.*, E.EMPLOYER_NAME, CT1.DESCRIPTION C1_Description,CT2.DESCRIPTION "
                       "C2_Description,CT3.DESCRIPTION C3_Description,CT4.DESCRIPTION C4_Description"),
        QStringLiteral("FROM PAYROLL_BATCH PB"),
        QStringLiteral("LEFT JOIN EMPLOYER E on E.EMPLOYER_CODE = PB.EMPLOYER_CODE"),
        QStringLiteral("LEFT JOIN CHARGE_TYPE CT1 on CT1.CHARGE_CODE = PB.CHARGE_1_CODE"),
        QStringLiteral("LEFT JOIN CHARGE_TYPE CT2 on CT2.CHARGE_CODE = PB.CHARGE_2_CODE"),
        QStringLiteral("LEFT JOIN CHARGE_TYPE CT3 on CT3.CHARGE_CODE = PB.CHARGE_3_CODE"),
        QStringLiteral("LEFT JOIN CHARGE_TYPE CT4 on CT4.CHARGE_CODE = PB.CHARGE_4_CODE"),
        QStringLiteral("WHERE PB.FINALIZED = 'F'"),
        QStringLiteral("AND ((PB.USER_CODE = :USER_CODE)"),
        QStringLiteral("OR (:ISADMIN = 'T'))"),
        QStringLiteral("ORDER BY PB.BATCH_CODE")};
    return sql;
}

// Selects the batch's rows that have no payment yet. The charge code of each MEMBER_PAYMENT_DATE
// join is tested in its ON clause, so a member without such a date keeps the row with a null; in
// the WHERE clause the test would drop it. Two dates for the same member and code would double the
// row. COALESCE is needed because joining text with a null gives null: Smith, Ann without a middle
// initial still yields a name, with a trailing blank.
const QStringList& TPayrollDeductionData::RowsSelect() {
    static const QStringList sql = {
        QStringLiteral("Select W.*, M.BANK_CODE, M.LOCAL_CODE, M.MEMBER_STATUS_CODE, M.LAST_NAME_MIXED, "
                       "M.FIRST_NAME_MIXED,M.NAME_SUFFIX_MIXED, M.LAST_NAME, M.FIRST_NAME, M.SYSTEM_COUNCIL_ID,"),
        QStringLiteral("COALESCE(M.LAST_NAME_MIXED,'') || ',  ' || COALESCE(M.FIRST_NAME_MIXED,'') || ' ' || "
                       "COALESCE(M.MI,'') as Member_Name,"),
        QStringLiteral("M.MI, M.MEMBER_ID, M.CARD_NUMBER, M.EMPLOYEE_ID,M.MEMBER_TYPE_CODE, "
                       "M.JOB_CLASS_CODE MEMBER_CLASS_CODE,"),
        QStringLiteral("M.EMPLOYER_CODE MEMBER_EMPLOYER, MPW.PAID_THRU_DATE WORK_PAID_THRU,MPD.PAID_THRU_DATE "
                       "BASIC_PAID_THRU,"),
        QStringLiteral("MPDB.PAID_THRU_COUNT DB_PAID_COUNT, M.CREDIT_BALANCE"),
        QStringLiteral("from WORKING_FEE W"),
        QStringLiteral("LEFT OUTER JOIN MEMBER M"),
        QStringLiteral("on W.Member_Table_ID = M.MEmber_Table_ID"),
        QStringLiteral("LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = W.MEMBER_TABLE_ID and "
                       "MPD.CHARGE_CODE = 'D'"),
        QStringLiteral("LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPW on MPW.MEMBER_TABLE_ID = W.MEMBER_TABLE_ID and "
                       "MPW.CHARGE_CODE = 'W'"),
        QStringLiteral("LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPDB on MPDB.MEMBER_TABLE_ID = W.MEMBER_TABLE_ID and "
                       "MPDB.CHARGE_CODE = 'DB'"),
        QStringLiteral("WHERE W.PAYMENT_TABLE_ID IS NULL"),
        QStringLiteral("and W.PAYROLL_BATCH_TABLE_ID = :THIS_TABLE_ID")};
    return sql;
}

// Must run before either open method, because their parameters belong to the statements assigned
// here. Each statement is set before WriteOnly, which works on that statement's tables.
void TPayrollDeductionData::Setup(const QString& alias) {
    PayrollBatchSDS.SetDatabaseName(alias);
    PayrollBatchSDS.SetSQL(BatchSelect());
    // A new batch draws its key with its defaults.
    WriteOnly(PayrollBatchSDS, QStringLiteral("PAYROLL_BATCH"), gtNoGenerator);
    WorkingFeeSDS.SetDatabaseName(alias);
    WorkingFeeSDS.SetSQL(RowsSelect());
    WriteOnly(WorkingFeeSDS, QStringLiteral("WORKING_FEE"), gtPositiveGenerator);
    WorkingFeeSDS.SetReconcileRules(rrMergeAlways);
}

// Closes first because new parameter values take effect at the next opening. The admin flag
// travels as the text 'T' or 'F' that the statement compares.
void TPayrollDeductionData::OpenBatches(const QString& userCode, bool isAdmin) {
    PayrollBatchSDS.Close();
    PayrollBatchSDS.QueryParams().ParamByName(QStringLiteral("USER_CODE")).SetAsString(userCode);
    PayrollBatchSDS.QueryParams().ParamByName(QStringLiteral("ISADMIN")).SetAsString(isAdmin ? QStringLiteral("T")
                                                                                          : QStringLiteral("F"));
    PayrollBatchSDS.Open();
}

// Gives 0 both when the batches are closed and when none is listed, so a caller cannot tell the
// two apart.
int TPayrollDeductionData::CurrentBatchID() const {
    if (!PayrollBatchSDS.Active() || PayrollBatchSDS.IsEmpty())
        return 0;
    return PayrollBatchSDS.FieldByName(QStringLiteral("PAYROLL_BATCH_TABLE_ID"))->AsInteger();
}

// Switches to the rows of another batch. The clone is closed before the set it shares its rows
// with, and is made again once that set has reopened.
void TPayrollDeductionData::OpenPaymentRows(int batchId) {
    WorkingFeeCloneSDS.Close();
    WorkingFeeSDS.Close();
    WorkingFeeSDS.QueryParams().ParamByName(QStringLiteral("THIS_TABLE_ID")).SetAsInteger(batchId);
    // OnRowsOpened fires inside this call, while the clone is still closed, so its listener must
    // not read the clone.
    WorkingFeeSDS.Open();
    WorkingFeeCloneSDS.CloneCursor(WorkingFeeSDS);
    // The index is set on the clone alone: it can be searched by member while the main cursor
    // keeps its own order and position.
    WorkingFeeCloneSDS.SetIndexFieldNames(QStringLiteral("MEMBER_TABLE_ID"));
}
