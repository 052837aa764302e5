#pragma once
// The holder of a set of calculation components — what the calculator form is to its designed
// components: it owns them, finds them by name (ignoring case), and offers the data sources, data
// sets and value handlers that definitions refer to by name.
#include "dues/DuesExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TMoney;

namespace dues {

class TtvnCustomCalc;
class TtvnMethodCalc;

using TtvnMethodCalcEvent = std::function<void(TtvnMethodCalc& sender, TMoney& value)>;

class OSTRIVO_DUES_EXPORT TCalcOwner {
public:
    TCalcOwner();
    ~TCalcOwner();
    TCalcOwner(const TCalcOwner&) = delete;
    TCalcOwner& operator=(const TCalcOwner&) = delete;

    // Makes a component of class T named `name` (unique among the owner's components).
    template <class T>
    T* Add(const QString& name) {
        auto calc = std::make_unique<T>(this);
        T* raw = calc.get();
        Adopt(name, std::move(calc));
        return raw;
    }
    TtvnCustomCalc* Adopt(const QString& name, std::unique_ptr<TtvnCustomCalc> calc);
    // Frees a component; the others first let go of their references to it.
    void Remove(TtvnCustomCalc* calc);
    TtvnCustomCalc* FindCalc(const QString& name) const;
    const std::vector<std::unique_ptr<TtvnCustomCalc>>& Components() const { return components_; }

    // Data sources and data sets that components may name (not owned). Removing one clears the
    // components' references to it.
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    TDataSource* FindDataSource(const QString& name) const;
    void AddDataSet(TDataSet* dataSet);
    void RemoveDataSet(TDataSet* dataSet);
    TDataSet* FindDataSet(const QString& name) const;

    // Value handlers that method components name in their definition.
    void AddMethod(const QString& name, TtvnMethodCalcEvent handler);
    const TtvnMethodCalcEvent* FindMethod(const QString& name) const;
    QStringList MethodNames() const;

    // Others than the components that keep references to them (the calculation data sets) are told
    // of each component, data source or data set freed, and of the owner itself as it goes.
    using TRemovalWatch = std::function<void(const void* removed)>;
    void Watch(const void* watcher, TRemovalWatch removed);
    void Unwatch(const void* watcher);

private:
    void NotifyRemoval(const void* removed);
    std::vector<std::pair<const void*, TRemovalWatch>> watchers_;

    std::vector<std::unique_ptr<TtvnCustomCalc>> components_;
    std::vector<TDataSource*> dataSources_;
    std::vector<TDataSet*> dataSets_;
    std::map<QString, std::pair<QString, TtvnMethodCalcEvent>> methods_;  // upper-cased name -> name, handler
};

}  // namespace dues
