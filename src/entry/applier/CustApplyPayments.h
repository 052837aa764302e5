#pragma once
// "Apply Payments to Charges": the dialog of the payment applier. It chooses the members (One Batch,
// One Member, One Period or All) and the rule boxes, and OK runs the applier (a window-free
// TCustomPaymentApplier, which the edition layers choose) after asking whether to go on, then shows
// the counts and closes. Errors are shown; the dialog then stays open.
#include "dues/posting/CustomPaymentApplier.h"
#include "entry/EntryExport.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDatabase;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TCustomApplyPaymentsForm : public QDialog, public dues::IPaymentApplierHost {
    Q_OBJECT
public:
    // On `database`; none: the program's database.
    explicit TCustomApplyPaymentsForm(QWidget* parent = nullptr, TDatabase* database = nullptr);
    ~TCustomApplyPaymentsForm() override;

    // The mode buttons "One Batch", "One Member", "One Period", "All".
    QRadioButton* RadioGroup1[4];
    QComboBox* BatchLookup;
    QLineEdit* MemberLookup;
    QPushButton* MemberButton;
    TtvnDBPeriodSpin* ApplyPeriodSpin;
    QCheckBox *cbPeriods, *cbFirstOnly, *cbAddPositive, *cbSubtractNegative, *cbNegativeCharges, *cbShort,
        *cbPartialPayment, *cbDoNotUseCredit, *cbCreatePaymentBatch;
    QPushButton *BitBtn1, *BitBtn2;

    // The member button: the member search "Choose Member".
    void MemberButtonClick();
    // The member of mode One Member (the member search's choice).
    void ChooseMember(int memberTableID, const QString& name);
    void BitBtn1Click();  // OK: the run
    int ChosenMode() const;

    bool ConfirmRun(const QString& question) override;
    void Progress(int position, int maximum, const QString& text) override;

protected:
    // The run of this edition, with its rule defaults.
    virtual std::unique_ptr<dues::TCustomPaymentApplier> MakeApplier(TDatabase& database);
    // Makes the controls, with the rule boxes at the edition's defaults (once; at the latest when shown).
    void Build();
    void showEvent(QShowEvent* event) override;

private:
    void ModeChanged();
    void CreditBoxChanged(QCheckBox* box);
    void UpdateButtons();
    void LoadBatches();

protected:
    TDatabase* database_;

private:
    int memberTableID_ = 0;
    bool built_ = false;
    bool settingUp_ = false;  // a period change then selects no mode
};
