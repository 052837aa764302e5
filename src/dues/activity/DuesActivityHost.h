#pragma once
// What the transaction data module asks of the screens around it: the payment screen, the batch
// selection dialog, the new-member dialog, the main window's member search and the member screen.
// Those screens belong to other subsystems; the module reaches them only through these interfaces,
// so that it runs without any of them (a batch process, a test) and each screen plugs in when it
// exists.
#include "dues/DuesExport.h"
#include "platform/dialogs/ModalResult.h"

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;

// The payment screen, as the module sees it.
class OSTRIVO_DUES_EXPORT IDuesPaymentScreen {
public:
    virtual ~IDuesPaymentScreen() = default;
    virtual bool IsVisible() const = 0;
    // The screen is the active form (a scanned card reaches it only then).
    virtual bool IsActiveForm() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual void LockDownForm(bool switchToPayment) = 0;
    virtual void TransactionDetailsOpened() = 0;
    virtual void SetDenyPaymentTab(bool deny) = 0;
    virtual void ShowPage(const QString& pageName) = 0;
    // The credit check boxes.
    virtual bool CreditChecked() const = 0;
    virtual bool UseRestrictedChecked() const = 0;
    virtual bool RestrictChecked() const = 0;
    virtual void SetRestrictedCheckBoxEnabled(bool enabled) = 0;
    virtual void SetBtnStates() = 0;
    virtual void SetPaymentCaption() = 0;
    virtual void SetBalanceLabel() = 0;
    virtual void UnpaidChargeGridUpdateFooter() = 0;
};

// The batch selection dialog of the receipt batches.
class OSTRIVO_DUES_EXPORT IBatchSelectDialog {
public:
    virtual ~IBatchSelectDialog() = default;
    virtual void SetDoNotChangeDefaultBatch(bool doNotChange) = 0;
    // In: the current batch; out: the chosen batch or -1.
    virtual int BatchTableID() const = 0;
    virtual void SetBatchTableID(int id) = 0;
    // The last choice created a new batch.
    virtual bool InsertedNewBatch() const = 0;
    // The dialog lists no batch that accepts transactions.
    virtual bool OffersNoBatch() = 0;
    // Creates a batch without showing anything; its key.
    virtual int CreateBatch() = 0;
    // Shows the dialog when a choice is needed; its modal result.
    virtual TModalResult ShowFormIfNeeded() = 0;
};

// The new-member dialog: it writes nothing until OK; its member rows are the module's data sets.
class OSTRIVO_DUES_EXPORT INewMemberDialog {
public:
    virtual ~INewMemberDialog() = default;
    virtual void SetNoSSNRequired(bool noSSN) = 0;
    virtual void SetActivityChoiceEnabled(bool enabled) = 0;
    // The module's member data set (closed) and its satellites; null pointers clear them.
    virtual void SetDatasets(TClientDataSet* member, TClientDataSet* memberOther, TClientDataSet* memberWork,
                             TClientDataSet* memberUnion) = 0;
    virtual TModalResult ShowModal() = 0;
    // The new member's key after OK.
    virtual int NewMemberTableID() const = 0;
    // The activity the person asked to start for the new member ("N", "X", ...); "XX" for none.
    virtual QString NewRequestedActivity() const { return QStringLiteral("XX"); }
    // Inside the transaction that writes the new member's rows, after them: the dialog's checks made
    // again and its own rows (the audit transaction and paid-through overrides).
    virtual void WriteFollowingRows() {}
};

using TBatchSelectDialogFactory = std::function<std::unique_ptr<IBatchSelectDialog>()>;
using TNewMemberDialogFactory = std::function<std::unique_ptr<INewMemberDialog>()>;
// The factory of modules that were given none (installed once by the program); empty restores none.
OSTRIVO_DUES_EXPORT void SetDefaultNewMemberDialogFactory(TNewMemberDialogFactory factory);
OSTRIVO_DUES_EXPORT const TNewMemberDialogFactory& DefaultNewMemberDialogFactory();

// Another workstation changed the member's charges or payment before this workstation's save could
// write them, so nothing of the save was kept. The message says so in plain words and what was not
// saved; the answer is whether to read the member's stored transaction again (false closes the
// transaction). Unset, the module asks through a message box while the payment screen is visible, and
// otherwise - a batch process, which has nobody to ask - reads the stored transaction again without
// asking; the debug log has the conflict either way.
using TSaveConflictPrompt = std::function<bool(const QString& message)>;
