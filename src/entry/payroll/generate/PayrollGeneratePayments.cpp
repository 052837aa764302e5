/*
 * Builds payment rows in the batch's working-fee data set by walking a source and pairing its
 * records with members. GeneratePaymentRows prepares the lookup and the amount rules, and for a
 * record whose member is located it appends a row, has FillPaymentRowFromMember fill it and has
 * the amount rules save it. The lookup's member query carries the located member from one step to
 * the next, so locating must come before filling. Run settings sit in those two shared objects,
 * and TRunState takes them back at the end. ValidateRemittance uses the same lookup to mark
 * service records, and RecordAutogenMethod notes the source on the batch.
 */
#include "entry/payroll/generate/PayrollGeneratePayments.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/SSNUtils.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/PayrollRowFill.h"
#include "entry/payroll/remittance/PayrollImport.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDateTime>

namespace {

// Serves both as a column name in sources and the member query and as the lookup key that is put
// back after a run.
const QString kMemberTableID = QStringLiteral("MEMBER_TABLE_ID");

// Writes a field even when it is read-only, then puts back the flag it had, so a field that was
// writable before stays writable.
void Force(TField& field, const QVariant& value) {
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetValue(value);
    field.SetReadOnly(readOnly);
}

// A source column with a value, null when the source has no such column or it is empty.
TField* Supplied(TDataSet& source, const char* name) {
    TField* field = source.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field : nullptr;
}

// Leaves the lookup and the amount rules as a run found them, however it ends.
struct TRunState {
    TPayrollMemberLookup& lookup;
    TPayrollDeductionAmounts& amounts;
    // Import holds pointers to fields of the run's source, which may be gone once the run has
    // returned, and CreateMissingMember captures that source by reference. Neither may outlive the
    // run.
    ~TRunState() {
        lookup.CreateMissingMember = nullptr;
        lookup.RestrictToEmployer.clear();
        amounts.Import = TImportColumns{};
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        // Closing the query and switching the key both touch the database and can fail.
        try {
            lookup.MemberQuery().Close();
            lookup.SwitchLookupKey(kMemberTableID);
        } catch (const std::exception&) {
            // The next switch prepares the statement again.
        }
    }
};

}  // namespace

const QString TPayrollGeneratePayments::kNotGenerated = QStringLiteral(" record(s) could not be generated.  ");
const QString TPayrollGeneratePayments::kErrorFileAt = QStringLiteral("An error file is located at :");
const QString TPayrollGeneratePayments::kNoMatchingMember = QStringLiteral("No matching Member ID value. ");
const QString TPayrollGeneratePayments::kNoMatchingEmployer = QStringLiteral("No matching Employer Tax ID value. ");

// Only references are kept, so the five objects must live longer than this one.
TPayrollGeneratePayments::TPayrollGeneratePayments(TDatabase& database, TPayrollDeductionData& data,
                                                   TPayrollDeductionAmounts& amounts, TPayrollMemberLookup& lookup,
                                                   IPayrollGenerateHost& host)
    : database_(database), data_(data), amounts_(amounts), lookup_(lookup), host_(host) {}

// These texts are stored in the batch, so a changed one would no longer match batches recorded
// earlier. RecordAutogenMethod takes an empty result as the sign to write nothing.
QString TPayrollGeneratePayments::AutogenMethod(TGenerationSource kind) {
    switch (kind) {
    case TGenerationSource::BankCode: return QStringLiteral("BANK CODE");
    case TGenerationSource::CurrentEmployees: return QStringLiteral("EMPLOYER CODE");
    case TGenerationSource::LastBatch: return QStringLiteral("LAST PRD BATCH");
    case TGenerationSource::CustomQuery: return QStringLiteral("CUSTOM QUERY");
    case TGenerationSource::ImportFile: return QStringLiteral("IMPORT");
    case TGenerationSource::AllMembers: return QStringLiteral("ALL MEMBERS");
    case TGenerationSource::QeraStar: break;
    }
    return {};
}

QString TPayrollGeneratePayments::SourceIDColumn(TDataSet& source) {
    return source.FindField(kMemberTableID) ? kMemberTableID : QStringLiteral("MEMBER_ID");
}

// Both values are in ticks, so the scale cancels out: 25.00 at a price of 10.00 gives 2. The check
// for a price of zero or less also keeps the division from failing.
int TPayrollGeneratePayments::DeathBenefitQuantity(TMoney amount, TMoney price) {
    if (price.Ticks() <= 0)
        return 0;
    return int(amount.Ticks() / price.Ticks());
}

void TPayrollGeneratePayments::EnsureEmployeeIDIndex() {
    // The schema has the index under this name; only a database that lacks it gets it here.
    const QVariant count = SelectOne(
            database_, QStringLiteral("Select count(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_EMPLOYEE_ID'"));
    if (count.toInt() > 0)
        return;
    // Definitions run in a transaction of their own, rolled back when the index cannot be made. The
    // index only speeds the lookup up: when it cannot be made now (another transaction is open on the
    // connection, or the user may not define it) the lookup runs without it.
    try {
        TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
        ExecOne(database_, QStringLiteral("CREATE INDEX IDX_EMPLOYEE_ID ON MEMBER (EMPLOYEE_ID)"));
        scope.Commit();
    } catch (const EDatabaseError&) {
    }
}

// With the option set, the member's own DB_PARTICIPANT flag decides. Without it, the member must
// belong to the local the amount rules work for, and a PAID_DB_COUNT of -999 rules the member out.
bool TPayrollGeneratePayments::DBParticipant(TDataSet& member) const {
    if (UseNewDBParticipantField)
        return member.FieldByName(QStringLiteral("DB_PARTICIPANT"))->AsString() == QLatin1String("T");
    return member.FieldByName(QStringLiteral("LOCAL_CODE"))->AsString() == amounts_.LocalNumber &&
           member.FieldByName(QStringLiteral("PAID_DB_COUNT"))->AsInteger() != -999;
}

// Sets up the lookup and the amount rules, then handles the source one record at a time. A record
// without a member makes no row and only raises the count that is returned and reported at the
// end.
int TPayrollGeneratePayments::GeneratePaymentRows(TDataSet& source, const QString& idColumn,
                                                  const QString& lookupKey, TGenerationSource kind) {
    TtvnSQLDataSet& rows = data_.WorkingFeeSDS;
    TDataSet& batch = data_.PayrollBatchSDS;
    if (!rows.Active())
        data_.OpenPaymentRows(data_.CurrentBatchID());
    // Only an import set that carries MEMBER_TABLE_ID has its amounts applied over the calculated
    // ones.
    const bool fromImport = source.FindField(kMemberTableID) && (kind == TGenerationSource::ImportFile ||
                                                                 kind == TGenerationSource::QeraStar);
    // Declared before the first change to the lookup, so its destructor covers an early exception
    // as well as the normal return.
    TRunState state{lookup_, amounts_};
    lookup_.BatchEmployer = batch.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
    // The index has to exist before the key is switched, because the switch prepares the lookup's
    // statement and the database picks the plan when it prepares.
    if (lookupKey.compare(QLatin1String("EMPLOYEE_ID"), Qt::CaseInsensitive) == 0)
        EnsureEmployeeIDIndex();
    lookup_.SwitchLookupKey(lookupKey);
    // Creation needs a literal "F" in INCLUDE_BASIC_DUES; any other content, a blank included,
    // leaves missing members uncreated.
    if (kind == TGenerationSource::ImportFile && CreateMemberRecordIfMissing &&
        batch.FieldByName(QStringLiteral("INCLUDE_BASIC_DUES"))->AsString() == QLatin1String("F")) {
        // Reads Name from the record the source stands on, so it is right only while the loop is
        // at the record being looked up. A source without a Name column creates nobody.
        lookup_.CreateMissingMember = [this, &source](const QString& id) {
            TField* name = source.FindField(QStringLiteral("Name"));
            return name && CreateMemberFromImport(id, name->AsString());
        };
    }
    if (fromImport) {
        // The fields are found once here and follow the source's cursor, so they give the current
        // record's values through the loop. A column the source lacks leaves a null pointer.
        amounts_.Import.WorkingDues = source.FindField(QStringLiteral("WorkingDues"));
        amounts_.Import.Amount = source.FindField(QStringLiteral("Amount"));
        for (int n = 0; n < 4; ++n)
            amounts_.Import.Charge[n] = source.FindField(QStringLiteral("Charge_%1_Amt").arg(n + 1));
    }

    // The count serves only the percentage; the loop itself ends at Eof.
    const int count = source.RecordCount();
    int done = 0, notGenerated = 0;
    host_.Progress(0);
    try {
        for (source.First(); !source.Eof(); source.Next()) {
            if (lookup_.LocateMember(source.FieldByName(idColumn)->AsString())) {
                // The row is appended only after the member is found, so a record that is not
                // generated leaves no empty row behind.
                rows.Append();
                FillPaymentRowFromMember(source, kind);
                // Comes after the fill, which ends in a recalculation of the row, and before the
                // save, so the source's amounts are laid over the calculated ones.
                if (fromImport)
                    amounts_.AdjustImportedAmountFields(&source, &source);
                amounts_.SavePaymentRow();
            } else {
                ++notGenerated;
            }
            // Records without a member count as done too, so progress still reaches 100. With 3
            // records it reports 33, 66 and 100; the 100LL keeps the product from overflowing an
            // int.
            ++done;
            if (count > 0)
                host_.Progress(int(done * 100LL / count));
        }
    } catch (...) {
        // Drops the half-filled row. Rows saved for earlier records are not touched.
        if (rows.IsEditing())
            rows.Cancel();
        throw;
    }
    if (notGenerated > 0) {
        const QString message = QString::number(notGenerated) + kNotGenerated;
        // With an error file the person gets a question and the file opens on Yes; without one,
        // just the count. For 3 records the message starts "3 record(s) could not be generated.".
        if (!ErrorFileName.isEmpty()) {
            if (host_.ReviewErrorFile(message + QStringLiteral("\r") + kErrorFileAt + ErrorFileName +
                                      QStringLiteral(".   Do you want to review this file now?")))
                host_.OpenFile(ErrorFileName);
        } else {
            host_.ShowNotGenerated(message);
        }
    }
    return notGenerated;
}

// Fills the row in layers, later ones replacing earlier ones: the member's columns, the batch's,
// then whatever the source supplies. Months and quantities follow, and the recalculation comes
// last because it works from all of them. The row must already be appended and the lookup must
// stand on the member.
void TPayrollGeneratePayments::FillPaymentRowFromMember(TDataSet& source, TGenerationSource kind) {
    TDataSet& member = lookup_.MemberQuery();
    TtvnSQLDataSet& rows = data_.WorkingFeeSDS;
    TDataSet& batch = data_.PayrollBatchSDS;
    auto row = [&](const char* name) -> TField& { return *rows.FieldByName(QString::fromLatin1(name)); };
    auto head = [&](const char* name) -> TField& { return *batch.FieldByName(QString::fromLatin1(name)); };
    auto isT = [&](const char* name) { return head(name).AsString() == QLatin1String("T"); };
    const bool fromService = kind == TGenerationSource::QeraStar;
    const int memberTableID = member.FieldByName(kMemberTableID)->AsInteger();

    // Stays raised while the fields are set one by one. The catch lowers it as well, so a failed
    // row does not leave the shared amount rules in this state.
    amounts_.Initializing = true;
    bool secondBasic = false;
    try {
        row("MEMBER_TABLE_ID").SetAsInteger(memberTableID);
        TPayrollRowFill::CopyMemberColumns(member, rows);
        row("JOB_CLASS_CODE").SetValue(member.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->Value());
        row("EMPLOYER_CODE").SetValue(head("EMPLOYER_CODE").Value());
        row("WORK_PERIOD").SetValue(head("WORK_PERIOD").Value());
        row("PAYROLL_BATCH_TABLE_ID").SetAsInteger(data_.CurrentBatchID());

        // The source's own values.
        const std::pair<const char*, const char*> kCopied[] = {
                {"Gross_Wages", "GROSS"},         {"Pay_Rate", "PAY_RATE"},         {"Hours", "HOURS"},
                {"Employer_Code", "EMPLOYER_CODE"}, {"Charge_1_Amt", "CHARGE_1_AMT"}, {"Charge_2_Amt", "CHARGE_2_AMT"},
                {"Charge_3_Amt", "CHARGE_3_AMT"}, {"Charge_4_Amt", "CHARGE_4_AMT"}};
        // An absent or empty source value leaves the row's value alone. So Employer_Code replaces
        // the batch's employer only on records that carry one.
        for (const auto& [from, to] : kCopied)
            if (TField* value = Supplied(source, from))
                row(to).SetValue(value->Value());
        // The service's records keep the member's own job class. For other sources an empty text
        // does not replace it either.
        if (!fromService)
            if (TField* jobClass = Supplied(source, "Job_Class_Code"); jobClass && !jobClass->AsString().isEmpty())
                row("JOB_CLASS_CODE").SetAsString(jobClass->AsString());
        // A date up to 31 December 1899 counts as no period, and the row keeps the batch's
        // WORK_PERIOD.
        if (TField* period = Supplied(source, "WorkPeriod"); period && period->AsDateTime().isValid() &&
                                                             period->AsDateTime().date() > QDate(1899, 12, 31))
            row("WORK_PERIOD").SetValue(period->Value());
        if (TField* working = Supplied(source, "WorkingDues")) {
            row("WORKING_DUES_RECEIVED").SetValue(working->Value());
            row("WORKING_DUES_QTY").SetAsInteger(1);
        }
        // An imported rate and gross are never given apart from their columns, so the member's
        // current ones fill whichever column the source lacks.
        const bool sourceGross = source.FindField(QStringLiteral("Gross_Wages")) != nullptr;
        const bool sourceRate = source.FindField(QStringLiteral("Pay_Rate")) != nullptr;
        // Asked for only after the source's job class and period are on the row, since both decide
        // which rate and gross apply. The test is on columns, not values: an empty Pay_Rate in a
        // source that has the column is not filled from here and becomes zero below.
        if (CurrentRateAndGross && !(sourceGross && sourceRate)) {
            const auto [rate, gross] = CurrentRateAndGross(memberTableID, row("JOB_CLASS_CODE").AsString(),
                                                           row("WORK_PERIOD").AsDateTime().date());
            if (!sourceGross)
                row("GROSS").SetAsCurrency(gross);
            if (!sourceRate)
                row("PAY_RATE").SetAsCurrency(rate);
        }
        if (row("PAY_RATE").IsNull())
            row("PAY_RATE").SetAsCurrency(TMoney());
        for (const char* part : {"BASIC_IO_DUES", "BASIC_LOCAL_DUES", "BASIC_SC_DUES"})
            Force(row(part), QVariant::fromValue(TMoney()));

        // Basic months: the source's quantity, else the batch's (none when the employer remitted no
        // basic dues and the installation says so).
        int months = 0;
        // The column's presence decides. A source with Quantity never falls back to the batch's
        // BASIC_MONTHS, even on a record where it is empty.
        if (TField* quantity = source.FindField(QStringLiteral("Quantity"))) {
            months = quantity->AsInteger();
        } else {
            months = head("BASIC_MONTHS").AsInteger();
            TField* basicReceived = source.FindField(QStringLiteral("BasicDuesReceived"));
            // An amount below 10 ticks counts as no money. A source without the BasicDuesReceived
            // column keeps the batch's months.
            if (SkipBasicOnPRDImportWhenNoMoney && basicReceived &&
                basicReceived->AsCurrency() < TMoney::FromTicks(10))
                months = 0;
        }
        // Starts from zero, so a row refused basic dues holds 0 months and not an empty value. The
        // months go in only when basic dues apply and OneBasicPaymentOK accepts the member.
        Force(row("BASIC_MONTHS"), 0);
        if (months > 0 && amounts_.BasicDuesApply()) {
            if (amounts_.OneBasicPaymentOK(memberTableID, -999998))
                Force(row("BASIC_MONTHS"), months);
            else
                secondBasic = true;
        }

        // The batch's quantity is a first value, given to participants only. A positive amount
        // from the source replaces it below, whether or not the batch includes death benefits.
        row("DB_QTY").SetAsInteger(isT("INCLUDE_DBS") && DBParticipant(member) ? head("DB_QTY").AsInteger() : 0);
        if (TField* dbAmount = Supplied(source, "DB_Amt"); dbAmount && dbAmount->AsCurrency() > TMoney()) {
            row("DB_AMT").SetAsCurrency(dbAmount->AsCurrency());
            // The price is the charge for a quantity of 1. An amount of 30.00 at 12.00 each stores
            // 30.00 with a quantity of 2.
            row("DB_QTY").SetAsInteger(DeathBenefitQuantity(
                    dbAmount->AsCurrency(), amounts_.CalcChargeAmount(QStringLiteral("DB"), QStringLiteral("0000"), 1)));
        }
        if (row("GROSS").IsNull())
            row("GROSS").SetAsCurrency(TMoney());
        if (row("HOURS").IsNull())
            row("HOURS").SetAsFloat(0);
        row("TOTAL_DEDUCTION_AMOUNT").SetAsCurrency(TMoney());
        // When the batch includes working dues, this replaces the 1 set for a source amount above.
        // When it does not, that 1 stays, and a row without working dues gets 0.
        if (isT("INCLUDE_WORKING_DUES"))
            row("WORKING_DUES_QTY").SetAsInteger(amounts_.LocalNumber == QLatin1String("0006") &&
                                                                 source.FindField(kMemberTableID)
                                                         ? DefaultImportWorkingDuesQty
                                                         : 1);
        else if (row("WORKING_DUES_QTY").IsNull())
            row("WORKING_DUES_QTY").SetAsInteger(0);
        amounts_.RecalcPaymentRow(true);
        // After the calculation, which clears the note of a row without months.
        if (secondBasic)
            Force(row("BDERROR"), TPayrollDeductionAmounts::kOneBasicPaymentNote);
    } catch (...) {
        amounts_.Initializing = false;
        throw;
    }
    amounts_.Initializing = false;
    // The totals are brought up to date only after Initializing is lowered.
    amounts_.UpdateRowTotals();
}

// Splits at the first comma, so "Smith, John, Jr" gives the last name "Smith" and the first name
// "John, Jr". A name without a comma is refused before the database is touched.
bool TPayrollGeneratePayments::CreateMemberFromImport(const QString& memberID, const QString& name) {
    const int comma = name.indexOf(u',');
    if (comma < 0)
        return false;
    const QString last = name.left(comma).trimmed();
    const QString first = name.mid(comma + 1).trimmed();
    try {
        // Joined to an open transaction of the caller's at a save point: the caller's pending work is
        // neither committed nor lost, and a failed write takes back only the new member's rows.
        TTransactionScope scope(database_, TTransactionScope::Mode::SavePoint);
        // A generator works outside transaction control, so a write that fails later uses up the
        // number and leaves a gap in the keys.
        const int key = SelectOne(database_, QStringLiteral("select gen_id(MEMBER_TABLE_ID, 1) from RDB$DATABASE"))
                                .toInt();
        QString plain = memberID;
        QVariant enciphered;
        // With the SSN helper ready, E_MEMBER_ID takes the enciphered id and MEMBER_ID only the
        // masked one. Otherwise MEMBER_ID holds the id as given and E_MEMBER_ID stays null.
        if (SSNHelper().Initialized()) {
            enciphered = SSNHelper().CoderSetSSN(memberID);
            plain = MaskedMemberID(memberID, lookup_.Canada, false);
        }
        ExecOne(database_,
                QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID, LAST_NAME, FIRST_NAME, "
                               "LAST_NAME_MIXED, FIRST_NAME_MIXED, MEMBER_STATUS_CODE, CREATED_BY) values (:KEY, "
                               ":MEMBER_ID, :E_MEMBER_ID, :LAST_NAME, :FIRST_NAME, :LAST_MIXED, :FIRST_MIXED, 'Z', "
                               ":CREATED_BY)"),
                {{QStringLiteral("KEY"), key},
                 {QStringLiteral("MEMBER_ID"), plain},
                 {QStringLiteral("E_MEMBER_ID"), enciphered},
                 {QStringLiteral("LAST_NAME"), last.toUpper()},
                 {QStringLiteral("FIRST_NAME"), first.toUpper()},
                 {QStringLiteral("LAST_MIXED"), last},
                 {QStringLiteral("FIRST_MIXED"), first},
                 {QStringLiteral("CREATED_BY"), CurrentUser}});
        // The companion rows use the new member's key and the same scope, so the member is kept
        // with all three of them or not at all.
        ExecOne(database_,
                QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (:KEY, "
                               "'UNEMPLOYED')"),
                {{QStringLiteral("KEY"), key}});
        ExecOne(database_, QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:KEY)"),
                {{QStringLiteral("KEY"), key}});
        ExecOne(database_, QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:KEY)"),
                {{QStringLiteral("KEY"), key}});
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        // The line is then counted among those not generated.
        return false;
    }
}

// Checks every record without stopping at the first error, so one pass finds them all. A record
// can carry both texts, one after the other.
bool TPayrollGeneratePayments::ValidateRemittance(TClientDataSet& records, TPayrollImport& import) {
    TRunState state{lookup_, amounts_};
    lookup_.SwitchLookupKey(QStringLiteral("MEMBER_ID"));
    bool valid = true;
    for (records.First(); !records.Eof(); records.Next()) {
        QString error;
        const QString ssn = records.FieldByName(QStringLiteral("ssn"))->AsString();
        if (!lookup_.LocateMember(import.FormattedMemberID(ssn).trimmed()))
            error += kNoMatchingMember;
        if (import.EmployerOfTaxID(records.FieldByName(QStringLiteral("fedid"))->AsString()).isEmpty())
            error += kNoMatchingEmployer;
        // The text is written even when it is empty, which clears an error left by an earlier
        // check.
        records.Edit();
        records.FieldByName(QStringLiteral("error"))->SetAsString(error);
        records.Post();
        valid = valid && error.isEmpty();
    }
    // Leaves the records at the start for whoever reads them next.
    records.First();
    return valid;
}

void TPayrollGeneratePayments::RecordAutogenMethod(TGenerationSource kind, const QString& bankCode) {
    const QString method = AutogenMethod(kind);
    if (method.isEmpty())
        return;
    TDataSet& batch = data_.PayrollBatchSDS;
    // A batch already being edited is not put into edit again, and the Post below then also stores
    // the changes pending on it.
    if (!batch.IsEditing())
        batch.Edit();
    batch.FieldByName(QStringLiteral("LAST_AUTOGEN_METHOD"))->SetAsString(method);
    if (kind == TGenerationSource::BankCode)
        batch.FieldByName(QStringLiteral("BANK_CODE"))->SetAsString(bankCode);
    batch.Post();
}
