#pragma once
// "Edit Export Process": one mailing export definition — code, description, the kind of address
// ("Source"), the output format, the group code of changed records, the query and the reminder
// scheduling. It edits the list screen's definition data set. New and Edit of the query first tell
// the query designer which table and fields the source and format need.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

class QComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoExportEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoExportEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* CodeEdit;
    TDBPictureEdit* DescriptionEdit;
    QComboBox* SourceCombo;
    QComboBox* ExportFormatCombo;
    TDBPictureEdit* UpdateCodeEdit;

    void ShowRecord();
    // Sets the designer's required table and fields for the record's source and format; raises when
    // either is not chosen.
    void ApplyQueryRequirements();

protected:
    void FormShow(QObject* sender) override;
    // The required table and fields of the mailing formats for a source type.
    virtual void SetQueryRequirements(const QString& sourceType);

private:
    void WriteField(const QString& name, const QVariant& value);
    bool showing_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoExportEditForm : public TCustomAutoExportEditForm {
    Q_OBJECT
public:
    explicit TAutoExportEditForm(QWidget* owner = nullptr) : TCustomAutoExportEditForm(owner) {
        setObjectName(QStringLiteral("AutoExportEditForm"));
    }
};
