/*
 * Keeps two in-memory lists, the flags that may be chosen and the flags now included, and converts
 * between an integer and the second list. Translate() fills the included list from the first and
 * leaves the bits it could not name in keptBits_. Adding and deleting then change the included
 * list, and IncludedSum() combines it into a number again. Flag values are stored as text, so
 * "$20" keeps its written form, and ParseFlagValue() turns them into numbers wherever they are
 * compared or combined. A filter on the first list limits both translating and adding.
 */
#include "shell/flags/FlagSet.h"

#include "db/access/QuoteRepair.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace {

const QString kFlagValue = QStringLiteral("FlagValue");
const QString kDescription = QStringLiteral("Description");
const QString kFlagTypeCode = QStringLiteral("FlagTypeCode");

// Columns are defined before CreateDataSet(), and labels and widths are set after it, once the
// fields exist.
void MakeList(TClientDataSet& list, bool withType) {
    list.FieldDefs().Add(kFlagValue, TFieldType::ftString, 20);
    list.FieldDefs().Add(kDescription, TFieldType::ftString, 100);
    if (withType)
        list.FieldDefs().Add(kFlagTypeCode, TFieldType::ftString, 35);
    list.CreateDataSet();
    list.FieldByName(kFlagValue)->SetDisplayLabel(QStringLiteral("Value"));
    list.FieldByName(kFlagValue)->SetDisplayWidth(10);
    list.FieldByName(kDescription)->SetDisplayWidth(40);
    if (withType) {
        list.FieldByName(kFlagTypeCode)->SetDisplayLabel(QStringLiteral("Type"));
        list.FieldByName(kFlagTypeCode)->SetDisplayWidth(8);
    }
}

void SetText(TField* field, const QString& text) {
    // An empty type is no type: the charge screens' filters test it with IS NULL.
    if (text.isEmpty())
        field->Clear();
    else
        field->SetAsString(text);
}

}  // namespace

int ParseFlagValue(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // Parsing into 64 bits lets the range be checked afterwards. "$FFFFFFFF" passes and becomes
    // -1, while the decimal text 4294967295 is refused.
    qlonglong value = 0;
    if (t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // Hexadecimal texts name bit patterns: "$80000000" is the top bit, a negative integer.
    const bool fits = t.startsWith(u'$') ? (value >= 0 && value <= 0xFFFFFFFFLL)
                                         : (value >= INT32_MIN && value <= INT32_MAX);
    if (!ok || !fits)
        throw EFlagError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return int(quint32(value));
}

const QList<TFlagDefinition>& BuiltInChargeFlags() {
    static const QList<TFlagDefinition> flags = {
        {"1", "Cant Unpay", ""},
        {"2", "Cant Edit", ""},
        {"4", "Cant Delete", ""},
        {"8", "Cant Edit Quantity", ""},
        {"$20", "Cant Pay Off", ""},
        {"$80", "No Past Holes Filled", ""},
        {"$100", "No Duplicate Periods", ""},
        {"$200", "Preserve Zero Charge Item", ""},
        {"$400", "Allow Partial Payment of Charge", "SPLIT"},
        {"$800", "Allow Multiple (no longer in use)", "SPLIT"},
        {"$1000", "Discontinuous", ""},
        {"$2000", "Allow Multiple Charges", ""},
        {"$4000", "Allow Edits to Charge Items", ""},
        {"$8000", "Must Be Paid", ""},
        {"$20000", "User can change Unit Cost", ""},
        {"$40000", "Priority Payment", ""},
        {"$80000", "Delete Zero Charge Items", ""},
        {"$100000", "Zero Quantity Not Allowed", ""},
        {"$1000000", "Working Fee Calculation", ""},
        {"$10000000", "Credit Type Charge", ""},
    };
    return flags;
}

TFlagSet::TFlagSet() {
    MakeList(lookup_, true);
    MakeList(included_, false);
    LoadFlags(BuiltInChargeFlags());
}

void TFlagSet::LoadFlags(const QList<TFlagDefinition>& flags) {
    // Filtering goes off first so that the emptying and the new rows concern the whole list. It
    // stays off, so a filter has to be set after loading.
    lookup_.SetFiltered(false);
    lookup_.EmptyDataSet();
    for (const TFlagDefinition& flag : flags) {
        lookup_.Append();
        lookup_.FieldByName(kFlagValue)->SetAsString(flag.FlagValue);
        lookup_.FieldByName(kDescription)->SetAsString(flag.Description);
        SetText(lookup_.FieldByName(kFlagTypeCode), flag.FlagTypeCode);
        lookup_.Post();
    }
    lookup_.First();
}

void TFlagSet::LoadFrom(TDataSet& source) {
    TField* value = source.FieldByName(kFlagValue);
    TField* description = source.FieldByName(kDescription);
    // The type column is optional: without it each flag is loaded with no type. The other two
    // columns are required.
    TField* type = source.FindField(kFlagTypeCode);
    // The source is read completely before LoadFlags() empties the present list, so an error while
    // reading leaves that list intact.
    QList<TFlagDefinition> flags;
    for (source.First(); !source.Eof(); source.Next())
        flags.append({value->AsString(), description->AsString(), type ? type->AsString() : QString()});
    LoadFlags(flags);
}

void TFlagSet::SetFilter(const QString& filter) {
    if (filter.isEmpty()) {
        lookup_.SetFiltered(false);
        return;
    }
    // A text that names the column is used as a complete expression; other text is taken as a
    // type, so SPLIT becomes a comparison of FlagTypeCode with that quoted text. Upper case serves
    // the test only.
    lookup_.SetFilter(filter.toUpper().contains(QLatin1String("FLAGTYPECODE"))
                          ? filter
                          : QStringLiteral("FlagTypeCode = ") + QuotedSqlText(filter));
    lookup_.SetFiltered(true);
    lookup_.First();
}

// Does not look for duplicates; its callers ask IsIncluded() first.
void TFlagSet::Include(const QString& flagValue, const QString& description) {
    included_.Append();
    included_.FieldByName(kFlagValue)->SetAsString(flagValue);
    included_.FieldByName(kDescription)->SetAsString(description);
    included_.Post();
}

// Compares numbers, not texts, so "$20" and "32" are the same flag. The walk moves the list's
// current row, and the bookmark puts it back.
bool TFlagSet::IsIncluded(int value) {
    bool found = false;
    TBookmark here = included_.GetBookmark();
    for (included_.First(); !included_.Eof() && !found; included_.Next())
        found = ParseFlagValue(included_.FieldByName(kFlagValue)->AsString()) == value;
    if (included_.BookmarkValid(here))
        included_.GotoBookmark(here);
    return found;
}

void TFlagSet::Translate(int value) {
    included_.EmptyDataSet();
    for (lookup_.First(); !lookup_.Eof(); lookup_.Next()) {
        const QString text = lookup_.FieldByName(kFlagValue)->AsString();
        const int flag = ParseFlagValue(text);
        // A flag of several bits needs all of them: flag 3 is not in value 1. With the built-in
        // flags, 53 includes 1, 4 and "$20", and 16 is left for keptBits_.
        if ((value & flag) == flag && !IsIncluded(flag))
            Include(text, lookup_.FieldByName(kDescription)->AsString());
    }
    lookup_.First();
    included_.First();
    keptBits_ = value & ~IncludedSum();
}

int TFlagSet::IncludedSum() {
    int sum = 0;
    TBookmark here = included_.GetBookmark();
    // Values are combined by OR, so overlapping flags count shared bits once: 1 and 3 give 3, not
    // 4.
    for (included_.First(); !included_.Eof(); included_.Next())
        sum |= ParseFlagValue(included_.FieldByName(kFlagValue)->AsString());
    if (included_.BookmarkValid(here))
        included_.GotoBookmark(here);
    return sum;
}

void TFlagSet::AddCurrentLookupFlag() {
    if (lookup_.IsEmpty())
        return;
    const QString text = lookup_.FieldByName(kFlagValue)->AsString();
    if (IsIncluded(ParseFlagValue(text)))
        throw EFlagError(QStringLiteral("Already included"));
    Include(text, lookup_.FieldByName(kDescription)->AsString());
}

// Translate() leaves the bits of included flags out of keptBits_, so a flag deleted here does not
// linger there. An empty list is left alone.
void TFlagSet::DeleteCurrentIncluded() {
    if (!included_.IsEmpty())
        included_.Delete();
}
