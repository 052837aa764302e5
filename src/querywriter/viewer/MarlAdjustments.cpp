// The operations that adapt a loaded report before it runs: labels, memos and images by name, and
// the values, filters, joins and procedure parameters of its first query. All in memory: the report's
// file is not changed.
#include "querywriter/viewer/MarlViewer.h"

#include "querywriter/vocabulary/TextCompare.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Restores a query's error reporting however the look-up ends.
class TShowErrorOff {
public:
    // The old setting is read before it is switched off. Guards may nest: each puts back what it
    // found, in reverse order.
    explicit TShowErrorOff(TmpqQuery& query) : query_(query), saved_(query.ShowError) { query_.ShowError = false; }
    ~TShowErrorOff() { query_.ShowError = saved_; }
    TShowErrorOff(const TShowErrorOff&) = delete;
    TShowErrorOff& operator=(const TShowErrorOff&) = delete;

private:
    TmpqQuery& query_;
    bool saved_;
};

// The first object of that kind whose name equals `name` (ignoring case), in object order.
TmpqObject* FirstObjectNamed(TmrwReport& report, TmpqObjectType type, const QString& name) {
    // The type test here is what lets the callers cast the result with static_cast, so it must
    // stay in step with the class each caller casts to. Later objects with the same name are never
    // reached.
    for (int i = 0; i < report.ObjectCount(); ++i) {
        TmpqObject* object = report.Object(i);
        if (object && object->ObjectType == type && SameText(object->Name, name))
            return object;
    }
    return nullptr;
}

}  // namespace

// Makes sure there is a query at index 0 before handing it out, so the adjustments below also work
// on a report that has none yet. The side effect is that even a plain look-up can add a query.
TmpqQuery& TMarlViewerForm::FirstQuery() {
    if (mrwReport1.GetQueryCount() == 0)
        mrwReport1.AddQuery();
    return *mrwReport1.Query(0);
}

// Both branches do the same look-up. With `raise` the query's own ShowError setting stays in
// force; without it the error reporting is off for that one call, which suits callers that expect
// the alias may be absent. Either way a negative index comes back as null, so callers must test
// the result.
TmpqQueryValue* TMarlViewerForm::FindValue(const QString& alias, bool raise) {
    TmpqQuery& query = FirstQuery();
    int index = -1;
    if (raise) {
        index = query.GetValueAliasIndex(alias);
    } else {
        TShowErrorOff quiet(query);
        index = query.GetValueAliasIndex(alias);
    }
    return index < 0 ? nullptr : query.Value(index);
}

// --- layout objects

bool TMarlViewerForm::EditReportLabel(const QString& labelName, const QString& captionName, TmrwReport* thisReport) {
    // A null `thisReport` means the viewer's own report. The handler that fills labels from the
    // user's answers passes the running report instead.
    auto* label = static_cast<TmpqLabel*>(FirstObjectNamed(thisReport ? *thisReport : mrwReport1, mpqObjectLabel, labelName));
    if (!label)
        return false;
    label->Caption = captionName;
    return true;
}

bool TMarlViewerForm::EditReportMemo(const QString& memoName, const QStringList& myStrings, TmrwReport* thisReport) {
    auto* memo = static_cast<TmpqMemo*>(FirstObjectNamed(thisReport ? *thisReport : mrwReport1, mpqObjectMemo, memoName));
    if (!memo)
        return false;
    memo->Memo = myStrings;
    return true;
}

// Windows line ends are folded to plain ones first, otherwise each line would keep a trailing
// carriage return: "a\r\nb" gives the two lines "a" and "b". An empty text gives one empty line,
// and a final line end adds an empty last line.
bool TMarlViewerForm::EditReportMemo(const QString& memoName, const QString& myText, TmrwReport* thisReport) {
    QString text = myText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return EditReportMemo(memoName, text.split(u'\n'), thisReport);
}

bool TMarlViewerForm::EditReportImage(const QString& reportObjectName, const QString& imageFileName) {
    // The file is tested before the object is looked up, so a missing file or a folder name leaves
    // the current image as it was.
    if (!QFileInfo(imageFileName).isFile())
        return false;
    auto* image = static_cast<TmpqImage*>(FirstObjectNamed(mrwReport1, mpqObjectImage, reportObjectName));
    if (!image)
        return false;
    image->SetFileName(imageFileName);
    return true;
}

// --- values

bool TMarlViewerForm::SetMarloxSort(const QString& sortField, TmpqSort sortType) {
    TmpqQueryValue* value = FindValue(sortField, true);
    if (!value)
        return false;
    value->Sort = sortType;
    return true;
}

bool TMarlViewerForm::SetMarloxFieldFormat(const QString& fieldName, const QString& formatString) {
    TmpqQueryValue* value = FindValue(fieldName, true);
    if (!value)
        return false;
    value->Format = formatString;
    return true;
}

// Moves a value by exchanging places, not by shifting the ones between: moving the value at 2 to 5
// sends the holder of 5 to 2 and leaves 3 and 4 alone.
bool TMarlViewerForm::SetMarloxFieldPosition(const QString& targetField, qint16 newPosition) {
    TmpqQueryValue* value = FindValue(targetField, true);
    if (!value)
        return false;
    TmpqQuery& query = FirstQuery();
    // The value that holds the new place takes the old one: the two swap.
    for (int i = 0; i < query.GetValueCount(); ++i) {
        TmpqQueryValue* other = query.Value(i);
        // Values marked deleted keep their numbers and do not take part. The value itself is left
        // out, so a move to its present place changes nothing.
        if (other != value && !other->IsDeleted && other->Position == newPosition) {
            other->Position = value->Position;
            break;
        }
    }
    // Must come after the loop, which still needs the old position to give to the other value.
    value->Position = newPosition;
    return true;
}

// Adds the expression as a new value when the alias is unknown, and otherwise overwrites the
// existing one. An existing value that is skipped answers false, the same as a failed add, whereas
// AddMarloxField answers true for a skipped one.
bool TMarlViewerForm::SetMarloxExpression(const QString& targetField, const QString& expression, bool skipIfAlreadyPresent) {
    TmpqQueryValue* value = FindValue(targetField, false);
    if (!value) {
        TShowErrorOff quiet(FirstQuery());
        return FirstQuery().AddValue(QString(), expression, targetField) >= 0;
    }
    if (skipIfAlreadyPresent)
        return false;
    // The table alias is cleared so that the new expression is not tied to the table of the field
    // it replaces. The add above likewise passes an empty table name.
    value->TableAlias.clear();
    value->Expression = expression;
    return true;
}

bool TMarlViewerForm::AddMarloxField(const QString& tableName, const QString& newFieldExpression, const QString& newFieldAlias,
                                     bool skipIfAlreadyPresent) {
    // The quiet look-up is needed because an absent alias is the normal case here. When skipping
    // is not asked for, no look-up is made and the value is added straight away.
    if (skipIfAlreadyPresent && FindValue(newFieldAlias, false))
        return true;
    // An unknown table or field adds nothing and answers false.
    TShowErrorOff quiet(FirstQuery());
    return FirstQuery().AddValue(tableName, newFieldExpression, newFieldAlias) >= 0;
}

bool TMarlViewerForm::DeleteMarloxFilter(const QString& targetField) {
    if (TmpqQueryValue* value = FindValue(targetField, true))
        value->DeleteFilters();
    return false;
}

// Works on the first query only; filters of further queries in the report stay.
void TMarlViewerForm::DeleteAllFiltersInReport() {
    TmpqQuery& query = FirstQuery();
    for (int i = 0; i < query.GetValueCount(); ++i)
        query.Value(i)->DeleteFilters();
}

// --- filters

bool TMarlViewerForm::SetMarloxFilter(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator,
                                      const QString& marlValue, const QString& marlFilterString, bool useExplicitFilterNumber) {
    // A single value travels as a list of one, so "Smith" is stored as "Smith|" just as it would
    // be from the list form.
    return SetMarloxFilterInternal(targetField, filterNum, marlOperator, QStringList{marlValue}, marlFilterString,
                                   useExplicitFilterNumber);
}

bool TMarlViewerForm::SetMarloxFilter(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator,
                                      const QStringList& values, const QString& marlFilterString, bool useExplicitFilterNumber) {
    return SetMarloxFilterInternal(targetField, filterNum, marlOperator, values, marlFilterString, useExplicitFilterNumber);
}

// Both public forms end here. The field is looked up first, so an unknown field answers false even
// when the row number is out of range. A filter string that is not empty wins, and the values are
// then ignored.
bool TMarlViewerForm::SetMarloxFilterInternal(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator,
                                              const QStringList& values, const QString& marlFilterString,
                                              bool useExplicitFilterNumber) {
    TmpqQueryValue* value = FindValue(targetField, true);
    if (!value)
        return false;
    const TmpqFilterOper oper = FilterOperOf(marlOperator);
    // The values are stored as given: the SQL writer quotes each one with its quotes doubled.
    QString text = marlFilterString;
    // Each value is cut to 255 characters and followed by a bar, and empty ones are left out: "A",
    // "" and "B" give "A|B|". If all are empty, the text stays empty.
    if (text.isEmpty())
        for (const QString& element : values)
            if (!element.isEmpty())
                text += element.left(255) + u'|';
    // An explicit number names the row and must be 1 to 20. Otherwise `filterNum` counts the
    // filters the value already has: 2 with one filter present adds a filter, 2 with two present
    // rewrites the second, at index 1.
    if (useExplicitFilterNumber) {
        if (filterNum < 1 || filterNum > 20)
            throw EmpqError(QStringLiteral("Error: Filter row %1 does not exist (rows are 1 to 20)").arg(filterNum));
        value->AddFilter(filterNum, oper, text, false);
    } else if (value->GetFilterCount() < filterNum) {
        value->AddFilter(1, oper, text, false);
    } else {
        TmpqQueryFilter* filter = value->Filter(std::max(0, filterNum - 1));
        // A filter that had been marked deleted comes back into use when it is rewritten.
        filter->IsDeleted = false;
        filter->SetFilter(text);
        filter->Operator = oper;
    }
    return true;
}

// --- query structure

void TMarlViewerForm::SetMarloxAddedJoinCondition(const QString& newJoinCondition, int queryNumber, int joinNumber) {
    // Query and join numbers count from 0, so a report with one query accepts only 0. Unlike the
    // methods that look up by name, a bad number throws instead of answering false. The condition
    // replaces any earlier one.
    if (queryNumber < 0 || queryNumber >= mrwReport1.GetQueryCount())
        throw EmpqError(QStringLiteral("Error: Query number %1 does not exist").arg(queryNumber));
    TmpqQuery& query = *mrwReport1.Query(queryNumber);
    if (joinNumber < 0 || joinNumber >= query.GetJoinCount())
        throw EmpqError(QStringLiteral("Error: Join number %1 does not exist").arg(joinNumber));
    query.Join(joinNumber)->AddedJoinCondition = newJoinCondition;
}

void TMarlViewerForm::SetMarloxStoredProcParams(const QString& paramStr, int tableNumber, int queryNumber) {
    if (queryNumber < 0 || queryNumber >= mrwReport1.GetQueryCount())
        throw EmpqError(QStringLiteral("Error: Query number %1 does not exist").arg(queryNumber));
    TmpqQuery& query = *mrwReport1.Query(queryNumber);
    // The count is checked before the table is touched; the text then replaces the table's whole
    // parameter list, it is not added to it.
    if (tableNumber < 0 || tableNumber >= query.GetTableCount())
        throw EmpqError(QStringLiteral("Error: Table number %1 does not exist").arg(tableNumber));
    query.Table(tableNumber)->ParameterList = paramStr;
}
