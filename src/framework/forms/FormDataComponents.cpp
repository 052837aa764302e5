/*
 * Keeps a per-form list of data sources, data sets, field bindings and tags, stored as a named
 * direct child of the form so that Find can locate it without a global table. Components are held
 * by address and not owned, so Remove has to be called before one is destroyed.
 */
#include "framework/forms/FormDataComponents.h"

#include <algorithm>

namespace {
const char* const RegistryName = "tvnFormDataComponents";
}

TFormDataComponents::TFormDataComponents(QWidget* form) : QObject(form) {
    setObjectName(QString::fromLatin1(RegistryName));
}

TFormDataComponents* TFormDataComponents::Find(const QWidget* form) {
    return form ? form->findChild<TFormDataComponents*>(QString::fromLatin1(RegistryName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

TFormDataComponents& TFormDataComponents::Of(QWidget* form) {
    if (TFormDataComponents* found = Find(form))
        return *found;
    // The form becomes the parent and deletes the registry with its other children.
    return *new TFormDataComponents(form);
}

void TFormDataComponents::AddDataSource(const QString& name, TDataSource* source) {
    if (source)
        dataSources_.push_back({name, source});
}

void TFormDataComponents::AddDataSet(const QString& name, TtvnCustomSQLDataset* dataSet) {
    if (dataSet)
        dataSets_.push_back({name, dataSet});
}

void TFormDataComponents::BindField(QWidget* control, TDataSource* source, const QString& fieldName) {
    // The control is held by a QPointer, which turns null when the widget is destroyed while the
    // entry stays, so readers of BindingsOf must check it.
    if (source)
        bindings_.push_back({control, source, fieldName});
}

void TFormDataComponents::Remove(const void* component) {
    std::erase_if(dataSources_, [component](const DataSourceEntry& e) { return e.source == component; });
    std::erase_if(dataSets_, [component](const DataSetEntry& e) { return e.dataSet == component; });
    std::erase_if(bindings_, [component](const FieldBinding& b) { return b.source == component; });
    // Tags are keyed by address; a leftover one would pass to a new component created at the same
    // place.
    tags_.erase(component);
}

std::vector<TFormDataComponents::FieldBinding> TFormDataComponents::BindingsOf(const TDataSource* source) const {
    std::vector<FieldBinding> result;
    for (const FieldBinding& binding : bindings_)
        if (binding.source == source)
            result.push_back(binding);
    return result;
}

int TFormDataComponents::Tag(const void* component) const {
    auto it = tags_.find(component);
    return it == tags_.end() ? 0 : it->second;
}

void TFormDataComponents::SetTag(const void* component, int tag) { tags_[component] = tag; }
