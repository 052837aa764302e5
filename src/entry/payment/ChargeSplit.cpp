// Paying part of a charge and removing the unpaid remainder of a split charge.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

void TCustDuesActivityForm::RemoveRemainderOfCharge() {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (FFormReadOnly || !unpaid.Active() || unpaid.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("This action will change the amount current owed on this charge to zero and will pay "
                                  "the zero charge.  This cannot be undone. \nProceed?"),
                   mtWarning, mbYesNo) != mrYes)
        return;
    // A row still in edit is posted first, so the engine works on the values the clerk sees.
    if (unpaid.IsEditing())
        unpaid.Post();
    // The engine call below is given no charge key, so the cursor is put on the selected charge
    // first; an id of 0 skips the search.
    if (const int id = CurrentUnpaidChargeID())
        unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id);
    engine_->RemoveRemainderofSplitCharge(true);
}
