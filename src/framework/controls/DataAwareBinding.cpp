/*
 * Finds the data source and field behind a control. ReadDataBinding asks the registered readers in
 * order and falls back to the control's properties when none claims it. TDataBinding looks up the
 * data set and field on each call, so it follows a data source that changes its data set.
 */
#include "framework/controls/DataAwareBinding.h"

#include "framework/properties/PropertyByName.h"
#include "framework/periods/tvnDBCustomPeriodEdit.h"
#include "framework/periods/tvnDBPeriodLabel.h"
#include "platform/data/DataSet.h"

#include <QObject>
#include <QVariant>
#include <vector>

namespace {
// Built on first use, so a registration made during static initialisation also finds the list,
// with the two built-in readers ahead of it.
std::vector<TDataBindingReader>& Readers() {
    static std::vector<TDataBindingReader> readers{
        [](const QObject* control, TDataBinding& binding) {
            auto* edit = dynamic_cast<const TtvnDBCustomPeriodEdit*>(control);
            if (!edit)
                return false;
            binding.dataSource = edit->DataSource();
            binding.dataField = edit->DataField();
            return true;
        },
        [](const QObject* control, TDataBinding& binding) {
            auto* label = dynamic_cast<const TtvnDBPeriodLabel*>(control);
            if (!label)
                return false;
            binding.dataSource = label->DataSource();
            binding.dataField = label->DataField();
            return true;
        },
    };
    return readers;
}
}  // namespace

TDataSet* TDataBinding::DataSet() const {
    return dataSource ? dataSource->DataSet() : nullptr;
}

TField* TDataBinding::Field() const {
    TDataSet* dataSet = DataSet();
    return dataSet && !dataField.isEmpty() ? dataSet->FindField(dataField) : nullptr;
}

void RegisterDataBindingReader(TDataBindingReader reader) {
    Readers().push_back(std::move(reader));
}

bool ReadDataBinding(const QObject* control, TDataBinding& binding) {
    binding = {};
    if (!control)
        return false;
    // The first reader that claims the control decides: an empty field name then gives false
    // without a look at the properties.
    for (const TDataBindingReader& reader : Readers())
        if (reader(control, binding))
            return !binding.dataField.isEmpty();
    QString field;
    if (!GetStrPropertyValue(control, QStringLiteral("DataField"), field))
        return false;
    binding.dataField = field;
    const QVariant source = control->property("DataSource");
    if (source.canConvert<TDataSource*>())
        binding.dataSource = source.value<TDataSource*>();
    return !field.isEmpty();
}

void SetControlDataSource(QObject* control, TDataSource* source) {
    // A control that declares no such property gets a dynamic one, which the fallback in
    // ReadDataBinding can read.
    if (control)
        control->setProperty("DataSource", QVariant::fromValue(source));
}
