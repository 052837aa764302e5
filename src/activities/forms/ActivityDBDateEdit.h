#pragma once
// A date picker bound to one date field of a data source, as the activity forms show the member's and
// the details' dates: an empty field shows blank; a date the person picks is written into the field.
#include "activities/ActivitiesExport.h"
#include "framework/periods/PeriodFieldLink.h"

#include <QDateEdit>

class OSTRIVO_ACTIVITIES_EXPORT TActivityDBDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TActivityDBDateEdit(QWidget* parent = nullptr);
    ~TActivityDBDateEdit() override;
    void SetDataSource(TDataSource* source);
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    // The field's date; none when empty.
    QDate FieldDate() const;
    // Sets the date as the person would: shown and written into the field.
    void PickDate(const QDate& date);

private:
    void DataChange();
    TPeriodFieldLink link_;
    bool showing_ = false;
};
