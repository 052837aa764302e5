// The run-time questions of a document: gathered from the first step's filters, asked, checked and
// answered into Params; "Show All" answers act on this run's filters only (never on the document).
#include "querywriter/sql/PowerQuery.h"

#include "querywriter/dialogs/MpqParamsForm.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"

namespace {

// Integer fields give \I, float, currency and BCD fields \N, dates \D; whatever is left, such as
// memo or boolean, falls to \T.
QString TypeMark(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint: return QStringLiteral("\\I");
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftFMTBcd:
        return QStringLiteral("\\N");
    default: break;
    }
    return IsDateFieldType(type) ? QStringLiteral("\\D") : QStringLiteral("\\T");
}


// Keeps one line per QuestionKey, compared without case. A match is overwritten in its place, name
// and value both, so a question met twice keeps its first position but takes the later spelling
// and default. A line without '=' never matches.
void SetParam(QStringList& params, const QString& name, const QString& value) {
    const QString key = QuestionKey(name);
    for (QString& line : params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QuestionKey(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0) {
            line = name + u'=' + value;
            return;
        }
    }
    params << name + u'=' + value;
}

// The questions of a filter text, with where each stands (0 the first element).
struct Question {
    QString name, defaultValue;
    int element = 0;
};

// Splits on '|' and keeps the elements that start with a bracketed name. "[Start]=5|[End]" gives
// Start with "5" at element 0 and End with a single space at element 1. Plain elements are passed
// over but still counted, so "10|[End]" yields End at element 1; ApplyShowAll needs that position
// to tell the low bound from the high one.
std::vector<Question> QuestionsOf(const QString& filterText) {
    std::vector<Question> out;
    const QStringList elements = filterText.split(u'|');
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString e = elements.at(i).trimmed();
        if (!e.startsWith(u'[') || !e.contains(u']'))
            continue;
        const qsizetype close = e.indexOf(u']');
        const QString rest = e.mid(close + 1);
        const qsizetype eq = rest.indexOf(u'=');
        // The default may follow the bracket with or without '=': "[A]=5" and "[A]5" both give
        // "5".
        QString value = (eq < 0 ? rest : rest.mid(eq + 1)).trimmed();
        if (value.isEmpty())
            value = QStringLiteral(" ");
        out.push_back(Question{e.mid(1, close - 1), value, int(i)});
    }
    return out;
}

// Field types for which ApplyShowAll may open one end of a between filter. For the others a "Show
// All" on either end skips the filter as a whole.
bool HasStandInBounds(TFieldType type) {
    return IsNumericFieldType(type) || IsDateFieldType(type) || type == TFieldType::ftString ||
           type == TFieldType::ftFixedChar || type == TFieldType::ftWideString || type == TFieldType::ftMemo;
}

}  // namespace

// False means the run should not go on: a line could not be parsed, the person cancelled, or an
// answer failed its check. Params may then be partly rewritten, which is harmless to a later call
// because it starts by clearing them.
bool TmpqPowerQuery::CollectParams() {
    Params.clear();
    paramRows_.clear();
    if (GetQueryCount() == 0)
        AddQuery();
    TmpqQuery& step = *Query(0);
    // The flags of the previous run live on the filters themselves, so they are cleared first;
    // otherwise a "Show All" given once would still drop its filter in the next run.
    for (int i = 0; i < step.GetValueCount(); ++i)
        for (int k = 0; k < step.Value(i)->GetFilterCount(); ++k)
            step.Value(i)->Filter(k)->ClearRunFlags();
    const std::vector<TmpqQueryValue*> values = step.OrderedValues();
    for (TmpqQueryValue* v : values) {
        for (int k = 0; k < v->GetFilterCount(); ++k) {
            TmpqQueryFilter& f = *v->Filter(k);
            if (f.IsDeleted)
                continue;
            for (const Question& q : QuestionsOf(f.Filter())) {
                QString name = q.name;
                const QString mark = TypeMark(v->DataType);
                // The mark comes from the field unless the name already carries it or \T: "Qty" on
                // an integer field becomes "Qty\I", while "Qty\T" stays as typed.
                if (!name.contains(mark, Qt::CaseInsensitive) && !name.contains(QStringLiteral("\\T"), Qt::CaseInsensitive))
                    name += mark;
                const QString key = QuestionKey(name).toUpper();
                bool inExpression = false;
                // Both sides are in upper case, so the search for the question in the columns'
                // expressions ignores case. Every ordered value is searched, not just the one that
                // owns the filter.
                for (TmpqQueryValue* other : values)
                    inExpression = inExpression || other->Expression.toUpper().contains(key);
                if (inExpression && !name.contains(QStringLiteral("//H"), Qt::CaseInsensitive))
                    name += QStringLiteral("//H");
                SetParam(Params, name, q.defaultValue);
            }
        }
    }
    // With no questions neither event fires and nobody is asked.
    if (Params.isEmpty())
        return true;
    // Fired before the lines are parsed, so the loop below sees Params as the handler leaves them.
    if (OnBeforeParams)
        OnBeforeParams(*this);
    try {
        for (QString& line : Params) {
            TtvnParamStructure row;
            ParseParamSpec(line, false, row);
            // The line is replaced by its parsed form, and the row joins paramRows_ in the same
            // order.
            line = row.ParamResult;
            paramRows_.push_back(row);
        }
    } catch (const EmpqError& e) {
        MessageDlgOnTop(e.Message(), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // With DisplayParams off, the rows keep what parsing gave them and go straight to the checks
    // below.
    if (DisplayParams) {
        const bool ok = AskParams ? AskParams(*this, paramRows_) : AskParamsInPrompt(*this, paramRows_);
        if (!ok)
            return false;
    }
    for (const TtvnParamStructure& row : paramRows_) {
        // A "Show All" answer is neither checked nor stored; it changes the filters instead.
        // HideShowAll overrules a ShowAll that is set on the row.
        if (row.ShowAll && !row.HideShowAll) {
            ApplyShowAll(row);
            continue;
        }
        const QString answer = row.ParamValue.trimmed();
        // Lists of several values are quoted item by item where they are used.
        if (!row.MultipleChoices && !CheckParamValue(answer, ParamAnswerType(row.ControlType)))
            return false;
        SetParam(Params, row.ParamName, answer);
    }
    if (OnAfterParams)
        OnAfterParams(*this);
    return true;
}

// Called once per question answered with "Show All", and its flags add up over the calls. For
// "[From]|[To]" in a between filter, the call for From sets ShowAllLow; a second call for To sets
// ShowAllHigh, and with both ends open the filter is skipped.
void TmpqPowerQuery::ApplyShowAll(const TtvnParamStructure& row) {
    TmpqQuery& step = *Query(0);
    const QString key = QuestionKey(row.ParamName);
    for (int i = 0; i < step.GetValueCount(); ++i) {
        TmpqQueryValue& v = *step.Value(i);
        if (v.IsDeleted)
            continue;
        for (int k = 0; k < v.GetFilterCount(); ++k) {
            TmpqQueryFilter& f = *v.Filter(k);
            if (f.IsDeleted)
                continue;
            for (const Question& q : QuestionsOf(f.Filter())) {
                if (QuestionKey(q.name).compare(key, Qt::CaseInsensitive) != 0)
                    continue;
                if (f.Operator == mpqFilterBetween || f.Operator == mpqFilterNotBetween) {
                    if (!HasStandInBounds(v.DataType)) {
                        f.SkippedThisRun = true;
                    } else if (q.element == 0) {
                        f.ShowAllLow = true;
                    } else {
                        f.ShowAllHigh = true;
                    }
                    if (f.ShowAllLow && f.ShowAllHigh)
                        f.SkippedThisRun = true;
                } else if (q.element == 0) {
                    f.SkippedThisRun = true;
                }
            }
        }
    }
}
