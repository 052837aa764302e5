#pragma once
// "Delete Old History ": the period up to which old records go and the kinds of record; Delete runs
// the window-free TOldHistoryDeletion with this dialog as its host (the question with the counts, and
// what was deleted). "Member", "Transactions" and "Grievances" delete nothing here and stay disabled.
#include "dues/maintenance/MaintenanceHost.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TDelOldHistoryForm : public TScaledForm, public dues::IMaintenanceHost {
    Q_OBJECT
public:
    explicit TDelOldHistoryForm(QWidget* parent = nullptr);

    TtvnDBPeriodSpin* DeletePeriodSpinEdit;
    QGroupBox* RecordTypeGroup;
    QCheckBox *MemberCB, *MemberHistoryCB, *TransactionsCB, *TransactionDetailsCB, *GrievancesCB;
    QComboBox* MemberStatusLookup;
    QPushButton *DeleteBtn, *CloseBtn;

    void DeleteBtnClick();

    bool Confirm(const QString& text) override;
    void Progress(int, int) override {}
    void Report(const QString& text) override;

protected:
    void FormShow() override;

private:
    void PeriodChanged();
};
