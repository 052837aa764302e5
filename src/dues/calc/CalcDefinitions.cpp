/*
 * Reads calculation components from a JSON document into an owner and writes them back, going
 * through the class registry both ways. Loading checks the document's head, finds or creates the
 * named components, reads their properties, and then runs the fixups and finishers gathered in the
 * load context. The order matters, since a reference may name a component that stands later in the
 * list. When loading fails, the components it created are removed from the owner before the error
 * leaves.
 */
#include "dues/calc/CalcDefinitions.h"

#include "dues/calc/CalcClassRegistry.h"
#include "dues/calc/CalcComponents.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace dues {

namespace {

const QString kClass = QStringLiteral("Class");
const QString kName = QStringLiteral("Name");

// Being noreturn, it lets callers go on without an else: after the check of calcClass, for
// example, the pointer is known to be set.
[[noreturn]] void Refuse(const QString& message) { throw ECalcDefinitionError(message); }

}  // namespace

std::vector<TtvnCustomCalc*> LoadCalcDefinitions(TCalcOwner& owner, const QByteArray& document) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        Refuse(QStringLiteral("Calculation definitions are not valid JSON: ") + parseError.errorString());
    if (!doc.isObject())
        Refuse(QStringLiteral("Calculation definitions must be a JSON object"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("Format")).toString() != QLatin1String(kCalcDefinitionsFormat))
        Refuse(QStringLiteral("Not a calculation definitions document (Format must be ") +
               QLatin1String(kCalcDefinitionsFormat) + u')');
    // A missing version, a text such as "1" or a fraction such as 1.5 reads as -1 and is refused,
    // with -1 in the message.
    if (root.value(QStringLiteral("Version")).toInt(-1) != kCalcDefinitionsVersion)
        Refuse(QStringLiteral("Unknown calculation definitions version ") +
               QString::number(root.value(QStringLiteral("Version")).toInt(-1)));
    const QJsonValue componentsValue = root.value(QStringLiteral("Components"));
    if (!componentsValue.isArray())
        Refuse(QStringLiteral("Calculation definitions need a Components list"));
    const QJsonArray components = componentsValue.toArray();

    TCalcLoadContext ctx{owner, {}, {}};
    std::vector<TtvnCustomCalc*> loaded;
    // The part of `loaded` that this call added to the owner; a failure removes these and leaves
    // components that were there before.
    std::vector<TtvnCustomCalc*> created;
    QSet<QString> seen;
    try {
        // First every component, so that references may point forward.
        std::vector<std::pair<TtvnCustomCalc*, const TCalcClass*>> targets;
        for (const QJsonValue& value : components) {
            if (!value.isObject())
                Refuse(QStringLiteral("Each calculation component must be a JSON object"));
            const QJsonObject object = value.toObject();
            const QString className = object.value(kClass).toString();
            const QString name = object.value(kName).toString();
            // Trimming serves this test only; the name is stored with its spaces as written.
            if (name.trimmed().isEmpty())
                Refuse(QStringLiteral("A calculation component of class ") + className + QStringLiteral(" has no name"));
            const TCalcClass* calcClass = CalcClassRegistry().Find(className);
            if (!calcClass)
                Refuse(QStringLiteral("Unknown calculation class ") + className + QStringLiteral(" of component ") + name);
            // Case does not count here: "PBFCalc" and "pbfcalc" in one document are a duplicate.
            if (seen.contains(name.toUpper()))
                Refuse(QStringLiteral("The calculation component ") + name + QStringLiteral(" is defined twice"));
            seen.insert(name.toUpper());
            // The later pass looks up declared properties only, so without this check a misspelt
            // key would be skipped silently.
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() != kClass && it.key() != kName && !calcClass->FindProperty(it.key()))
                    Refuse(QStringLiteral("Unknown property ") + it.key() + QStringLiteral(" of calculation component ") +
                           name + QStringLiteral(" (") + className + u')');
            }
            TtvnCustomCalc* calc = owner.FindCalc(name);
            if (calc) {
                // The property readers of calcClass are applied to this component, so its class
                // must match exactly.
                if (calc->ClassName() != className)
                    Refuse(QStringLiteral("The component ") + name + QStringLiteral(" exists already as ") +
                           calc->ClassName());
            } else {
                calc = owner.Adopt(name, calcClass->Create(&owner));
                created.push_back(calc);
            }
            targets.emplace_back(calc, calcClass);
            loaded.push_back(calc);
        }
        // Then their properties in each class's declared order.
        for (size_t i = 0; i < targets.size(); ++i) {
            // Each object of the first pass added one target or threw, so targets[i] belongs to
            // components.at(i).
            const QJsonObject object = components.at(qsizetype(i)).toObject();
            auto [calc, calcClass] = targets[i];
            // Following the declared list gives a fixed order whatever the document's key order. A
            // property left out is not touched, so an existing component keeps its present value.
            for (const TCalcProperty& property : calcClass->Properties) {
                const auto it = object.find(property.Name);
                if (it != object.end())
                    property.Read(*calc, it.value(), ctx);
            }
        }
        // Fixups wait until all properties are read, and finishers until all fixups have run.
        for (auto& fixup : ctx.Fixups)
            fixup();
        for (auto& finish : ctx.Finishers)
            finish();
    } catch (const EDuesError& e) {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            owner.Remove(*it);
        if (dynamic_cast<const ECalcDefinitionError*>(&e))
            throw;
        // Gives callers one type to catch. It carries the message alone, which also drops an
        // EtvnCalcError's CalcObject, possibly one of the components just removed.
        throw ECalcDefinitionError(e.Message());
    } catch (...) {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            owner.Remove(*it);
        throw;
    }
    return loaded;
}

std::vector<TtvnCustomCalc*> LoadCalcDefinitionsFile(TCalcOwner& owner, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(QStringLiteral("Cannot read calculation definitions ") + path + QStringLiteral(": ") + file.errorString());
    return LoadCalcDefinitions(owner, file.readAll());
}

QByteArray SaveCalcDefinitions(const std::vector<const TtvnCustomCalc*>& components) {
    QJsonArray list;
    for (const TtvnCustomCalc* calc : components) {
        const TCalcClass* calcClass = CalcClassRegistry().Find(calc->ClassName());
        // Writing it anyway would give a document that loading refuses.
        if (!calcClass)
            Refuse(QStringLiteral("Unknown calculation class ") + calc->ClassName() + QStringLiteral(" of component ") +
                   calc->Name());
        QJsonObject object;
        object.insert(kClass, calc->ClassName());
        object.insert(kName, calc->Name());
        // Values equal to the defaults are written too, so loading the result over an existing
        // component sets every declared property again.
        for (const TCalcProperty& property : calcClass->Properties)
            object.insert(property.Name, property.Write(*calc));
        list.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("Format"), QLatin1String(kCalcDefinitionsFormat));
    root.insert(QStringLiteral("Version"), kCalcDefinitionsVersion);
    root.insert(QStringLiteral("Components"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray SaveCalcDefinitions(const TCalcOwner& owner) {
    std::vector<const TtvnCustomCalc*> all;
    for (const auto& c : owner.Components())
        all.push_back(c.get());
    return SaveCalcDefinitions(all);
}

}  // namespace dues
