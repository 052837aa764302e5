// The edition's checks before a save: whether the transaction is an official receipt of the
// international office (from the IO codes of the paid items), its check text, the limit of local
// charge types, the card number of reported transactions, the dues a reinstatement needs, the
// effective date of members of type "FP" and the negative-payment mark.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "dues/activity/DuesFields.h"
#include "dues/edition/EditionHelpers.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "framework/genutil/GenUtilReceiptCheck.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <set>

using namespace dues;

// The codes that make a paid item count towards an official receipt. The whole trimmed text is
// compared, so " 11 " matches and "10" does not.
bool TCustORVUDuesActivityDataForm::IsReceiptIOCode(const QString& ioCode) {
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("3"),  QStringLiteral("5"), QStringLiteral("7"),
                                      QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("25")};
    return codes.contains(ioCode.trimmed(), Qt::CaseInsensitive);
}

// Holds the receipt codes plus "2", "4" and "6". A code added to the receipt list has to be added
// here as well if this is to stay true.
bool TCustORVUDuesActivityDataForm::IsLockedIOCode(const QString& ioCode) {
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),  QStringLiteral("4"),
                                      QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),  QStringLiteral("9"),
                                      QStringLiteral("11"), QStringLiteral("25")};
    return codes.contains(ioCode.trimmed(), Qt::CaseInsensitive);
}

// Finds the code by charge code and item number together. A missing row, a null and a blank all
// come back as "-99", so callers get a non-empty code.
void TCustORVUDuesActivityDataForm::GetChargeItemIOCode(const QString& chargeCode, int itemNumber, QString& ioCode) {
    if (!ChargeTypeItemBDS.Active())
        ChargeTypeItemBDS.Open();
    const QVariant value = ChargeTypeItemBDS.Lookup(QStringLiteral("CHARGE_CODE;ITEM_NUMBER"),
                                                    QVariantList{chargeCode, itemNumber}, QStringLiteral("IO_CODE"));
    ioCode = value.isValid() && !value.isNull() ? value.toString().trimmed() : QString();
    if (ioCode.isEmpty())
        ioCode = QStringLiteral("-99");
}

// Counts distinct codes, not items, after MapReceiptIOCode has translated them. Items mapped to
// "1", "1", "3" and "20" give ioCount 2 and luCount 1. With allItems the unpaid charges are
// counted too.
void TCustORVUDuesActivityDataForm::CountReceiptChargeTypes(bool allItems, int& ioCount, int& luCount, bool& negInIO) {
    std::set<QString> ioCodes, localCodes;
    negInIO = false;
    // The paid charges of this payment, by key, with their amounts.
    QHash<int, TMoney> paid;
    auto keep = [&](TClientDataSet& charge) {
        paid.insert(F(charge, "CHARGE_TABLE_ID")->AsInteger(), F(charge, "CHARGE_AMOUNT")->AsCurrency());
        return true;
    };
    edition::ForEachCharge(AllChargesCDS.get(), "T", keep);
    if (allItems)
        edition::ForEachCharge(AllChargesCDS.get(), "F", keep);
    if (AllChargeItemsBDS.Active() && !paid.isEmpty()) {
        TClientDataSet items;
        // Works on a clone so that the position, filter and range of the shared dataset stay as
        // they are. The clone's own filter and range are dropped, and the paid table then picks
        // the items that belong.
        items.CloneCursor(AllChargeItemsBDS);
        items.SetFiltered(false);
        items.CancelRange();
        const TMoney below;  // any amount below zero (the money type keeps four decimals)
        for (items.First(); !items.Eof(); items.Next()) {
            const auto charge = paid.constFind(F(items, "CHARGE_TABLE_ID")->AsInteger());
            if (charge == paid.constEnd())
                continue;
            QString ioCode, code;
            GetChargeItemIOCode(F(items, "CHARGE_CODE")->AsString(), F(items, "ITEM_NUMBER")->AsInteger(), ioCode);
            MapReceiptIOCode(ioCode, code);
            if (IsReceiptIOCode(code)) {
                ioCodes.insert(code.toUpper());
                // The test uses the amount of the whole charge, not of the item. One receipt item
                // on a charge of -20 is enough to set the mark.
                if (*charge < below)
                    negInIO = true;
            } else {
                localCodes.insert(code.toUpper());
            }
        }
    }
    ioCount = int(ioCodes.size());
    luCount = int(localCodes.size());
}

bool TCustORVUDuesActivityDataForm::IsOfficialReceipt(int& ioCount, int& luCount, bool& negInIO) {
    CountReceiptChargeTypes(false, ioCount, luCount, negInIO);
    // Needs at least one receipt code, no negative charge behind such a code, and a transaction
    // that is not a replacement. Unpaid charges play no part, since the count is called with
    // false.
    return ioCount > 0 && !negInIO && !IsReplacement();
}

bool TCustORVUDuesActivityDataForm::IsOfficialReceipt() {
    int io = 0, lu = 0;
    bool negative = false;
    return IsOfficialReceipt(io, lu, negative);
}

void TCustORVUDuesActivityDataForm::RaiseReinstatementDuesError(const QDate& minPaidThru) {
    // The C locale keeps the month names in English, like the rest of the message, whatever the
    // user's settings are.
    const QLocale c = QLocale::c();
    throw EDuesError(QStringLiteral("Reinstatement Activity requires that dues must be paid up to within two months of "
                                    "\"current period\" (") +
                     c.toString(BatchPeriod(), QStringLiteral("MMMM yyyy")) +
                     QStringLiteral(").  Please add dues which will pay this member at least through ") +
                     c.toString(minPaidThru, QStringLiteral("MMMM yyyy")) + QStringLiteral(", or cancel the payment."));
}

namespace {

// Gives an invalid date when the dataset is absent or closed, has no "D" row or holds a null.
// Callers must test isValid before they compare.
QDate DuesPaidThru(TClientDataSet* paidThru) {
    if (!paidThru || !paidThru->Active())
        return {};
    const QVariant value =
        paidThru->Lookup(QStringLiteral("CHARGE_CODE"), QStringLiteral("D"), QStringLiteral("PAID_THRU_DATE"));
    return value.isValid() && !value.isNull() ? value.toDate() : QDate();
}

}  // namespace

// Writes EFFECTIVE_DATE and STATUS without posting them. ValidateTransaction puts the transaction
// into edit mode beforehand and posts afterwards.
void TCustORVUDuesActivityDataForm::SetEffectiveDateFromDuesPaid() {
    if (MemberText("MEMBER_TYPE_CODE") != QStringLiteral("FP"))
        return;
    bool flag = false;
    const QString activity = TransactionText("ACTIVITY_CODE");
    // Activities "N" and "E" keep their effective date. The flag then stays false, so the status
    // mark is cleared for them as well.
    if (activity != QStringLiteral("N") && activity != QStringLiteral("E")) {
        int quantity = 0;
        edition::ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& charge) {
            // Adds up signed quantities, so paid dues of 3 and -1 count as 2.
            if (F(charge, "CHARGE_CODE")->AsString() == QStringLiteral("D"))
                quantity += F(charge, "CHARGE_QUANTITY")->AsInteger();
            return true;
        });
        QDate effective = BatchPeriod();
        const QDate current = DuesPaidThru(PaidThruBDS.get());
        if (quantity >= 1 && FPaidThruPriorToThisTransaction.isValid() && current.isValid()) {
            const QVariant kindText =
                ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), QStringLiteral("D"), QStringLiteral("DATE_VARIABLE_TYPE"));
            const TtvnPeriodType kind = KindPeriodType(ChargeKindLetter(kindText.toString()));
            const int moved = PeriodCount(LocalPeriodType(), FPaidThruPriorToThisTransaction, current);
            // The quantity paid should equal the number of periods the paid-through date moved. If
            // 3 were paid and the count is 3, the batch period stands. If it is 5, the date is
            // worked out from the new paid-through date: 1 - 3 = -2, so with monthly dues April
            // gives February.
            flag = quantity != moved;
            if (flag)
                effective = IncPeriod(kind, 1 - quantity, true, current);
        }
        TField* date = F(TransactionBDS, "EFFECTIVE_DATE");
        if (effective.isValid() && date->AsDate() != effective)
            date->SetAsDate(effective);
    }
    // The mark is cleared as well as set, so saving again after the dues have been corrected
    // removes it. The field is written only if its bits change.
    TField* status = F(TransactionBDS, "STATUS");
    qint32 bits = FlagValue(status);
    if (flag)
        SetFlag(bits, TransStatus::DuesOffPaidThru);
    else
        ClearFlag(bits, TransStatus::DuesOffPaidThru);
    if (bits != FlagValue(status))
        status->SetAsInteger(bits);
}

// The base checks run first, and a programmer edit is accepted whatever they return. The edition's
// checks throw on failure, so Post is reached only after all of them have passed.
bool TCustORVUDuesActivityDataForm::ValidateTransaction() {
    const bool accepted = TCustDuesActivityDataForm::ValidateTransaction();
    if (ProgrammerEdit)
        return true;
    if (!accepted)
        return false;
    VerifyEdit(TransactionBDS);
    int ioCount = 0, luCount = 0;
    bool negInIO = false;
    const bool official = IsOfficialReceipt(ioCount, luCount, negInIO);
    F(TransactionBDS, "OFFICIAL_RECEIPT")->SetAsString(official ? QStringLiteral("T") : QStringLiteral("F"));
    // The check text is made for new transactions without a receipt number, when the security
    // callback is set and returns true. It includes the official-receipt result, so it must be
    // computed after that.
    if (AtlSecurityOn && AtlSecurityOn() && IsNewTransaction() && F(PaymentBDS, "RECEIPT_NUMBER")->AsString().isEmpty()) {
        const QString key = F(TransactionBDS, "TRANSACTION_TABLE_ID")->AsString();
        F(TransactionBDS, "SNAP_ATL")
            ->SetAsString(ComputeSnapAtl(key.toInt(), 0, MemberText("FIRST_NAME"), TMoney(), QDate(), Today(),
                                         QStringLiteral("X"), MemberText("MEMBER_ID"), 0, key, official));
    }
    // The limit applies to distinct local codes. Seven items that share one code count as one type
    // and pass.
    if (luCount > 6)
        throw EDuesError(QStringLiteral("No more than 6 types of Local Charges may be paid in one transaction."));
    if ((ioCount > 0 || IsIOActivity()) && MemberText("CARD_NUMBER").isEmpty())
        throw EDuesError(QStringLiteral(
            "This member does not have a card number.  All members of this local must have a card number on "
            "transactions that are reported to the IO.  Please either enter the card number or make a transaction that "
            "issues a card number."));
    if (TransactionText("ACTIVITY_CODE") == QStringLiteral("R")) {
        // The earliest paid-through date a reinstatement accepts. A batch period in June gives
        // April: dues paid through March are refused, and a date equal to the minimum passes.
        const QDate minimum = IncPeriod(ptMonthly, -2, true, BatchPeriod());
        // The display clone is preferred when it exists; otherwise the date comes from
        // PaidThruBDS.
        const QDate paidThru = DuesPaidThru(PaidThruCloneDuesDisplay ? PaidThruCloneDuesDisplay.get() : PaidThruBDS.get());
        if (!paidThru.isValid() || paidThru < minimum)
            RaiseReinstatementDuesError(minimum);
    }
    SetEffectiveDateFromDuesPaid();
    // Uses the same -10 tick threshold as IsNegativeCharge, so a rounding remainder does not mark
    // the payment as negative.
    if (Money(PaymentBDS, QStringLiteral("Applied Amount")) < TMoney::FromTicks(-10)) {
        TField* status = F(TransactionBDS, "STATUS");
        status->SetAsInteger(FlagValue(status) | qint32(TransStatus::NegativePayment.Bits));
    }
    TransactionBDS.Post();
    return true;
}

// --- opening the payment

void TCustORVUDuesActivityDataForm::OpenPaymentDetails() {
    // The base class has to open the details first, because the code below reads
    // ActivityDetailsPDS and PaidThruBDS.
    TCustDuesActivityDataForm::OpenPaymentDetails();
    // Each transaction starts under the rules; the exception is granted anew, by right, for each.
    FRuleException = false;
    FCompliantStatus = 0;
    // The member's basic-dues paid-through date before the transaction: for a saved one its activity
    // parameter OLD_PAID_THRU_DATE (none without it: the stored row already holds the transaction),
    // for a new one the 'D' row as the transaction opens.
    FPaidThruPriorToThisTransaction = {};
    if (!IsNewTransaction()) {
        // A missing or null parameter leaves the date invalid. SetEffectiveDateFromDuesPaid then
        // skips its period comparison and falls back on the batch period.
        TField* old = ActivityDetailsPDS.Active() ? ActivityDetailsPDS.FindField(QStringLiteral("OLD_PAID_THRU_DATE"))
                                                  : nullptr;
        if (old && !old->IsNull())
            FPaidThruPriorToThisTransaction = old->AsDate();
        return;
    }
    // Taken now because SetEffectiveDateFromDuesPaid later reads the same row again and compares
    // the two dates. Read any later, the starting date could already include the dues being paid.
    FPaidThruPriorToThisTransaction = DuesPaidThru(PaidThruBDS.get());
}
