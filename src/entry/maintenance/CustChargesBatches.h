#pragma once
// "Delete Charges & Batches": the charge batches (newest last), the charges of the selected batch
// shown a second after the selection settles, the batch's and a charge's details, and Delete Batch,
// which runs the window-free TChargeBatchDeletion with this screen as its host (the question, the
// progress window and the closing message). The leaf TChargesBatchesForm adds nothing.
#include "dues/maintenance/MaintenanceHost.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <memory>

class QPushButton;
class QTimer;
class TDatabase;
class TfrmProgress;
class TtvnDataSource;
class TtvnDBGrid;
class TtvnSQLDataSet;

class OSTRIVO_ENTRY_EXPORT TCustomChargesBatchesForm : public TEntryForm, public dues::IMaintenanceHost {
    Q_OBJECT
public:
    explicit TCustomChargesBatchesForm(QWidget* owner = nullptr);
    ~TCustomChargesBatchesForm() override;

    std::unique_ptr<TtvnSQLDataSet> ChargeBatchSDS, ChargeSDS, ChargeDetailsSDS;
    TtvnDataSource *ChargeBatchSource, *ChargeSource;
    TtvnDBGrid *BatchGrid, *ChargeGrid;
    QPushButton *DeleteBatchBtn, *BatchDetailsBtn, *ChargeDetailsBtn, *FindChargeBtn;
    // Reloads the charge list once the batch selection has rested for its interval (1000 ms).
    QTimer* Timer1;

    void DeleteBatchBtnClick();
    void BatchDetailsBtnClick();
    void ChargeDetailsBtnClick();
    void FindChargeBtnClick();
    void Timer1Timer();
    // The charge batch the batch list stands on; 0 for none.
    int CurrentBatchID() const;

    bool Confirm(const QString& text) override;
    void Progress(int position, int maximum) override;
    void Report(const QString& text) override;

protected:
    void FormCreate(QObject* sender) override;
    TDatabase& Database();

private:
    void Guarded(const std::function<void()>& command);
    void OpenCharges();
    void UpdateButtons();

    TfrmProgress* progress_ = nullptr;
};

class OSTRIVO_ENTRY_EXPORT TChargesBatchesForm : public TCustomChargesBatchesForm {
    Q_OBJECT
public:
    explicit TChargesBatchesForm(QWidget* owner = nullptr) : TCustomChargesBatchesForm(owner) {}
};
