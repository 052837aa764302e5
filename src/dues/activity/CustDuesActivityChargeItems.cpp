// The rules around the charge-items window ("View Charge Details", which the host shows) and the
// read-only switch of the charge lists.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/Field.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

using namespace dues;

// Both lists are switched together, since a payment moves a charge from one to the other.
void TCustDuesActivityDataForm::SetDatasetsReadOnly(bool readOnly) {
    UnpaidChargeBDS.SetReadOnly(readOnly);
    PaidChargeBDS.SetReadOnly(readOnly);
}

// Lets the host show the items of the master's current charge and, if they were edited and
// confirmed, writes their sum into that charge. The items' range, read-only switches and master
// pointer are set for the time of the window and put back on every way out.
void TCustDuesActivityDataForm::ShowChargeItems(bool allowEdits, TDataSet& masterDataset) {
    // Nobody to show the items to (a batch caller): nothing changes.
    if (!Host || !AllChargeItemsBDS.Active() || !masterDataset.Active() || masterDataset.IsEmpty())
        return;
    // The charge whose items are shown is the one whose amount they make up: the sum goes back into
    // the master data set's charge, never into another list's current row.
    TField* masterAmount = masterDataset.FieldByName(QStringLiteral("CHARGE_AMOUNT"));
    // Two consents are needed: the caller's and the charge's own ItemsEditable flag. Either one
    // missing gives a window for viewing only.
    const bool editable =
        allowEdits && IsFlagSet(FlagValue(masterDataset.FieldByName(QStringLiteral("CONTROL_FLAG"))),
                                ControlFlag::ItemsEditable);
    AllChargeItemsMasterDS = &masterDataset;
    TField* itemAmount = AllChargeItemsBDS.FieldByName(QStringLiteral("ITEM_AMOUNT"));
    TField* itemQuantity = AllChargeItemsBDS.FieldByName(QStringLiteral("ITEM_QUANTITY"));
    const bool itemsWereReadOnly = AllChargeItemsBDS.ReadOnly();
    const bool amountWasReadOnly = itemAmount->ReadOnly();
    const bool quantityWasReadOnly = itemQuantity->ReadOnly();
    // The mark serves twice: to tell whether anything was edited and to take the edits back.
    const int mark = AllChargeItemsBDS.SavePoint();
    // Used after success and failure alike. An edit still open is cancelled before the range and
    // the read-only switches change under it.
    auto restore = [&] {
        EditingChargeItemsInGrid = false;
        if (AllChargeItemsBDS.IsEditing())
            AllChargeItemsBDS.Cancel();
        AllChargeItemsBDS.CancelRange();
        AllChargeItemsBDS.SetReadOnly(itemsWereReadOnly);
        itemAmount->SetReadOnly(amountWasReadOnly);
        itemQuantity->SetReadOnly(quantityWasReadOnly);
        AllChargeItemsMasterDS = nullptr;
    };
    try {
        AllChargeItemsBDS.CancelRange();
        // The quantity stays locked even when the items may be edited; only the amount is opened
        // below.
        itemQuantity->SetReadOnly(true);
        const QVariant chargeKey = masterDataset.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->Value();
        // The same key as lower and upper bound leaves just this charge's items in view, and the
        // sum below depends on that.
        AllChargeItemsBDS.SetRange({chargeKey}, {chargeKey});
        if (editable) {
            EditingChargeItemsInGrid = true;
            itemAmount->SetReadOnly(false);
            AllChargeItemsBDS.SetReadOnly(false);
        } else {
            itemAmount->SetReadOnly(true);
            AllChargeItemsBDS.SetReadOnly(true);
        }
        const bool confirmed = Host->ShowChargeItems(AllChargeItemsBDS, editable);
        EditingChargeItemsInGrid = false;
        if (confirmed && editable) {
            // Ends an edit still open in the grid, so that the last amount typed is in the change
            // log before the marks are compared and the sum is taken.
            AllChargeItemsBDS.CheckBrowseMode();
            // If no item changed, the charge is left alone, even where its amount differs from the
            // sum of its items.
            if (AllChargeItemsBDS.SavePoint() != mark) {
                TMoney sum;
                for (AllChargeItemsBDS.First(); !AllChargeItemsBDS.Eof(); AllChargeItemsBDS.Next())
                    sum += AllChargeItemsBDS.FieldByName(QStringLiteral("ITEM_AMOUNT"))->AsCurrency();
                // Differences below half a cent are rounding, not an edit.
                if (std::llabs((sum - masterAmount->AsCurrency()).Ticks()) > 50) {
                    // A master that refuses the new amount must not leave the edited items behind.
                    // They go back to the mark before the exception travels on, so items and
                    // charge still belong together.
                    try {
                        if (!masterDataset.IsEditing())
                            masterDataset.Edit();
                        masterAmount->SetAsCurrency(sum);
                        masterDataset.Post();
                    } catch (...) {
                        if (masterDataset.IsEditing())
                            masterDataset.Cancel();
                        AllChargeItemsBDS.CancelRange();
                        // The smaller of the two marks is taken, so the log is never asked to go
                        // to a point beyond its present end.
                        AllChargeItemsBDS.SetSavePoint(std::min(mark, AllChargeItemsBDS.SavePoint()));
                        throw;
                    }
                }
            }
        } else if (editable) {
            // Cancelled: item edits already posted in the grid go too, or the items would no
            // longer add up to the charge.
            if (AllChargeItemsBDS.IsEditing())
                AllChargeItemsBDS.Cancel();
            AllChargeItemsBDS.SetSavePoint(std::min(mark, AllChargeItemsBDS.SavePoint()));
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Copies each charge's payment key to its items, or clears it where the charge is unpaid. Both
// passes run on cloned cursors, so the rows the user sees as current do not move.
void TCustDuesActivityDataForm::MarkChargeItemsWithTheirPayment() {
    if (!AllChargeItemsBDS.Active() || !AllChargesCDS || !AllChargesCDS->Active())
        return;
    // The payments are collected once by charge key, which spares a search of the charges for
    // every item.
    QHash<qint64, QVariant> paymentOfCharge;
    {
        TClientDataSet charges;
        charges.CloneCursor(*AllChargesCDS);
        for (charges.First(); !charges.Eof(); charges.Next())
            paymentOfCharge.insert(charges.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsLargeInt(),
                                   charges.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->Value());
    }
    TClientDataSet items;
    items.CloneCursor(AllChargeItemsBDS);
    TField* itemPayment = items.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"));
    for (items.First(); !items.Eof(); items.Next()) {
        const auto charge = paymentOfCharge.constFind(items.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsLargeInt());
        // Items of a charge that is not in the store keep whatever payment they have.
        if (charge == paymentOfCharge.constEnd())
            continue;
        const bool paid = charge->isValid() && !charge->isNull();
        // Items that already agree are skipped, so they add no change to the cache. With the
        // charge on payment 812, an item at 812 is left alone, while one at 790 or null is
        // rewritten; an unpaid charge skips items whose key is null.
        if (paid == !itemPayment->IsNull() && (!paid || itemPayment->Value().toLongLong() == charge->toLongLong()))
            continue;
        items.Edit();
        if (paid)
            itemPayment->SetValue(*charge);
        else
            itemPayment->Clear();
        items.Post();
    }
}
