// The payment's charges walked for the receipt: months, paid-through dates and death-fund units, and
// each item in the office's or the local's slots, with the locals' rewrites of item codes.
#include "entry/receipts/ReceiptFill.h"

#include "entry/receipts/ReceiptFields.h"
#include "platform/data/DatabaseError.h"

#include <QStringList>

using namespace receipt_fields;

namespace {

// The item slots of one side of the receipt: a code joins its slot or takes the next free one.
struct TSlots {
    // Slots count from 1, so index 0 of the seven entries stays unused and usableSlots can be at
    // most 6.
    explicit TSlots(int usableSlots) : usable(usableSlots) {}
    int usable;
    std::array<QString, 7> codes;
    std::array<TMoney, 7> amounts;
    int count = 0;
    QStringList refused;
    // An amount whose code already has a slot is added there even when the slots are all taken.
    // Only a new code is refused then, and it is listed once however often it comes. An empty code
    // is matched like any other, so items without a code share one slot.
    void Add(const QString& code, TMoney amount) {
        for (int i = 1; i <= count; ++i)
            if (codes[size_t(i)] == code) {
                amounts[size_t(i)] += amount;
                return;
            }
        if (count == usable) {
            if (!refused.contains(code))
                refused << code;
            return;
        }
        ++count;
        codes[size_t(count)] = code;
        amounts[size_t(count)] = amount;
    }
};


}  // namespace

// The counts, the arrays and the working dues start over here, but SubTotal grows from whatever
// the record already holds, and DoubleCode is only set, not cleared.
void TReceiptFiller::WalkCharges(const TReceiptSources& s) {
    TReceiptRec& r = receipt_;
    const QString local = LoadedLocalNumber;
    r.IOCount = r.LUCount = r.BasicMonthsPaid = r.WorkingMonthsPaid = r.DeathNumber = 0;
    r.WorkingDuesAmount = TMoney();
    for (auto* a : {&r.IOPay, &r.IOPayCode, &r.LUPay, &r.LUPayCode})
        a->fill(QString());
    r.DuesMonthArray.fill(QString());
    r.WorkingDuesMonthArray.fill(QString());

    TSlots io(5), lu(6);
    bool firstD = true, firstW = true;
    TDataSet* charges = s.Charges;
    TDataSet* items = s.ChargeItems;
    if (charges && charges->Active() && !charges->IsEmpty()) {
        const TBookmark at = charges->GetBookmark();
        for (charges->First(); !charges->Eof(); charges->Next()) {
            const QString code = Text(charges, "CHARGE_CODE");
            const int quantity = IntOf(charges, "CHARGE_QUANTITY");
            const QDate thru = DateOf(charges, "PAID_THRU_DATE");
            if (code == DeathBenefitFeeChargeCode && local != QLatin1String("0011"))
                r.DeathNumber += quantity;
            // The first W charge with a valid date replaces the date the record came with, even a
            // later one. After that only a later date does, so the order of the charges does not
            // matter.
            if (code == QLatin1String("W") && thru.isValid() && (firstW || thru > r.WorkingPaidThru)) {
                r.WorkingPaidThru = thru;
                firstW = false;
            }
            if (code == QLatin1String("D")) {
                if (thru.isValid() && (firstD || thru > r.DatePaidThrough))
                    r.DatePaidThrough = thru;
                firstD = false;
                r.BasicMonthsPaid += quantity;
            }
            // Added before the items are looked at, so a charge without items still counts in the
            // subtotal.
            r.SubTotal += MoneyOf(charges, "CHARGE_AMOUNT");
            if (!items || !items->Active())
                continue;
            const int chargeId = IntOf(charges, "CHARGE_TABLE_ID");
            // The items of all charges lie in one dataset, so it is read from the top for each
            // charge and filtered by the charge's id.
            for (items->First(); !items->Eof(); items->Next()) {
                if (IntOf(items, "CHARGE_TABLE_ID") != chargeId)
                    continue;
                const int number = IntOf(items, "ITEM_NUMBER");
                if (number < 1 || number > 999)
                    continue;
                const TMoney amount = MoneyOf(items, "ITEM_AMOUNT");
                QString itemCode = LookupItemIOCode(s.ChargeTypeItems, code, number);
                if (itemCode == QLatin1String("125") || itemCode == QLatin1String("*") ||
                    (itemCode == QLatin1String("71") && local == QLatin1String("0076"))) {
                    r.WorkingMonthsPaid += IntOf(items, "ITEM_QUANTITY");
                    r.WorkingDuesAmount += amount;
                }
                if (local == QLatin1String("0046") && code == QLatin1String("W")) {
                    itemCode = QStringLiteral("*");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("0569") && itemCode == QLatin1String("126")) {
                    // The item came as 126, which the working-dues test above does not count, so
                    // its amount is added here. Its quantity is not added to WorkingMonthsPaid.
                    itemCode = QStringLiteral("125");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("0357") && itemCode == QLatin1String("16")) {
                    itemCode = QStringLiteral("*");
                    r.WorkingDuesAmount += amount;
                } else if (local == QLatin1String("1249") && itemCode == QLatin1String("125")) {
                    // The amount still goes to a slot, under an empty code. Clearing the total
                    // also takes back what the test above has just added for this item.
                    itemCode.clear();
                    r.WorkingDuesAmount = TMoney();
                } else if (local == QLatin1String("1186")) {
                    if (code == QLatin1String("WH"))
                        itemCode = !r.Official && Text(s.Member, "LOCAL_CODE") != QLatin1String("1186") ? QStringLiteral("14")
                                                                                                      : QStringLiteral("10");
                    else if (code == QLatin1String("D")) {
                        // Items 3 and up of a D charge share the code 10 and so add up in one
                        // slot. With items 3, 4 and 5 the three amounts become one, and item 5
                        // makes that slot print as "10&17" if it is among the local's slots.
                        if (number == 5)
                            r.DoubleCode = true;
                        if (number > 2)
                            itemCode = QStringLiteral("10");
                    }
                }
                (IsIOItemCode(itemCode) ? io : lu).Add(itemCode, amount);
            }
        }
        // The walk moved the charges' cursor; put it back before the check below can throw.
        charges->GotoBookmark(at);
    }
    // The slots cannot hold more codes: printing without them would misstate an official receipt.
    if (!io.refused.isEmpty() || !lu.refused.isEmpty())
        throw EDatabaseError(QStringLiteral("This payment has more item codes than a receipt can show (%1). The receipt "
                                            "cannot be printed.")
                                 .arg((io.refused + lu.refused).join(QStringLiteral(", "))));
    // The new name has to wait until the walk is over: Add matches codes exactly, so after an
    // earlier renaming the next 10 would take a second slot.
    if (r.DoubleCode)
        for (int i = 1; i <= lu.count; ++i)
            if (lu.codes[size_t(i)] == QLatin1String("10")) {
                lu.codes[size_t(i)] = QStringLiteral("10&17");
                break;
            }
    r.IOCount = io.count;
    r.LUCount = lu.count;
    // Slots beyond the count get empty text instead of a zero amount. The office has five usable
    // slots, so its sixth keeps the blank from the reset above.
    for (int i = 1; i <= 6; ++i) {
        if (i <= 5) {
            r.IOPayCode[size_t(i)] = io.codes[size_t(i)];
            r.IOPay[size_t(i)] = i <= io.count ? io.amounts[size_t(i)].ToString(2) : QString();
        }
        r.LUPayCode[size_t(i)] = lu.codes[size_t(i)];
        r.LUPay[size_t(i)] = i <= lu.count ? lu.amounts[size_t(i)].ToString(2) : QString();
    }
    // Takes this payment's units back out of the count, because PrintDeathFundLine adds them again
    // when Reprint is off. A count of 12 with 2 units becomes 10 and prints as 11-12.
    if (r.DeathNumber > 0 && r.CurrentDeathCount > 0)
        r.CurrentDeathCount -= r.DeathNumber;
}

