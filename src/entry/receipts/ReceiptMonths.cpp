/*
 * Fills the twelve month marks of one receipt: blanks first, then the paid run ending at the
 * paid-thru month, then a possible activity letter.
 */
#include "entry/receipts/ReceiptMonths.h"

#include "entry/receipts/ReceiptLayout.h"

void FillMonthArray(ReceiptCharArray& months, const QString& mark, int count, const TReceiptRec& receipt,
                    const QDate& paidThru) {
    // Kept because a count over 12 is replaced below, while the activity letter depends on the
    // count passed in.
    const int passed = count;
    const int lastMonth = paidThru.month();
    if (count > 12)
        count = lastMonth;
    // Three months through February 2024 start in December 2023, so months 12, 1 and 2 are marked,
    // or get 3, 4 and 4 as year digits.
    const QDate start = count > 1 ? paidThru.addMonths(-(count - 1)) : paidThru;
    // An invalid QDate has month 0, which is dropped here.
    auto set = [&](int month, const QString& text) {
        if (month >= 1 && month <= 12)
            months[size_t(month)] = text;
    };
    if (count > 0 && paidThru.isValid()) {
        for (int month = 1; month <= 12; ++month)
            months[size_t(month)] = QStringLiteral(" ");
        if (receipt.PrintYearinBasicMonthArray) {
            for (int i = 0; i < count; ++i) {
                const QDate month = start.addMonths(i);
                set(month.month(), QString::number(month.year() % 10));
            }
        } else {
            // From the start month to the paid-thru month, over December when they wrap.
            for (int month = start.month();; month = month % 12 + 1) {
                set(month, mark);
                if (month == lastMonth)
                    break;
            }
        }
    }
    if (mark == u"X" && passed <= 12) {
        const QString activity = ActivityMarkChar(receipt.ActivityCode);
        if (activity == u"N")
            set(receipt.ActivityDate.month(), activity);
        else if (activity == u"R")
            set(start.month(), activity);
    }
}
