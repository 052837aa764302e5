/*
 * Fills the current payment row for one member. One query reads the member with the paid-thru
 * values, the member's columns are copied, the batch supplies the defaults, and the amounts object
 * prices the result. The row must already accept changes: nothing here starts an edit or posts it.
 */
#include "entry/payroll/PayrollRowFill.h"

#include "db/access/NoBDE.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// The member's columns of a row and where the member query has them.
const std::pair<const char*, const char*> kMemberColumns[] = {
        {"LAST_NAME_MIXED", "LAST_NAME_MIXED"},     {"FIRST_NAME_MIXED", "FIRST_NAME_MIXED"},
        {"NAME_SUFFIX_MIXED", "NAME_SUFFIX_MIXED"}, {"MI", "MI"},
        {"SYSTEM_COUNCIL_ID", "SYSTEM_COUNCIL_ID"}, {"MEMBER_ID", "MEMBER_ID"},
        {"MEMBER_STATUS_CODE", "MEMBER_STATUS_CODE"}, {"LOCAL_CODE", "LOCAL_CODE"},
        {"MEMBER_TYPE_CODE", "MEMBER_TYPE_CODE"},   {"CARD_NUMBER", "CARD_NUMBER"},
        {"EMPLOYEE_ID", "EMPLOYEE_ID"},             {"MEMBER_EMPLOYER", "EMPLOYER_CODE"},
        {"MEMBER_CLASS_CODE", "JOB_CLASS_CODE"},    {"BASIC_PAID_THRU", "DUES_PAID_THRU"},
        {"WORK_PAID_THRU", "WORK_PAID_THRU"},       {"DB_PAID_COUNT", "PAID_DB_COUNT"},
        {"CREDIT_BALANCE", "CREDIT_BALANCE"}};

// Writes a field the user may not edit, then puts its read-only state back as it was.
void Force(TField& field, const QVariant& value) {
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetValue(value);
    field.SetReadOnly(readOnly);
}

}  // namespace

void TPayrollRowFill::CopyMemberColumns(TDataSet& member, TDataSet& rows) {
    auto row = [&](const char* name) -> TField& { return *rows.FieldByName(QString::fromLatin1(name)); };
    // Some names differ on purpose: the member's EMPLOYER_CODE goes to MEMBER_EMPLOYER, because
    // the row's own EMPLOYER_CODE comes from the batch.
    for (const auto& [rowColumn, memberColumn] : kMemberColumns)
        Force(row(rowColumn), member.FieldByName(QString::fromLatin1(memberColumn))->Value());
    // Gives "Smith,  John Q", with two blanks after the comma; without a middle initial the name
    // ends in a blank.
    Force(row("MEMBER_NAME"), member.FieldByName(QStringLiteral("LAST_NAME_MIXED"))->AsString() +
                                      QStringLiteral(",  ") +
                                      member.FieldByName(QStringLiteral("FIRST_NAME_MIXED"))->AsString() +
                                      QLatin1Char(' ') + member.FieldByName(QStringLiteral("MI"))->AsString());
}

void TPayrollRowFill::Fill(int memberTableID) {
    TQuery member;
    member.SetDatabaseName(database_.DatabaseName);
    // The charge code tests belong in the join conditions. In the where clause they would drop a
    // member who has no payment date of that kind, instead of returning nulls for it.
    member.SetSQLText(QStringLiteral(
            "Select M.Last_Name_MIXED, m.first_name_MIXED, M.NAME_SUFFIX_MIXED, m.Job_Class_Code,m.SYSTEM_COUNCIL_ID,\n"
            "M.Member_Table_ID,M.MI,M.Member_ID,M.MEMBER_STATUS_CODE,M.LOCAL_CODE,M.MEMBER_TYPE_CODE,M.CARD_NUMBER,"
            "M.EMPLOYEE_ID,\n"
            "M.EMPLOYER_CODE, MPD.PAID_THRU_DATE DUES_PAID_THRU, MPW.PAID_THRU_DATE WORK_PAID_THRU, "
            "MPDB.PAID_THRU_COUNT as PAID_DB_COUNT,\n"
            "M.CREDIT_BALANCE\n"
            "FROM MEMBER M\n"
            "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and MPD.CHARGE_CODE = 'D'\n"
            "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPW on MPW.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and MPW.CHARGE_CODE = 'W'\n"
            "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPDB on MPDB.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and "
            "MPDB.CHARGE_CODE = 'DB'\n"
            "where M.MEMBER_TABLE_ID = :MEMBER_TABLE_ID"));
    member.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(memberTableID);
    member.Open();
    // An unknown key stops here, before the row has been touched.
    if (member.IsEmpty())
        DatabaseError(QStringLiteral("Problem Creating record"));

    TtvnSQLDataSet& rows = data_.WorkingFeeSDS;
    TtvnSQLDataSet& batch = data_.PayrollBatchSDS;
    auto row = [&](const char* name) -> TField& { return *rows.FieldByName(QString::fromLatin1(name)); };
    auto head = [&](const char* name) -> TField& { return *batch.FieldByName(QString::fromLatin1(name)); };
    auto isT = [&](const char* name) { return head(name).AsString() == QLatin1String("T"); };

    // Raised before the first write and lowered on both ways out, so the amounts object can tell
    // this fill from a user's edit.
    amounts_.Initializing = true;
    try {
        row("MEMBER_TABLE_ID").SetAsInteger(memberTableID);
        CopyMemberColumns(member, rows);
        row("PAYROLL_BATCH_TABLE_ID").SetAsInteger(data_.CurrentBatchID());
        row("EMPLOYER_CODE").SetValue(head("EMPLOYER_CODE").Value());
        row("WORK_PERIOD").SetValue(head("WORK_PERIOD").Value());
        row("JOB_CLASS_CODE").SetValue(member.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->Value());
        // What the batch does not include starts at zero, whatever quantity the batch carries.
        row("WORKING_DUES_QTY").SetAsInteger(isT("INCLUDE_WORKING_DUES") ? 1 : 0);
        row("DB_QTY").SetAsInteger(isT("INCLUDE_DBS") ? head("DB_QTY").AsInteger() : 0);
        int months = isT("INCLUDE_BASIC_DUES") ? head("BASIC_MONTHS").AsInteger() : 0;
        // With 3 months on the batch and the check failing, the row gets 0 months and the note.
        // Zero months skip the check, as there is no basic payment to refuse.
        const bool secondBasic = months != 0 && !amounts_.OneBasicPaymentOK(memberTableID, -999998);
        Force(row("BASIC_MONTHS"), secondBasic ? 0 : months);
        amounts_.RecalcPaymentRow(true);
        // After the calculation, which clears the note of a row without months.
        if (secondBasic)
            Force(row("BDERROR"), TPayrollDeductionAmounts::kOneBasicPaymentNote);
    } catch (...) {
        // A failed fill must not leave the flag raised for later edits; the error goes on to the
        // caller and the totals are not updated.
        amounts_.Initializing = false;
        throw;
    }
    amounts_.Initializing = false;
    // Runs only after a complete fill, with the flag already lowered.
    amounts_.UpdateRowTotals();
}
