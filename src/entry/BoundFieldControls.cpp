#include "entry/BoundFieldControls.h"

#include "framework/controls/DataAwareBinding.h"

#include <QObject>
#include <QVariant>

namespace {

// The field is a dynamic property, which the binding's own lookup of published properties does not
// see; this reader makes the controls data-aware.
constexpr const char* kBoundField = "BoundDataField";

void RegisterBoundFieldReader() {
    static const bool registered = [] {
        RegisterDataBindingReader([](const QObject* control, TDataBinding& binding) {
            const QVariant field = control->property(kBoundField);
            if (field.typeId() != QMetaType::QString)
                return false;
            binding.dataField = field.toString();
            const QVariant source = control->property("DataSource");
            if (source.canConvert<TDataSource*>())
                binding.dataSource = source.value<TDataSource*>();
            return true;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

void BindFieldControl(QObject* control, TDataSource* source, const QString& field) {
    if (!control)
        return;
    RegisterBoundFieldReader();
    SetControlDataSource(control, source);
    control->setProperty(kBoundField, field);
}
