/*
 * Reads a parameter line into its structure, writes a structure back as a line, and checks values
 * against field types. Parsing first strips the control letter and the marks from the text, then
 * takes the name, and finally reads the rest as a lookup, a pick list or a plain value. The two
 * checks share ParamValueProblem, which words the refusal without showing it; CheckParamValue
 * shows it, and CheckFilterValue lets an author's escapes and date macros through before handing
 * over to CheckParamValue.
 */
#include "querywriter/params/ParamSpec.h"

#include "platform/data/FormatSettings.h"
#include "querywriter/params/DateMacros.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QRegularExpression>

namespace {

// Removes the first occurrence of a mark; true when there was one.
bool TakeMark(QString& text, const QString& mark) {
    const qsizetype at = text.indexOf(mark, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    text.remove(at, mark.size());
    return true;
}

// The control letter: the first "\D", else the first "\" followed by a character.
QString TakeControlType(QString& text) {
    // "\D" has priority over an earlier backslash, so a text holding "\I" and then "\D" yields
    // "D". A lone backslash at the very end is no letter and stays in the text.
    qsizetype at = text.indexOf(QStringLiteral("\\D"), 0, Qt::CaseInsensitive);
    if (at < 0) {
        at = text.indexOf(u'\\');
        if (at < 0 || at + 1 >= text.size())
            return QString();
    }
    const QString letter = text.mid(at + 1, 1).toUpper();
    text.remove(at, 2);
    return letter;
}

QString AfterEquals(const QString& text) {
    const qsizetype eq = text.indexOf(u'=');
    return eq < 0 ? QString() : text.mid(eq + 1).trimmed();
}

// Fills the lookup fields from a list that still has its leading "~". With fewer than two items
// the kind is set to "L" but the table and fields stay empty.
void ReadLookup(const QString& list, TtvnParamStructure& s) {
    s.ControlType = QStringLiteral("L");
    s.ParamValue.clear();
    const QStringList items = SplitChoiceList(list.mid(1));
    if (items.size() < 2)
        return;
    s.TableName = items.at(0).trimmed().toUpper();
    s.Field1 = items.at(1).trimmed().toUpper();
    s.Field2 = items.size() > 2 ? items.at(2).trimmed().toUpper() : QString();
    bool inOrder = false;
    // The split also cut the commas inside the two clauses, so they are joined again here.
    // "~T,A,B,x=1,y=2,;;A,B" gives the where clause "x=1,y=2" and the order "A,B"; the item
    // starting with ";;" is where one ends and the other begins.
    for (qsizetype i = 3; i < items.size(); ++i) {
        const QString& item = items.at(i);
        if (item.startsWith(QStringLiteral(";;"))) {
            s.OrderByClause = item.mid(2);
            inOrder = true;
        } else if (inOrder) {
            s.OrderByClause += u',' + item;
        } else if (i == 3) {
            s.WhereClause = item;
        } else {
            s.WhereClause += u',' + item;
        }
    }
}

bool IsIntegerText(const QString& text) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    return integer.match(text).hasMatch();
}

// Accepts a point or a comma as the decimal sign, with digits on at least one side: "5.", ",5" and
// "-1.5" pass, while "1,234.5" fails because only one separator is allowed.
bool IsNumberText(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return number.match(text).hasMatch();
}

QString Quoted(const QString& value) { return u'"' + value + u'"'; }

}  // namespace

// For the filter element "[Qty]=5 \I//M" this takes "I" and the "//M" mark out of the text, then
// reads the name "Qty" and the value "5". `input` must not be a string held in `s`, because `s` is
// reset before `input` is read. A date macro that cannot be worked out lets EmpqError escape from
// here.
void ParseParamSpec(const QString& input, bool fromFilter, TtvnParamStructure& s) {
    s = TtvnParamStructure();
    QString text = input.trimmed();
    if (fromFilter) {
        const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
        // A missing "]" gives -1, which is below `open`, so this one test covers both an absent
        // and a reversed bracket.
        if (open < 0 || close < open) {
            s.FilterValue = text;
            return;
        }
    } else if (!text.contains(u'=')) {
        return;
    }
    // The letter and marks must go before the name and value are cut out, or they would end up
    // inside them.
    s.ControlType = TakeControlType(text);
    s.MultipleChoices = TakeMark(text, QStringLiteral("//M"));
    s.HideShowAll = TakeMark(text, QStringLiteral("//H"));
    s.ShowAll = TakeMark(text, QStringLiteral("//A"));
    if (fromFilter) {
        // Searched again because the removals above may have shifted both brackets.
        const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
        s.ParamName = text.mid(open + 1, close - open - 1).remove(u'[').remove(u']').trimmed();
    } else {
        s.ParamName = text.left(text.indexOf(u'=')).trimmed();
    }
    const qsizetype brace = text.indexOf(u'{'), end = text.lastIndexOf(u'}');
    if (brace >= 0 && end > brace) {
        const QString list = text.mid(brace + 1, end - brace - 1).trimmed();
        if (list.startsWith(u'~')) {
            ReadLookup(list, s);
        } else {
            s.ValueList = list;
            // Braces decide the kind, replacing a control letter read earlier.
            s.ControlType = QStringLiteral("P");
            // A list of one item is its own default; with several items the value stays empty.
            if (!list.contains(u','))
                s.ParamValue = list;
        }
    } else if (!s.ControlType.isEmpty()) {
        s.ParamValue = AfterEquals(text);
        // Only a Params line has its macro replaced by a date; a filter element keeps the macro
        // text. The control letter also serves as the period letter of "@THISPERIOD".
        if (!fromFilter)
            s.ParamValue = ExpandDateMacro(s.ParamValue, s.ControlType);
    } else {
        s.ParamValue = AfterEquals(text);
    }
    s.ParamResult = text;
}

// The reverse of ParseParamSpec for the "name=value" form: name "Qty", value "5" and kind "I" with
// several choices give "Qty=5 \I//M". A set FilterValue marks an element that is no question, and
// it is returned untouched.
QString BuildParamSpec(TtvnParamStructure& s) {
    if (!s.FilterValue.isEmpty()) {
        s.ParamResult = s.FilterValue;
        return s.ParamResult;
    }
    QString text = s.ParamName + u'=';
    if (s.ControlType == u"L") {
        // The comma before the where clause is written even when the clause is empty, which keeps
        // the order clause from being read back as a field.
        text += QStringLiteral("{~") + s.TableName + u',' + s.Field1 + u',' + s.Field2 + u',' + s.WhereClause;
        if (!s.OrderByClause.isEmpty())
            text += QStringLiteral(",;;") + s.OrderByClause;
        text += u'}';
    } else if (s.ControlType == u"P") {
        text += u'{' + s.ValueList + u'}';
    } else {
        text += s.ParamValue + QStringLiteral(" \\") + s.ControlType;
    }
    if (s.ShowAll)
        text += QStringLiteral("//A");
    if (s.HideShowAll)
        text += QStringLiteral("//H");
    if (s.MultipleChoices)
        text += QStringLiteral("//M");
    s.ParamResult = text;
    return text;
}

QStringList SplitChoiceList(const QString& input) {
    QString text = input;
    // Each pass takes one blank off either side of a comma, so "a  ,  b" becomes "a,b" after two.
    for (int pass = 0; pass < 2; ++pass) {
        text.replace(QStringLiteral(", "), QStringLiteral(","));
        text.replace(QStringLiteral(" ,"), QStringLiteral(","));
    }
    QStringList items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            // Inside quotes a doubled quote stands for one: "x,""y""",z splits into x,"y" and z.
            if (quoted && i + 1 < text.size() && text.at(i + 1) == u'"') {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Once a comma was seen the last item counts even when empty, so "a," gives two items, while
    // an empty input gives none.
    if (!current.isEmpty() || !items.isEmpty())
        items << current;
    return items;
}

QString ParamValueProblem(const QString& value, TFieldType type, bool answer) {
    const QString trimmed = value.trimmed();
    const QString upper = trimmed.toUpper();
    // The words for blank and null pass for every field type, so they are tested before the type
    // is looked at.
    if (upper.isEmpty() || upper == u"BLANK" || upper == u"@BLANK" || upper == u"@NULL" || upper == u"@BLANK_OR_NULL" ||
        upper == u"@EMPTY")
        return QString();
    if (upper.contains(u"@FIELD") || upper.contains(u"@LITERAL")) {
        if (!answer)
            return QString();
        return QStringLiteral("The value ") + Quoted(trimmed) +
               QStringLiteral(" cannot be used as an answer: field and literal escapes belong in the query's own filters.");
    }
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
        if (!IsIntegerText(trimmed))
            return QStringLiteral("The value ") + Quoted(trimmed) +
                   QStringLiteral(" cannot be used in an integer field. Use numbers like 1, 2, 3, etc.");
        return QString();
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftFMTBcd:
        if (!IsNumberText(trimmed))
            return QStringLiteral("The value ") + Quoted(trimmed) +
                   QStringLiteral(" cannot be used in a number field. Only digits and a decimal point are allowed");
        return QString();
    default:
        break;
    }
    if (IsDateFieldType(type)) {
        if (upper == u"TODAY" || upper == u"NOW" || upper == u"TOMORROW" || upper == u"YESTERDAY" || TextToDateTime(trimmed))
            return QString();
        return QStringLiteral("The value ") + Quoted(trimmed) + QStringLiteral(" cannot be used in a date field. Use a format like ") +
               Quoted(FormatSettings().ShortDateFormat) + u'.';
    }
    return QString();
}

TFieldType ParamAnswerType(const QString& letter) {
    if (letter == u"I")
        return TFieldType::ftInteger;
    if (letter == u"N")
        return TFieldType::ftFloat;
    // The length test is needed because `contains` is also true for an empty string and for a run
    // such as "MQ"; both are to be read as text.
    if (letter == u"D" || (letter.size() == 1 && QStringLiteral("MQ4YFWBS").contains(letter)))
        return TFieldType::ftDate;
    return TFieldType::ftString;
}

bool CheckParamValue(const QString& value, TFieldType type) {
    const QString problem = ParamValueProblem(value, type, true);
    if (problem.isEmpty())
        return true;
    MessageDlgOnTop(problem, mtError, TMsgDlgButtons(mbOK));
    return false;
}

// Escapes and macros are searched for within the value, so "@TODAY_PLUS_3" passes in a date field.
// They must be let through here, since CheckParamValue checks as for a typed answer and refuses
// the escapes.
bool CheckFilterValue(const QString& value, TFieldType type) {
    const QString upper = value.toUpper();
    if (upper.contains(u"@FIELD") || upper.contains(u"@LITERAL"))
        return true;
    if (IsDateFieldType(type))
        for (const char* macro : {"@TODAY", "@MONTHEND", "@MONTHBEGIN", "@THISMONTH", "@YEAREND", "@YEARBEGIN", "@QUARTEREND",
                                  "@THISPERIOD", "@QUARTERBEGIN"})
            if (upper.contains(QLatin1String(macro)))
                return true;
    return CheckParamValue(value, type);
}
