#pragma once
// The dialog "Create Automatic Charges": the period, number and date and time of the charges of one
// run. It shows one of its three pages (periods that must be consecutive, periods that need not be,
// no periods), whose tabs are hidden; the run says which one and reads the answers back.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/AutoChargeHost.h"
#include "framework/forms/tvnScaledForm.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoChargeQuantityDateForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomAutoChargeQuantityDateForm(QWidget* parent = nullptr);

    // Shows what the run proposes; Read puts the answers back.
    virtual void Load(const activities::TAutoChargeDialog& dialog);
    virtual void Read(activities::TAutoChargeDialog& dialog) const;

    QLabel* HeadingLabel;
    QStackedWidget* Pages;
    QWidget* ContinuousPage;
    QWidget* DiscPage;
    QWidget* NonDatePage;
    // Continuous page
    QRadioButton* UpToPeriodRadio;
    QLineEdit* UpToPeriodEdit;
    QRadioButton* FromPeriodRadio;
    QLineEdit* FromPeriodEdit;
    QSpinBox* FromCountSpin;
    // Disc page
    QLineEdit* DiscPeriodEdit;
    QSpinBox* DiscCountSpin;
    QRadioButton* AllSelectedRadio;
    QRadioButton* ByChargeThruRadio;
    // Non-date page
    QSpinBox* NonDateCountSpin;
    QWidget* AmountPanel;
    QLineEdit* AmountEdit;
    // Bottom line
    QDateTimeEdit* ChargeDateTimePicker;
    QCheckBox* UseHistoryCheck;
    QCheckBox* CreateHistoryCheck;

    // Leaving the amount edit: the text shown again as an amount, or refused with the format message
    // and the focus kept. False when refused.
    bool AmountEditExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void UpdateEnabled();

    activities::TAutoChargeDialog::TPage page_ = activities::TAutoChargeDialog::pgContinuous;
    TtvnPeriodType periodType_ = ptMonthly;
};
