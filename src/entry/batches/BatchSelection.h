#pragma once
// The office's display selection: the period is one chosen period or any open period.
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchSelection.h"

class QRadioButton;

class OSTRIVO_ENTRY_EXPORT TBatchSelectionDlg : public TCustomBatchSelectionDlg {
    Q_OBJECT
public:
    explicit TBatchSelectionDlg(QWidget* parent = nullptr);

    void LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen, const QDate& lastOpen) override;
    bool PeriodChoiceActive() const override;
    TPeriodRestriction ChosenPeriod() const override;

    QRadioButton *rbShowBatchOnePeriod, *rbShowBatchAnyOpenPeriod;
};
