#pragma once
// The office's display selection: the period is one chosen month or any open period. Whether only
// the user's own batches are shown and the month chosen are kept between sessions.
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchSelection.h"

class QRadioButton;
class TcsPropertySaver;

class OSTRIVO_ENTRY_EXPORT TBatchSelectionDlg : public TCustomBatchSelectionDlg {
    Q_OBJECT
public:
    explicit TBatchSelectionDlg(QWidget* parent = nullptr);

    // The radio buttons by the period permission and preference: any open period when the user may
    // see only the working period or prefers the open periods, one month otherwise; the month is
    // bounded by the last open period and, for a user limited to the open periods, by the first.
    void LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen, const QDate& lastOpen) override;
    bool PeriodChoiceActive() const override;
    TPeriodRestriction ChosenPeriod() const override;
    void done(int result) override;

    QRadioButton *rbShowBatchOnePeriod, *rbShowBatchAnyOpenPeriod;
    TcsPropertySaver* SettingsSaver;

protected:
    void showEvent(QShowEvent* event) override;
};
