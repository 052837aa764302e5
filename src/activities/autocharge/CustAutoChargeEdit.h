#pragma once
// The detail screen of one automatic charge definition, "Edit Automatic Charge": its code,
// description and charge code, the query that selects the members (a saved query file or custom SQL)
// and the reminder scheduling. It edits the list screen's definition data set.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

class QComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoChargeEntryForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoChargeEntryForm(QWidget* owner = nullptr);

    TDBPictureEdit* AutoChargeCodeEdit;
    TDBPictureEdit* DescriptionEdit;
    QComboBox* ChargeCodeCombo;

    // Shows the record's charge code and scheduling in their controls.
    void ShowScheduling();

protected:
    void FormShow(QObject* sender) override;

private:
    void WriteField(const QString& name, const QVariant& value);
    void FillChargeCodes();
    bool showing_ = false;
};
