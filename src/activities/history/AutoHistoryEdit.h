#pragma once
// "Edit History Process": one automatic member history definition — code, description, the history
// kind (a charge code), the query and the reminder scheduling — and, on the page "Fields", the kind's
// tracked fields: code, the table and column the value comes from, description, the interactive and
// calculated marks and the display order. The fields are written when the definition is saved.
#include "activities/ActivitiesExport.h"
#include "activities/history/HistoryFields.h"
#include "framework/forms/ProcessEntry.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoHistoryEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoHistoryEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* CodeEdit;
    TDBPictureEdit* DescriptionEdit;
    QComboBox* ChargeCodeCombo;
    QWidget* FieldsSheet;
    QTableWidget* FieldsGrid;
    QPushButton* AddFieldButton;
    QPushButton* DeleteFieldButton;

    void ShowRecord();
    // The fields as the grid holds them.
    std::vector<activities::THistoryField> Fields() const;
    void AddFieldClick();
    void DeleteFieldClick();
    // Fills a row's field-name list from its table's columns.
    void TableChosen(int row);
    // Writes the grid's fields for the record's charge code (done after the definition is posted).
    void WriteFields();

protected:
    void FormShow(QObject* sender) override;

private:
    void WriteField(const QString& name, const QVariant& value);
    void LoadFields(const QString& chargeCode);
    void AddRow(const activities::THistoryField& field);
    bool showing_ = false;
    bool hooked_ = false;
    QString loadedCode_;
    std::vector<std::vector<std::pair<QString, int>>> columns_;  // per row: the table's columns
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryEditForm : public TCustomAutoHistoryEditForm {
    Q_OBJECT
public:
    explicit TAutoHistoryEditForm(QWidget* owner = nullptr) : TCustomAutoHistoryEditForm(owner) {
        setObjectName(QStringLiteral("AutoHistoryEditForm"));
    }
};
