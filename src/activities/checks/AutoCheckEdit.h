#pragma once
// "Edit Automatic Check Setup": one automatic check definition — code, description, the accounting
// accounts, the amount (flat, or a column of the query), where the address comes from, the query that
// chooses the members, and the two schedules (creating checks, and "Reminder: Check Export"). It edits
// the list screen's definition data set.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoCheckEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoCheckEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* CodeEdit;
    TDBPictureEdit* DescriptionEdit;
    TDBPictureEdit* CheckingAccountEdit;
    TDBPictureEdit* ExpenseAccountEdit;
    QRadioButton* FlatAmountRadio;
    QRadioButton* FromFieldRadio;
    TDBPictureEdit* AmountEdit;
    TDBPictureEdit* FieldNameEdit;
    QCheckBox* UseMemberAddressCheck;
    QGroupBox* ExportReminderGroup;
    QComboBox* ExportMethodCombo;
    QWidget* ExportFrequencyPanel;
    QComboBox* ExportFrequencyCombo;
    QComboBox* ExportDayCombo;
    QDateEdit* ExportNextDatePicker;

    // Shows the record's choices and schedules in their controls.
    void ShowRecord();

protected:
    void FormShow(QObject* sender) override;

private:
    void WriteField(const QString& name, const QVariant& value);
    void UpdateEnabled();
    bool showing_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckEditForm : public TCustomAutoCheckEditForm {
    Q_OBJECT
public:
    explicit TAutoCheckEditForm(QWidget* owner = nullptr) : TCustomAutoCheckEditForm(owner) {
        setObjectName(QStringLiteral("AutoCheckEditForm"));
    }
};
