#pragma once
// The base of the automatic batch definition screens: the detail-entry form with the reminder
// scheduling of the batch (method, and for a reminder or an automatic run its frequency, day and
// next date).
#include "framework/FrameworkExport.h"
#include "framework/forms/DetailEntry.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class TDataSet;

class OSTRIVO_FRAMEWORK_EXPORT TProcessEntryForm : public TDetailEntryForm {
    Q_OBJECT
public:
    explicit TProcessEntryForm(QWidget* owner = nullptr);

    QGroupBox* ReminderGroup() const { return reminderGroup_; }
    QComboBox* ReminderMethodCombo() const { return reminderMethodCombo_; }
    QWidget* ReminderFrequencyPanel() const { return reminderFrequencyPanel_; }
    QComboBox* ReminderFrequencyCombo() const { return reminderFrequencyCombo_; }
    QComboBox* ReminderDayCombo() const { return reminderDayCombo_; }
    QDateEdit* NextReminderDatePicker() const { return nextReminderDatePicker_; }

    // The method code of the combo's choice ("R", "A", "N") and back.
    QString ReminderMethod() const;
    void SetReminderMethod(const QString& code);

    void ReminderMethodComboChange();
    // Shows a definition's schedule (METHOD, FREQUENCY, REMINDER_DAY and its kind's next-date column)
    // in the reminder controls: no method is "N", no day "First", no date today.
    void ShowSchedule(TDataSet& record, const QString& nextDateColumn);

private:
    QGroupBox* reminderGroup_ = nullptr;
    QComboBox* reminderMethodCombo_ = nullptr;
    QWidget* reminderFrequencyPanel_ = nullptr;
    QComboBox* reminderFrequencyCombo_ = nullptr;
    QComboBox* reminderDayCombo_ = nullptr;
    QDateEdit* nextReminderDatePicker_ = nullptr;
};
