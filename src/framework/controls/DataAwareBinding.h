#pragma once
// Which data source and field a data-aware control shows. The entry form labels its controls from
// the fields' display labels and the screen diagnostics name the column behind a control; both ask
// this one place. A control answers when it publishes a text property "DataField" and a property
// "DataSource" holding a TDataSource*, or when one of the registered readers knows its class (the
// library's own period controls are known from the start).
#include "framework/FrameworkExport.h"
#include "platform/data/DataSource.h"

#include <QMetaType>
#include <QString>
#include <functional>

class QObject;
class TDataSet;
class TField;

Q_DECLARE_METATYPE(TDataSource*)

struct OSTRIVO_FRAMEWORK_EXPORT TDataBinding {
    TDataSource* dataSource = nullptr;
    QString dataField;
    // The data source's data set, or null.
    TDataSet* DataSet() const;
    // The data set's field of that name, or null.
    TField* Field() const;
};

// A reader fills the binding and answers true when it knows the control.
using TDataBindingReader = std::function<bool(const QObject* control, TDataBinding& binding)>;
OSTRIVO_FRAMEWORK_EXPORT void RegisterDataBindingReader(TDataBindingReader reader);

// True when the control has a data field (the data source may still be unset).
OSTRIVO_FRAMEWORK_EXPORT bool ReadDataBinding(const QObject* control, TDataBinding& binding);
// Stores the published "DataSource" property of a control that has none of its own.
OSTRIVO_FRAMEWORK_EXPORT void SetControlDataSource(QObject* control, TDataSource* source);
