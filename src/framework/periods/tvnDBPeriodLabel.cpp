/*
 * Shows a date field as period text, refreshed through the link's data-change callback.
 * DataChange() first lets OverridePeriodType pick the type, then converts the date, so a new type
 * applies to the very text being shown.
 */
#include "framework/periods/tvnDBPeriodLabel.h"

#include "platform/data/Field.h"

TtvnDBPeriodLabel::TtvnDBPeriodLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // no accelerator characters, no markup
    FDataLink.OnDataChange = [this] { DataChange(); };
}

TtvnDBPeriodLabel::~TtvnDBPeriodLabel() { FDataLink.Detach(); }

void TtvnDBPeriodLabel::SetPeriodType(TtvnPeriodType type) {
    periodType_ = type;
    DataChange();
}

void TtvnDBPeriodLabel::SetDataSource(TDataSource* source) {
    FDataLink.SetDataSource(source);
    DataChange();
}

void TtvnDBPeriodLabel::SetDataField(const QString& name) {
    FDataLink.SetFieldName(name);
}

void TtvnDBPeriodLabel::DataChange() {
    TField* field = Field();
    if (field && OverridePeriodType) {
        const QString current = PeriodTypeToChar(periodType_);
        QString letter = current;
        OverridePeriodType(this, letter);
        // Set directly, because SetPeriodType() would call DataChange() again and ask the hook a
        // second time.
        if (letter != current)
            periodType_ = PeriodTypeFromString(letter);
    }
    const TDataSet* dataSet = FDataLink.DataSet();
    // Without a field or an open data set the label is blank.
    if (!field || !dataSet || !dataSet->Active())
        setText(QString());
    else
        setText(PeriodToString(periodType_, field->AsDate()));
}
