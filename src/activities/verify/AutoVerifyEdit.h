#pragma once
// "Edit Verification Process": one verification definition — code, description, target, what is
// verified of the address and which districts are looked up, the query and the reminder scheduling.
// The address switch follows the option BatchAddressEnabled, the district switch the option
// BatchDivisionEnabled; the congressional, legislative and precinct choices are for members' current
// residence only. It edits the list screen's definition data set.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoVerifyEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoVerifyEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* CodeEdit;
    TDBPictureEdit* DescriptionEdit;
    QComboBox* TargetCombo;
    QCheckBox* VerifyAddressCheck;
    QWidget* AddressPanel;
    QCheckBox* NameCheck;
    QCheckBox* AddressCheck;
    QCheckBox* ZipCheck;
    QCheckBox* StandardizeCheck;
    QCheckBox* VerifyDistrictCheck;
    QWidget* DistrictPanel;
    QCheckBox* CongCheck;
    QCheckBox* LegCheck;
    QCheckBox* FipsCheck;
    QCheckBox* PrecinctCheck;

    void ShowRecord();
    void UpdateEnabled();
    // Sets the designer's required table and fields for the target; raises without one.
    void ApplyQueryRequirements();

protected:
    void FormShow(QObject* sender) override;
    // The required table and fields of target "M".
    virtual void SetQueryRequirements();
    // The targets offered: (caption, code).
    virtual QList<QPair<QString, QString>> Targets() const;

private:
    void WriteField(const QString& name, const QVariant& value);
    bool showing_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoVerifyEditForm : public TCustomAutoVerifyEditForm {
    Q_OBJECT
public:
    explicit TAutoVerifyEditForm(QWidget* owner = nullptr);

protected:
    QList<QPair<QString, QString>> Targets() const override;
};
