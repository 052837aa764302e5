#pragma once
// A label that shows the period of a date field as period text.
#include "framework/FrameworkExport.h"
#include "framework/periods/PeriodFieldLink.h"
#include "framework/periods/Periods.h"

#include <QLabel>
#include <functional>

class OSTRIVO_FRAMEWORK_EXPORT TtvnDBPeriodLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TtvnDBPeriodLabel(QWidget* parent = nullptr);
    ~TtvnDBPeriodLabel() override;

    TtvnPeriodType PeriodType() const { return periodType_; }
    void SetPeriodType(TtvnPeriodType type);
    // Asked with the letter of the current type on every data change; a changed letter switches it.
    std::function<void(QObject* sender, QString& periodTypeChar)> OverridePeriodType;

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return FDataLink.Field(); }

protected:
    virtual void DataChange();

private:
    TPeriodFieldLink FDataLink;
    TtvnPeriodType periodType_ = ptMonthly;
};
