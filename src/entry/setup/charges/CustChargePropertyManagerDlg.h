#pragma once
// "Charge Property Manager": every charge type with its flag sets, and the items of the current one
// with the calculation objects they name. The "..." buttons open the flag manager on a set; "Calc
// Names" gives stored names the exact letters of the calculator's objects. The rules live in
// TChargeProperties and RepairCalcNames.
#include "dues/setup/charges/ChargeProperties.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QStringList>
#include <memory>

class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TCustChargePropertyManagerDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustChargePropertyManagerDlg(QWidget* parent = nullptr);
    ~TCustChargePropertyManagerDlg() override;

    void EditFlags(dues::TChargeFlagSet set);
    void RepairNames();
    void ShowItems();
    const QStringList& CalcNames() const { return calcNames_; }

    QTableWidget *TypeGrid, *ItemGrid;
    QPushButton *PaidThruFlagsButton, *SplitFlagsButton, *CalcNamesButton, *CloseButton;

protected:
    void done(int result) override;
    // The test's answer in place of the flag manager (none: the manager itself).
    virtual bool AskFlags(int& value, const QString& filter);

private:
    void ShowTypes();
    bool PostItems();
    std::unique_ptr<dues::TChargeProperties> props_;
    QList<dues::TChargeTypeProps> types_;
    QList<dues::TChargeItemProps> items_;
    QStringList calcNames_;
    bool filling_ = false;
    bool itemsChanged_ = false;
};
