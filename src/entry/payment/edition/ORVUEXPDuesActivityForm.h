#pragma once
// TORVUEXPDuesActivityForm: the expanded edition's payment screen. It adds Prev and Next through the
// open batch in the chosen sort order, and never shows the period light.
#include "entry/EntryExport.h"
#include "entry/payment/edition/CustORVUDuesActivityForm.h"
#include "entry/payment/edition/QuickDues.h"
#include "entry/payment/edition/TransactionSequence.h"

#include "platform/data/DataSource.h"

#include <QPointer>
#include <functional>
#include <optional>

class ItvnLookupCombo;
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

    // --- the pop-ups of the data controls (FieldPopups.cpp)
    // The control last clicked and, when it is or lies in a lookup combo, that combo.
    QPointer<QWidget> TargetControl;
    ItvnLookupCombo* TargetLookup() const;
    // "What is this Field?": the table and column behind the control last right-clicked.
    void WhatIsThisFieldClick();
    // "Enter/Edit Lookup Values": the editor of the lookup under the mouse, else of the document
    // types; the user's lookup-table rights decide (refused with a message).
    void EnterEditLookupValuesClick();
    QMenu *WhatIsThisFieldPopupMenu, *LookupTablePopup;
    QAction *WhatisthisField1, *EnterEditLookupValues1;

    QPushButton *bbPrev, *bbNext, *LegendBtn, *LabelButton;
    QMenu* PrevNextPopup;
    QAction *SortByLastNameItem, *SortBySSNItem, *SortByTransNumberItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildFieldPopups();
    // The data controls name their fields, so that "What is this Field?" can explain them.
    void BindDataControls();
    TDataSource paymentFieldSource_;
    QPointer<QWidget> targetLookup_;
    std::optional<TQuickDuesEntry> DefaultQuickDuesPrompt(const TQuickDuesSetup& setup);
    TChargeDialogForm* chargeDialog_ = nullptr;
    TTransSequenceOrder order_ = TTransSequenceOrder::LastName;
};
