/*
 * Converts between the JSON values of a calculation definition and the state of its components,
 * through a list of property readers and writers for each component class. A reader checks the
 * JSON type first and throws ECalcDefinitionError through Refuse when it does not fit. References
 * to other components are queued as fixups, and the fast-lookup and list data set settings as
 * finishers, so the loader has to create the components first, then run the fixups, then the
 * finishers. Data sources, data sets and methods are looked up in the owner while the property is
 * read and must be there by then. The property lists build on each other from the common layer to
 * the lookup-list layer, and the stock classes are registered on the first call of
 * CalcClassRegistry.
 */
#include "dues/calc/CalcClassRegistry.h"

#include "dues/calc/CalcLookups.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QJsonArray>
#include <QJsonObject>

namespace dues {

namespace {

// Callers rely on this not returning: Amount dereferences its optional right after the check, and
// ReadEnum ends without a return value. The text names the component and the property, as in
// "Calculation component Fee, property Min: an amount expected".
[[noreturn]] void Refuse(const TtvnCustomCalc& calc, const QString& property, const QString& what) {
    throw ECalcDefinitionError(QStringLiteral("Calculation component ") + calc.Name() + QStringLiteral(", property ") +
                               property + QStringLiteral(": ") + what);
}

// Null and undefined read as empty text, so for the properties built on this a null means the same
// as an empty name. Numbers and booleans are refused, not converted.
QString Text(const TtvnCustomCalc& calc, const QString& property, const QJsonValue& v) {
    if (v.isNull() || v.isUndefined())
        return QString();
    if (!v.isString())
        Refuse(calc, property, QStringLiteral("text expected"));
    return v.toString();
}

// Unlike Text, this has no reading for null: a null is refused, so a flag has to be given as true
// or false.
bool Boolean(const TtvnCustomCalc& calc, const QString& property, const QJsonValue& v) {
    if (!v.isBool())
        Refuse(calc, property, QStringLiteral("true or false expected"));
    return v.toBool();
}

// Takes an amount as text or as a number. A number arrives as a double, so it is first written
// with four decimals, the scale of a money tick, and then parsed like text: 12.5 becomes
// "12.5000". A null, a boolean or an object leaves the optional empty and is refused.
TMoney Amount(const TtvnCustomCalc& calc, const QString& property, const QJsonValue& v) {
    std::optional<TMoney> m;
    if (v.isString())
        m = TMoney::Parse(v.toString());
    else if (v.isDouble())
        m = TMoney::Parse(QString::number(v.toDouble(), 'f', 4));
    if (!m)
        Refuse(calc, property, QStringLiteral("an amount expected"));
    return *m;
}

// Written as text so that the amount does not pass through a double on its way to the document;
// Amount reads that text back.
QJsonValue AmountJson(TMoney m) { return m.ToString(4); }

// An unchecked downcast, which keeps the property tables short. It is valid only while a property
// stands in the list of the class it was written for or of a descendant; in another class's list
// it would reach into an object of the wrong type.
template <class T>
T& As(TtvnCustomCalc& c) {
    return static_cast<T&>(c);
}
template <class T>
const T& As(const TtvnCustomCalc& c) {
    return static_cast<const T&>(c);
}

// A reference to another component, resolved once the whole document was read.
void ReadCalcRef(TtvnCustomCalc& calc, const QString& property, const QJsonValue& v, TCalcLoadContext& ctx,
                 std::function<void(TtvnCustomCalc*)> store) {
    const QString name = Text(calc, property, v);
    // No name means no reference, so the member is cleared at once and nothing is queued.
    if (name.isEmpty()) {
        store(nullptr);
        return;
    }
    TCalcOwner* owner = &ctx.Owner;
    TtvnCustomCalc* self = &calc;
    // The fixup runs after this function has returned, so it copies the name, the property and the
    // store step, and keeps plain pointers to the owner and the component. Both must still exist
    // when the fixups run.
    ctx.Fixups.push_back([owner, self, property, name, store] {
        // Looking the name up only now lets a component refer to one that stands later in the
        // document. A failure still names the component that holds the reference, not the one that
        // was sought.
        TtvnCustomCalc* target = owner->FindCalc(name);
        if (!target)
            Refuse(*self, property, QStringLiteral("no component is named ") + name);
        store(target);
    });
}

// No component is written as empty text, which ReadCalcRef turns back into a null reference.
QJsonValue CalcRefJson(const TtvnCustomCalc* calc) { return calc ? QJsonValue(calc->Name()) : QJsonValue(QString()); }

// Resolved at once, unlike a component reference, because data sources belong to the owner and not
// to the document. An empty name gives null; an unknown one is refused.
TDataSource* ReadSourceRef(TtvnCustomCalc& calc, const QString& property, const QJsonValue& v, TCalcLoadContext& ctx) {
    const QString name = Text(calc, property, v);
    if (name.isEmpty())
        return nullptr;
    TDataSource* source = ctx.Owner.FindDataSource(name);
    if (!source)
        Refuse(calc, property, QStringLiteral("no data source is named ") + name);
    return source;
}

QJsonValue SourceJson(const TDataSource* s) { return s ? QJsonValue(s->Name()) : QJsonValue(QString()); }

template <class Enum>
struct EnumName {
    Enum value;
    const char* name;
};

// Used for reading only. Writing goes through RoundOffMethodName in CalcComponents.cpp, so a new
// method has to be added in both places with the same spelling, or a saved definition would be
// refused when it is loaded again.
const EnumName<TtvnRoundOffMethod> kRoundOff[] = {
    {rmNormal, "rmNormal"}, {rmNone, "rmNone"}, {rmUp, "rmUp"}, {rmDown, "rmDown"}};
// The reading side of OperatorName in CalcComponents.cpp; the two have to agree in the same way.
const EnumName<TtvnOperator> kOperators[] = {
    {opPlus, "opPlus"}, {opMinus, "opMinus"}, {opMultiply, "opMultiply"}, {opDivide, "opDivide"}};

// The match is exact and case-sensitive: "rmUp" is accepted, "rmup" is refused. A null or empty
// value is refused too, since no entry has an empty name. The array is taken by reference so that
// its length comes from the table itself.
template <class Enum, size_t N>
Enum ReadEnum(const TtvnCustomCalc& calc, const QString& property, const QJsonValue& v, const EnumName<Enum> (&names)[N]) {
    const QString text = Text(calc, property, v);
    for (const auto& n : names)
        if (text == QLatin1String(n.name))
            return n.value;
    Refuse(calc, property, QStringLiteral("unknown value ") + text);
}

// Replaces the component's entries with those of the array, in the array's order, which WriteList
// also keeps. A key that does not belong to the component's kind of entry is refused.
void ReadList(TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {
    auto& list = As<TtvnCustomLookupListCalc>(c);
    if (!v.isArray())
        Refuse(c, QStringLiteral("List"), QStringLiteral("a list of entries expected"));
    // Decides which entry type the casts below assume. A class that is not a TtvnCaseCalc is
    // treated as a range, so a registered descendant with case entries has to derive from
    // TtvnCaseCalc.
    const bool isCase = dynamic_cast<TtvnCaseCalc*>(&c) != nullptr;
    list.List().Clear();
    for (const QJsonValue& entryValue : v.toArray()) {
        if (!entryValue.isObject())
            Refuse(c, QStringLiteral("List"), QStringLiteral("an entry must be an object"));
        const QJsonObject entry = entryValue.toObject();
        // The entry is added before its keys are read, so a key that is left out keeps the value
        // the new entry started with.
        TtvnCustomCalcListItem* item = list.AddItem();
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const QString key = it.key();
            if (key == QLatin1String("Constant")) {
                item->Constant = Amount(c, QStringLiteral("List.Constant"), it.value());
            } else if (key == QLatin1String("Calc")) {
                // The entry's component is set by a fixup that holds the entry's address. The
                // entry must therefore neither be moved nor removed before the fixups have run.
                ReadCalcRef(c, QStringLiteral("List.Calc"), it.value(), ctx,
                            [item](TtvnCustomCalc* target) { item->SetCalc(target); });
            } else if (isCase && key == QLatin1String("CaseValue")) {
                static_cast<TtvnCaseCalcListItem*>(item)->SetCaseValue(Text(c, key, it.value()));
            } else if (!isCase && key == QLatin1String("RangeFrom")) {
                static_cast<TtvnRangeCalcListItem*>(item)->SetRangeFrom(Text(c, key, it.value()));
            } else if (!isCase && key == QLatin1String("RangeTo")) {
                static_cast<TtvnRangeCalcListItem*>(item)->SetRangeTo(Text(c, key, it.value()));
            } else {
                // Also reached by a key of the other kind, such as RangeFrom in a case list or
                // CaseValue in a range list.
                Refuse(c, QStringLiteral("List"), QStringLiteral("unknown entry property ") + key);
            }
        }
    }
}

// Writes the keys that ReadList accepts for the same kind of component, so the two functions have
// to change together.
QJsonValue WriteList(const TtvnCustomCalc& c) {
    const auto& list = As<TtvnCustomLookupListCalc>(c);
    const bool isCase = dynamic_cast<const TtvnCaseCalc*>(&c) != nullptr;
    QJsonArray entries;
    for (int i = 0; i < list.List().Count(); ++i) {
        const TtvnCustomCalcListItem* item = list.List().Item(i);
        QJsonObject entry;
        if (isCase) {
            entry.insert(QStringLiteral("CaseValue"), static_cast<const TtvnCaseCalcListItem*>(item)->CaseValue());
        } else {
            entry.insert(QStringLiteral("RangeFrom"), static_cast<const TtvnRangeCalcListItem*>(item)->RangeFrom());
            entry.insert(QStringLiteral("RangeTo"), static_cast<const TtvnRangeCalcListItem*>(item)->RangeTo());
        }
        entry.insert(QStringLiteral("Constant"), AmountJson(item->Constant));
        // An entry without a component gets no Calc key, whereas the reference properties write
        // empty text.
        if (item->Calc())
            entry.insert(QStringLiteral("Calc"), item->Calc()->Name());
        entries.append(entry);
    }
    return entries;
}

// The stored property name is the member's own name, taken with #Member. Renaming the C++ member
// therefore changes the document format, and definitions saved under the old name would be
// refused. The same holds for the four macros below.
#define TEXT_PROPERTY(Class, Member)                                                                     \
    TCalcProperty {                                                                                      \
        QStringLiteral(#Member),                                                                         \
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {                              \
                As<Class>(c).Member = Text(c, QStringLiteral(#Member), v);                               \
            },                                                                                           \
            [](const TtvnCustomCalc& c) { return QJsonValue(As<Class>(c).Member); }                      \
    }

#define BOOL_PROPERTY(Class, Member)                                                                     \
    TCalcProperty {                                                                                      \
        QStringLiteral(#Member),                                                                         \
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {                              \
                As<Class>(c).Member = Boolean(c, QStringLiteral(#Member), v);                            \
            },                                                                                           \
            [](const TtvnCustomCalc& c) { return QJsonValue(As<Class>(c).Member); }                      \
    }

#define AMOUNT_PROPERTY(Class, Member)                                                                   \
    TCalcProperty {                                                                                      \
        QStringLiteral(#Member),                                                                         \
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {                              \
                As<Class>(c).Member = Amount(c, QStringLiteral(#Member), v);                             \
            },                                                                                           \
            [](const TtvnCustomCalc& c) { return AmountJson(As<Class>(c).Member); }                      \
    }

// The member is assigned only when the fixup runs and keeps its earlier value until then. The
// queued step holds the component's address, so the component has to stay alive and in place.
#define CALC_REF_PROPERTY(Class, Member)                                                                 \
    TCalcProperty {                                                                                      \
        QStringLiteral(#Member),                                                                         \
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {                          \
                Class* self = &As<Class>(c);                                                             \
                ReadCalcRef(c, QStringLiteral(#Member), v, ctx,                                          \
                            [self](TtvnCustomCalc* target) { self->Member = target; });                  \
            },                                                                                           \
            [](const TtvnCustomCalc& c) { return CalcRefJson(As<Class>(c).Member); }                     \
    }

#define SOURCE_PROPERTY(Class, Member)                                                                   \
    TCalcProperty {                                                                                      \
        QStringLiteral(#Member),                                                                         \
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {                          \
                As<Class>(c).Member = ReadSourceRef(c, QStringLiteral(#Member), v, ctx);                 \
            },                                                                                           \
            [](const TtvnCustomCalc& c) { return SourceJson(As<Class>(c).Member); }                      \
    }

}  // namespace

// Names are compared exactly and the first match wins. As base properties come first in the lists
// built here, an own property with the name of a base property would not be found. The pointer is
// valid only as long as Properties is not changed.
const TCalcProperty* TCalcClass::FindProperty(const QString& name) const {
    for (const TCalcProperty& p : Properties)
        if (p.Name == name)
            return &p;
    return nullptr;
}

void TCalcClassRegistry::Register(TCalcClass calcClass) {
    for (TCalcClass& c : classes_) {
        if (c.Name == calcClass.Name) {
            // The replacement takes the old class's place, so the order of ClassNames stays the
            // same. Pointers to the old class's properties are no longer valid after this.
            c = std::move(calcClass);
            return;
        }
    }
    // Adding a class can move the others in memory, so a pointer from Find must not be kept across
    // a call of Register.
    classes_.push_back(std::move(calcClass));
}

// Null for an unknown name; the caller decides how to refuse it.
const TCalcClass* TCalcClassRegistry::Find(const QString& name) const {
    for (const TCalcClass& c : classes_)
        if (c.Name == name)
            return &c;
    return nullptr;
}

QStringList TCalcClassRegistry::ClassNames() const {
    QStringList names;
    for (const TCalcClass& c : classes_)
        names << c.Name;
    return names;
}

// Returned by value, so that each class can append its own properties without touching another
// class's list.
std::vector<TCalcProperty> TCalcClassRegistry::CustomCalcProperties() {
    return {
        TEXT_PROPERTY(TtvnCustomCalc, Description),
        TEXT_PROPERTY(TtvnCustomCalc, Hint),
        BOOL_PROPERTY(TtvnCustomCalc, Master),
        TCalcProperty{QStringLiteral("RoundOffMethod"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                          c.RoundOffMethod = ReadEnum(c, QStringLiteral("RoundOffMethod"), v, kRoundOff);
                      },
                      [](const TtvnCustomCalc& c) { return QJsonValue(RoundOffMethodName(c.RoundOffMethod)); }},
        TCalcProperty{QStringLiteral("RoundOffDecimalPlaces"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                          // toInt gives -1 for a number that is not whole and for one outside the
                          // range of int, so 2 passes and 2.5 is refused along with -1 and 256.
                          // Text such as "2" is refused as well, because only a JSON number is
                          // taken.
                          const int places = v.isDouble() ? v.toInt(-1) : -1;
                          if (places < 0 || places > 255 || double(places) != v.toDouble())
                              Refuse(c, QStringLiteral("RoundOffDecimalPlaces"), QStringLiteral("0 to 255 expected"));
                          c.RoundOffDecimalPlaces = places;
                      },
                      [](const TtvnCustomCalc& c) { return QJsonValue(c.RoundOffDecimalPlaces); }},
        AMOUNT_PROPERTY(TtvnCustomCalc, Min),
        AMOUNT_PROPERTY(TtvnCustomCalc, Max),
        BOOL_PROPERTY(TtvnCustomCalc, UseMin),
        BOOL_PROPERTY(TtvnCustomCalc, UseMax),
    };
}

// The common properties followed by those of the lookup layer. Own properties go at the end, which
// keeps the base classes' first.
std::vector<TCalcProperty> TCalcClassRegistry::LookupCalcProperties() {
    std::vector<TCalcProperty> props = CustomCalcProperties();
    const std::vector<TCalcProperty> own = {
        SOURCE_PROPERTY(TtvnCustomLookupCalc, LookupDatasource1),
        TEXT_PROPERTY(TtvnCustomLookupCalc, LookupFieldName1),
        SOURCE_PROPERTY(TtvnCustomLookupCalc, LookupDatasource2),
        TEXT_PROPERTY(TtvnCustomLookupCalc, LookupFieldName2),
        TCalcProperty{QStringLiteral("LookUpValue"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                          As<TtvnCustomLookupCalc>(c).SetLookUpValue(Text(c, QStringLiteral("LookUpValue"), v));
                      },
                      [](const TtvnCustomCalc& c) { return QJsonValue(As<TtvnCustomLookupCalc>(c).LookUpValue()); }},
        TCalcProperty{QStringLiteral("LookupType"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                          // The name is checked by LookupTypeFromName. A null value reads as empty
                          // text, and the error then ends with an empty value.
                          const auto type = LookupTypeFromName(Text(c, QStringLiteral("LookupType"), v));
                          if (!type)
                              Refuse(c, QStringLiteral("LookupType"), QStringLiteral("unknown value ") + v.toString());
                          As<TtvnCustomLookupCalc>(c).LookupType = *type;
                      },
                      [](const TtvnCustomCalc& c) {
                          return QJsonValue(LookupTypeName(As<TtvnCustomLookupCalc>(c).LookupType));
                      }},
    };
    props.insert(props.end(), own.begin(), own.end());
    return props;
}

std::vector<TCalcProperty> TCalcClassRegistry::LookupListCalcProperties() {
    std::vector<TCalcProperty> props = LookupCalcProperties();
    const std::vector<TCalcProperty> own = {
        CALC_REF_PROPERTY(TtvnCustomLookupListCalc, ListElseCalc),
        TCalcProperty{QStringLiteral("List"), ReadList, WriteList},
        AMOUNT_PROPERTY(TtvnCustomLookupListCalc, ListElseConstant),
        // Built last: the table copies the entries' components by name.
        TCalcProperty{QStringLiteral("FastLookup"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {
                          // The value is checked now, so a wrong type is refused while the
                          // property is read; only switching the table on or off waits for the
                          // finishers.
                          const bool on = Boolean(c, QStringLiteral("FastLookup"), v);
                          auto* self = &As<TtvnCustomLookupListCalc>(c);
                          ctx.Finishers.push_back([self, on] { self->SetFastLookup(on); });
                      },
                      [](const TtvnCustomCalc& c) { return QJsonValue(As<TtvnCustomLookupListCalc>(c).FastLookup()); }},
        TCalcProperty{QStringLiteral("ListDataset"),
                      [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {
                          const QString name = Text(c, QStringLiteral("ListDataset"), v);
                          // An empty name queues nothing, so the component keeps the data set it
                          // has.
                          if (name.isEmpty())
                              return;
                          TDataSet* dataSet = ctx.Owner.FindDataSet(name);
                          if (!dataSet)
                              Refuse(c, QStringLiteral("ListDataset"), QStringLiteral("no data set is named ") + name);
                          auto* self = &As<TtvnCustomLookupListCalc>(c);
                          // The data set is found now but handed over only with the finishers.
                          // This step and the one of FastLookup are queued in the order in which
                          // the two properties are read.
                          ctx.Finishers.push_back([self, dataSet] { self->SetListDataset(dataSet); });
                      },
                      [](const TtvnCustomCalc& c) {
                          const TDataSet* d = As<TtvnCustomLookupListCalc>(c).ListDataset();
                          return d ? QJsonValue(d->Name()) : QJsonValue(QString());
                      }},
    };
    props.insert(props.end(), own.begin(), own.end());
    return props;
}

namespace {

// Makes the creation step of a class. T needs a constructor that takes the owner; the caller
// receives the new component as a unique_ptr and so owns it.
template <class T>
std::function<std::unique_ptr<TtvnCustomCalc>(TCalcOwner*)> Factory() {
    return [](TCalcOwner* owner) { return std::make_unique<T>(owner); };
}

// Each block starts from the list of the class's base layer and appends the class's own
// properties. The registered names are the ones stored in documents, so changing one breaks the
// definitions that use it.
void RegisterStockClasses(TCalcClassRegistry& registry) {
    {
        auto props = TCalcClassRegistry::CustomCalcProperties();
        props.push_back(AMOUNT_PROPERTY(TtvnConstantCalc, ConstantValue));
        registry.Register({QStringLiteral("TtvnConstantCalc"), Factory<TtvnConstantCalc>(), std::move(props)});
    }
    {
        auto props = TCalcClassRegistry::CustomCalcProperties();
        props.push_back(TCalcProperty{
            QStringLiteral("OnGetValue"),
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext& ctx) {
                const QString name = Text(c, QStringLiteral("OnGetValue"), v);
                auto& method = As<TtvnMethodCalc>(c);
                // A function cannot be stored in a document, so the name is kept beside the
                // handler and is what the writer gives back.
                method.OnGetValueName = name;
                if (name.isEmpty()) {
                    // Without a handler the definition still loads; the component fails only when
                    // its value is asked for.
                    method.OnGetValue = nullptr;
                    return;
                }
                const TtvnMethodCalcEvent* handler = ctx.Owner.FindMethod(name);
                if (!handler)
                    Refuse(c, QStringLiteral("OnGetValue"), QStringLiteral("no method is named ") + name);
                // The component gets its own copy of the handler, so the pointer from FindMethod
                // is not kept.
                method.OnGetValue = *handler;
            },
            [](const TtvnCustomCalc& c) { return QJsonValue(As<TtvnMethodCalc>(c).OnGetValueName); }});
        props.push_back(TCalcProperty{
            QStringLiteral("RequiredFields"),
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                if (!v.isArray())
                    Refuse(c, QStringLiteral("RequiredFields"), QStringLiteral("a list of texts expected"));
                // The lines are collected first and assigned together, so a refused line leaves
                // the component's earlier list as it was.
                QStringList lines;
                for (const QJsonValue& line : v.toArray())
                    lines << Text(c, QStringLiteral("RequiredFields"), line);
                As<TtvnMethodCalc>(c).RequiredFields = lines;
            },
            [](const TtvnCustomCalc& c) {
                return QJsonValue(QJsonArray::fromStringList(As<TtvnMethodCalc>(c).RequiredFields));
            }});
        registry.Register({QStringLiteral("TtvnMethodCalc"), Factory<TtvnMethodCalc>(), std::move(props)});
    }
    {
        auto props = TCalcClassRegistry::CustomCalcProperties();
        // Operands are resolved by fixups, so they may stand later in the document. An operator
        // can even lead back to itself here; TtvnCustomCalc::Value refuses that when it is
        // evaluated.
        props.push_back(CALC_REF_PROPERTY(TtvnOperatorCalc, Operand1));
        props.push_back(CALC_REF_PROPERTY(TtvnOperatorCalc, Operand2));
        props.push_back(TCalcProperty{
            QStringLiteral("Operator"),
            [](TtvnCustomCalc& c, const QJsonValue& v, TCalcLoadContext&) {
                As<TtvnOperatorCalc>(c).Operator = ReadEnum(c, QStringLiteral("Operator"), v, kOperators);
            },
            [](const TtvnCustomCalc& c) { return QJsonValue(OperatorName(As<TtvnOperatorCalc>(c).Operator)); }});
        registry.Register({QStringLiteral("TtvnOperatorCalc"), Factory<TtvnOperatorCalc>(), std::move(props)});
    }
    {
        auto props = TCalcClassRegistry::LookupListCalcProperties();
        props.push_back(TEXT_PROPERTY(TtvnCaseCalc, CaseValueField));
        props.push_back(TEXT_PROPERTY(TtvnCaseCalc, ConstantResultField));
        props.push_back(TEXT_PROPERTY(TtvnCaseCalc, CalcNameField));
        registry.Register({QStringLiteral("TtvnCaseCalc"), Factory<TtvnCaseCalc>(), std::move(props)});
    }
    {
        // Shares the lookup-list properties with the case class. ReadList and WriteList tell the
        // two apart by the component's type, not by its registered name.
        auto props = TCalcClassRegistry::LookupListCalcProperties();
        props.push_back(TEXT_PROPERTY(TtvnRangeCalc, RangeToField));
        props.push_back(TEXT_PROPERTY(TtvnRangeCalc, RangeFromField));
        props.push_back(TEXT_PROPERTY(TtvnRangeCalc, ConstantResultField));
        props.push_back(TEXT_PROPERTY(TtvnRangeCalc, CalcNameField));
        registry.Register({QStringLiteral("TtvnRangeCalc"), Factory<TtvnRangeCalc>(), std::move(props)});
    }
}

}  // namespace

// The first call builds the registry and registers the stock classes; C++ runs this initialization
// once even if several threads arrive together. The object is not deleted, so it can still be used
// while other static objects are destroyed at exit. Callers get the same instance, so a class
// registered through it is seen by later callers.
TCalcClassRegistry& CalcClassRegistry() {
    static TCalcClassRegistry* registry = [] {
        auto* r = new TCalcClassRegistry;
        RegisterStockClasses(*r);
        return r;
    }();
    return *registry;
}

}  // namespace dues
