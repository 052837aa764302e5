// The charges of the transaction engine: pricing through the charge calculator, inserting the charge
// and its items, the member's paid-through rows and the deletion of unpaid charges.
#include "dues/posting/CustomTransMakerForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

#include <cmath>

namespace dues {

namespace {

using enum TFieldType;

// Appends field definitions; it neither clears the old ones nor creates the data set. Text fields
// get a size of 35, the others 0.
void AddDefs(TClientDataSet& ds, std::initializer_list<std::pair<const char*, TFieldType>> fields) {
    for (const auto& [name, type] : fields)
        ds.FieldDefs().Add(QString::fromLatin1(name), type, IsTextType(type) ? 35 : 0);
}

// Returns the set already open and owned by the caller. InitializeCharges keeps the sets in
// members, so the raw pointers lent to ComputeCharge stay valid between charges.
std::unique_ptr<TtvnBatchSQLDataset> ReadOnlySet(const QString& alias, const QString& sql) {
    auto ds = std::make_unique<TtvnBatchSQLDataset>();
    ds->SetDatabaseName(alias);
    ds->SetSQLText(sql);
    ds->Open();
    return ds;
}

QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// The charge and item columns written from the calculator's rows.
const QStringList kChargeColumns{
    "CHARGE_TABLE_ID", "MEMBER_TABLE_ID", "TRANSACTION_TABLE_ID", "CHARGE_BATCH_TABLE_ID", "CHARGE_CODE", "CHARGE_NUMBER",
    "CHARGE_DATE", "CHARGE_PERIOD", "CHARGE_QUANTITY", "CHARGE_UNIT_COST", "CHARGE_AMOUNT", "PAID_THRU_DATE",
    "CONTROL_FLAG", "CHARGE_SUBCODE", "MASTER_CHARGE_TABLE_ID", "MASTER_CHARGE_AMOUNT", "CHARGE_COUNT",
    "PAYMENT_TABLE_ID", "APPLIED", "JOB_CLASS_CODE", "GROSS", "HOURS", "RATE"};
// CHARGE_TABLE_ID belongs in this list because InsertCharge gives each item its charge's key
// before writing it. A name that the data set lacks is skipped by RowOf without an error, so keep
// these in step with MakeChargeDataSets.
const QStringList kItemColumns{"CHARGE_TABLE_ID", "ITEM_NUMBER", "ITEM_QUANTITY", "ITEM_UNIT_COST", "ITEM_AMOUNT",
                               "MEMBER_TABLE_ID", "PAYMENT_TABLE_ID", "CHARGE_CODE"};

// The lists above name distinct columns in upper case: each is added to the row without a search.
TPostingRow RowOf(const TDataSet& ds, const QStringList& columns) {
    // Missing and null fields are left out of the row, so the insert does not mention those
    // columns at all.
    TPostingRow row;
    row.Reserve(size_t(columns.size()));
    for (const QString& c : columns)
        if (TField* f = ds.FindField(c); f && !f->IsNull())
            row.AddNew(c, f->Value());
    return row;
}

}  // namespace

// Only defines the fields; InitializeCharges creates the sets from them. AddDefs does not clear,
// so a second call would add the same names again.
void TCustomTransMakerForm::MakeChargeDataSets() {
    AddDefs(Charge_SW, {{"CHARGE_TABLE_ID", ftInteger}, {"MEMBER_TABLE_ID", ftInteger}, {"TRANSACTION_TABLE_ID", ftInteger},
                        {"CHARGE_BATCH_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"CHARGE_NUMBER", ftInteger},
                        {"CHARGE_DATE", ftDate}, {"CHARGE_PERIOD", ftDate}, {"CHARGE_QUANTITY", ftSmallint},
                        {"CHARGE_UNIT_COST", ftCurrency}, {"CHARGE_AMOUNT", ftCurrency}, {"PAID_THRU_DATE", ftDate},
                        {"CONTROL_FLAG", ftInteger}, {"CHARGE_SUBCODE", ftString},
                        {"MASTER_CHARGE_TABLE_ID", ftInteger}, {"MASTER_CHARGE_AMOUNT", ftCurrency},
                        {"CHARGE_COUNT", ftSmallint}, {"PAYMENT_TABLE_ID", ftInteger}, {"APPLIED", ftString},
                        {"JOB_CLASS_CODE", ftString}, {"GROSS", ftCurrency}, {"HOURS", ftFloat}, {"RATE", ftCurrency}});
    AddDefs(Charge_Item_SW, {{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftSmallint}, {"ITEM_QUANTITY", ftSmallint},
                             {"ITEM_UNIT_COST", ftCurrency}, {"ITEM_AMOUNT", ftCurrency}, {"MEMBER_TABLE_ID", ftInteger},
                             {"PAYMENT_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}});
}

// The field order matches the select lists of GetMemberPaymentDateInfo and
// GetAllMemberPaymentDateInfo, whose rows are appended whole. Change the order in all three places
// together.
void TCustomTransMakerForm::MakePaymentDateSet(TClientDataSet& ds) {
    AddDefs(ds, {{"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}, {"CHARGE_THRU_DATE", ftDate},
                 {"PAID_THRU_DATE", ftDate}, {"PAID_THRU_COUNT", ftSmallint}, {"CHARGE_THRU_COUNT", ftSmallint},
                 {"CHARGE_AMOUNT", ftCurrency}, {"MASTER_CHARGE_TABLE_ID", ftInteger}, {"PAID_AMOUNT", ftCurrency},
                 {"PAID_AMOUNT_OTHER1", ftCurrency}});
}

// --- charges

void TCustomTransMakerForm::InitializeCharges() {
    // Run this before MakeCharge, which refuses to work on a closed Charge_SW. Calling it again
    // starts over with a zero count and empty charge and item sets.
    ChargeCount = 0;
    for (TClientDataSet* ds : {&Charge_SW, &Charge_Item_SW}) {
        ds->Close();
        ds->CreateDataSet();
    }
    // Created only once: a set that is already open keeps its rows. Clearing the definitions first
    // prevents a second MEMBER_TABLE_ID field when a closed set is created again.
    if (!Member_Work_SW.Active()) {
        Member_Work_SW.FieldDefs().Clear();
        Member_Work_SW.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), ftInteger);
        Member_Work_SW.CreateDataSet();
    }
    // The transaction's date stands in for a missing charge date, with the time of day dropped.
    // This comes before the text is made, so that ChargeDateStr shows the date just chosen.
    if (!ChargeDate.isValid() && TransDate.isValid())
        ChargeDate = QDateTime(TransDate.date(), QTime());
    if (ChargeDateStr.isEmpty())
        ChargeDateStr = DateText(ChargeDate);
    const QString alias = Database().DatabaseName;
    // The charge types, their items and the history structure are read once here and lent to the
    // calculator for each charge. Later changes to these tables are seen only after another call.
    chargeTypeSDS_ = ReadOnlySet(alias, QStringLiteral("Select * from Charge_type"));
    chargeTypeItemSDS_ = ReadOnlySet(alias, QStringLiteral("Select * from Charge_type_Item"));
    historyStructureSDS_ = ReadOnlySet(alias, QStringLiteral("SELECT * FROM MEMBER_HISTORY_STRUCTURE ORDER BY FIELD_ORDER"));
}

// Builds and prices one charge in Charge_SW without touching the CHARGE table; InsertCharge writes
// it afterwards. Returns false when the priced amount is zero and AllowZero is not set.
bool TCustomTransMakerForm::MakeCharge(TClientDataSet* MemberDS, TClientDataSet* MemberWorkDS, int Quantity,
                                       TMoney UnitCost, TMoney ChargeAmount, const QDate& ChargePeriod,
                                       TClientDataSet* WorkingFeeDS, TClientDataSet* MemberUnionDS, bool AllowZero) {
    if (!MyChargeCalcForm)
        throw EDuesError(QStringLiteral("You must InitializeChargeCalc"));
    if (!Charge_SW.Active())
        throw EDuesError(QStringLiteral("You must InitializeCharges"));
    // The member's own set is the default, and the pointer keeps that choice for later calls.
    if (!MemberPaymentDateDS)
        MemberPaymentDateDS = &Member_Payment_Date_SW;
    if (!MemberPaymentDateDS->Active())
        MemberPaymentDateDS->CreateDataSet();
    // Drops a row that an earlier call left half made, so that it cannot end up among the charges.
    if (Charge_SW.State() == dsInsert)
        Charge_SW.Cancel();
    Charge_SW.Append();
    try {
        // Key 0 means not inserted yet. InsertCharge looks for items under the same 0 to find
        // those of the new charge.
        Charge_SW.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->SetAsInteger(0);
        Charge_SW.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(MemberTableID);
        Charge_SW.FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(ChargeCode);
        Charge_SW.FieldByName(QStringLiteral("CHARGE_DATE"))->SetValue(DateOrNull(ChargeDate.isValid() ? ChargeDate.date() : TextDate(ChargeDateStr)));
        // A zero unit cost is left null, while the amount is set even when it is zero.
        if (!UnitCost.IsZero())
            Charge_SW.FieldByName(QStringLiteral("CHARGE_UNIT_COST"))->SetAsCurrency(UnitCost);
        Charge_SW.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->SetAsCurrency(ChargeAmount);
        if (ChargePeriod.isValid())
            Charge_SW.FieldByName(QStringLiteral("PAID_THRU_DATE"))->SetAsDate(ChargePeriod);
        // Runs after the fields are filled and before pricing, so the calculator works from the
        // adjusted row.
        AdjustCharge_SW();
        // The calculator receives the row still open for editing and works on it directly; the
        // final amount is read back from it below.
        MyChargeCalcForm->ComputeCharge(MemberTableID, QString(), ChargeCode, 0, Quantity, false, &Charge_SW,
                                        &Charge_Item_SW, chargeTypeSDS_.get(), chargeTypeItemSDS_.get(),
                                        MemberPaymentDateDS, MemberDS, MemberWorkDS, nullptr, nullptr,
                                        historyStructureSDS_.get(), WorkingFeeDS, MemberUnionDS, nullptr, ChargePeriod);
    } catch (...) {
        // Cancels the unfinished row before passing the error on, so the next call starts with a
        // settled data set.
        if (Charge_SW.IsEditing())
            Charge_SW.Cancel();
        throw;
    }
    const TMoney amount = Charge_SW.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    // The absolute value lets a negative charge such as -5.00 count as a charge. Amounts up to
    // 0.001 either way count as zero.
    const bool result = AllowZero || std::fabs(amount.ToDouble()) > 0.001;
    // The row may already be settled after pricing. Then there is nothing to post or cancel, and
    // only the result is returned.
    if (!Charge_SW.IsEditing())
        return result;
    if (result)
        Charge_SW.Post();
    else
        Charge_SW.Cancel();
    return result;
}

// Completes the current Charge_SW row, inserts it into CHARGE under a new random key, then inserts
// its items under that key. Errors come out as EChargeException, with a prefix that tells whether
// the charge or an item failed.
void TCustomTransMakerForm::InsertCharge() {
    int key = 0;
    try {
        if (Charge_SW.IsEmpty())
            throw EDuesError(QStringLiteral("No charge to insert"));
        Charge_SW.Edit();
        Charge_SW.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(MemberTableID);
        Charge_SW.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->SetAsInteger(TransTableID);
        Charge_SW.FieldByName(QStringLiteral("CHARGE_DATE"))
            ->SetValue(DateOrNull(ChargeDate.isValid() ? ChargeDate.date() : TextDate(ChargeDateStr)));
        // An empty flag becomes 'F', the value the delete methods below look for when they select
        // unpaid charges.
        if (Charge_SW.FieldByName(QStringLiteral("APPLIED"))->AsString().isEmpty())
            Charge_SW.FieldByName(QStringLiteral("APPLIED"))->SetAsString(QStringLiteral("F"));
        // The batch is created with the first charge that needs one. It must exist before the next
        // step reads ChargeBatchTableID.
        if (ChargeBatchTableIDStr.isEmpty())
            CreateChargeBatch(ChargeBatchName);
        Charge_SW.FieldByName(QStringLiteral("CHARGE_BATCH_TABLE_ID"))->SetAsInteger(ChargeBatchTableID);
        // Last chance to change the row: it is still in edit mode, and everything set here goes
        // into the insert.
        UpdateCharge();
        Charge_SW.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Clear();
        Charge_SW.Post();
        TPostingRow row = RowOf(Charge_SW, kChargeColumns);
        row.Remove(QStringLiteral("CHARGE_TABLE_ID"));
        key = Statements().InsertWithRandomKey(QStringLiteral("CHARGE"), row, QStringLiteral("CHARGE_TABLE_ID"));
        // Copies the new key back, so that the row in memory names the stored charge. ChargeCount
        // rises only after this has succeeded.
        Charge_SW.Edit();
        Charge_SW.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->SetAsInteger(key);
        Charge_SW.Post();
        ++ChargeCount;
    } catch (const std::exception& e) {
        if (Charge_SW.IsEditing())
            Charge_SW.Cancel();
        throw EChargeException(QStringLiteral("Charge Error: ") + Message(e));
    }
    // The items of this charge are the ones the calculator left under key 0.
    try {
        for (Charge_Item_SW.First(); !Charge_Item_SW.Eof(); Charge_Item_SW.Next()) {
            TField* itemKey = Charge_Item_SW.FieldByName(QStringLiteral("CHARGE_TABLE_ID"));
            // Items with another key belong to charges inserted earlier and must not be written
            // twice.
            if (itemKey->AsInteger() != 0)
                continue;
            // The key is set and posted first, because RowOf reads the item's row from the data
            // set for the insert.
            Charge_Item_SW.Edit();
            itemKey->SetAsInteger(key);
            Charge_Item_SW.Post();
            Statements().Insert(QStringLiteral("CHARGE_ITEM"), RowOf(Charge_Item_SW, kItemColumns));
        }
    } catch (const std::exception& e) {
        if (Charge_Item_SW.IsEditing())
            Charge_Item_SW.Cancel();
        // Empties the item set, so that no item left under key 0 can be taken for part of the next
        // charge. The CHARGE row inserted above is not removed here.
        Charge_Item_SW.EmptyDataSet();
        throw EChargeException(QStringLiteral("Charge item Error: ") + Message(e));
    }
}

// Empties both sets but leaves them open, so MakeCharge can go on without another
// InitializeCharges. Each set has its own try block: a failure in one is swallowed and the other
// is still emptied.
void TCustomTransMakerForm::CleanupCharges() {
    for (TClientDataSet* ds : {&Charge_SW, &Charge_Item_SW}) {
        try {
            if (ds->Active()) {
                if (ds->IsEditing())
                    ds->Cancel();
                ds->EmptyDataSet();
            }
        } catch (const std::exception&) {
        }
    }
}

// --- paid-through rows

bool TCustomTransMakerForm::HasPaymentDateRow() const {
    // Active is tested first, so a closed set simply counts as having no row.
    return Member_Payment_Date_SW.Active() && !Member_Payment_Date_SW.IsEmpty();
}

// Returns an invalid QDate both when there is no row and when the column is null; callers cannot
// tell the two apart.
QDate TCustomTransMakerForm::PaymentDateField(const QString& column) const {
    if (!HasPaymentDateRow())
        return {};
    const QVariant v = Member_Payment_Date_SW.FieldByName(column)->Value();
    return v.isValid() ? Member_Payment_Date_SW.FieldByName(column)->AsDateTime().date() : QDate();
}

// Replaces whatever the set held with one new row that has only the member and the code; the
// dates, counts and amounts stay null. Nothing reaches the database until
// PostMemberPaymentDateInfo.
void TCustomTransMakerForm::StartPaymentDateRow(const QString& code) {
    if (!Member_Payment_Date_SW.Active())
        Member_Payment_Date_SW.CreateDataSet();
    if (Member_Payment_Date_SW.IsEditing())
        Member_Payment_Date_SW.Cancel();
    Member_Payment_Date_SW.EmptyDataSet();
    Member_Payment_Date_SW.AppendRecord({MemberTableID, code});
}

// Loads the row for the current member and ChargeCode, dropping any unposted edit first. If the
// table has no such row, the set stays open and empty, and HasPaymentDateRow gives false.
void TCustomTransMakerForm::GetMemberPaymentDateInfo() {
    if (Member_Payment_Date_SW.Active()) {
        if (Member_Payment_Date_SW.IsEditing())
            Member_Payment_Date_SW.Cancel();
        Member_Payment_Date_SW.EmptyDataSet();
    } else {
        Member_Payment_Date_SW.CreateDataSet();
    }
    Statements().ReadRows(
        QStringLiteral("select MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE, PAID_THRU_COUNT, "
                       "CHARGE_THRU_COUNT, CHARGE_AMOUNT, MASTER_CHARGE_TABLE_ID, PAID_AMOUNT, PAID_AMOUNT_OTHER1 "
                       "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :ID and CHARGE_CODE = :CODE"),
        {{QStringLiteral("ID"), MemberTableID}, {QStringLiteral("CODE"), ChargeCode}}, [this](const TRowValues& row) {
            Member_Payment_Date_SW.AppendRecord(row);
            // Stops after the first row, so the set holds at most one.
            return false;
        });
}

// Loads the rows for all charge codes of the member into a separate set, leaving the single row in
// Member_Payment_Date_SW and its pending edits alone.
void TCustomTransMakerForm::GetAllMemberPaymentDateInfo() {
    if (MemberPaymentDateSDS.Active())
        MemberPaymentDateSDS.EmptyDataSet();
    else
        MemberPaymentDateSDS.CreateDataSet();
    Statements().ReadRows(
        QStringLiteral("select MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE, PAID_THRU_COUNT, "
                       "CHARGE_THRU_COUNT, CHARGE_AMOUNT, MASTER_CHARGE_TABLE_ID, PAID_AMOUNT, PAID_AMOUNT_OTHER1 "
                       "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :ID"),
        {{QStringLiteral("ID"), MemberTableID}}, [this](const TRowValues& row) {
            MemberPaymentDateSDS.AppendRecord(row);
            return true;
        });
}

// Writes the single row in memory back to MEMBER_PAYMENT_DATE. It needs a row from
// GetMemberPaymentDateInfo or StartPaymentDateRow and throws if there is none.
void TCustomTransMakerForm::PostMemberPaymentDateInfo() {
    try {
        if (!HasPaymentDateRow())
            throw EDuesError(QStringLiteral("Member payment record missing- Member:") + MemberLabel() +
                             QStringLiteral(" Charge:") + ChargeCode);
        // Posts a pending edit first, so that the values read below include it.
        if (Member_Payment_Date_SW.IsEditing())
            Member_Payment_Date_SW.Post();
        TPostingRow row;
        for (const char* c : {"MEMBER_TABLE_ID", "CHARGE_CODE", "CHARGE_THRU_DATE", "PAID_THRU_DATE", "PAID_THRU_COUNT",
                              "CHARGE_THRU_COUNT", "CHARGE_AMOUNT", "MASTER_CHARGE_TABLE_ID", "PAID_AMOUNT",
                              "PAID_AMOUNT_OTHER1"}) {
            TField* f = Member_Payment_Date_SW.FieldByName(QString::fromLatin1(c));
            // Null values are set too, unlike in RowOf, so a date cleared in memory also clears
            // the stored one.
            row.Set(QString::fromLatin1(c), f->Value());
        }
        const QStringList keys{QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("CHARGE_CODE")};
        // The insert is tried only when the update matched no row, which is the case for a row
        // begun by StartPaymentDateRow for a new code. The error is raised only if both affect
        // nothing.
        if (Statements().Update(QStringLiteral("MEMBER_PAYMENT_DATE"), row, keys) == 0 &&
            Statements().Insert(QStringLiteral("MEMBER_PAYMENT_DATE"), row) == 0)
            throw EDuesError(QStringLiteral("Member payment record missing- Member:") + MemberLabel() +
                             QStringLiteral(" Charge:") + row.Text(QStringLiteral("CHARGE_CODE")));
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Error updating Member Payment Date Record ") + Message(e));
    }
}

// Writes both dates straight to the table and leaves Member_Payment_Date_SW as it is. An invalid
// date is stored as NULL over the old value, so pass both dates even if only one changes.
void TCustomTransMakerForm::SetPaymentDates(const QString& code, const QDate& PaidDate, const QDate& ChargeThru) {
    const TPostingValues values{{QStringLiteral("ID"), MemberTableID},
                                {QStringLiteral("CODE"), code},
                                {QStringLiteral("PAID"), DateOrNull(PaidDate)},
                                {QStringLiteral("CHARGED"), DateOrNull(ChargeThru)}};
    // Inserts only if no row was there to update. A new row gets just its two keys and the two
    // dates.
    if (Statements().Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = :CHARGED, PAID_THRU_DATE = :PAID "
                                         "where MEMBER_TABLE_ID = :ID and CHARGE_CODE = :CODE"),
                          values) == 0)
        Statements().Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                                         "PAID_THRU_DATE) values (:ID, :CODE, :CHARGED, :PAID)"),
                          values);
}

// Copies the date within the row in one statement, so no earlier read is needed; a NULL
// paid-through date is copied as well.
void TCustomTransMakerForm::SetChargeThrutoPaidThruDate(const QString& code) {
    Statements().Exec(QStringLiteral("Update Member_Payment_Date Set Charge_Thru_Date=Paid_Thru_Date "
                                     "where (Member_Table_ID=:Member_Table_ID) and (Charge_Code = :ChargeCode)"),
                      {{QStringLiteral("Member_Table_ID"), MemberTableID}, {QStringLiteral("ChargeCode"), code}});
}

// Returns how many charges were deleted. SQL does not match NULL with 'F', so a charge without a
// flag stays.
int TCustomTransMakerForm::DeleteUnpaidCharges(const QString& code) {
    return Statements().Exec(QStringLiteral("Delete from Charge where (Member_Table_ID=:Member_Table_ID) "
                                            "and (Charge_Code = :ChargeCode) and (Applied='F')"),
                             {{QStringLiteral("Member_Table_ID"), MemberTableID}, {QStringLiteral("ChargeCode"), code}});
}

// True only if exactly one charge was deleted: with two identical charges both go and the result
// is false. An invalid date becomes NULL, which equals nothing in SQL, so no charge is deleted.
bool TCustomTransMakerForm::DeleteSpecificUnpaidCharge(const QDate& ChargeThruDate, int Quantity, TMoney Amount) {
    return Statements().Exec(QStringLiteral("Delete from Charge where (Member_Table_ID=:Member_Table_ID) "
                                            "and (Charge_Code=:Charge_Code) and (Paid_Thru_Date=:Paid_Thru_Date) "
                                            "and (Applied='F') and (Charge_Quantity=:Charge_Quantity) "
                                            "and (Charge_Amount=:Charge_Amount)"),
                             {{QStringLiteral("Member_Table_ID"), MemberTableID},
                              {QStringLiteral("Charge_Code"), ChargeCode},
                              {QStringLiteral("Paid_Thru_Date"), DateOrNull(ChargeThruDate)},
                              {QStringLiteral("Charge_Quantity"), Quantity},
                              {QStringLiteral("Charge_Amount"), QVariant::fromValue(Amount)}}) == 1;
}

// Deletes the current code's unpaid charges from the latest paid-through date backwards and moves
// the charged-through date back with them. That date changes in memory only;
// PostMemberPaymentDateInfo has to store it.
bool TCustomTransMakerForm::DeleteUnpaidChargesBefore(const QDate& BeforeDate) {
    struct TUnpaid {
        int Key;
        QDate ChargeDate, PaidThru;
        int Quantity;
    };
    std::vector<TUnpaid> rows;
    TLiteQuery& q = Statements().Open(
        QStringLiteral("Select Charge_Table_ID, Charge_Date, Paid_Thru_Date, Charge_Quantity from Charge "
                       "where (Member_Table_ID=:Member_Table_ID) and (Charge_Code = :ChargeCode) and (Applied='F') "
                       "Order by Paid_Thru_Date Desc"),
        {{QStringLiteral("Member_Table_ID"), MemberTableID}, {QStringLiteral("ChargeCode"), ChargeCode}});
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields().Field(0)->AsInteger(), q.Fields().Field(1)->AsDateTime().date(),
                        q.Fields().Field(2)->AsDateTime().date(), q.Fields().Field(3)->AsInteger()});
    // The rows are copied out and the query closed before the first delete, so no read of Charge
    // is open while its rows are removed.
    q.Close();
    if (rows.empty())
        return false;
    bool deleted = false;
    for (const TUnpaid& row : rows) {
        // Stops at the first charge dated on or after BeforeDate. Charges with earlier
        // paid-through dates stay as well, so the deleted ones are always the latest, without a
        // gap.
        if (!(row.ChargeDate < BeforeDate))
            break;
        // Quantity counts months. With two charges of quantity 1, paid through June and May, the
        // first sets the date back to May and the second to April, so the last one deleted
        // decides.
        if (HasPaymentDateRow())
            SetRowValue(Member_Payment_Date_SW, QStringLiteral("CHARGE_THRU_DATE"),
                        DateOrNull(IncPeriod(ptMonthly, -row.Quantity, true, row.PaidThru)));
        deleted = Statements().Exec(QStringLiteral("Delete from Charge where (Charge_Table_ID=:Charge_Table_ID)"),
                                    {{QStringLiteral("Charge_Table_ID"), row.Key}}) > 0;
    }
    // Reports the last delete made, and stays false if the first charge already stopped the loop.
    return deleted;
}

}  // namespace dues
