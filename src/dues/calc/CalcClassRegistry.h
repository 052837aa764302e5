#pragma once
// The names under which calculation component classes and their properties are stored in a
// definition document (CalcDefinitions.h). Each class lists its properties, its base classes' first;
// a definition that names a class or a property that is not registered is refused with that name.
// An edition adds its own component classes with Register.
#include "dues/DuesExport.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace dues {

class TCalcOwner;
class TtvnCustomCalc;

// What a definition load carries while components are read: references are resolved once every
// component of the document exists (fixups), and the fast-lookup tables are built last (finishers),
// so that a table sees its entries' components.
struct OSTRIVO_DUES_EXPORT TCalcLoadContext {
    TCalcOwner& Owner;
    std::vector<std::function<void()>> Fixups;
    std::vector<std::function<void()>> Finishers;
};

struct OSTRIVO_DUES_EXPORT TCalcProperty {
    QString Name;
    std::function<void(TtvnCustomCalc&, const QJsonValue&, TCalcLoadContext&)> Read;
    std::function<QJsonValue(const TtvnCustomCalc&)> Write;
};

struct OSTRIVO_DUES_EXPORT TCalcClass {
    QString Name;
    std::function<std::unique_ptr<TtvnCustomCalc>(TCalcOwner*)> Create;
    std::vector<TCalcProperty> Properties;
    const TCalcProperty* FindProperty(const QString& name) const;
};

class OSTRIVO_DUES_EXPORT TCalcClassRegistry {
public:
    // Replaces a class of the same name.
    void Register(TCalcClass calcClass);
    const TCalcClass* Find(const QString& name) const;
    QStringList ClassNames() const;
    // The properties every component has, and those of the lookup and lookup-list layers, for
    // editions that register descendants.
    static std::vector<TCalcProperty> CustomCalcProperties();
    static std::vector<TCalcProperty> LookupCalcProperties();
    static std::vector<TCalcProperty> LookupListCalcProperties();

private:
    std::vector<TCalcClass> classes_;
};

// The registry with the stock classes: TtvnConstantCalc, TtvnMethodCalc, TtvnOperatorCalc,
// TtvnCaseCalc and TtvnRangeCalc.
OSTRIVO_DUES_EXPORT TCalcClassRegistry& CalcClassRegistry();

}  // namespace dues
