#pragma once
// TORVUEXPDuesActivityForm: the expanded edition's payment screen. It adds Prev and Next through the
// open batch in the chosen sort order, and never shows the period light.
#include "entry/EntryExport.h"
#include "entry/payment/edition/CustORVUDuesActivityForm.h"
#include "entry/payment/edition/QuickDues.h"
#include "entry/payment/edition/TransactionSequence.h"

#include <functional>
#include <optional>

class QActionGroup;
class TChargeDialogForm;

class OSTRIVO_ENTRY_EXPORT TORVUEXPDuesActivityForm : public TCustORVUDuesActivityForm {
    Q_OBJECT
public:
    explicit TORVUEXPDuesActivityForm(QWidget* parent = nullptr);

    // Prev (-1) and Next (+1): the transaction one row away in the batch; the same one at either end,
    // the first without an open transaction.
    void StepTransaction(int step);
    TTransSequenceOrder SequenceOrder() const { return order_; }
    void SetSequenceOrder(TTransSequenceOrder order);

    // "&Quick Dues": the Quick Entry dialog, then in months mode the dues charges of the months typed,
    // and the amount, check number and payment type it returns.
    void QuickDues();
    // The Quick Entry dialog (default: TChargeDialogForm, made once per screen); none for Cancel.
    std::function<std::optional<TQuickDuesEntry>(const TQuickDuesSetup&)> QuickDuesPrompt;
    bool QuickDuesAllowed() override { return true; }

    // Whether charges depend on rate formulas: the unpaid grid then shows Gross, Hours and Employment.
    // The default asks the shared data module's charge tests (none: no formulas).
    std::function<bool()> FormulasExist;
    void ShowEmploymentColumns();

    // "&Label": the member's address label on "Individual Labels" (name, the two address lines, then
    // city, state and zip).
    QStringList LabelLines();
    void LabelButtonClick();
    // Prints the label's lines (default: the address label routine on the job's printer).
    std::function<void(const QStringList& lines)> PrintLabel;
    // "Color Legend": the legend dialog on its page "Payment Form".
    void LegendBtnClick();

    QPushButton *bbPrev, *bbNext, *LegendBtn, *LabelButton;
    QMenu* PrevNextPopup;
    QAction *SortByLastNameItem, *SortBySSNItem, *SortByTransNumberItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<TQuickDuesEntry> DefaultQuickDuesPrompt(const TQuickDuesSetup& setup);
    TChargeDialogForm* chargeDialog_ = nullptr;
    TTransSequenceOrder order_ = TTransSequenceOrder::LastName;
};
