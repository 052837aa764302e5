#pragma once
// "Trans Medic!": the raw editor of everything one transaction touched (the window-free
// TTransMedicData), one grid per data set on its tab. Edits stay pending until "Save All" writes them
// together in one database transaction, or "Revert" throws them away; while any is pending, "View
// Charges", the transaction number and the fetch are locked. The control-flag menu of the charge grid
// sets and clears the charge's flag bits; Insert and Delete work on the grid that has the focus.
// Closing with pending edits asks whether to save them, discard them or stay.
#include "dues/maintenance/TransMedicData.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TDatabase;
class TDataSurgeryForm;

class OSTRIVO_ENTRY_EXPORT TCustTransMedicForm : public TScaledForm {
    Q_OBJECT
    Q_PROPERTY(int TransactionTableID MEMBER TransactionTableID)
public:
    explicit TCustTransMedicForm(QWidget* parent = nullptr);
    ~TCustTransMedicForm() override;

    int TransactionTableID = 0;
    dues::TTransMedicData& Data() { return *data_; }

    QLineEdit* TransNoEdit;
    QPushButton *GetTransButton, *SaveAllBtn, *RevertBtn, *CloseBtn, *InsertBtn, *DeleteBtn;
    QRadioButton *PaidByTransactionRB, *MadeByTransactionRB;
    QTabWidget* PageControl;
    QWidget *ChargesSheet, *PaymentsSheet, *MemberSheet, *TransSheet, *DataSurgerySheet;
    QLabel* PaidThruCaption;
    // The grid of each data set, in the order of TTransMedicData::TSetIndex (the charge grid shows the
    // paid or the made charges as "View Charges" says, so ChargeMade has none of its own).
    QTableWidget* Grids[dues::TTransMedicData::SetCount] = {};
    QTableWidget* ChargeGrid;
    // The data surgery tool in its tab; none until shown to the checked administrator.
    TDataSurgeryForm* Surgery = nullptr;
    QMenu* ControlFlagMenu;
    // The grid that last had the focus; Insert and Delete work on its data set.
    QTableWidget* ActiveGrid = nullptr;

    virtual void SaveOrRevertAll(bool revert);
    virtual bool AnyChangesPending();
    virtual void SetDatasetsActive(bool active);

    void GetTransButtonClick();
    void SaveAllBtnClick() { SaveOrRevertAll(false); }
    void RevertBtnClick() { SaveOrRevertAll(true); }
    void ChargeSourceRBGClick();
    void InsertBtnClick();
    void DeleteBtnClick();
    // Sets or clears the bit of the current charge's CONTROL_FLAG.
    void ControlFlagClick(int bit);
    // The data set the charge grid shows.
    dues::TTransMedicData::TSetIndex ChargeSet() const;

protected:
    void FormShow() override;
    void done(int result) override;
    TDatabase& Database();
    // The rows of a transaction, saved in the program's dues engine's modes.
    std::unique_ptr<dues::TTransMedicData> NewData();
    void Guarded(const std::function<void()>& command);
    void FillAll();
    void FillGrid(QTableWidget* grid, dues::TTransMedicData::TSetIndex set);
    void FillItems();
    void UpdatePendingMode();
    QTableWidget* MakeGrid(QWidget* parent, const char* name, dues::TTransMedicData::TSetIndex set);
    dues::TTransMedicData::TSetIndex SetOfGrid(QTableWidget* grid) const;

    std::unique_ptr<dues::TTransMedicData> data_;
    bool filling_ = false;

private:
    // The application-wide focus watch; ended before the widgets go, as their destruction moves focus.
    QMetaObject::Connection focusWatch_;
};
