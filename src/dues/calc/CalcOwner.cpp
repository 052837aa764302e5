#include "dues/calc/CalcOwner.h"

#include "dues/calc/CalcComponents.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <algorithm>

namespace dues {

TCalcOwner::TCalcOwner() = default;

TCalcOwner::~TCalcOwner() {
    // The watchers let go of everything of this owner first.
    NotifyRemoval(this);
    watchers_.clear();
    // Last to first, as a form frees its components; nobody reads a reference while this runs.
    while (!components_.empty())
        components_.pop_back();
}

TtvnCustomCalc* TCalcOwner::Adopt(const QString& name, std::unique_ptr<TtvnCustomCalc> calc) {
    if (name.trimmed().isEmpty())
        throw EDuesError(QStringLiteral("A calculation component needs a name"));
    if (FindCalc(name))
        throw EDuesError(QStringLiteral("A component named ") + name + QStringLiteral(" already exists"));
    calc->name_ = name;
    calc->owner_ = this;
    components_.push_back(std::move(calc));
    return components_.back().get();
}

void TCalcOwner::Remove(TtvnCustomCalc* calc) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [calc](const std::unique_ptr<TtvnCustomCalc>& c) { return c.get() == calc; });
    if (it == components_.end())
        return;
    std::unique_ptr<TtvnCustomCalc> removed = std::move(*it);
    components_.erase(it);
    NotifyRemoval(removed.get());
}

TtvnCustomCalc* TCalcOwner::FindCalc(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (const auto& c : components_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TCalcOwner::AddDataSource(TDataSource* source) {
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TCalcOwner::RemoveDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
    NotifyRemoval(source);
}

TDataSource* TCalcOwner::FindDataSource(const QString& name) const {
    for (TDataSource* s : dataSources_)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

void TCalcOwner::AddDataSet(TDataSet* dataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void TCalcOwner::RemoveDataSet(TDataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
    NotifyRemoval(dataSet);
}

TDataSet* TCalcOwner::FindDataSet(const QString& name) const {
    for (TDataSet* d : dataSets_)
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void TCalcOwner::AddMethod(const QString& name, TtvnMethodCalcEvent handler) {
    methods_[name.toUpper()] = {name, std::move(handler)};
}

const TtvnMethodCalcEvent* TCalcOwner::FindMethod(const QString& name) const {
    auto it = methods_.find(name.toUpper());
    return it == methods_.end() ? nullptr : &it->second.second;
}

QStringList TCalcOwner::MethodNames() const {
    QStringList names;
    for (const auto& [key, entry] : methods_)
        names << entry.first;
    return names;
}

void TCalcOwner::NotifyRemoval(const void* removed) {
    for (const auto& c : components_)
        c->Notification(removed);
    // A watcher may stop watching while it is told.
    const auto watchers = watchers_;
    for (const auto& [watcher, told] : watchers)
        if (std::any_of(watchers_.begin(), watchers_.end(), [w = watcher](const auto& e) { return e.first == w; }))
            told(removed);
}

void TCalcOwner::Watch(const void* watcher, TRemovalWatch removed) {
    Unwatch(watcher);
    watchers_.emplace_back(watcher, std::move(removed));
}

void TCalcOwner::Unwatch(const void* watcher) {
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(),
                                   [watcher](const auto& e) { return e.first == watcher; }),
                    watchers_.end());
}

}  // namespace dues
