#pragma once
// "Select Batches to Display": which batches the receipt-batch screen lists (own only, open only, which
// period, which creation dates). Loaded from the permission record before it is shown; OK writes the
// record and the user's options (StoreBatchDisplayChoice).
#include "entry/EntryExport.h"
#include "entry/batches/BatchDisplaySelection.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TCustomBatchSelectionDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCustomBatchSelectionDlg(QWidget* parent = nullptr);

    // The record written on OK, and where the options go (empty: the record only).
    TPermissionRecord* Record = nullptr;
    TSetOption SetOption;
    TtvnPeriodType PeriodType = ptMonthly;
    QDate WorkingPeriod;

    // The controls from the record: enabled by the permissions, ticked by the preferences.
    virtual void LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen, const QDate& lastOpen);
    void SetControlStates();
    void BitBtn1Click();

    virtual bool PeriodChoiceActive() const;
    // The period preference the controls stand for.
    virtual TPeriodRestriction ChosenPeriod() const;

    QCheckBox *cbMyBatchOnly, *cbShowOnlyOpenBatches, *cbShowBatchesInPeriod, *cbRestrictBatchDate;
    TtvnDBPeriodSpin* PeriodSpinner;
    QDateEdit *FromDateEdit, *ToDateEdit;
    QPushButton* BitBtn1;

protected:
    TBatchDisplayChoice Choice() const;
};
