#pragma once
// "Batch Name and Period": the IO report period and a batch name for a run that makes a batch (the
// arrears runs). The name proposed is the prefix, a blank and the period as "mmm yyyy", rebuilt
// whenever the period changes; a name of blanks is refused.
#include "entry/EntryExport.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TGetMeABatchNameAndPeriodDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGetMeABatchNameAndPeriodDlg(QWidget* parent = nullptr);

    QString BatchNamePrefix;
    // The prefix, a blank and the chosen period.
    QString ProposedName() const;
    void OKClick();

    TtvnDBPeriodSpin* TargetPeriodEdit;
    QLineEdit* BatchNameEdit;
    QPushButton *OKButton, *CancelButton;
};

// The set-up of the period spin: bounded by the open periods and at the working period (the default).
using TPeriodSpinSetup = std::function<void(TtvnDBPeriodSpin&)>;

// True when the person pressed OK. Period returns the month end of the chosen period and BatchName
// the entered name (also after Cancel); on entry BatchName holds the prefix.
OSTRIVO_ENTRY_EXPORT bool GetMeABatchNameAndPeriod(QDate& Period, QString& BatchName, TtvnPeriodType PeriodType,
                                                   const TPeriodSpinSetup& setup = {});
