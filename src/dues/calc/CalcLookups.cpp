/*
 * Turns a lookup value into a money amount by finding the entry it equals (case) or falls inside
 * (range), with an else answer when nothing fits. CalculateValue obtains the text, then either
 * walks the entry list or searches an internal table, and the case and range classes supply the
 * matching for both ways. Conversion from text is shared by both ways, but the two can pick
 * different entries, as the matching methods explain. The table is filled once, when fast lookup
 * or a list data set is switched on, so the lookup type, entries and source field names must be
 * set before that.
 */
#include "dues/calc/CalcLookups.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <limits>

namespace dues {

namespace {

// One pairing of a lookup type with its stored name, read in both directions by LookupTypeName and
// LookupTypeFromName.
struct TypeName {
    TtvnLookupType type;
    const char* name;
};

constexpr TypeName kTypeNames[] = {
    {TtvnLookupType::ftString, "ftString"},     {TtvnLookupType::ftSmallint, "ftSmallint"},
    {TtvnLookupType::ftInteger, "ftInteger"},   {TtvnLookupType::ftWord, "ftWord"},
    {TtvnLookupType::ftFloat, "ftFloat"},       {TtvnLookupType::ftCurrency, "ftCurrency"},
    {TtvnLookupType::ftDate, "ftDate"},         {TtvnLookupType::ftTime, "ftTime"},
    {TtvnLookupType::ftDateTime, "ftDateTime"}, {TtvnLookupType::ftBoolean, "ftBoolean"},
    {TtvnLookupType::ftBCD, "ftBCD"},           {TtvnLookupType::ftUnknown, "ftUnknown"},
};

// Column names of the internal table. The Define, Copy and Find methods must agree on them: a case
// table has one value column, a range table has the two end columns instead.
const QString kLookupValue = QStringLiteral("LookupValue");
const QString kRangeFrom = QStringLiteral("RangeFromValue");
const QString kRangeTo = QStringLiteral("RangeToValue");
const QString kConstant = QStringLiteral("Constant");
const QString kCalcName = QStringLiteral("CalcName");

// A lookup value as the typed value it is compared as; invalid when it does not convert or the type
// has no order.
QVariant TypedValue(const QString& text, TtvnLookupType type) {
    // The trimmed copy serves every type except strings, where blanks count: " a" becomes " A" and
    // stays different from "A".
    const QString t = text.trimmed();
    bool ok = false;
    switch (type) {
    case TtvnLookupType::ftString:
        return text.toUpper();
    case TtvnLookupType::ftSmallint: {
        const int v = t.toInt(&ok);
        // The text is parsed as a full int and then limited to 16 bits, so "40000" parses but
        // still gives an invalid value.
        return ok && v >= -32768 && v <= 32767 ? QVariant(v) : QVariant();
    }
    case TtvnLookupType::ftInteger: {
        const int v = t.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TtvnLookupType::ftWord: {
        const int v = t.toInt(&ok);
        // The unsigned 16-bit range is enforced here: "65535" is accepted, "-1" and "65536" are
        // not.
        return ok && v >= 0 && v <= 65535 ? QVariant(v) : QVariant();
    }
    case TtvnLookupType::ftFloat:
    case TtvnLookupType::ftCurrency: {
        // Float and currency values are both held as TMoney, which is why FieldTypeOf gives both
        // of them the currency field type.
        const auto m = TMoney::Parse(t);
        return m ? QVariant::fromValue(*m) : QVariant();
    }
    case TtvnLookupType::ftDate: {
        const auto d = TextToDate(t);
        return d ? QVariant(*d) : QVariant();
    }
    case TtvnLookupType::ftTime: {
        const auto v = TextToTime(t);
        return v ? QVariant(*v) : QVariant();
    }
    case TtvnLookupType::ftDateTime: {
        const auto v = TextToDateTime(t);
        return v ? QVariant(*v) : QVariant();
    }
    // Boolean, BCD and unknown end up here, the same three types that IsOrdered rejects.
    default:
        return QVariant();
    }
}

// Chooses the field type used both for comparing typed values and for the value columns of the
// internal table, so it must suit what TypedValue returns for the same type.
TFieldType FieldTypeOf(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftSmallint: return TFieldType::ftSmallint;
    case TtvnLookupType::ftInteger:
    // A word goes up to 65535, which a signed 16-bit field cannot hold, so it takes the integer
    // type.
    case TtvnLookupType::ftWord: return TFieldType::ftInteger;
    case TtvnLookupType::ftFloat:
    case TtvnLookupType::ftCurrency: return TFieldType::ftCurrency;
    case TtvnLookupType::ftDate: return TFieldType::ftDate;
    case TtvnLookupType::ftTime: return TFieldType::ftTime;
    case TtvnLookupType::ftDateTime: return TFieldType::ftDateTime;
    // Strings come here, and so do boolean, BCD and unknown, whose values InternalValue stores as
    // text.
    default: return TFieldType::ftString;
    }
}

// Decides whether a type takes part in typed comparison at all. A new enum value counts as ordered
// unless it is listed here, so it would also need cases in TypedValue, FieldTypeOf and
// LowestValue.
bool IsOrdered(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftBoolean:
    case TtvnLookupType::ftBCD:
    case TtvnLookupType::ftUnknown:
        return false;
    default:
        return true;
    }
}

// The lowest value of a type, below which the fast range lookup never looks.
QVariant LowestValue(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftString: return QString();
    case TtvnLookupType::ftSmallint: return -32768;
    case TtvnLookupType::ftInteger: return std::numeric_limits<int>::min();
    case TtvnLookupType::ftWord: return 0;
    case TtvnLookupType::ftFloat:
    case TtvnLookupType::ftCurrency: return QVariant::fromValue(TMoney::FromTicks(std::numeric_limits<int64_t>::min()));
    // 30 December 1899 is day zero of the Delphi date type. A table row whose range starts on 29
    // December 1899 is therefore passed over by the fast range lookup.
    case TtvnLookupType::ftDate: return QDate(1899, 12, 30);
    case TtvnLookupType::ftTime: return QTime(0, 0);
    case TtvnLookupType::ftDateTime: return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    default: return QVariant();
    }
}

// Raises and does not return. For the text "abc" in a calc named X the message reads "Value is not
// an integer datatype in X: abc"; the class name of the underlying error travels along with it.
void CalcValidationError(const TtvnCustomLookupListCalc* owner, const QString& what, const QString& value,
                         const QString& originalClass) {
    throw EtvnCalcError(QStringLiteral("Value is not ") + what + QStringLiteral(" in ") + owner->Name() +
                            QStringLiteral(": ") + value,
                        owner, originalClass);
}

}  // namespace

QString LookupTypeName(TtvnLookupType type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    // Reached when the value is not in the table, so the caller gets a usable name in every case.
    return QStringLiteral("ftUnknown");
}

// Letter case is ignored, so "FTDATE" gives ftDate. An unlisted name gives nothing rather than
// ftUnknown, which lets a caller tell a bad name from a stored "ftUnknown".
std::optional<TtvnLookupType> LookupTypeFromName(const QString& name) {
    for (const TypeName& t : kTypeNames)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    return std::nullopt;
}

QVariant LookupTypedValue(const QString& text, TtvnLookupType type) {
    return IsOrdered(type) ? TypedValue(text, type) : QVariant();
}

std::optional<int> CompareTypedLookupValues(const QVariant& a, const QVariant& b, TtvnLookupType type) {
    // An invalid side gives no order instead of counting as lowest, so a range end that does not
    // convert can never make a range match.
    if (!IsOrdered(type) || !a.isValid() || !b.isValid())
        return std::nullopt;
    return CompareFieldValues(a, b, FieldTypeOf(type));
}

// Both texts are converted before they are compared: as ftInteger, "9" comes before "10", while
// "abc" against "10" gives nothing.
std::optional<int> CompareLookupValues(const QString& a, const QString& b, TtvnLookupType type) {
    return CompareTypedLookupValues(LookupTypedValue(a, type), LookupTypedValue(b, type), type);
}

// --- entries

void TtvnCustomCalcListItem::SetCalc(TtvnCustomCalc* calc) {
    calc_ = calc;
    // Passing null clears the name together with the component. This differs from the owner's
    // Notification, which drops the component but keeps the name.
    calcName_ = calc ? calc->Name().toUpper() : QString();
}

void TtvnCustomCalcListItem::Assign(const TtvnCustomCalcListItem& source) {
    // The checks run before anything is copied, so a rejected value leaves this entry as it was.
    // They use this entry's owner, not the source's. Empty values are skipped because an unused
    // value is normal, and an empty text would fail the number and date checks.
    for (const QString* v : {&source.value_, &source.value1_, &source.value2_})
        if (!v->isEmpty())
            ValidateValue(*v);
    value_ = source.value_;
    value1_ = source.value1_;
    value2_ = source.value2_;
    // Component and name are copied separately, not through SetCalc, so a name whose component is
    // already gone is carried over too.
    calc_ = source.calc_;
    SetCalcName(source.calcName_);
    Constant = source.Constant;
}

// The check follows the type of the live lookup field, not LookupType. Without an owner, or while
// neither field can be found, any value is accepted; field types not named below also pass
// unchecked.
void TtvnCustomCalcListItem::ValidateValue(const QString& value) const {
    if (!owner_)
        return;
    TField* field = owner_->LookupField1();
    // The second field is consulted when the first pair gives none, the same preference
    // CurrentLookupValue has.
    if (!field)
        field = owner_->LookupField2();
    if (!field)
        return;
    const TFieldType type = field->DataType();
    bool ok = true;
    if (type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc ||
        type == TFieldType::ftLargeint) {
        value.trimmed().toLongLong(&ok);
        if (!ok)
            CalcValidationError(owner_, QStringLiteral("an integer datatype"), value, QStringLiteral("EConvertError"));
    } else if (type == TFieldType::ftBoolean) {
        if (value != QLatin1String("TRUE") && value != QLatin1String("FALSE"))
            CalcValidationError(owner_, QStringLiteral("TRUE or FALSE"), value, QStringLiteral("Exception"));
    } else if (type == TFieldType::ftFloat) {
        value.trimmed().toDouble(&ok);
        if (!ok)
            CalcValidationError(owner_, QStringLiteral("a float datatype"), value, QStringLiteral("EConvertError"));
    } else if (type == TFieldType::ftDate || type == TFieldType::ftDateTime || type == TFieldType::ftTimeStamp) {
        // Either form will do: a plain date or a date with a time.
        if (!TextToDate(value) && !TextToDateTime(value))
            CalcValidationError(owner_, QStringLiteral("a date datatype"), value, QStringLiteral("EConvertError"));
    }
}

// Validation comes first, so an exception keeps the old value. Upper-casing matches
// SetLookUpValue, and the exact text comparison in TtvnCaseCalc::ItemMatches depends on both sides
// having it.
void TtvnCaseCalcListItem::SetCaseValue(const QString& value) {
    ValidateValue(value);
    value_ = value.toUpper();
}

QString TtvnCaseCalcListItem::DisplayName() const {
    return value_.isEmpty() ? QStringLiteral("TtvnCaseCalcListItem") : value_;
}

void TtvnRangeCalcListItem::SetRangeFrom(const QString& value) {
    ValidateValue(value);
    value1_ = value.toUpper();
    // The typed ends were read from the old text; without this reset TypedEnds would go on
    // answering with them.
    endsType_.reset();
}

void TtvnRangeCalcListItem::SetRangeTo(const QString& value) {
    ValidateValue(value);
    value2_ = value.toUpper();
    endsType_.reset();
}

void TtvnRangeCalcListItem::Assign(const TtvnCustomCalcListItem& source) {
    // The base method writes the two end texts directly, bypassing the setters, so the cached
    // typed ends have to be dropped here as well.
    TtvnCustomCalcListItem::Assign(source);
    endsType_.reset();
}

const std::pair<QVariant, QVariant>& TtvnRangeCalcListItem::TypedEnds(TtvnLookupType type) const {
    // An empty endsType_ differs from every type, so a reset forces a new conversion. The returned
    // reference points at the cache and changes when the entry is next asked for another type.
    if (endsType_ != type) {
        ends_ = {LookupTypedValue(value1_, type), LookupTypedValue(value2_, type)};
        endsType_ = type;
    }
    return ends_;
}

QString TtvnRangeCalcListItem::DisplayName() const {
    // Both ends must be filled for the "from to to" text; with one end missing the class name is
    // shown.
    if (!value1_.isEmpty() && !value2_.isEmpty())
        return value1_ + QStringLiteral(" to ") + value2_;
    return QStringLiteral("TtvnRangeCalcListItem");
}

// --- lookup

namespace {

TField* PairField(TDataSource* source, const QString& fieldName) {
    // An incomplete pair or a closed data set gives null instead of an error, which lets callers
    // go on to the other pair. The field is looked up afresh on each call, so no field pointer
    // outlives its data set here.
    if (fieldName.isEmpty() || !source || !source->DataSet() || !source->DataSet()->Active())
        return nullptr;
    return source->DataSet()->FindField(fieldName);
}

}  // namespace

TField* TtvnCustomLookupCalc::LookupField1() const { return PairField(LookupDatasource1, LookupFieldName1); }

TField* TtvnCustomLookupCalc::LookupField2() const { return PairField(LookupDatasource2, LookupFieldName2); }

void TtvnCustomLookupCalc::Notification(const void* removed) {
    // The pointer is compared by address and never dereferenced, so it does not matter how much of
    // the removed object still exists.
    if (LookupDatasource1 == removed)
        LookupDatasource1 = nullptr;
    if (LookupDatasource2 == removed)
        LookupDatasource2 = nullptr;
}

// --- lookup list

TtvnCustomLookupListCalc::TtvnCustomLookupListCalc(TCalcOwner* owner)
    : TtvnCustomLookupCalc(owner), list_(std::make_unique<TtvnCustomCalcList>()) {}

TtvnCustomLookupListCalc::~TtvnCustomLookupListCalc() = default;

TtvnCustomCalcListItem* TtvnCustomLookupListCalc::AddItem() {
    // The list takes over the new entry and the caller gets a borrowed pointer. The entry class
    // comes from the virtual NewListItem, which is what the casts in AddCase and AddRange rely on.
    return static_cast<TtvnCustomCalcListItem*>(list_->Adopt(NewListItem()));
}

void TtvnCustomLookupListCalc::SetFastLookup(bool on) {
    // Switching off keeps the table but sends CalculateValue back to the list walk, unless a list
    // data set is set. Switching on again reuses the existing table without copying the entries
    // anew.
    fastLookup_ = on;
    if (on)
        BuildInternalDataset();
}

void TtvnCustomLookupListCalc::SetListDataset(TDataSet* dataSet) {
    // The pointer is stored before the build because BuildInternalDataset looks at it to choose
    // the source of the rows. A data set that is set makes CalculateValue use the table even with
    // fast lookup off.
    listDataset_ = dataSet;
    if (dataSet)
        BuildInternalDataset();
}

// One entry holding a component is enough to make the answer depend on another calc; an empty list
// counts as final.
bool TtvnCustomLookupListCalc::IsFinalCalc() const {
    for (int i = 0; i < list_->Count(); ++i)
        if (list_->Item(i)->Calc())
            return false;
    return true;
}

void TtvnCustomLookupListCalc::Notification(const void* removed) {
    TtvnCustomLookupCalc::Notification(removed);
    if (ListElseCalc == removed)
        ListElseCalc = nullptr;
    // Rows already copied stay in the internal table, but unless fast lookup is on, calculation
    // returns to walking the entries.
    if (listDataset_ == removed)
        listDataset_ = nullptr;
    // An entry must not keep a freed component; its calc name stays.
    for (int i = 0; i < list_->Count(); ++i) {
        TtvnCustomCalcListItem* item = list_->Item(i);
        if (item->calc_ == removed)
            item->calc_ = nullptr;
    }
}

void TtvnCustomLookupListCalc::BuildInternalDataset() {
    // An existing table is kept as it is, so entries or a lookup type changed afterwards do not
    // reach it.
    if (internal_)
        return;
    auto table = std::make_unique<TClientDataSet>();
    table->SetName(Name() + QStringLiteral("InternalDataset"));
    DefineInternalFields(*table);
    table->CreateDataSet();
    // The rows are a private copy with nothing to send back, so no change log is needed for them.
    table->SetLogChanges(false);
    // The table must be in place before copying starts, because the copy methods reach it through
    // InternalDataset().
    internal_ = std::move(table);
    if (listDataset_)
        CopyListDataset();
    else
        CopyList();
}

const QVariant& TtvnCustomLookupListCalc::TypedLookupValue(const QString& text) const {
    // Text and type together form the cache key, so changing either one converts again. A range
    // walk tests one value against many entries and thus converts it once.
    if (typedType_ != LookupType || typedText_ != text) {
        typedValue_ = LookupTypedValue(text, LookupType);
        typedText_ = text;
        typedType_ = LookupType;
    }
    return typedValue_;
}

void TtvnCustomLookupListCalc::SetLookUpDate(const QDate& date, const QString& text) {
    // This must come first: the cache key below is the stored, upper-cased text. "12 Jan 2024" is
    // kept as "12 JAN 2024", and the later lookup asks with that spelling. For another lookup type
    // or an invalid date the cache is not filled, and the text is converted in the usual way.
    SetLookUpValue(text);
    if (LookupType == TtvnLookupType::ftDate && date.isValid()) {
        typedText_ = LookUpValue();
        typedType_ = LookupType;
        typedValue_ = date;
    }
}

TFieldType TtvnCustomLookupListCalc::InternalValueType() const { return FieldTypeOf(LookupType); }

// Unlike LookupTypedValue, this also gives a value for types without an order, so a case table can
// match them by equality. As boolean, " true " becomes "TRUE" and "yes" becomes NULL; BCD and
// unknown are stored as upper-cased text.
QVariant TtvnCustomLookupListCalc::InternalValue(const QString& text) const {
    if (LookupType == TtvnLookupType::ftBoolean) {
        const QString u = text.trimmed().toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("FALSE"))
            return u.toUpper();
        return QVariant();
    }
    if (!IsOrdered(LookupType))
        return text.toUpper();
    return TypedValue(text, LookupType);
}

QString TtvnCustomLookupListCalc::CurrentLookupValue() const {
    // A value set directly wins over both fields.
    if (!LookUpValue().isEmpty())
        return LookUpValue();
    for (TField* field : {LookupField1(), LookupField2()}) {
        // Bof and Eof together mean the data set has no rows. Such a field is passed over, and the
        // second one gets its chance.
        if (field && !(field->DataSet()->Bof() && field->DataSet()->Eof()))
            return field->AsString().toUpper();
    }
    Fail(QStringLiteral("Calc object ") + Name() + QStringLiteral(" cannot give a value. ") +
         QStringLiteral("LookupValue must be set or one LookupDatasource/LookupFieldName must be set and ") +
         QStringLiteral("active, and datasource must contain ") + QStringLiteral("indicated LookupFieldName."));
}

TMoney TtvnCustomLookupListCalc::CalculateValue() {
    const QString value = CurrentLookupValue();
    // Kept apart from the constant so that an entry answering zero still counts as a match and
    // does not fall through to the else answer.
    bool matched = false;
    TMoney constant;
    TtvnCustomCalc* calc = nullptr;
    if (listDataset_ || fastLookup_) {
        QString calcName;
        if (internal_ && FindInInternalDataset(value, constant, calcName)) {
            matched = true;
            // The table holds names, not pointers, so the component is found again at each
            // calculation. If the name finds nothing, the constant of the row answers.
            calc = Owner() ? Owner()->FindCalc(calcName) : nullptr;
        }
    } else {
        // An empty list is an error here, whereas an empty internal table simply leads to the else
        // answer.
        if (list_->Count() == 0)
            Fail(QStringLiteral("No Items in ") + Name());
        for (int i = 0; i < list_->Count(); ++i) {
            if (ItemMatches(value, i)) {
                matched = true;
                constant = list_->Item(i)->Constant;
                calc = list_->Item(i)->Calc();
                // The first matching entry wins, so list order matters when ranges overlap: with 1
                // to 10 before 5 to 20, the value 7 gets the first.
                break;
            }
        }
    }
    // A component takes precedence over the constant of the same entry.
    if (matched)
        return calc ? calc->Value() : constant;
    return ListElseCalc ? ListElseCalc->Value() : ListElseConstant;
}

// --- case

TtvnCaseCalc::TtvnCaseCalc(TCalcOwner* owner) : TtvnCustomLookupListCalc(owner) { List().CalcListType = ltCase; }

TtvnCaseCalcListItem* TtvnCaseCalc::AddCase(const QString& caseValue) {
    auto* item = static_cast<TtvnCaseCalcListItem*>(AddItem());
    item->SetCaseValue(caseValue);
    return item;
}

std::unique_ptr<TtvnCustomCalcListItem> TtvnCaseCalc::NewListItem() {
    return std::make_unique<TtvnCaseCalcListItem>(this);
}

// Compares the upper-cased texts exactly, without regard to LookupType. Under ftInteger "07" does
// not equal "7" here, while the internal table holds both as the number 7.
bool TtvnCaseCalc::ItemMatches(const QString& lookupValue, int index) const {
    return lookupValue == static_cast<const TtvnCaseCalcListItem*>(List().Item(index))->CaseValue();
}

// The column order must stay that of the AppendRecord calls in both copy methods, which fill rows
// by position. The value column gets its type from LookupType at build time.
void TtvnCaseCalc::DefineInternalFields(TClientDataSet& table) const {
    table.FieldDefs().Add(kLookupValue, InternalValueType(), 255);
    table.FieldDefs().Add(kConstant, TFieldType::ftCurrency);
    table.FieldDefs().Add(kCalcName, TFieldType::ftString, 64);
    table.AddIndex(QStringLiteral("LookupValueIndex"), kLookupValue);
}

void TtvnCaseCalc::CopyList() {
    TClientDataSet& table = *InternalDataset();
    table.EmptyDataSet();
    table.SetIndexName(QStringLiteral("LookupValueIndex"));
    for (int i = 0; i < List().Count(); ++i) {
        auto* item = static_cast<TtvnCaseCalcListItem*>(List().Item(i));
        // A value that does not convert goes in as NULL. The name is taken from the component
        // itself, so an entry with just a calc name is stored without one.
        table.AppendRecord({InternalValue(item->CaseValue()), QVariant::fromValue(item->Constant),
                            item->Calc() ? QVariant(item->Calc()->Name()) : QVariant()});
    }
}

void TtvnCaseCalc::CopyListDataset() {
    TDataSet* source = ListDataset();
    if (!source)
        Fail(QStringLiteral("ListDataset required for external table lookup in calc component ") + Name());
    // A closed source is opened and left open, and the copy loop leaves its cursor at the end.
    if (!source->Active())
        source->Open();
    TField* valueField = CaseValueField.isEmpty() ? nullptr : source->FindField(CaseValueField);
    if (!valueField)
        Fail(QStringLiteral("CaseValueField required to use ListDataset in calc component named ") + Name());
    TField* constantField = ConstantResultField.isEmpty() ? nullptr : source->FindField(ConstantResultField);
    TField* nameField = CalcNameField.isEmpty() ? nullptr : source->FindField(CalcNameField);
    // One of the two result columns is enough; the missing one is filled with NULL in each row.
    if (!constantField && !nameField)
        Fail(QStringLiteral("ConstantResultField or CalcNameField required to use ListDataset in calc component named ") +
             Name());
    TClientDataSet& table = *InternalDataset();
    table.EmptyDataSet();
    table.SetIndexName(QStringLiteral("LookupValueIndex"));
    for (source->First(); !source->Eof(); source->Next()) {
        table.AppendRecord({InternalValue(valueField->AsString()),
                            constantField ? QVariant::fromValue(constantField->AsCurrency()) : QVariant(),
                            nameField ? QVariant(nameField->AsString()) : QVariant()});
    }
}

bool TtvnCaseCalc::FindInInternalDataset(const QString& lookupValue, TMoney& constant, QString& calcName) {
    TClientDataSet& table = *InternalDataset();
    const QVariant key = InternalValue(lookupValue);
    // An unconvertible value is turned away before the search, so it cannot hit rows whose own
    // value is NULL.
    if (!key.isValid())
        return false;
    table.SetIndexName(QStringLiteral("LookupValueIndex"));
    // FindKey searches the columns of the current index, hence the index choice just before, and
    // on success leaves the table on the row read below.
    if (!table.FindKey({key}))
        return false;
    constant = table.FieldByName(kConstant)->AsCurrency();
    calcName = table.FieldByName(kCalcName)->AsString();
    return true;
}

// --- range

TtvnRangeCalc::TtvnRangeCalc(TCalcOwner* owner) : TtvnCustomLookupListCalc(owner) { List().CalcListType = ltRange; }

// The order of the ends is not checked. A range from 10 to 1 matches nothing, since no value is
// both at least 10 and at most 1.
TtvnRangeCalcListItem* TtvnRangeCalc::AddRange(const QString& from, const QString& to) {
    auto* item = static_cast<TtvnRangeCalcListItem*>(AddItem());
    item->SetRangeFrom(from);
    item->SetRangeTo(to);
    return item;
}

std::unique_ptr<TtvnCustomCalcListItem> TtvnRangeCalc::NewListItem() {
    return std::make_unique<TtvnRangeCalcListItem>(this);
}

bool TtvnRangeCalc::ItemMatches(const QString& lookupValue, int index) const {
    const auto* item = static_cast<const TtvnRangeCalcListItem*>(List().Item(index));
    const QVariant& value = TypedLookupValue(lookupValue);
    const auto& [from, to] = item->TypedEnds(LookupType);
    const auto low = CompareTypedLookupValues(from, value, LookupType);
    const auto high = CompareTypedLookupValues(value, to, LookupType);
    // Both ends are inclusive: as ftInteger, 1 to 10 holds 1 and 10 but not 11. If the value or
    // either end does not convert, the comparison is empty and the entry does not match.
    return low && high && *low <= 0 && *high <= 0;
}

void TtvnRangeCalc::DefineInternalFields(TClientDataSet& table) const {
    table.FieldDefs().Add(kRangeFrom, InternalValueType(), 255);
    table.FieldDefs().Add(kRangeTo, InternalValueType(), 255);
    table.FieldDefs().Add(kConstant, TFieldType::ftCurrency);
    table.FieldDefs().Add(kCalcName, TFieldType::ftString, 64);
    // The index covers the lower end alone, which gives the row order that FindInInternalDataset
    // needs; the upper end is tested after a row is chosen.
    table.AddIndex(QStringLiteral("RangeIndex"), kRangeFrom);
}

void TtvnRangeCalc::CopyList() {
    TClientDataSet& table = *InternalDataset();
    table.EmptyDataSet();
    table.SetIndexName(QStringLiteral("RangeIndex"));
    for (int i = 0; i < List().Count(); ++i) {
        auto* item = static_cast<TtvnRangeCalcListItem*>(List().Item(i));
        // The values follow the column order of DefineInternalFields: both ends, then constant,
        // then calc name.
        table.AppendRecord({InternalValue(item->RangeFrom()), InternalValue(item->RangeTo()),
                            QVariant::fromValue(item->Constant),
                            item->Calc() ? QVariant(item->Calc()->Name()) : QVariant()});
    }
}

void TtvnRangeCalc::CopyListDataset() {
    TDataSet* source = ListDataset();
    if (!source)
        throw EDuesError(QStringLiteral("ListDataset required for external table lookup"));
    if (!source->Active())
        source->Open();
    TField* fromField = RangeFromField.isEmpty() ? nullptr : source->FindField(RangeFromField);
    TField* toField = RangeToField.isEmpty() ? nullptr : source->FindField(RangeToField);
    // Both end columns are required, and in addition at least one of the two result columns
    // checked below.
    if (!fromField || !toField)
        throw EDuesError(QStringLiteral("RangeFrom Field and RangeToField required to use ListDataset"));
    TField* constantField = ConstantResultField.isEmpty() ? nullptr : source->FindField(ConstantResultField);
    TField* nameField = CalcNameField.isEmpty() ? nullptr : source->FindField(CalcNameField);
    if (!constantField && !nameField)
        throw EDuesError(QStringLiteral("ConstantResultField or CalcNameField required to use ListDataset"));
    TClientDataSet& table = *InternalDataset();
    table.EmptyDataSet();
    table.SetIndexName(QStringLiteral("RangeIndex"));
    for (source->First(); !source->Eof(); source->Next()) {
        table.AppendRecord({InternalValue(fromField->AsString()), InternalValue(toField->AsString()),
                            constantField ? QVariant::fromValue(constantField->AsCurrency()) : QVariant(),
                            nameField ? QVariant(nameField->AsString()) : QVariant()});
    }
}

// Picks a single row, the one with the highest lower end not above the value, and then tests its
// upper end; no other row is tried. Ranges should therefore not overlap if this is to agree with
// the list walk: with 1 to 100 and 50 to 60, the value 70 picks 50 to 60 and finds no match, while
// the walk finds 1 to 100.
bool TtvnRangeCalc::FindInInternalDataset(const QString& lookupValue, TMoney& constant, QString& calcName) {
    // Types without an order never match, in the fast lookup as in the list walk.
    if (!IsOrdered(LookupType))
        return false;
    const QVariant value = InternalValue(lookupValue);
    if (!value.isValid())
        return false;
    const TFieldType type = InternalValueType();
    const QVariant lowest = LowestValue(LookupType);
    TClientDataSet& table = *InternalDataset();
    table.SetIndexName(QStringLiteral("RangeIndex"));
    TField* from = table.FieldByName(kRangeFrom);
    // The row with the highest lower end at or below the value (rows are in lower-end order).
    std::optional<TBookmark> best;
    for (table.First(); !table.Eof(); table.Next()) {
        const QVariant f = from->Value();
        // Rows without a usable lower end are skipped rather than ending the scan, because valid
        // rows may still follow.
        if (!f.isValid() || CompareFieldValues(f, lowest, type) < 0)
            continue;
        // Stopping here is right only while RangeIndex is active, as all later rows then start
        // above the value too. For 10 to 20 and 30 to 40 with the value 25, the scan keeps the
        // first row, stops at the second, and 25 then fails against 20.
        if (CompareFieldValues(f, value, type) > 0)
            break;
        // Among rows with equal lower ends the last one scanned is kept.
        best = table.GetBookmark();
    }
    if (!best)
        return false;
    // The scan has usually moved past the chosen row, so the table must return to it before the
    // end, constant and name are read.
    table.GotoBookmark(*best);
    const QVariant to = table.FieldByName(kRangeTo)->Value();
    // A NULL upper end means no match, not an open range.
    if (!to.isValid() || CompareFieldValues(value, to, type) > 0)
        return false;
    constant = table.FieldByName(kConstant)->AsCurrency();
    calcName = table.FieldByName(kCalcName)->AsString();
    return true;
}

}  // namespace dues
