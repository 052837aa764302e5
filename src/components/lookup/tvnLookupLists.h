#pragma once
// The texts a multi-select lookup hands on, made from the ticked rows of its lookup table (a data set
// with a boolean select field, normally "Include", and a key field): SQL conditions and IN lists, the
// comma list of the lookup's own text, the query pack's "|" list and array. Every pass over the data
// set keeps its controls off and leaves it on its first row.
//
// Key values that go into SQL text are quoted by the one quoting routine of the database layer
// (QuotedSqlText); the key column and its alias must be plain identifiers.
#include "components/ComponentsExport.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TDataSet;

enum TtvnConditionPrefix { cpNone, cpAnd, cpOr };
// The query pack's parameter array.
using TtvnMarlArray = QStringList;

// The name of the tick column of every lookup table.
inline QString IncludeFieldName() { return QStringLiteral("Include"); }

// The key texts of the ticked rows joined by `delimiter`. A numeric key field forces `noQuote` on.
// With `noQuote` a key stands between two `quoteChar` when one is given (the quote doubled inside),
// else between double quotes when it holds the delimiter, else as it is; without `noQuote` each key is
// a single-quoted SQL literal. Raises "GetListFromDataset requires an active dataset." for a closed
// data set and the messages of CheckLookupFields.
OSTRIVO_COMPONENTS_EXPORT QString GetListFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField, bool noQuote,
                           const QString& delimiter, QChar quoteChar = QChar());
// The key texts of the ticked rows, unquoted, in row order.
OSTRIVO_COMPONENTS_EXPORT TtvnMarlArray GetListArrayFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField);
// The number of ticked rows ("GetCountFromDataset requires an active dataset." when closed).
OSTRIVO_COMPONENTS_EXPORT int GetCountFromDataset(TDataSet& dataSet, const QString& selectField);
// Ticks (or unticks) every row whose tick differs, under the hourglass; opens the data set first.
OSTRIVO_COMPONENTS_EXPORT void SetIncludeForAll(TDataSet& dataSet, const QString& selectField, bool value);
// Unticks every row, then ticks the rows whose key equals an item of the comma list exactly. Items are
// split at commas only (blanks belong to them); a double-quoted item keeps its commas. Keys the data
// set lacks are ignored. ("SetDatasetFromList requires an active dataset." when closed.)
OSTRIVO_COMPONENTS_EXPORT void SetDatasetFromList(TDataSet& dataSet, const QString& selectField, const QString& keyField, const QString& text);
// The items of a lookup's comma list, as SetDatasetFromList reads them.
OSTRIVO_COMPONENTS_EXPORT QStringList SplitLookupList(const QString& text);

// Raises "KeyField "<name>" not found." or "SelectField "<name>" not found.".
OSTRIVO_COMPONENTS_EXPORT void CheckLookupFields(const TDataSet& dataSet, const QString& selectField, const QString& keyField);

// "(" [alias "."] key " in (" list "))", after " and " (cpAnd) or " or " (cpOr); empty for an empty
// list. The alias and key must be plain identifiers (raises EDatabaseError otherwise).
OSTRIVO_COMPONENTS_EXPORT QString LookupWhereCondition(const QString& alias, const QString& keyField, const QString& list,
                             TtvnConditionPrefix prefix);

// The list texts of one lookup table, as both lookup controls give them.
struct OSTRIVO_COMPONENTS_EXPORT TtvnLookupTexts {
    TDataSet* Table = nullptr;
    QString KeyFieldName;
    QString WhereAlias;

    QString WhereCondition(TtvnConditionPrefix prefix) const;
    QString InParameter() const;
    // The keys as SQL literals for the report pack's parameters.
    QString ReportBuilderList() const;
    QString MarloxFilterString() const;
    TtvnMarlArray MarloxFilterArray() const;
    // The plain comma list (the combo's text of keys, a saved include list).
    QString IncludedKeys() const;
    int SelectedCount() const;
};
