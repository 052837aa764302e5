// The transaction data module: its data sets, opening a batch and a transaction with its details,
// the charge store and its clones, the audited-values and latest-charge checks, and the ranges.
// Balances, save points and starting a transaction are in the files beside this one.
#include "dues/activity/CustDuesActivityDataForm.h"

#include "components/assistants/HeldApply.h"
#include "db/access/OneStatement.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnClientDS.h"
#include "db/login/ServiceAccount.h"
#include "db/writing/tvnNumberGenerator.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "dues/activity/CountsSetOutright.h"
#include "dues/activity/DuesBatchSelection.h"
#include "dues/activity/DuesFields.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <QDateTime>
#include <memory>

using namespace dues;

namespace {

// A function-local static returned by reference gives the constructor, the destructor and Instance
// one shared pointer that all three can read or change. It is built on first use, so it does not
// depend on the order in which other statics are initialised, and it is null while no module is
// registered.
TCustDuesActivityDataForm*& LiveModule() {
    static TCustDuesActivityDataForm* module = nullptr;
    return module;
}

// The key of the transactions that have no payment: no charge carries it, so only unpaid ones match.
constexpr int kNoPaymentKey = -2147483647;

// Binding a value does not run the query again. The callers here set the parameter first and then
// open or reopen the data set; until that happens, the old rows stay in place.
void SetParam(TtvnCustomSQLDataset& dataSet, const QString& name, const QVariant& value) {
    dataSet.QueryParams().ParamByName(name).SetValue(value);
}

// A closed data set, a missing field and an empty value all give the same empty string, so a
// caller cannot tell them apart. That tolerance lets the error path of OpenTransactionDetails log
// the transaction number whatever state the data set is in.
QString FieldText(TDataSet& dataSet, const QString& name) {
    TField* field = dataSet.Active() ? dataSet.FindField(name) : nullptr;
    return field ? field->AsString() : QString();
}

// APPLIED has to stay the first field: SafeFilter ranges on the first index field alone, with "F"
// for the unpaid list and "T" for the paid one. The other two fields give the order of the rows
// inside each list.
const QString kChargeIndex = QStringLiteral("APPLIED; CHARGE_DATE; Paid_Thru_Date");

}  // namespace

// Gives null when no module is registered. If a second module is constructed, it replaces the
// first as the answer.
TCustDuesActivityDataForm* TCustDuesActivityDataForm::Instance() { return LiveModule(); }

// The function hooks are filled in first because InitializeGlobals, the last step, already reads
// options through OptionValue. In between, the data sets are given names, SQL, fields and
// handlers; running the queries is left to InitializeDataSets and the methods that open a batch or
// a transaction.
TCustDuesActivityDataForm::TCustDuesActivityDataForm()
    : AllChargesDatasetProvider(nullptr, QStringLiteral("AllChargesDatasetProvider")) {
    // A missing option form, an unknown option and an option without an item all read as an empty
    // string. OptionIsOn turns that into off, so an absent switch behaves like one that is
    // switched off.
    OptionValue = [](const QString& name) {
        if (!GlobalOptionForm() || !OptionExists(name))
            return QString();
        TtvnOptionItem* item = FindOption(name);
        return item ? item->AsStringNoOverride() : QString();
    };
    StoreOptionValue = [](const QString& name, const QString& value) {
        if (GlobalOptionForm() && OptionExists(name))
            if (TtvnOptionItem* item = FindOption(name))
                item->SetAsString(value);
    };
    // The user belongs to the application's own database class. With no database, or one of
    // another class, the cast gives null and the user is an empty string.
    CurrentUser = [this]() -> QString {
        auto* application = dynamic_cast<TtvnDatabase*>(BatchSDS.Database());
        return application ? application->CurrentUserID() : QString();
    };
    // The date of a new transaction and the choice of convenience fee rate both go through this
    // hook, so replacing it moves them together.
    Today = [] { return QDate::currentDate(); };
    // Each call builds a new dialog, on the connection that UpdateConnection picks. The hook
    // captures this module and must not be called after it is gone.
    BatchSelectDialogFactory = [this]() -> std::unique_ptr<IBatchSelectDialog> {
        return std::make_unique<TDuesBatchSelection>(UpdateConnection(), BatchSelectionSettings());
    };
    // The key stored here is what OpenTransaction reads back as LastBatchID when it has to open a
    // batch by itself.
    OnLastBatchChosen = [](int batchId) {
        if (GlobalOptionForm() && OptionExists(QStringLiteral("LastBatchID")))
            if (TtvnOptionItem* item = FindOption(QStringLiteral("LastBatchID")))
                item->SetAsInteger(batchId);
    };

    ConfigureDataSet(BatchSDS, "BatchSDS",
                     "select * from Transaction_Batch TB\nWhere tb.TRANSACTION_BATCH_TABLE_ID = :ID");
    BatchSDS.SetReadOnly(true);
    BatchSource.SetDataSet(&BatchSDS);
    ConfigureDataSet(TransactionBDS, "TransactionBDS",
                     "SELECT * FROM MEMBER_TRANSACTION MT WHERE MT.TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    // SavedTrans is no column of MEMBER_TRANSACTION. As an internally calculated field its value
    // is kept in the cached record, so OpenTransaction can assign it like a normal field and
    // IsNewTransaction can read it back later.
    TransactionBDS.AddField<TBooleanField>(QStringLiteral("SavedTrans"), fkInternalCalc);
    // This runs inside Insert, so date, user and number are already in the row when
    // OpenTransaction goes on to set the key, the batch and the member.
    TransactionBDS.OnNewRecord = [this](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("TRANSACTION_DATE"))->SetAsDate(Today());
        SetTransactionUser();
        AssignTransactionNumber();
    };
    TransactionSource.SetDataSet(&TransactionBDS);
    // The transaction date reads the same whatever short date format the process has.
    TransactionBDS.AfterOpen = [](TDataSet& ds) {
        if (TField* date = ds.FindField(QStringLiteral("TRANSACTION_DATE")))
            date->SetDisplayFormat(QStringLiteral("mm/dd/yyyy"));
    };
    ConfigureDataSet(PaymentBDS, "PaymentBDS", "SELECT * FROM Payment\nWHERE (TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID)");
    // Deleting the payment row unpays its charges first (PaymentBeforeDelete).
    for (const char* name : {"Available Credit", "Applied Amount", "Used Credit", "TransBalance", "New Balance",
                             "New Restricted Balance", "BalanceOwed"})
        PaymentBDS.AddField<TCurrencyField>(QString::fromLatin1(name), fkCalculated);
    PaymentBDS.OnCalcFields = [this](TDataSet&) { PaymentCalcFields(); };
    PaymentBDS.BeforePost = [this](TDataSet&) { PaymentBeforePost(); };
    PaymentBDS.BeforeDelete = [this](TDataSet&) { PaymentBeforeDelete(); };
    ConfigureDataSet(MemberBDS, "MemberBDS", "SELECT * FROM MEMBER\nWHERE (MEMBER_TABLE_ID=:MEMBER_TABLE_ID)");
    // The transaction may change the member's own row but can neither add nor remove one through
    // this data set.
    MemberBDS.SetAllowInserts(false);
    MemberBDS.SetAllowDeletes(false);
    MemberSource.SetDataSet(&MemberBDS);
    for (const char* name : {"OldMemberTypeCode", "OldMemberStatusCode"})
        MemberBDS.AddField<TStringField>(QString::fromLatin1(name), fkCalculated)->SetSize(35);
    // Both values come from the module's strings and not from the row, so they keep showing the
    // earlier type and status while the row itself is being changed.
    MemberBDS.OnCalcFields = [this](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("OldMemberTypeCode"))->SetAsString(oldMemberTypeCode_);
        ds.FieldByName(QStringLiteral("OldMemberStatusCode"))->SetAsString(oldMemberStatusCode_);
    };
    // What the member row holds when the transaction first edits it is its state before the transaction.
    MemberBDS.BeforeEdit = [this](TDataSet& ds) {
        // The emptiness test keeps the first value: if the type goes from A to B in one edit and a
        // second edit follows, the stored old type is still A. OpenTransactionDetails clears both
        // strings, so the next transaction captures its own.
        if (oldMemberTypeCode_.isEmpty())
            if (TField* f = ds.FindField(QStringLiteral("MEMBER_TYPE_CODE")))
                oldMemberTypeCode_ = f->AsString();
        if (oldMemberStatusCode_.isEmpty())
            if (TField* f = ds.FindField(QStringLiteral("MEMBER_STATUS_CODE")))
                oldMemberStatusCode_ = f->AsString();
    };
    ConfigureDataSet(MemberWorkBDS, "MemberWorkBDS", "SELECT * FROM MEMBER_WORK WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    ConfigureDataSet(MemberOtherBDS, "MemberOtherBDS", "SELECT * FROM MEMBER_OTHER WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    ConfigureDataSet(MemberUnionBDS, "MemberUnionBDS", "SELECT * FROM MEMBER_UNION WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    // Just deletes are barred here. Unlike MEMBER, inserts are not switched off, so a member
    // without a row in one of these tables can be given one.
    for (TtvnBatchSQLDataset* ds : {&MemberWorkBDS, &MemberOtherBDS, &MemberUnionBDS})
        ds->SetAllowDeletes(false);
    MemberDatasetAssistant.SetDataset(&MemberBDS);
    // One shared set registers the three side tables for the same four actions. Post, cancel,
    // apply and cancel-updates have to stay together, or a side table could keep changes that the
    // member row has already written or dropped.
    const TtvnDatasetActions writes{daPost, daCancel, daApplyUpdates, daCancelUpdates};
    MemberDatasetAssistant.AddDetail(&MemberWorkBDS, writes);
    MemberDatasetAssistant.AddDetail(&MemberOtherBDS, writes);
    MemberDatasetAssistant.AddDetail(&MemberUnionBDS, writes);
    ConfigureDataSet(ActivityDetailsBDS, "ActivityDetailsBDS",
                     "SELECT * FROM ACTIVITY_DETAIL_VALUE\nWHERE TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    ConfigureDataSet(ActivityStructureBDS, "ActivityStructureBDS", "SELECT * FROM ACTIVITY_STRUCTURE");
    // Activity details are stored as one row per parameter, and this data set presents them as one
    // record with a field per parameter. The structure table says which fields exist, the value
    // table holds their contents, and the names below connect the two through PARAMETER_CODE.
    ActivityDetailsPDS.SetName(QStringLiteral("ActivityDetailsPDS"));
    ActivityDetailsPDS.ValueTable = &ActivityDetailsBDS;
    ActivityDetailsPDS.StructureTable = &ActivityStructureBDS;
    ActivityDetailsPDS.SetParmMasterDataSource(&TransactionSource);
    ActivityDetailsPDS.MasterKeyFieldNames = QStringLiteral("TRANSACTION_TABLE_ID");
    ActivityDetailsPDS.ParmCodeFieldName = QStringLiteral("PARAMETER_CODE");
    ActivityDetailsPDS.ParmValueFieldName = QStringLiteral("PARAMETER_STRING");
    ActivityDetailsPDS.ParmMemoFieldName = QStringLiteral("PARAMETER_BLOB");
    ActivityDetailsPDS.StructCodeFieldName = QStringLiteral("PARAMETER_CODE");
    ActivityDetailsPDS.StructCodeTypeFieldName = QStringLiteral("PARAMETER_DATATYPE");
    // The record's key comes first; a data type that names no field type gives a text field.
    ActivityDetailsPDS.OverrideBuildStructure = [](TtvnParmDataset& details) {
        details.FieldDefs().Clear();
        details.FieldDefs().Add(QStringLiteral("TRANSACTION_TABLE_ID"), TFieldType::ftInteger, 0, false);
        TDataSet& structure = *details.StructureTable;
        if (!structure.Active())
            structure.Open();
        for (structure.First(); !structure.Eof(); structure.Next()) {
            const QString name = structure.FieldByName(QStringLiteral("PARAMETER_CODE"))->AsString().trimmed();
            // The key was added above, so a parameter of the same name in any letter case is
            // passed over; it would otherwise define that field twice. Blank codes cannot name a
            // field and are skipped too.
            if (name.isEmpty() || name.compare(QLatin1String("TRANSACTION_TABLE_ID"), Qt::CaseInsensitive) == 0)
                continue;
            bool numeric = false;
            // The flag separates a real code from text that does not convert: "abc" gives 0 with
            // the flag false, so the field becomes text of 255 characters without the 0 being
            // looked up as a type.
            const int code = structure.FieldByName(QStringLiteral("PARAMETER_DATATYPE"))->AsString().trimmed().toInt(&numeric);
            const bool known = numeric && ParmFieldTypeOfCode(code) != TFieldType::ftUnknown;
            details.FieldDefs().Add(name, known ? ParmFieldTypeOfCode(code) : TFieldType::ftString,
                                    known ? ParmFieldSizeOfCode(code) : 255, false);
        }
    };
    ConfigureDataSet(ChargeTypeLookupBDS, "ChargeTypeLookupBDS", "Select * from Charge_type\nOrder by Priority,Charge_Code");
    ChargeTypeClone1.SetName(QStringLiteral("ChargeTypeClone1"));
    ChargeTypeCloneForLookup.SetName(QStringLiteral("ChargeTypeCloneForLookup"));
    ChargeTypeClone2.SetName(QStringLiteral("ChargeTypeClone2"));
    ConfigureDataSet(ChargeTypeItemBDS, "ChargeTypeItemBDS", "Select * from Charge_type_Item\nOrder by Charge_Code,Item_Number");
    ConfigureDataSet(ChargeTypeItemSDS, "ChargeTypeItemSDS",
                     "Select Charge_Code, Item_number, Description from Charge_Type_Item");
    // The rows are the member's charges that this payment has paid, plus those without a payment.
    // Charges paid by another payment are not loaded. When the transaction has no payment, the
    // reserved key makes the first half of the OR match nothing and the unpaid charges remain.
    AllChargesQuery.SetDatabaseName(DatabaseAlias());
    AllChargesQuery.SetSQLText(QStringLiteral(
        "Select c.* From Charge C\n"
        "Where C.Member_Table_ID = :MEMBER_TABLE_ID and\n"
        "((C.Payment_Table_ID = :PAYMENT_TABLE_ID) or (C.Payment_Table_ID IS NULL))\n"
        "Order by Charge_Date"));
    // The charges are written back as read: a rate's four decimals (RATE) must survive the read; the
    // other exact columns of CHARGE have two decimals, which rounding would not change anyway.
    AllChargesQuery.LiteQuery().BCDRounding = false;
    AllChargesDatasetProvider.SetDataSet(&AllChargesQuery);
    UnpaidChargeBDS.SetName(QStringLiteral("UnpaidChargeBDS"));
    PaidChargeBDS.SetName(QStringLiteral("PaidChargeBDS"));
    UnpaidChargeSource.SetDataSet(&UnpaidChargeBDS);
    InstallUnpaidChargeRules();
    // The condition mirrors the one for the charges, so the items in memory are picked by the same
    // member and payment. Change one of the two queries and the other has to follow.
    ConfigureDataSet(AllChargeItemsBDS, "AllChargeItemsBDS",
                     "Select * From Charge_Item Where (Member_Table_ID=:MEMBER_TABLE_ID)  and\n"
                     "((Payment_Table_ID=:Payment_Table_ID) or (Payment_Table_ID IS NULL))");
    // An item's description is its charge type item's, empty when the code has no such item.
    AllChargeItemsBDS.AddField<TStringField>(QStringLiteral("Description"), fkCalculated)->SetSize(50);
    // The calculation runs at every field change of an item being written, mostly for the same code and
    // number: the last answer is kept until the charge type items are read again or change.
    struct TItemDescriptionMemo {
        // The text may be an invalid variant, which is the remembered answer for a code and number
        // that have no item. A miss is therefore cached like a hit, and the valid flag alone says
        // whether the entry can be used.
        QVariant code, number, text;
        bool valid = false;
    };
    // The memo is shared because the five event handlers below and the calculation each hold it,
    // and it has to outlive this constructor.
    auto memo = std::make_shared<TItemDescriptionMemo>();
    for (TDataSetNotifyEvent* event : {&ChargeTypeItemSDS.AfterOpen, &ChargeTypeItemSDS.AfterClose,
                                       &ChargeTypeItemSDS.AfterPost, &ChargeTypeItemSDS.AfterDelete,
                                       &ChargeTypeItemSDS.AfterRefresh})
        *event = [memo, previous = *event](TDataSet& ds) {
            memo->valid = false;
            if (previous)
                previous(ds);
        };
    AllChargeItemsBDS.OnCalcFields = [this, memo](TDataSet& items) {
        const QVariant code = items.FieldByName(QStringLiteral("CHARGE_CODE"))->Value();
        const QVariant number = items.FieldByName(QStringLiteral("ITEM_NUMBER"))->Value();
        // The types are compared as well because QVariant's equality lets different numeric types
        // match, such as an int 1 and a double 1.0. Requiring the same type means a stored answer
        // is reused just for an identical key.
        auto same = [](const QVariant& a, const QVariant& b) { return a.typeId() == b.typeId() && a == b; };
        QVariant text;
        // A calculation does not open the lookup itself. While it is closed the description comes
        // out empty, and the memo is dropped so that nothing read earlier is reused.
        if (!ChargeTypeItemSDS.Active()) {
            memo->valid = false;
        } else if (memo->valid && same(memo->code, code) && same(memo->number, number)) {
            text = memo->text;
        } else {
            // The entry is marked stale before the lookup and filled in one assignment after it,
            // so an exception from Lookup cannot leave a usable entry behind.
            memo->valid = false;
            text = ChargeTypeItemSDS.Lookup(QStringLiteral("Charge_Code;Item_number"), QVariantList{code, number},
                                            QStringLiteral("Description"));
            *memo = {code, number, text, true};
        }
        // An item that was not found gets an empty string and not a null, so readers of
        // Description see the same thing for both.
        items.FieldByName(QStringLiteral("Description"))->SetValue(text.isValid() ? text : QVariant(QString()));
    };
    // This data set is the pattern for PaidThruBDS, which RecreateClonedSourceDatasets builds anew
    // for each transaction from the SQL, parameters and handlers set here. A handler attached
    // directly to PaidThruBDS is lost at the next transaction; attached here, it has to be one of
    // the events copied there.
    ConfigureDataSet(PaidThruBDSStorage, "PaidThruBDSStorage",
                     "SELECT * FROM MEMBER_PAYMENT_DATE\nWHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    ConfigureDataSet(MemberHistoryBDS, "MemberHistoryBDS",
                     "SELECT * FROM MEMBER_HISTORY\nWHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID\nORDER BY HISTORY_DATE DESC");
    MemberHistoryBDS.SetSaveOldFieldValues(true);
    ConfigureDataSet(AutoAuditBDS, "AutoAuditBDS", "SELECT * FROM AUTO_AUDIT WHERE TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    ConfigureDataSet(AutoAuditDetailBDS, "AutoAuditDetailBDS",
                     "SELECT * FROM AUTO_AUDIT_DETAIL_2 WHERE TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    ConfigureDataSet(AuditFieldsBDS, "AuditFieldsBDS", "SELECT * FROM AUDIT_FIELDS");
    ConfigureDataSet(AuditMainBDS, "AuditMainBDS", "Select * from Audit_Main where Audit_Main_Table_ID = -50");
    ConfigureDataSet(NoteBDS, "NoteBDS", "SELECT * FROM MEMBER_NOTE WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    ConfigureDataSet(MemberCheckBDS, "MemberCheckBDS",
                     "SELECT * FROM MEMBER_CHECK WHERE TRANSACTION_TABLE_ID=:TRANSACTION_TABLE_ID");
    ConfigureDataSet(LastActivityBDS, "LastActivityBDS",
                     "SELECT * FROM LAST_ACTIVITY_VALUE WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID\n"
                     "ORDER BY MEMBER_TABLE_ID, PARAMETER_CODE");
    ActivityTypeBDS.SetName(QStringLiteral("ActivityTypeBDS"));
    ConfigureDataSet(ActivityTypeBDS2, "ActivityTypeBDS2", "SELECT * FROM ACTIVITY_TYPE");
    ConfigureDataSet(ActivityRequirementsBDS, "ActivityRequirementsBDS",
                     "SELECT * FROM ACTIVITY_REQUIREMENT ORDER BY ACTIVITY_CODE, CHARGE_ORDER");
    ConfigureDataSet(OtherTransactionsBDS, "OtherTransactionsBDS",
                     "SELECT * FROM MEMBER_TRANSACTION\nWHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID\n"
                     "AND TRANSACTION_TABLE_ID<>:TRANSACTION_TABLE_ID");
    // Setting the expression does not switch it on; that takes SetFiltered, as InitializeDataSets
    // does for the payment types. Once on, transactions with the activity codes CN, CI and V are
    // hidden.
    OtherTransactionsBDS.SetFilter(
        QStringLiteral("(Activity_Code<>'CN') and (Activity_Code<>'CI') and (Activity_Code<>'V')"));
    ConfigureDataSet(MemberTypeSDS, "MemberTypeSDS", "Select Member_Type_Code, Generator_Code, Description from Member_Type_Code");
    ConfigureDataSet(MemberCardQuery, "MemberCardQuery",
                     "Select Card_Number, Member_Table_ID from Member where Card_Number = :CardNum");
    ConfigureDataSet(ChargeTypeSecurityBDS, "ChargeTypeSecurityBDS", "Select * from Charge_Type_Role");
    ConfigureDataSet(BatchTypeBDS, "BatchTypeBDS", "Select * from Transaction_Batch_Type");
    ConfigureDataSet(AdjustMasterChargeBDS, "AdjustMasterChargeBDS",
                     "Select * \nFrom CHARGE_ADJUSTMENT CA\nwhere CA.MASTER_CHARGE_TABLE_ID = :MCTID");
    // Lists the parts of a split charge, leaving out the master, whose own key equals its master
    // key. The left join keeps parts without a payment, with a null receipt number. The mask 12288
    // is 8192 + 4096: a status of 4096 or 8192 drops the row, a status of 1 gives 0 and keeps it,
    // and a null status counts as 0.
    ConfigureDataSet(PastPartialChargeBDS, "PastPartialChargeBDS",
                     "Select T.TRANSACTION_DATE, P.RECEIPT_NUMBER, C.CHARGE_AMOUNT, C.TRANSACTION_TABLE_ID,\n"
                     "C.PAYMENT_TABLE_ID, C.CHARGE_TABLE_ID\n"
                     "From CHARGE C join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = C.TRANSACTION_TABLE_ID\n"
                     "left join PAYMENT P on P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID\n"
                     "where C.MASTER_CHARGE_TABLE_ID = :MCTID and C.CHARGE_TABLE_ID <> C.MASTER_CHARGE_TABLE_ID\n"
                     "and bin_and(coalesce(T.STATUS, 0), 12288) = 0\n"
                     "Order by T.TRANSACTION_DATE");
    ConfigureDataSet(PaymentRequestSDS, "PaymentRequestSDS",
                     "Select * from WEb_PAYMENT_REQUEST\nwhere WEB_PAYMENT_REQUEST_TABLE_ID = :WEBPAYMENTREQUESTTABLEID");
    ConfigureDataSet(MemberDivisionBDS, "MemberDivisionBDS", "SELECT * FROM MEMBER_DIVISION WHERE MEMBER_TABLE_ID=:MEMBER_TABLE_ID");
    ConfigureDataSet(PaymentTypeBDS, "PaymentTypeBDS", "SELECT * FROM PAYMENT_TYPE");
    PaymentTypeClone2.SetName(QStringLiteral("PaymentTypeClone2"));
    FutureTransProc.SetDatabaseName(DatabaseAlias());
    FutureTransProc.SetStoredProcName(QStringLiteral("GET_FUTURE_TRANS_COUNT"));
    UnPaidChargeCloneCDS.SetName(QStringLiteral("UnPaidChargeCloneCDS"));
    ConfigureHistoryDataSets();

    // Creation.
    LiveModule() = this;
    // These settings are read once, here. Replacing the OptionValue hook later does not change
    // them until InitializeGlobals runs again.
    InitializeGlobals();
}

// Tears down in three steps: pending edits are cancelled, the clones are released, and the module
// is unregistered. Each step that can throw is caught, because an exception escaping a destructor
// ends the program.
TCustDuesActivityDataForm::~TCustDuesActivityDataForm() {
    dues::ForgetCountsSetOutright(*this);
    // A pending edit is dropped, never posted: closing a data set would post it and run its checks,
    // and nothing may leave a destructor.
    auto cancel = [](TDataSet* dataSet) {
        try {
            if (dataSet && dataSet->Active() && dataSet->IsEditing())
                dataSet->Cancel();
        } catch (...) {
        }
    };
    // The entries held by smart pointers may be null when no transaction was ever opened, which
    // the helper checks. The charge lists are cancelled before AllChargesCDS because they are
    // clones working on its rows.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&ActivityDetailsPDS, &UnpaidChargeBDS, &PaidChargeBDS, AllChargesCDS.get(),
                                                         PaidThruClone1.get(), PaidThruBDS.get(), &PaymentBDS,
                                                         &TransactionBDS, &MemberBDS, &MemberWorkBDS, &MemberOtherBDS,
                                                         &MemberUnionBDS, &ActivityDetailsBDS, &AllChargeItemsBDS,
                                                         &MemberHistoryBDS, &NoteBDS, &MemberCheckBDS,
                                                         &LastActivityBDS, &AutoAuditBDS, &AutoAuditDetailBDS})
        cancel(ds);
    try {
        // Clones first: they share the rows of the data sets they were cloned from.
        ReleaseClonedDatasets();
    } catch (const std::exception& e) {
        // Logging runs a replaceable hook and allocates strings, so it can throw as well; it has
        // its own guard for that reason.
        try {
            Log(QStringLiteral("Closing the dues module: ") + QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    // The test matters when another module has been constructed since: that one is now registered
    // and must not be unregistered by this one going away.
    if (LiveModule() == this)
        LiveModule() = nullptr;
}

// Sets the name, the database and the SQL without opening anything. Parameters are bound later,
// just before the query is run.
void TCustDuesActivityDataForm::ConfigureDataSet(TtvnBatchSQLDataset& dataSet, const QString& name,
                                                 const QString& sql) {
    dataSet.SetName(name);
    dataSet.SetDatabaseName(DatabaseAlias());
    dataSet.SetSQLText(sql);
}

// The first character after trimming decides. " Yes", "true" and "1" are on, while "F", "0" and
// "on" are off because their first character is not in the list. An empty value or a missing hook
// is off.
bool TCustDuesActivityDataForm::OptionIsOn(const QString& name) const {
    const QString value = OptionValue ? OptionValue(name).trimmed() : QString();
    return !value.isEmpty() && QStringLiteral("TtYy1").contains(value.at(0));
}

// Prefers the separate update connection when the application's database offers one and otherwise
// falls back to the database of BatchSDS. Having no database at all is an error, so a caller can
// use the reference without testing it.
TDatabase& TCustDuesActivityDataForm::UpdateConnection() {
    TDatabase* database = BatchSDS.Database();
    if (!database)
        DatabaseError(QStringLiteral("The dues data module has no database %1").arg(DatabaseAlias()));
    if (auto* application = dynamic_cast<TtvnDatabase*>(database))
        if (TDatabase* update = application->UpdateDataBase())
            return *update;
    return *database;
}

// The structure is reread before the view opens because the view's fields are built from it. The
// view stays closed when the structure has no rows or when the transaction or its stored values
// are not open, so users of ActivityDetailsPDS have to allow for a closed one.
void TCustDuesActivityDataForm::OpenActivityDetailsView() {
    ActivityDetailsPDS.Close();
    ReopenDataset(ActivityStructureBDS);
    if (!ActivityStructureBDS.IsEmpty() && TransactionBDS.Active() && ActivityDetailsBDS.Active())
        ActivityDetailsPDS.Open();
}

void TCustDuesActivityDataForm::Log(const QString& line) {
    if (DebugLog)
        DebugLog(line);
}

// A closed transaction, or one without the SavedTrans field, counts as new. The cast is there
// because the data set's reading methods are not const; nothing is changed through it.
bool TCustDuesActivityDataForm::IsNewTransaction() const {
    auto& transaction = const_cast<TtvnBatchSQLDataset&>(TransactionBDS);
    TField* saved = transaction.Active() ? transaction.FindField(QStringLiteral("SavedTrans")) : nullptr;
    return !saved || !saved->AsBoolean();
}

bool TCustDuesActivityDataForm::MostRecentTransaction() const {
    return !TransactionBDS.Active() || FMostRecentTransaction;
}

// --- switches and simple slots

bool TCustDuesActivityDataForm::GetDoConvenienceFeeOption() { return OptionIsOn(QStringLiteral("DoConvenienceFee")); }

// Takes the newest rate already in force. With rates effective on 1 January and 1 July, a call on
// 15 March gets the January one. No matching row gives zero. The charge code has to be set
// beforehand, which is why InitializeDataSets stores it first.
TMoney TCustDuesActivityDataForm::GetConvenienceFeePercent() {
    // The code travels as a parameter, never as text of the statement.
    const QVariant value = SelectOne(
        DatabaseAlias(),
        QStringLiteral("select first 1 c.multiplier from CALC_FORMULA c where c.CHARGE_CODE = :CODE "
                       "and c.ITEM_NUMBER = 1 and c.EFFECTIVE_DATE <= :TODAY order by c.EFFECTIVE_DATE desc"),
        {{QStringLiteral("CODE"), FConvenienceFeeChargeCode}, {QStringLiteral("TODAY"), Today()}});
    return value.isValid() ? dues::MoneyValue(value) : TMoney();
}

// OpenBatch creates a batch without showing the dialog just when this holds, since there is then a
// single period the batch could belong to.
bool TCustDuesActivityDataForm::SingleOpenPeriod() {
    return OptionPeriod(QStringLiteral("LastOpenPeriod")) == OptionPeriod(QStringLiteral("FirstOpenPeriod"));
}

bool TCustDuesActivityDataForm::SysdbaMayOverride() { return IsDatabaseAdminUser(CurrentUser()); }
bool TCustDuesActivityDataForm::SysdbaMayDelete() { return IsDatabaseAdminUser(CurrentUser()); }

// Bit 0x20 takes a charge out of the totals, whatever other bits are set: 0x21 is left out and
// 0x40 is counted. The second argument plays no part in the answer.
bool TCustDuesActivityDataForm::ChargeCountsForTotals(int controlFlag, const QString&) {
    return (controlFlag & 0x20) == 0;
}

// The mask is narrowed to 32 bits before the test, so it has to fit in them.
bool TCustDuesActivityDataForm::ChargeStatusHas(qint64 status, qint64 mask) {
    return IsFlagSet(status, TFlagMask{quint32(mask)});
}

// The code is remembered when default payment types are in use and the open payment already has a
// type. In other cases the call leaves the current default alone, and an empty code never clears
// it.
void TCustDuesActivityDataForm::SetDefaultPayType(const QString& payTypeCode) {
    if (UseDefaultPaymentType() && PaymentBDS.Active() && !PaymentBDS.IsEmpty() &&
        !PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->IsNull() && !payTypeCode.isEmpty())
        FDefaultPayType = payTypeCode;
}

// Reads whatever row BatchTypeBDS stands on, so the caller must have located the batch's type
// first. A type without a source leaves the earlier default in place.
void TCustDuesActivityDataForm::TakeBatchTypePaySource() {
    const QString source = BatchTypeBDS.Active() ? FieldText(BatchTypeBDS, QStringLiteral("PAYMENT_SOURCE_CODE")) : QString();
    if (!source.isEmpty())
        FDefaultPaySource = source;
}

// The option is read when no source is held yet and then kept, so a source taken from the batch
// type wins over the option.
QString TCustDuesActivityDataForm::GetDefaultPaymentSource() {
    if (FDefaultPaySource.isEmpty())
        FDefaultPaySource = OptionValue(QStringLiteral("DefaultPaymentSource"));
    return FDefaultPaySource;
}

QString TCustDuesActivityDataForm::GetDefaultPaymentType() {
    if (!UseDefaultPaymentType())
        return {};
    if (FDefaultPayType.isEmpty())
        FDefaultPayType = OptionValue(QStringLiteral("DefaultPaymentType"));
    return FDefaultPayType;
}

// Puts back the restriction that PayTypeFilter(false) may have lifted. OpenTransactionDetails ends
// with it, so an unfiltered list does not carry over into the next transaction.
void TCustDuesActivityDataForm::EnsurePayTypeFilter() {
    if (PaymentTypeClone2.Active() && !PaymentTypeClone2.Filtered())
        PaymentTypeClone2.SetFiltered(true);
}

void TCustDuesActivityDataForm::PayTypeFilter(bool filtered) {
    if (PaymentTypeClone2.Active())
        PaymentTypeClone2.SetFiltered(filtered);
}

// An empty user is filled in every time; another user's code is replaced only when
// AlwaysUpdateUserOnTransaction is on. The transaction row must be in insert or edit state, since
// this assigns a field.
void TCustDuesActivityDataForm::SetTransactionUser() {
    TField* user = TransactionBDS.FieldByName(QStringLiteral("USER_CODE"));
    const QString current = CurrentUser();
    if (user->AsString().isEmpty() || (user->AsString() != current && AlwaysUpdateUserOnTransaction))
        user->SetAsString(current);
}

// The number comes from the "T" series over the update connection, and a cancelled number may be
// given out again. It is assigned during the insert, before the row has its key.
void TCustDuesActivityDataForm::AssignTransactionNumber() {
    TNumberGenerator numbers(UpdateConnection());
    TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_NUMBER"))
        ->SetAsString(numbers.GetNextNumberReusingCancelled(QStringLiteral("T"), false));
}

// The guard keeps bound controls quiet between the two calls and releases them even when Open
// throws. Closing posts a pending edit, so a caller that wants the edit dropped has to cancel it
// first.
void TCustDuesActivityDataForm::ReopenDataset(TDataSet& dataSet) {
    TControlsDisabled disabled(dataSet);
    dataSet.Close();
    dataSet.Open();
}

// Brings an open data set into a state where fields can be assigned: an edit under way is left
// alone, an empty data set gets a new row, and otherwise the current row is edited.
void TCustDuesActivityDataForm::VerifyEdit(TDataSet& dataSet) {
    if (dataSet.IsEditing())
        return;
    if (dataSet.IsEmpty())
        dataSet.Insert();
    else
        dataSet.Edit();
}

// Adds up the rows that the data set currently shows, so a range or a filter limits the sum. A
// closed data set gives zero.
TMoney TCustDuesActivityDataForm::GetChargeAmount(TDataSet& charges) {
    TMoney total;
    if (!charges.Active())
        return total;
    auto* client = dynamic_cast<TClientDataSet*>(&charges);
    TField* amount = charges.FieldByName(QStringLiteral("Charge_Amount"));
    // Peeking reads each visible row, numbered from 1, without moving the cursor, so the current
    // row and any edit on it are left as they are. The field object is fetched once and yields the
    // value of the row being peeked.
    if (client) {
        for (int i = 1; i <= client->ViewCount(); ++i)
            client->PeekRecord(i, [&] { total += amount->AsCurrency(); });
        return total;
    }
    // Other data sets have to be walked, which moves the cursor. The bookmark brings it back
    // afterwards, provided it is still valid.
    const TBookmark at = charges.GetBookmark();
    for (charges.First(); !charges.Eof(); charges.Next())
        total += amount->AsCurrency();
    if (!at.IsNull() && charges.BookmarkValid(at))
        charges.GotoBookmark(at);
    return total;
}

// --- initialising

void TCustDuesActivityDataForm::InitializeDataSets() {
    // The work is done once per module. The flag is set at the very end, so a failure part way
    // leaves it false and the next call goes through all the steps again.
    if (dataSetsInitialized_)
        return;
    SetDoConvenienceFee(GetDoConvenienceFeeOption());
    if (FDoConvenienceFee) {
        // The order matters: the percentage query binds the charge code stored here. Without a
        // charge code, the payment type and the percentage are not read.
        SetConvenienceFeeChargeCode(OptionValue(QStringLiteral("ConvenienceFeeChargeCode")));
        if (!FConvenienceFeeChargeCode.isEmpty()) {
            SetConvenienceFeePaymentTypeCode(OptionValue(QStringLiteral("ConvenienceFeePaymentTypeCode")));
            SetConvenienceFeePercent(GetConvenienceFeePercent());
        }
    }
    // Preparing ahead brings out an error in one of these statements at start-up and not in the
    // middle of a transaction.
    for (TtvnBatchSQLDataset* ds : {&BatchSDS, &TransactionBDS, &PaymentBDS, &MemberBDS, &MemberOtherBDS,
                                    &MemberUnionBDS, &ActivityDetailsBDS, &ChargeTypeLookupBDS, &AllChargeItemsBDS,
                                    &MemberWorkBDS, &AutoAuditBDS, &AuditMainBDS, &NoteBDS})
        ds->SourceQuery().Prepare();
    AllChargesQuery.Prepare();
    PaymentTypeBDS.Open();
    PaymentTypeClone2.CloneCursor(PaymentTypeBDS);
    // The second part is joined on as it stands, so it has to be either empty or begin with its
    // own operator, such as " and ...".
    PaymentTypeClone2.SetFilter(QStringLiteral("(ALLOWED_FOR_MANUAL  = 'T')") + GetDescendantPaymentTypeFilter());
    PaymentTypeClone2.SetFiltered(true);
    ChargeTypeLookupBDS.Open();
    ChargeTypeClone1.CloneCursor(ChargeTypeLookupBDS);
    ChargeTypeCloneForLookup.CloneCursor(ChargeTypeLookupBDS);
    // The kinds list: the codes whose kind keeps a paid-through row or is the money kind.
    ChargeTypeClone2.CloneCursor(ChargeTypeLookupBDS);
    ChargeTypeClone2.SetIndexFieldNames(QStringLiteral("Charge_Code"));
    // The first character of the kind decides, and a null kind reads as empty and is rejected. A
    // kind starting with M passes, one starting with A does not.
    ChargeTypeClone2.SetOnFilterRecord([](TDataSet& ds, bool& accept) {
        const QString kind = ds.FieldByName(QStringLiteral("DATE_VARIABLE_TYPE"))->AsString();
        accept = !kind.isEmpty() && QStringLiteral("4BCFHMQSWYZ").contains(kind.at(0));
    });
    ChargeTypeClone2.SetFiltered(true);
    AuditFieldsBDS.Open();
    AuditMainBDS.Open();
    ActivityTypeBDS2.Open();
    ActivityRequirementsBDS.Open();
    ChargeTypeItemSDS.Open();
    BatchTypeBDS.Open();
    dataSetsInitialized_ = true;
}

void TCustDuesActivityDataForm::InitializeGlobals() {
    AllowShort = OptionIsOn(QStringLiteral("AllowShortBalances"));
    AnyPayAddsAmountReceived = OptionIsOn(QStringLiteral("AnyPayAddsAmountReceived"));
    AutoPayAmtReceived = OptionIsOn(QStringLiteral("AutoPayAmtReceived"));
    FDefaultPayType = OptionValue(QStringLiteral("DefaultPaymentType"));
    FDefaultPaySource = OptionValue(QStringLiteral("DefaultPaymentSource"));
    AlwaysUpdateUserOnTransaction = OptionIsOn(QStringLiteral("AlwaysUpdateUserOnTransaction"));
    GlobalPeriodTypeString = OptionValue(QStringLiteral("PeriodTypeStr"));
    // -1 means that no member is carried over; OpenTransaction then starts a new transaction with
    // an empty member.
    PreviousMemberNumber = -1;
}

// --- the batch

bool TCustDuesActivityDataForm::BatchIsOpen(int) {
    // The batch is read again each time, so one reconciled elsewhere in the meantime is noticed.
    // The argument is not used: the answer concerns the batch whose key is bound to the ID
    // parameter.
    ReopenDataset(BatchSDS);
    if (BatchSDS.IsEmpty())
        return false;
    const QDate period = BatchSDS.FieldByName(QStringLiteral("BATCH_PERIOD"))->AsDate();
    const QDate firstOpen = OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    // A missing date on either side counts as being in an open period. With a first open period of
    // 1 March, a batch for 1 March passes and one for 1 February does not.
    BatchIsInOpenPeriod = !firstOpen.isValid() || !period.isValid() || period >= firstOpen;
    // Only "T" closes the batch; a null or empty value leaves it open. The period test above is
    // kept apart in BatchIsInOpenPeriod and does not change this answer.
    return BatchSDS.FieldByName(QStringLiteral("RECONCILED"))->AsString().trimmed().toUpper() != "T";
}

void TCustDuesActivityDataForm::SetBAtchOpenStatus() { BatchOpen = BatchIsOpen(); }

TDataSet* TCustDuesActivityDataForm::GetBatchDataset() {
    if (!BatchSource.DataSet())
        BatchSource.SetDataSet(&BatchSDS);
    return BatchSource.DataSet();
}

// Ends either with a batch loaded or with an exception, usually the silent abort. Key 0 asks the
// user straight away; a key that finds no row leads to creating or choosing a batch, after which
// the method calls itself with the new key so that both routes finish through the same code.
void TCustDuesActivityDataForm::OpenBatch(int batchId, bool updateDefaultBatchId) {
    InitializeDataSets();
    if (batchId == 0) {
        if (!SelectNewBatch(true))
            Abort();
        return;
    }
    // The key is compared before BatchIsOpen rereads the row. If the same batch is asked for and
    // is still open, the current transaction is left untouched.
    if (BatchSDS.Active() && !BatchSDS.IsEmpty() &&
        BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger() == batchId && BatchIsOpen(batchId))
        return;
    // The current transaction has to be settled before the batch under it changes. If that aborts,
    // a user at a visible payment screen can answer Yes to stay and repair it, which passes the
    // abort on; No, or no visible screen, goes ahead with the new batch. Other exceptions are not
    // caught here.
    try {
        ValidatePayment(false);
    } catch (const EAbort&) {
        if (PaymentScreen && PaymentScreen->IsVisible() &&
            Ask(TDuesQuestion::FixUnsavedTransaction,
                QStringLiteral("An unknown error has prevented the current transaction from being saved.  "
                               "Do you want to try to fix the transaction (Yes) or cancel your changes (No)?")))
            throw;
    }
    SetParam(BatchSDS, QStringLiteral("ID"), batchId);
    ReopenDataset(BatchSDS);
    if (!BatchSDS.IsEmpty()) {
        const QString type = FieldText(BatchSDS, QStringLiteral("BATCH_TYPE_CODE"));
        // Locate also moves BatchTypeBDS to the batch's type, and the two default settings below
        // are read from that row.
        if (BatchTypeBDS.Active() && BatchTypeBDS.Locate(QStringLiteral("BATCH_TYPE_CODE"), type)) {
            const QString payType = FieldText(BatchTypeBDS, QStringLiteral("PAYMENT_TYPE_CODE"));
            if (!payType.isEmpty())
                SetDefaultPayType(payType);
            TakeBatchTypePaySource();
        }
        BatchOpened();
        BatchOpen = BatchIsOpen(batchId);
        // A reconciled batch is still opened for viewing, but it is not stored as the last batch
        // to return to.
        if (BatchOpen && updateDefaultBatchId && OnLastBatchChosen)
            OnLastBatchChosen(batchId);
        if (!TransactionBDS.Active())
            CloseFormDatasets();
        return;
    }
    BatchOpen = false;
    // With AutoCreateBatch on, the question is skipped. Declining it locks the payment screen
    // before aborting, because there is then no batch to enter a transaction in.
    if (!OptionIsOn(QStringLiteral("AutoCreateBatch")) &&
        !Ask(TDuesQuestion::ChooseAnotherBatch,
             QStringLiteral("The last batch you worked on is no longer available. Create or select another batch now?"))) {
        LockDownForm(true);
        Abort();
    }
    if (!BatchSelectDialogFactory) {
        LockDownForm(true);
        Abort();
    }
    std::unique_ptr<IBatchSelectDialog> dialog = BatchSelectDialogFactory();
    // A batch is created unasked when the dialog has none to offer, the option is on and a single
    // period is open. In any other case the dialog decides.
    if (dialog->OffersNoBatch() && OptionIsOn(QStringLiteral("AutoCreateBatch")) && SingleOpenPeriod()) {
        const int created = dialog->CreateBatch();
        NewBatchCreated = true;
        OpenBatch(created, true);
        return;
    }
    // -1 stands for no choice: it remains when the dialog is closed without OK, and a dialog that
    // reports -1 itself is handled the same way.
    int chosen = -1;
    try {
        if (dialog->ShowFormIfNeeded() == mrOk)
            chosen = dialog->BatchTableID();
    } catch (const EAbort&) {
        LockDownForm(true);
        throw;
    }
    if (chosen == -1) {
        LockDownForm(true);
        Abort();
    }
    // This has to be read before the dialog is destroyed. The dialog goes before the nested call,
    // which may need to put up another one.
    NewBatchCreated = dialog->InsertedNewBatch();
    dialog.reset();
    OpenBatch(chosen, true);
}

// --- the transaction

void TCustDuesActivityDataForm::OpenTransaction(int transId) {
    // The open transaction is settled before its rows are replaced; an exception from the check
    // leaves it open. After that, -1 starts a new transaction, -2 closes the screen's data, and
    // any other value is the key to load.
    if (TransactionBDS.Active())
        ValidatePayment(false);
    // Counts set outright belong to the transaction they were set in.
    dues::ForgetCountsSetOutright(*this);
    if (BatchSDS.Active())
        ReopenDataset(BatchSDS);
    // An empty LastBatchID converts to 0, which OpenBatch takes as a request to let the user
    // select a batch; "57" opens batch 57 directly.
    if (!BatchSDS.Active() || BatchSDS.IsEmpty())
        OpenBatch(OptionValue(QStringLiteral("LastBatchID")).toInt(), true);
    if (transId == -1) {
        SetParam(TransactionBDS, QStringLiteral("TRANSACTION_TABLE_ID"), -200);
        ReopenDataset(TransactionBDS);
        BeforeNewTransactionRow();
        // Insert needs an open data set, hence the query just before. It also triggers the
        // new-record handler, so the row already has its date, user and number at this point.
        TransactionBDS.Insert();
        TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))
            ->SetAsInteger(GetNextGeneratorKey(DatabaseAlias(), QStringLiteral("MEMBER_TRANSACTION"),
                                               QStringLiteral("TRANSACTION_TABLE_ID"), true));
        TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))
            ->SetValue(BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->Value());
        TransactionBDS.FieldByName(QStringLiteral("SavedTrans"))->SetAsBoolean(false);
        // The next transaction starts on the member of the last one opened. Anything not above
        // zero, such as the initial -1, gives a null member.
        TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))
            ->SetValue(PreviousMemberNumber > 0 ? QVariant(PreviousMemberNumber) : QVariant());
        // A new transaction is left posted, whereas an existing one further down is left in edit
        // state.
        TransactionBDS.Post();
        return;
    }
    if (transId == -2) {
        CloseFormDatasets();
        LockDownForm(true);
        return;
    }
    SetParam(TransactionBDS, QStringLiteral("TRANSACTION_TABLE_ID"), transId);
    ReopenDataset(TransactionBDS);
    // The key must find exactly one row. Anything else raises the missing-transaction error before
    // the row is edited or marked as saved.
    if (TransactionBDS.RecordCount() != 1)
        throw EMissingTransNoException(QStringLiteral("Transaction key # %1 not found in Open Transaction").arg(transId));
    // SavedTrans can be assigned just while the row is being edited. The edit stays open on
    // return, ready for later changes.
    TransactionBDS.Edit();
    TransactionBDS.FieldByName(QStringLiteral("SavedTrans"))->SetAsBoolean(true);
}

// Clones go before the data set whose rows they share. The charge lists are closed but kept, while
// the paid-through clones and AllChargesCDS are destroyed. Emptying AllChargesCDS discards changes
// that have not been applied. PaidThruBDS itself is left to RecreateClonedSourceDatasets.
void TCustDuesActivityDataForm::ReleaseClonedDatasets() {
    for (TClientDataSet* clone : {&UnpaidChargeBDS, &PaidChargeBDS}) {
        if (clone->Active()) {
            clone->CancelRange();
            clone->Close();
        }
    }
    for (auto* clone : {&PaidThruClone1, &PaidThruCloneDuesDisplay, &PaidthruCloneWorkDuesDisplay})
        clone->reset();
    if (AllChargesCDS) {
        if (AllChargesCDS->Active()) {
            AllChargesCDS->EmptyDataSet();
            AllChargesCDS->Close();
        }
        AllChargesCDS.reset();
    }
}

void TCustDuesActivityDataForm::RecreateClonedSourceDatasets() {
    // Nothing of the previous member's cached rows survives.
    for (TClientDataSet* clone : {&UnpaidChargeBDS, &PaidChargeBDS})
        if (clone->Active() && clone->IsEditing())
            clone->Cancel();
    ReleaseClonedDatasets();
    AllChargesCDS = std::make_unique<TClientDataSet>();
    AllChargesCDS->SetName(QStringLiteral("AllChargesCDS"));
    // The same object reads the charges and writes them back. The data set is not opened here,
    // because the member and payment parameters are still to be bound.
    AllChargesCDS->SetProvider(&AllChargesDatasetProvider);
    AllChargesCDS->SetResolver(&AllChargesDatasetProvider);
    PaidThruClone1 = std::make_unique<TClientDataSet>();
    PaidThruClone1->SetName(QStringLiteral("PaidThruClone1"));
    PaidThruClone1->PacketRecords = 0;
    // By now ReleaseClonedDatasets has destroyed the clones of the old data set, so nothing still
    // shares its rows when it is replaced.
    PaidThruBDS.reset();
    PaidThruBDS = std::make_unique<TtvnBatchSQLDataset>();
    PaidThruBDS->SetName(QStringLiteral("PaidThruBDS"));
    PaidThruBDS->SetDatabaseName(PaidThruBDSStorage.DatabaseName());
    PaidThruBDS->SetSQL(PaidThruBDSStorage.SQL());
    PaidThruBDS->SetQueryParams(PaidThruBDSStorage.QueryParams());
    PaidThruBDS->PacketRecords = PaidThruBDSStorage.PacketRecords;
    // Three events are carried over from the storage object. A rule hung on another of its events
    // does not take effect here unless it is copied as well.
    PaidThruBDS->BeforePost = PaidThruBDSStorage.BeforePost;
    PaidThruBDS->AfterPost = PaidThruBDSStorage.AfterPost;
    PaidThruBDS->OnNewRecord = PaidThruBDSStorage.OnNewRecord;
    PaidThruBDS->SourceQuery().Prepare();
}

// Gives a display its own cursor on the paid-through rows of one charge code. PaidThruBDS must be
// open, and the index has to be set before the range because the range values are matched against
// the index fields.
void TCustDuesActivityDataForm::MakeDisplayClone(std::unique_ptr<TClientDataSet>& clone, const QString& name,
                                                 const QString& chargeCode) {
    clone = std::make_unique<TClientDataSet>();
    clone->SetName(name);
    clone->PacketRecords = 0;
    clone->CloneCursor(*PaidThruBDS);
    clone->SetIndexFieldNames(QStringLiteral("CHARGE_CODE"));
    clone->SetRange({chargeCode}, {chargeCode});
}

void TCustDuesActivityDataForm::OpenTransactionDetails() {
    try {
        // LastCommand names the step under way so that the log can say where a failure happened;
        // keep it current when steps are added or moved. The order below carries dependencies: the
        // payment is opened before the charges because its key is one of their parameters.
        LastCommand = QStringLiteral("Start");
        MemberHistoryChargeAmount = TMoney();
        if (!BatchSDS.Active())
            BatchSDS.Open();
        SystemBatchPeriod = BatchSDS.FieldByName(QStringLiteral("BATCH_PERIOD"))->AsDate();

        LastCommand = QStringLiteral("Member data sets");
        const QVariant member = TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
        const QVariant transaction = TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value();
        // Kept for OpenTransaction, which offers this member again for the next new transaction.
        PreviousMemberNumber = member.isNull() ? -1 : member.toInt();
        for (TtvnBatchSQLDataset* ds : {&MemberBDS, &MemberWorkBDS, &MemberUnionBDS, &MemberOtherBDS, &NoteBDS}) {
            SetParam(*ds, QStringLiteral("MEMBER_TABLE_ID"), member);
            ReopenDataset(*ds);
        }
        SetParam(MemberCheckBDS, QStringLiteral("TRANSACTION_TABLE_ID"), transaction);
        ReopenDataset(MemberCheckBDS);
        SetParam(PaymentBDS, QStringLiteral("TRANSACTION_TABLE_ID"), transaction);
        ReopenDataset(PaymentBDS);

        LastCommand = QStringLiteral("Paid-through rows");
        RecreateClonedSourceDatasets();
        SetParam(*PaidThruBDS, QStringLiteral("MEMBER_TABLE_ID"), member);
        PaidThruBDS->Open();
        PaidThruClone1->CloneCursor(*PaidThruBDS);

        LastCommand = QStringLiteral("Audit and activity");
        UnPayChargeCodeList.clear();
        SetParam(AutoAuditBDS, QStringLiteral("TRANSACTION_TABLE_ID"), transaction);
        ReopenDataset(AutoAuditBDS);
        // Both strings are cleared before anything is loaded, since the member's edit handler
        // fills them just when they are empty. Left over, they would show the previous member's
        // type and status.
        oldMemberTypeCode_.clear();
        oldMemberStatusCode_.clear();
        LoadOldMemberTypeAndStatus();
        SetParam(LastActivityBDS, QStringLiteral("MEMBER_TABLE_ID"), member);
        ReopenDataset(LastActivityBDS);
        // The history is read when a row is first recorded (RecordMemberHistoryValue).
        MemberHistoryBDS.Close();
        SetParam(ActivityDetailsBDS, QStringLiteral("TRANSACTION_TABLE_ID"), transaction);
        ReopenDataset(ActivityDetailsBDS);
        OpenActivityDetailsView();
        if (!ChargeTypeItemBDS.Active())
            ChargeTypeItemBDS.Open();
        // CloseFormDatasets closes this clone, so it is made again here from its source when
        // needed and otherwise kept.
        if (!ActivityTypeBDS.Active()) {
            if (!ActivityTypeBDS2.Active())
                ActivityTypeBDS2.Open();
            ActivityTypeBDS.CloneCursor(ActivityTypeBDS2);
            ActivityTypeBDS.SetIndexFieldNames(QStringLiteral("Activity_Code"));
        }

        LastCommand = QStringLiteral("Charges");
        // A transaction without a payment row, or with a null key in it, gets the reserved key for
        // both the charges and their items, so the two queries agree that only unpaid rows match.
        const QVariant payment = PaymentBDS.IsEmpty() ? QVariant()
                                                      : PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->Value();
        AllChargesQuery.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(member);
        AllChargesQuery.ParamByName(QStringLiteral("PAYMENT_TABLE_ID"))
            .SetValue(payment.isNull() ? QVariant(kNoPaymentKey) : payment);
        AllChargesCDS->Open();
        SetParam(AllChargeItemsBDS, QStringLiteral("MEMBER_TABLE_ID"), member);
        SetParam(AllChargeItemsBDS, QStringLiteral("Payment_Table_ID"), payment.isNull() ? QVariant(kNoPaymentKey) : payment);
        ReopenDataset(AllChargeItemsBDS);
        AllChargeItemsBDS.SetIndexFieldNames(QStringLiteral("CHARGE_TABLE_ID;ITEM_NUMBER"));

        LastCommand = QStringLiteral("Charge lists");
        {
            // Both lists are cloned from AllChargesCDS and differ just in their range on APPLIED.
            // Changing that field from F to T therefore moves a charge from one list to the other
            // without copying it. The guards keep the controls from seeing the lists before they
            // are ranged.
            TControlsDisabled unpaidOff(UnpaidChargeBDS), paidOff(PaidChargeBDS);
            UnpaidChargeBDS.CloneCursor(*AllChargesCDS);
            SafeFilter(UnpaidChargeBDS, kChargeIndex, QStringLiteral("F"), QStringLiteral("F"));
            PaidChargeBDS.CloneCursor(*AllChargesCDS);
            SafeFilter(PaidChargeBDS, kChargeIndex, QStringLiteral("T"), QStringLiteral("T"));
        }

        LastCommand = QStringLiteral("Display clones");
        MakeDisplayClone(PaidThruCloneDuesDisplay, QStringLiteral("PaidThruCloneDuesDisplay"), DefaultDuesChargeCode());
        MakeDisplayClone(PaidthruCloneWorkDuesDisplay, QStringLiteral("PaidthruCloneWorkDuesDisplay"),
                         DefaultWorkChargeCode());
        EnsurePayTypeFilter();
    } catch (const std::exception& e) {
        const QString text = ExceptionMessage(e);
        Log(QStringLiteral("Open Transaction Details problem: Did not complete.  ") +
            (text.isEmpty() ? QStringLiteral("No exception error") : text));
        // Logged before CloseFormDatasets runs, since a closed transaction would give an empty
        // number.
        Log(QStringLiteral("Transaction Number: ") + FieldText(TransactionBDS, QStringLiteral("TRANSACTION_NUMBER")));
        Log(QStringLiteral("Last Command: ") + LastCommand);
        AfterOpenDetailsFailed();
        // Batch processing gets no message box, but the log entries, the closing, the lock and the
        // rethrow happen in both cases. The caller must not go on with the details after this.
        if (!BatchAction)
            Tell(TDuesNote::Error,
                 QStringLiteral("An unknown error occured while starting this payment.  Please close and re-open "
                                "the payment screen before continuing.\n\nPlease note any other error messages "
                                "and give them to the office's system administrator."));
        CloseFormDatasets();
        LockDownForm(true);
        throw;
    }
}

// Runs after the details are open. A transaction that already has an activity is set up with that
// one; a new one gets the default activity. The totals are recalculated last, once the activity
// has made its changes.
void TCustDuesActivityDataForm::OpenPaymentDetails() {
    ComputeAvailableCredit();
    const QString activity = FieldText(TransactionBDS, QStringLiteral("ACTIVITY_CODE"));
    if (!activity.isEmpty()) {
        // The override skips the read-only check altogether, so a user with it can edit a
        // transaction that the check would have closed.
        SetupActivity(activity, SysdbaOverrideRules ? false : ShouldFormBeReadOnly());
    } else {
        NewTransactionBlocked = !MemberMayTransact();
        const QString code = DefaultActivityCode();
        // A member who may not transact still sees the activity, but read-only and without the
        // follow-up step.
        if (NewTransactionBlocked) {
            SetupActivity(code, true);
        } else {
            const bool readOnly = ShouldFormBeReadOnly();
            try {
                SetupActivity(code, readOnly);
                AfterActivitySetUp();
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& e) {
                Tell(TDuesNote::Error, QStringLiteral("An error occurred while trying to create activity \"%1\".\r"
                                                      "The error was: \"%2.\"\rA Payment activity will be created instead.")
                                           .arg(code, ExceptionMessage(e)));
                // What the failed activity had already changed is undone first; the payment
                // activity would otherwise be built on top of it.
                RevertCachedChanges();
                SetupActivity(GetPaymentTransactionCode(), readOnly);
            }
        }
    }
    // The code is read again because the setup may have given the transaction another activity
    // than the one it started with.
    if (ActivityTypeBDS.Active())
        ActivityTypeBDS.Locate(QStringLiteral("ACTIVITY_CODE"), FieldText(TransactionBDS, QStringLiteral("ACTIVITY_CODE")));
    Recalc();
}

// Undoes both layers of change: Cancel drops an edit that is not yet posted and CancelUpdates
// drops posted rows that are still cached. TransactionBDS is not in the list, so the transaction
// row itself survives and can be given another activity.
void TCustDuesActivityDataForm::RevertCachedChanges() {
    std::vector<TClientDataSet*> dataSets{&MemberBDS,    &MemberWorkBDS,       &NoteBDS,        &MemberOtherBDS,
                                          &MemberUnionBDS, &PaymentBDS,        &ActivityDetailsBDS, &AllChargeItemsBDS,
                                          &UnpaidChargeBDS, &PaidChargeBDS,     AllChargesCDS.get(), PaidThruBDS.get(),
                                          &MemberCheckBDS, &LastActivityBDS, &MemberHistoryBDS};
    for (TClientDataSet* ds : dataSets) {
        if (!ds || !ds->Active())
            continue;
        if (ds->IsEditing())
            ds->Cancel();
        ds->CancelUpdates();
    }
}

// --- the transaction's own data sets and the base save

std::vector<TClientDataSet*> TCustDuesActivityDataForm::TransactionDatasets() {
    // The paid and unpaid lists are absent because they are clones whose changes belong to
    // AllChargesCDS. The charges and the paid-through rows are added when they exist, which is
    // from the first opening of details onwards.
    std::vector<TClientDataSet*> list{&MemberBDS, &MemberWorkBDS, &MemberOtherBDS, &MemberUnionBDS,
                                      &TransactionBDS, &ActivityDetailsBDS, &PaymentBDS};
    if (AllChargesCDS)
        list.push_back(AllChargesCDS.get());
    list.push_back(&AllChargeItemsBDS);
    if (PaidThruBDS)
        list.push_back(PaidThruBDS.get());
    list.push_back(&LastActivityBDS);
    list.push_back(&MemberHistoryBDS);
    return list;
}

// --- audited values, the latest paid charge

bool TCustDuesActivityDataForm::AuditValuesStillCurrent() {
    // Walks the values this transaction recorded when it was made and compares them with the
    // present ones. The first difference sets BlockMessage and ends the check with false. With no
    // audit open there is nothing to contradict, so the answer is true.
    if (!AutoAuditBDS.Active())
        return true;
    if (!AuditFieldsBDS.Active())
        AuditFieldsBDS.Open();
    const QVariant member = TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
    QString activity = FieldText(TransactionBDS, QStringLiteral("ACTIVITY_CODE"));
    // The prefix is cut off so that the last-activity row is found under the underlying code:
    // "CTAB" becomes "AB", while a bare "CT" is left as it is.
    if (activity.size() >= 3 && activity.startsWith(QStringLiteral("CT")))
        activity = activity.mid(2);
    for (AutoAuditBDS.First(); !AutoAuditBDS.Eof(); AutoAuditBDS.Next()) {
        const QString table = FieldText(AutoAuditBDS, QStringLiteral("TABLE_NAME")).trimmed();
        const QString fieldName = FieldText(AutoAuditBDS, QStringLiteral("FIELD_NAME")).trimmed();
        if (table.isEmpty() || fieldName.isEmpty())
            throw std::runtime_error("Coding Error: No Tablename or No FieldName in Audit Check.  Field Origins may be missing.");
        TDataSet* target = nullptr;
        const QString upper = table.toUpper();
        if (upper == "MEMBER")
            target = &MemberBDS;
        else if (upper == "MEMBER_UNION")
            target = &MemberUnionBDS;
        else if (upper == "MEMBER_OTHER")
            target = &MemberOtherBDS;
        else if (upper == "MEMBER_WORK")
            target = &MemberWorkBDS;
        else if (upper == "LAST_ACTIVITY_VALUE") {
            // Locate both tests for the row and moves to it, since the comparison further down
            // reads the current row. If there is none, the audit entry is skipped.
            if (LastActivityBDS.Active() &&
                LastActivityBDS.Locate(QStringLiteral("MEMBER_TABLE_ID;PARAMETER_CODE"), QVariantList{member, activity}))
                target = &LastActivityBDS;
        }
        if (!target || !target->Active() || target->IsEmpty())
            continue;
        const QVariant flags = AuditFieldsBDS.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"),
                                                     QVariantList{upper, fieldName.toUpper()}, QStringLiteral("FLAGS"));
        // Bit 16 of FLAGS marks the fields that take part: 24 contains it and is compared, 8 does
        // not and is skipped. A field without an entry in AUDIT_FIELDS is skipped too.
        if (!flags.isValid() || (flags.toInt() & 16) == 0)
            continue;
        TField* field = target->FindField(fieldName);
        if (!field)
            continue;
        const QString newValue = FieldText(AutoAuditBDS, QStringLiteral("NEW_VALUE"));
        bool same = false;
        // Dates are compared as dates, because the recorded text may be written in another format
        // than the field uses. A text that cannot be parsed counts as a difference.
        if (field->DataType() == TFieldType::ftDate || field->DataType() == TFieldType::ftDateTime ||
            field->DataType() == TFieldType::ftTimeStamp) {
            const TMaybeDate written = ParseAuditDate(newValue);
            same = written.has_value() && field->AsDate() == *written;
        } else {
            // Letter case is ignored, but the rest is plain text: "Smith" equals "SMITH", while
            // "10" and "10.00" differ.
            same = field->AsString().compare(newValue, Qt::CaseInsensitive) == 0;
        }
        if (!same) {
            BlockMessage = QStringLiteral("The value for %1 is now %2, but when this transaction was completed it was %3")
                               .arg(fieldName, field->AsString(), newValue);
            return false;
        }
    }
    // The paid-through comparison is reached when the values above all agree, and it runs just
    // when the detail check is switched on.
    return !CheckAuditDetailValues() || PaidThruAuditStillCurrent();
}

// Everything after the first space is dropped, so "2024-03-04 10:30" is read as 4 March 2024. The
// formats are tried in order: slashes mean month first, so "3/4/2024" is 4 March, while dots mean
// day first, so "4.3.2024" is that same day. Text fitting none gives no date.
TCustDuesActivityDataForm::TMaybeDate TCustDuesActivityDataForm::ParseAuditDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"M/d/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "d.M.yyyy", "M/d/yy"}) {
        QDate date = QDate::fromString(t.section(u' ', 0, 0), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

// Judges the current row of PaidChargeBDS against the member's paid-through row for the same code.
// A false answer carries a BlockMessage when the periods disagree, but not when the paid-through
// rows are closed or hold no row for the code.
bool TCustDuesActivityDataForm::IsLatestPaidCharge() {
    const int controlFlag = PaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger();
    const QString code = PaidChargeBDS.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    // The kind and the member's row are read from the unranged data sets: the working clones may be
    // ranged on another code by the rule that ran last.
    if (!ChargeTypeLookupBDS.Active())
        ChargeTypeLookupBDS.Open();
    const QVariant kind =
        ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    if ((controlFlag & 4096) != 0 || !KeepsPaidThruRow(ChargeKindLetter(kind.toString())))
        return true;
    const TtvnPeriodType periodType = PeriodTypeFromString(GlobalPeriodTypeString);
    const QDate chargePeriod = PaidChargeBDS.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDate();
    if (!PaidThruBDS || !PaidThruBDS->Active())
        return false;
    // A clone of its own has no range and its own cursor, so the search neither misses a row nor
    // moves PaidThruBDS for others.
    TClientDataSet rows;
    rows.CloneCursor(*PaidThruBDS);
    if (!rows.Locate(QStringLiteral("CHARGE_CODE"), code))
        return false;
    const QDate rowPeriod = rows.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDate();
    // A split charge: paid in parts, and a part or a master already reduced by parts.
    TField* masterKey = PaidChargeBDS.FieldByName(QStringLiteral("MASTER_CHARGE_TABLE_ID"));
    // Bit 0x400 alone is not enough. The charge must also have a master key, or an amount that
    // differs from the master amount: 40.00 left of 100.00 counts as split, while 100.00 of 100.00
    // without a master key does not.
    const bool split = (controlFlag & 0x400) != 0 &&
                       ((!masterKey->IsNull() && masterKey->AsInteger() != 0) ||
                        PaidChargeBDS.FieldByName(QStringLiteral("MASTER_CHARGE_AMOUNT"))->AsCurrency() !=
                            PaidChargeBDS.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency());
    bool latest;
    if (split) {
        const int quantity = PaidChargeBDS.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
        // A split charge may be partly paid before the paid-through row has moved on, so the row
        // may match as it is or after advancing by the charge's quantity. With monthly periods,
        // quantity 1 and a row in January, a February charge still counts as the latest.
        latest = PeriodEndDate(periodType, chargePeriod) == PeriodEndDate(periodType, rowPeriod) ||
                 PeriodEndDate(periodType, chargePeriod) == PeriodEndDate(periodType, IncPeriod(periodType, quantity, true, rowPeriod));
    } else {
        // The ends of the periods are compared and not the dates themselves: in monthly periods 1
        // March and 31 March belong together.
        latest = PeriodEndDate(periodType, chargePeriod) == PeriodEndDate(periodType, rowPeriod);
    }
    if (!latest)
        BlockMessage = QStringLiteral("The paid charge with code %1 and paid thru date of %2 is not the most recent charge "
                                      "of this type.\rThe charges of this type must be continuous.\rThe current paid thru "
                                      "date is %3.")
                           .arg(code, PeriodToString(periodType, chargePeriod), PeriodToString(periodType, rowPeriod));
    return latest;
}

// --- ranges

void TCustDuesActivityDataForm::SafeFilter(TClientDataSet& cds, const QString& fieldName, const QString& startValue,
                                           const QString& endValue) {
    // The old range is lifted first, and an empty field name stops there, so that call simply
    // shows all rows. Otherwise the index is changed just when it differs from the wanted one.
    TControlsDisabled disabled(cds);
    cds.CancelRange();
    if (fieldName.isEmpty())
        return;
    if (cds.IndexFieldNames().compare(fieldName, Qt::CaseInsensitive) != 0)
        cds.SetIndexFieldNames(fieldName);
    TField* first = cds.IndexFields(0);
    // A bound longer than the indexed text field could not equal any stored value, so it is cut to
    // the field's size: with a size of 1, "True" becomes "T". Other field types and fields without
    // a size keep the value whole.
    auto cut = [first](const QString& value) {
        return first->DataType() == TFieldType::ftString || first->DataType() == TFieldType::ftFixedChar
                   ? (first->Size() > 0 ? value.left(first->Size()) : value)
                   : value;
    };
    // The index may have several fields while the bounds hold one value, so the range is told to
    // compare the first field alone. The setting is put back right after so that it does not
    // affect later ranges on the same data set.
    cds.KeyFieldCount = 1;
    cds.SetRange({cut(startValue)}, {cut(endValue)});
    cds.KeyFieldCount = -1;
}

void TCustDuesActivityDataForm::SafeFilter2(TClientDataSet& cds, const QString& fieldName, const QVariant& startValue1,
                                            const QVariant& startValue2, const QVariant& endValue1,
                                            const QVariant& endValue2) {
    TControlsDisabled disabled(cds);
    cds.CancelRange();
    if (fieldName.isEmpty())
        return;
    if (cds.IndexFieldNames().compare(fieldName, Qt::CaseInsensitive) != 0)
        cds.SetIndexFieldNames(fieldName);
    // The two values apply to the first two index fields in the order named, so the index must
    // have at least two and list them in that order. Unlike SafeFilter, text is not cut to the
    // field's size.
    cds.SetRange({startValue1, startValue2}, {endValue1, endValue2});
}

// Start and end are the same pair, which leaves just the charges of one code in one applied state.
// The given index has to begin with the applied flag followed by the charge code.
void TCustDuesActivityDataForm::IsolateThisCharge(TClientDataSet& cds, const QString& appliedValue,
                                                  const QString& chargeCodeValue, const QString& targetIndexFieldNames) {
    SafeFilter2(cds, targetIndexFieldNames, appliedValue, chargeCodeValue, appliedValue, chargeCodeValue);
}

// There is a single shared clone, so each call replaces what the previous caller was looking at,
// including its index. Finish with it before calling again.
void TCustDuesActivityDataForm::RefreshClone(TClientDataSet& source, const QString& cloneIndexFieldNames) {
    UnPaidChargeCloneCDS.CloneCursor(source);
    UnPaidChargeCloneCDS.SetIndexFieldNames(cloneIndexFieldNames);
}

// --- screens

void TCustDuesActivityDataForm::LockDownForm(bool switchToPayment) {
    // Having no payment screen is a normal state, for instance after DuesFormClosing. The request
    // is then ignored.
    if (PaymentScreen)
        PaymentScreen->LockDownForm(switchToPayment);
}

void TCustDuesActivityDataForm::DenyDuesActivityPaymentTab() {
    if (PaymentScreen)
        PaymentScreen->SetDenyPaymentTab(true);
}

// Forgetting the screen turns later calls to it into no-ops; the methods here test this pointer
// before using it.
void TCustDuesActivityDataForm::DuesFormClosing() { PaymentScreen = nullptr; }

void TCustDuesActivityDataForm::ShowPaymentScreenPage(const QString& pageName) {
    if (!PaymentScreen)
        return;
    // Letter case does not matter, and the screen receives the exact page name. Any other name is
    // ignored.
    if (pageName.compare(QStringLiteral("ActivitySheet"), Qt::CaseInsensitive) == 0)
        PaymentScreen->ShowPage(QStringLiteral("ActivitySheet"));
    else if (pageName.compare(QStringLiteral("PaymentSheet"), Qt::CaseInsensitive) == 0)
        PaymentScreen->ShowPage(QStringLiteral("PaymentSheet"));
}

void TCustDuesActivityDataForm::CloseFormDatasets() {
    // The transaction serves as the sign that anything is open. It is closed near the end, so an
    // exception from an earlier close leaves it active and a second call tries again.
    if (!TransactionBDS.Active())
        return;
    // Closing the two charge lists leaves AllChargesCDS open with its rows; those are discarded by
    // ReleaseClonedDatasets when the next details are opened or the module is destroyed.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&MemberBDS, &NoteBDS, &MemberOtherBDS, &MemberUnionBDS,
                                                         &MemberWorkBDS, &UnpaidChargeBDS, &PaidChargeBDS})
        ds->Close();
    if (PaidThruBDS)
        PaidThruBDS->Close();
    PaymentBDS.Close();
    ActivityTypeBDS.Close();
    TransactionBDS.Close();
    for (auto* clone : {&PaidThruCloneDuesDisplay, &PaidthruCloneWorkDuesDisplay})
        if (*clone)
            (*clone)->Close();
}
