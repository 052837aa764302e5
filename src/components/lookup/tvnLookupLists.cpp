/*
 * Turns the ticks of a lookup table into list texts and sets ticks from a list text. The reading
 * routines walk the table from first row to last, reading through field references that follow the
 * current row, and leave it on the first row, so a caller loses its position. Two formats matter:
 * SQL lists, whose non-numeric keys are quoted as literals, and plain lists, where double quotes
 * protect a key that holds the delimiter. SplitLookupList reads the comma form of the plain list
 * back, which lets saved ticks be restored.
 */
#include "components/lookup/tvnLookupLists.h"

#include "components/printing/WaitCursor.h"
#include "db/access/QuoteRepair.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

void CheckActive(const TDataSet& dataSet, const char* routine) {
    if (!dataSet.Active())
        throw EDatabaseError(QString::fromLatin1(routine) + QStringLiteral(" requires an active dataset."));
}

bool IsNumericKey(const TField& field) {
    const TFieldType t = field.DataType();
    return IsIntegerType(t) || IsBcdType(t) || t == TFieldType::ftFloat;
}

// A null tick counts as unticked; it is tested first so that AsBoolean is not asked of a null
// field.
bool Ticked(const TField& select) { return !select.IsNull() && select.AsBoolean(); }

QString QuotedBetween(const QString& text, QChar quote) {
    // Inner quotes are doubled so the closing one stays recognisable: a"b becomes "a""b".
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// Runs `each` on every row from the first with the controls off, and ends on the first row.
template <class F>
void ForEachRow(TDataSet& dataSet, F each) {
    // The callback must leave the current row where it is, or rows would be skipped or visited
    // twice.
    TControlsDisabled off(dataSet);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        each();
    dataSet.First();
}

void SetTick(TDataSet& dataSet, TField& select, bool value) {
    dataSet.Edit();
    select.SetAsBoolean(value);
    dataSet.Post();
}

}  // namespace

void CheckLookupFields(const TDataSet& dataSet, const QString& selectField, const QString& keyField) {
    if (!dataSet.FindField(keyField))
        throw EDatabaseError(QStringLiteral("KeyField \"") + keyField + QStringLiteral("\" not found."));
    if (!dataSet.FindField(selectField))
        throw EDatabaseError(QStringLiteral("SelectField \"") + selectField + QStringLiteral("\" not found."));
}

QString GetListFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField, bool noQuote,
                           const QString& delimiter, QChar quoteChar) {
    CheckActive(dataSet, "GetListFromDataset");
    CheckLookupFields(dataSet, selectField, keyField);
    TField& key = *dataSet.FieldByName(keyField);
    TField& select = *dataSet.FieldByName(selectField);
    // Numeric keys never become SQL literals: ticked keys 3 and 7 give 3,7 even when the caller
    // asked for quoting. A quoteChar, if given, still applies to them.
    if (IsNumericKey(key))
        noQuote = true;
    QString list;
    ForEachRow(dataSet, [&] {
        if (!Ticked(select))
            return;
        if (!list.isEmpty())
            list += delimiter;
        const QString value = key.AsString();
        // The cases go from strict to loose: SQL literal, the caller's quote character, double
        // quotes only where the value holds the delimiter, else the bare value. With a comma as
        // delimiter, A,B becomes "A,B" while AB stays as it is.
        if (!noQuote)
            list += QuotedSqlText(value);
        else if (!quoteChar.isNull())
            list += QuotedBetween(value, quoteChar);
        else if (!delimiter.isEmpty() && value.contains(delimiter))
            list += QuotedBetween(value, u'"');
        else
            list += value;
    });
    return list;
}

TtvnMarlArray GetListArrayFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField) {
    CheckActive(dataSet, "GetListFromDataset");
    CheckLookupFields(dataSet, selectField, keyField);
    TField& key = *dataSet.FieldByName(keyField);
    TField& select = *dataSet.FieldByName(selectField);
    TtvnMarlArray keys;
    // Keys stay separate and unquoted, so a key holding a comma is still one element.
    ForEachRow(dataSet, [&] {
        if (Ticked(select))
            keys << key.AsString();
    });
    return keys;
}

int GetCountFromDataset(TDataSet& dataSet, const QString& selectField) {
    CheckActive(dataSet, "GetCountFromDataset");
    TField* select = dataSet.FindField(selectField);
    if (!select)
        throw EDatabaseError(QStringLiteral("SelectField \"") + selectField + QStringLiteral("\" not found."));
    int count = 0;
    ForEachRow(dataSet, [&] {
        if (Ticked(*select))
            ++count;
    });
    return count;
}

void SetIncludeForAll(TDataSet& dataSet, const QString& selectField, bool value) {
    SetHourglassCursor();
    TNormalCursorAtExit normal;
    // Opens the table itself, where the list routines throw on a closed one.
    dataSet.Open();
    TField* select = dataSet.FindField(selectField);
    if (!select)
        throw EDatabaseError(QStringLiteral("SelectField \"") + selectField + QStringLiteral("\" not found."));
    ForEachRow(dataSet, [&] {
        // Rows that already have the value are not posted again. The null test matters when
        // unticking: a null reads as unticked, yet is still written as false.
        if (Ticked(*select) != value || select->IsNull())
            SetTick(dataSet, *select, value);
    });
}

QStringList SplitLookupList(const QString& text) {
    QStringList items;
    // Empty text means no items, not one empty item; a trailing comma, as in "A,", does yield an
    // empty last item.
    if (text.isEmpty())
        return items;
    QString item;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted item is one literal quote, and the extra step skips
            // its twin. So "A,B",C splits into A,B and C, and "a""b" gives a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                item += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == u'"' && item.isEmpty()) {
            // A quote opens a quoted item only at the item's start; in 5"x it is plain text.
            // Spaces are kept, so one before the quote also makes it plain.
            quoted = true;
        } else if (c == u',') {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    items << item;
    return items;
}

void SetDatasetFromList(TDataSet& dataSet, const QString& selectField, const QString& keyField, const QString& text) {
    CheckActive(dataSet, "SetDatasetFromList");
    CheckLookupFields(dataSet, selectField, keyField);
    TField& select = *dataSet.FieldByName(selectField);
    TControlsDisabled off(dataSet);
    // All old ticks go first, so the result is exactly the list and not a union with earlier
    // ticks. Nulls become false on the way.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        if (Ticked(select) || select.IsNull())
            SetTick(dataSet, select, false);
    // Items without a matching row are passed over, and a repeated item just ticks its row again.
    // Unlike the reading routines, this does not go back to the first row.
    for (const QString& item : SplitLookupList(text))
        if (dataSet.Locate(keyField, item))
            SetTick(dataSet, select, true);
}

QString LookupWhereCondition(const QString& alias, const QString& keyField, const QString& list,
                             TtvnConditionPrefix prefix) {
    // With nothing ticked there is no condition at all, rather than one that matches no row; SQL
    // would also reject an empty "in ()".
    if (list.isEmpty())
        return QString();
    QString column = PlainSqlIdentifier(keyField);
    if (!alias.trimmed().isEmpty())
        column = PlainSqlIdentifier(alias) + u'.' + column;
    // The list goes in as it stands, so its values must already be SQL literals or numbers. Alias
    // c, key CODE, list 1,2 and cpAnd give " and (c.CODE in (1,2))"; the leading space lets it be
    // appended directly.
    QString text = QStringLiteral("(") + column + QStringLiteral(" in (") + list + QStringLiteral("))");
    if (prefix == cpAnd)
        text = QStringLiteral(" and ") + text;
    else if (prefix == cpOr)
        text = QStringLiteral(" or ") + text;
    return text;
}

QString TtvnLookupTexts::WhereCondition(TtvnConditionPrefix prefix) const {
    return LookupWhereCondition(WhereAlias, KeyFieldName, InParameter(), prefix);
}

QString TtvnLookupTexts::InParameter() const {
    return GetListFromDataset(*Table, IncludeFieldName(), KeyFieldName, false, QStringLiteral(","));
}

QString TtvnLookupTexts::ReportBuilderList() const {
    // SQL literals through the one quoting routine: a key holding a quote cannot end its literal early.
    TtvnMarlArray keys = GetListArrayFromDataset(*Table, IncludeFieldName(), KeyFieldName);
    // Numeric keys are quoted here too, unlike in InParameter.
    for (QString& key : keys)
        key = QuotedSqlText(key);
    return keys.join(u',');
}

QString TtvnLookupTexts::MarloxFilterString() const {
    // The delimiter is a bar, so a key with a comma stays bare and one with a bar gets double
    // quotes.
    return GetListFromDataset(*Table, IncludeFieldName(), KeyFieldName, true, QStringLiteral("|"));
}

TtvnMarlArray TtvnLookupTexts::MarloxFilterArray() const {
    return GetListArrayFromDataset(*Table, IncludeFieldName(), KeyFieldName);
}

QString TtvnLookupTexts::IncludedKeys() const {
    // This comma form is what SetDatasetFromList takes back: a key A,B is written as "A,B" and
    // returns as one item.
    return GetListFromDataset(*Table, IncludeFieldName(), KeyFieldName, true, QStringLiteral(","));
}

int TtvnLookupTexts::SelectedCount() const { return GetCountFromDataset(*Table, IncludeFieldName()); }
