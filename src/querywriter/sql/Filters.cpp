// The WHERE and HAVING conditions of a step's filters: rows of the query grid are OR-ed, the filters
// of one row AND-ed; each filter's elements become literals of the model's dialect.
#include "querywriter/sql/PowerQuery.h"

#include "platform/data/FormatSettings.h"
#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/SqlLiterals.h"
#include "querywriter/vocabulary/WordLists.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString Blanks(int n) { return QString(n, u' '); }

// BuildCondition joins the parts of a negated operator with AND and turns its null and blank tests
// round, so a new negated operator has to be added here as well.
bool IsNegated(TmpqFilterOper o) {
    return o == mpqFilterNotEqual || o == mpqFilterNotBetween || o == mpqFilterNotStartingWith ||
           o == mpqFilterNotContaining || o == mpqFilterNotLike || o == mpqFilterNotSimilarTo;
}

bool InPass(TmpqShow show, int pass) {
    // Hidden values are included, so a column can filter the rows without being shown. Pass 1
    // writes WHERE from these, pass 2 writes HAVING from the aggregates.
    const bool plain = show == mpqShow || show == mpqShowGroup || show == mpqHide || show == mpqHideGroup;
    return pass == 1 ? plain : IsAggregateValue(show);
}

// A number as SQL reads it ("1,5" in a comma locale as 1.5); empty when the text is no number.
QString SqlNumber(const QString& text) {
    // Accepts an optional sign and one decimal mark, so "-.5", "5." and "1,5" pass, while
    // "1.234,5", "1e3" and "$5" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return QString();
    QString out = trimmed;
    out.replace(u',', u'.');
    return out;
}

}  // namespace

QString TmpqPowerQuery::ParamAnswer(const QString& name) const {
    const QString key = QuestionKey(name);
    // Each line has the form name=answer. The split is at the first equals sign, so an answer may
    // contain more of them. The first matching line wins, and an unknown name gives the same empty
    // text as an empty answer.
    for (const QString& line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QuestionKey(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

QString QuestionKey(const QString& name) {
    QString key = name;
    // Reduces a question to its bare name so that its spelling in a filter and in Params can be
    // compared: "Region\T//M" and "Region" both give "Region".
    for (const char* mark : {"//M", "//H", "//A"})
        key.remove(QLatin1String(mark), Qt::CaseInsensitive);
    const qsizetype slash = key.indexOf(u'\\');
    // Removes the first backslash together with the character after it, which is the type letter
    // in "\T".
    if (slash >= 0)
        key.remove(slash, 2);
    return key.trimmed();
}

QString TmpqPowerQuery::TruncateDateExpression(const QString& column, TFieldType dataType, bool truncateDates) const {
    const bool date = dataType == TFieldType::ftDate || dataType == TFieldType::ftDateTime || dataType == TFieldType::ftTimeStamp;
    // Other types, and filters that do not truncate, get their column back unchanged, so callers
    // can pass every column through here.
    if (!date || !truncateDates)
        return column;
    // A date-time's text ("2023-12-31 15:30:00.0000") is 24 characters: a shorter cast fails the run.
    return QStringLiteral("Cast(SUBSTRING(cast(") + column + QStringLiteral(" as varchar(30)) FROM 1 for 11) as Date)");
}

QString TmpqPowerQuery::FormatFilterValue(const QString& format, const QString& value, TFieldType dataType) const {
    QString f = format;
    // A value without a format of its own takes the model's display format for its type. Text
    // types leave the format empty and fall through to the plain return at the end.
    if (f.isEmpty()) {
        switch (dataType) {
        case TFieldType::ftSmallint: case TFieldType::ftInteger: f = QStringLiteral("#"); break;
        case TFieldType::ftBoolean: f = QStringLiteral("True;False"); break;
        case TFieldType::ftFloat: case TFieldType::ftBCD: f = DataModel->Display.FormatFloat; break;
        case TFieldType::ftCurrency: f = DataModel->Display.FormatCurrency; break;
        case TFieldType::ftDate: f = DataModel->Display.FormatDate; break;
        case TFieldType::ftTime: f = DataModel->Display.FormatTime; break;
        case TFieldType::ftDateTime: case TFieldType::ftTimeStamp: f = DataModel->Display.FormatDateTime; break;
        default: break;
        }
    }
    if (IsNumericFieldType(dataType)) {
        bool ok = false;
        // SqlNumber gives empty text for anything but a plain number, and the conversion then
        // fails, so such a value is returned as it came.
        const double number = QLocale::c().toDouble(SqlNumber(value), &ok);
        // Formats that group digits would write more than one number; the value stays as it was read.
        if (!ok || f.contains(u','))
            return value;
        const QString formatted = FormatNumberPattern(f, number);
        // A pattern may add a sign or a word that SQL cannot read as a number. The result is kept
        // only when it still passes SqlNumber.
        return SqlNumber(formatted).isEmpty() ? value : formatted;
    }
    if (IsDateFieldType(dataType)) {
        QString bare = value;
        // WriteFilterText passes in a literal that BuildCondition has already quoted, so one
        // matching pair of quotes comes off before the date is read.
        if (bare.size() >= 2 && (bare.front() == u'\'' || bare.front() == u'"') && bare.back() == bare.front())
            bare = bare.mid(1, bare.size() - 2);
        const std::optional<QDateTime> read = TextToDateTime(bare);
        if (!read)
            return value;
        // The date is written again in the display format, with new single quotes in place of
        // those removed above.
        return ApplyQuoteType(FormatDateTimePattern(f, *read), mpqQuoteSingle);
    }
    return value;
}

// An IN list prepared by the prompt: each item a quoted text (quoted again here, so none can end the
// list early) or a number; anything else is refused.
QString TmpqPowerQuery::SafeInList(const QString& answer, bool numeric) const {
    QStringList items;
    QString current;
    // While an item is being read, this holds the quote character that opened it and is null
    // outside quotes. The flag below stays true after the closing quote, until finish resets it.
    QChar quote;
    bool quoted = false;
    const auto finish = [&] {
        const QString item = current.trimmed();
        // A quoted item is kept even when it is empty, since an empty text is a value. An empty
        // bare item is dropped, so "1,,2" becomes "1,2".
        if (quoted) {
            items << ApplyQuoteType(current, DataModel->StringQuote);
        } else if (!item.isEmpty()) {
            const QString number = SqlNumber(item);
            if (number.isEmpty())
                throw EmpqError(QStringLiteral("Error: [") + item + QStringLiteral("] is not a value of the list"));
            // A bare number in the list of a text column is quoted, so that it is compared as
            // text.
            items << (numeric ? number : ApplyQuoteType(item, DataModel->StringQuote));
        }
        current.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const QChar c = answer.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                // A doubled quote inside a quoted item stands for one character: 'O''Brien' is
                // read as O'Brien, and finish quotes it again.
                if (i + 1 < answer.size() && answer.at(i + 1) == quote) {
                    current += c;
                    ++i;
                } else {
                    quote = QChar();
                }
            } else {
                current += c;
            }
        } else if (c == u'\'' || c == u'"') {
            // A quote may only begin an item. Text in front of it, as in ab'c', refuses the whole
            // answer.
            if (!current.trimmed().isEmpty())
                throw EmpqError(QStringLiteral("Error: [") + answer + QStringLiteral("] is not a list of values"));
            current.clear();
            quote = c;
            quoted = true;
        } else if (c == u',') {
            // Commas end an item only outside quotes; inside them the first branch takes the comma
            // as text.
            finish();
        } else if (quoted && !c.isSpace()) {
            // After a closing quote nothing but white space may come before the next comma, so 'a'
            // b is refused.
            throw EmpqError(QStringLiteral("Error: [") + answer + QStringLiteral("] is not a list of values"));
        } else {
            current += c;
        }
    }
    // An answer that ends inside an open quote is refused rather than closed here.
    if (!quote.isNull())
        throw EmpqError(QStringLiteral("Error: [") + answer + QStringLiteral("] is not a list of values"));
    // The last item has no comma after it, so it is finished by hand.
    finish();
    return items.join(QStringLiteral(","));
}

void TmpqPowerQuery::SubstituteParameter(const QString& name, const QString& value) {
    // The lines are joined so that a name can be found wherever it stands, and split again at the
    // end to keep SQL as a list of lines.
    QString text = SQL.join(u'\n');
    const QString upper = text.toUpper(), key = name.toUpper();
    const auto boundary = [](QChar c) { return c == u'\n' || c == u'\r' || c == u' ' || c == u','; };
    for (qsizetype at = upper.indexOf(key); at >= 0; at = upper.indexOf(key, at + 1)) {
        const QString before = text.left(at);
        // Only a name outside parentheses and after a SELECT is taken. Unequal counts of opening
        // and closing parentheses before it mean that it stands inside a call or a group.
        if (before.count(u'(') != before.count(u')') || !before.toUpper().contains(u"SELECT"))
            continue;
        const qsizetype end = at + key.size();
        // The name must stand alone between blanks, commas or line ends, so "Rate" is not replaced
        // inside "RateCode".
        if (at == 0 || end >= text.size() || !boundary(text.at(at - 1)) || !boundary(text.at(end)))
            continue;
        text.replace(at, key.size(), value);
        // One bare occurrence is replaced at most. The positions come from the upper-case copy
        // made before the change, so they would no longer fit the text after it.
        break;
    }
    // The quoted form goes first. If :name were replaced before ':name', the old quotes would be
    // left standing around the new value.
    text.replace(QStringLiteral("':") + name + u'\'', value, Qt::CaseInsensitive);
    text.replace(u':' + name, value, Qt::CaseInsensitive);
    SQL = text.split(u'\n');
}

bool TmpqPowerQuery::BuildFilters(int pass) {
    // The opening waits in line_ and reaches SQL only with the first condition, so a pass without
    // filters writes no WHERE or HAVING. With a and b in row 1 and c in row 2 the result is WHERE
    // (((a) AND (b)) OR ((c))).
    line_ = (pass == 1 ? filterOpening_ : Blanks(2) + Keyword(kw::Having)) + QStringLiteral(" ((");
    const QString opening = line_;
    int rows = 0;
    const int before = int(SQL.size());
    // Each position is one row of the grid. Going through positions on the outside and values on
    // the inside keeps the conditions of one row together.
    for (int position = 1; position <= 20; ++position) {
        bool written = false;
        for (int i = 0; i < step_->GetValueCount(); ++i) {
            TmpqQueryValue& v = *step_->Value(i);
            if (v.IsDeleted || !InPass(v.Show, pass))
                continue;
            TmpqQueryFilter* filter = nullptr;
            // The search stops at the first live filter in this position, so a value adds at most
            // one condition to a row.
            for (int k = 0; k < v.GetFilterCount() && !filter; ++k)
                if (!v.Filter(k)->IsDeleted && !v.Filter(k)->SkippedThisRun && v.Filter(k)->Position == position)
                    filter = v.Filter(k);
            if (!filter)
                continue;
            // WriteFilter can succeed without adding a line, so the line count tells whether this
            // row has written anything that needs closing.
            const int lines = int(SQL.size());
            if (!WriteFilter(v, *filter, pass))
                return false;
            written = written || int(SQL.size()) > lines;
        }
        if (written) {
            SQL.last() += u')';
            ++rows;
            // Replaces the AND that the last condition left in line_, because the next condition
            // starts a new row.
            line_ = Blanks(6) + Keyword(kw::Or) + QStringLiteral(" (");
        }
    }
    // Only the display lists get the friendlier wording; the statement keeps the operator it was
    // built with.
    for (QStringList* list : {&FilterDisplayList, &FilterDisplayUserList})
        for (QString& text : *list)
            text.replace(QStringLiteral("IS DISTINCT FROM"), QStringLiteral("IS NOT EQUAL TO"), Qt::CaseInsensitive);
    // Closes the outer parenthesis from the opening, which has reached SQL only if a row was
    // written.
    if (rows > 0)
        SQL.last() += u')';
    (void)before;
    (void)opening;
    return true;
}

// A Between with one bound answered "Show All" keeps the other bound as a one-sided condition (the
// shown-all bound is not replaced by a stand-in extreme value, which would lose rows beyond it).
static TmpqFilterOper OneSidedOperator(TmpqFilterOper oper, bool lowShownAll) {
    // For Between 1 and 9, a low bound shown in full leaves "up to 9" and a high bound shown in
    // full leaves "from 1".
    if (oper == mpqFilterBetween)
        return lowShownAll ? mpqFilterLE : mpqFilterGE;
    // Not Between 1 and 9 keeps the part outside the remaining bound: above 9 when the low bound
    // is shown in full, below 1 when the high one is.
    return lowShownAll ? mpqFilterGT : mpqFilterLT;
}

bool TmpqPowerQuery::WriteFilter(TmpqQueryValue& v, TmpqQueryFilter& f, int pass) {
    QString text = f.Filter();
    TmpqFilterOper oper = f.Operator;
    // Applies only when exactly one bound is shown in full, which is what the inequality tests.
    if ((oper == mpqFilterBetween || oper == mpqFilterNotBetween) && f.ShowAllLow != f.ShowAllHigh) {
        QStringList elements = text.split(u'|', Qt::SkipEmptyParts);
        if (elements.size() >= 2) {
            // The remaining bound keeps the "|" that ends an element: "1|9|" with the low bound
            // shown in full becomes "9|".
            text = (f.ShowAllLow ? elements.at(1) : elements.at(0)) + u'|';
            oper = OneSidedOperator(oper, f.ShowAllLow);
        }
    }
    return WriteFilterText(v, f, text, oper, pass);
}

bool TmpqPowerQuery::WriteFilterText(TmpqQueryValue& v, TmpqQueryFilter& f, const QString& text, TmpqFilterOper oper,
                                     int pass) {
    const QString upper = text.toUpper();
    // Puts the condition on the waiting line, adds that line to SQL and leaves an AND ready for
    // the next condition. Each condition has its own parentheses, so an OR inside it cannot mix
    // with the AND outside.
    const auto add = [this](const QString& condition) {
        line_ += u'(' + condition + u')';
        SQL << line_;
        line_ = Blanks(5) + Keyword(kw::And) + u' ';
    };
    if (oper == mpqFilterCustom) {
        // A custom filter is itself the condition, apart from its last character: "Total > 5|" is
        // written as "Total > 5".
        add(text.left(text.size() - 1));
        return true;
    }
    const qsizetype multiple = upper.indexOf(u"//M");
    if (multiple >= 0 && (oper == mpqFilterEqual || oper == mpqFilterNotEqual)) {
        const QString head = upper.left(multiple);
        // The mark counts as a multiple choice only when a closing brace or one of these type
        // letters stands in front of it. Otherwise the filter goes on to the general path.
        if (head.contains(u'}') || head.contains(u"\\T") || head.contains(u"\\N") || head.contains(u"\\I") ||
            head.contains(u"\\D")) {
            const QString name = text.mid(1, text.indexOf(u']') - 1);
            // The answer is taken apart and quoted again item by item, because it becomes part of
            // the statement as an IN list.
            const QString list = SafeInList(ParamAnswer(name), IsNumericFieldType(v.DataType));
            const QString column = TruncateDateExpression(v.TableAlias + u'.' + v.Expression, v.DataType, f.TruncateDates);
            add(column + u' ' + (oper == mpqFilterNotEqual ? Keyword(kw::Not) + u' ' : QString()) + Keyword(kw::In) +
                QStringLiteral(" (") + list + u')');
            return true;
        }
    }
    QString column = v.Expression;
    if (!v.TableAlias.isEmpty()) {
        QString a = v.TableAlias, fieldName = v.Expression;
        // ResolveField overwrites both names with their SQL forms, so it works on copies and the
        // value keeps its aliases.
        if (!ResolveField(a, fieldName))
            return false;
        column = a + u'.' + fieldName;
    }
    const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
    const QString name = open >= 0 && close > open ? text.mid(open + 1, close - open - 1).trimmed() : QString();
    // The question is also named in the lines written so far, such as the select list, so its
    // answer is put in there as well. The "[]" column asks BuildCondition for the bare literal.
    if (!name.isEmpty() && SQL.join(u'\n').toUpper().contains(name.toUpper())) {
        const QString value = FormatFilterValue(v.Format, BuildCondition(QStringLiteral("[]"), text, pass, v.DataType, oper),
                                                v.DataType);
        SubstituteParameter(name, value);
    }
    // When the value is nothing but the question itself, there is no column to compare. Filling in
    // the answer above was all it needed, so no condition is written.
    if (!name.isEmpty() && v.Expression == u'[' + name + u']')
        return true;
    // The condition is built twice from the same filter: here with the value's alias for people to
    // read, and below with the SQL column for the statement.
    const QString display = BuildCondition(v.ValueAlias(), text, pass, v.DataType, oper);
    FilterDisplayList << display;
    // The user list takes only filters whose text carries a backslash mark or a pair of braces.
    if (text.contains(u'\\') || (text.contains(u'{') && text.contains(u'}')))
        FilterDisplayUserList << display;
    QString sqlColumn = TruncateDateExpression(column, v.DataType, f.TruncateDates);
    if (pass == 2 && IsAggregateValue(v.Show)) {
        // HAVING has to repeat the aggregate around the column. AggregateText opens the call and
        // the parenthesis closes it; a list needs its cast closed as well.
        sqlColumn = AggregateText(v.Show, true) + sqlColumn + u')';
        if (v.Show == mpqShowList)
            sqlColumn += QStringLiteral(" as varchar(8000))");
    }
    add(BuildCondition(sqlColumn, text, pass, v.DataType, oper));
    return true;
}

QString TmpqPowerQuery::BuildCondition(const QString& column, const QString& filterText, int pass, TFieldType dataType,
                                       TmpqFilterOper oper) {
    const bool numeric = IsNumericFieldType(dataType);
    const bool date = IsDateFieldType(dataType);
    const bool onlyValue = column == u"[]";
    QStringList elements;
    // Empty pieces are dropped, so the "|" after the last element does not add a value.
    for (const QString& e : filterText.split(u'|'))
        if (!e.isEmpty())
            elements << e;
    bool blank = false, null = false, blankOrNull = false;
    // Takes the first element equal to the word out of the list and sets its flag, so the loop
    // over the values does not quote the word as if it were data.
    const auto take = [&](const QString& word, bool& flag) {
        for (qsizetype i = 0; i < elements.size(); ++i)
            if (elements.at(i).trimmed().compare(word, Qt::CaseInsensitive) == 0) {
                elements.removeAt(i);
                flag = true;
                return;
            }
    };
    take(QStringLiteral("BLANK"), blankOrNull);
    take(Keyword(kw::AtBlankOrNull), blankOrNull);
    take(Keyword(kw::AtEmpty), blankOrNull);
    take(Keyword(kw::AtBlank), blank);
    take(Keyword(kw::AtNull), null);
    // Numbers and dates have no empty text to compare with, so all the blank words come down to
    // the null test.
    if (numeric || date) {
        null = null || blank || blankOrNull;
        blank = blankOrNull = false;
    }
    const QString word = FilterOperText(oper, EngineVersion());
    const bool negated = IsNegated(oper);
    // Two or more text, date or Boolean values become one IN list in WHERE. Numbers, and
    // everything in HAVING, are written as separate comparisons.
    const bool listMode = pass == 1 && elements.size() >= 2 && (oper == mpqFilterEqual || oper == mpqFilterNotEqual) && !numeric;
    QString text;
    if (!onlyValue) {
        if (listMode)
            text = (oper == mpqFilterNotEqual ? Keyword(kw::Not) + u' ' : QString()) + Keyword(kw::In) + u'(';
        else if (!elements.isEmpty())
            text = word + u' ';
        // With no values left, as when the filter is only a null word, the text stays empty and
        // the tests at the end start without a joiner.
        if (!text.isEmpty())
            text = column + u' ' + text;
    }
    // These operators take one operand, so each further value needs the column and operator again.
    // Between does not, as both its bounds follow a single operator. The first test relies on the
    // order of the enum.
    const bool repeatsColumn = (oper >= mpqFilterLike && oper <= mpqFilterNotSimilarTo) || oper == mpqFilterStartingWith ||
                               oper == mpqFilterContaining ||
                               (numeric && oper != mpqFilterBetween && oper != mpqFilterNotBetween);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Negated values are joined with AND, since a row must differ from all of them; with OR,
        // differing from one would be enough.
        if (i > 0 && !onlyValue) {
            if (listMode)
                text += QStringLiteral(", ");
            else
                text += (oper == mpqFilterBetween || negated) ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            if (!listMode && repeatsColumn)
                text += column + u' ' + word + u' ';
        }
        QString element = elements.at(i);
        bool fromAnswer = false;
        if (element.startsWith(u'[') && element.contains(u']')) {
            QString answer = ParamAnswer(element.mid(1, element.indexOf(u']') - 1).trimmed());
            // These marks all become a backslash, and the answer is cut at the first one, so
            // "North{x" gives "North".
            answer.replace(QStringLiteral("//A"), QStringLiteral("\\")).replace(QStringLiteral("//H"), QStringLiteral("\\"));
            answer.replace(u'{', u'\\');
            const qsizetype slash = answer.indexOf(u'\\');
            element = (slash >= 0 ? answer.left(slash) : answer).trimmed();
            fromAnswer = true;
        }
        const QString trimmedUpper = element.trimmed().toUpper();
        // The words are turned into a date when the statement is built, so a stored filter follows
        // the calendar. They work in an answer too.
        if (trimmedUpper == u"TODAY" || trimmedUpper == u"TOMORROW" || trimmedUpper == u"YESTERDAY") {
            const int shift = trimmedUpper == u"TOMORROW" ? 1 : trimmedUpper == u"YESTERDAY" ? -1 : 0;
            element = DateToText(QDate::currentDate().addDays(shift));
        } else if (trimmedUpper == u"SPACE") {
            element = QStringLiteral(" ");
        }
        // An answer is never read as a field or literal escape, so what a person types at the
        // prompt is quoted or checked like any other value.
        const bool escaped = !fromAnswer && (element.contains(Keyword(kw::AtField), Qt::CaseInsensitive) ||
                                             element.contains(Keyword(kw::AtLiteral), Qt::CaseInsensitive));
        // An empty value would leave the comparison without an operand, so each type gets a
        // default: an unanswered integer question becomes 0. Text stays empty, or one blank for
        // SPACE.
        if (element.trimmed().isEmpty()) {
            switch (dataType) {
            case TFieldType::ftSmallint: case TFieldType::ftInteger: element = QStringLiteral("0"); break;
            case TFieldType::ftBoolean: element = QStringLiteral("True"); break;
            case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD: element = QStringLiteral("0.00"); break;
            default:
                if (date)
                    element = QStringLiteral("1/1/2000");
                break;
            }
        }
        QString sql;
        if (escaped) {
            const qsizetype first = element.indexOf(u'\''), last = element.lastIndexOf(u'\'');
            if (element.contains(Keyword(kw::AtField), Qt::CaseInsensitive)) {
                // A field is the text between the first and second quote. A literal runs to the
                // last quote, so it may hold quotes of its own. Both go into the statement without
                // further quoting.
                const qsizetype second = element.indexOf(u'\'', first + 1);
                sql = first >= 0 && second > first ? element.mid(first + 1, second - first - 1) : QString();
            } else {
                sql = first >= 0 && last > first ? element.mid(first + 1, last - first - 1) : QString();
            }
        } else if (numeric) {
            // A number stays a number: anything else would become part of the statement.
            sql = SqlNumber(element);
            if (sql.isEmpty())
                throw EmpqError(QStringLiteral("Error: [") + element + QStringLiteral("] is not a number"));
        } else if (dataType == TFieldType::ftBoolean) {
            sql = ApplyQuoteType(element, DataModel->BooleanQuote);
        } else if (date) {
            sql = FormatDateLiteral(DataModel->DateFormat, DataModel->DateTimeFormat, DataModel->DateQuote, element);
        } else {
            QString value = element;
            // A Like value without a wildcard searches anywhere in the text: "abc" becomes
            // "%abc%", while "abc%" stays as it is. Access uses the star instead.
            if (oper == mpqFilterLike || oper == mpqFilterNotLike) {
                if (DataModel->DatabaseType() == mpqAccess) {
                    if (!value.contains(u'%') && !value.contains(u'*'))
                        value = u'*' + value + u'*';
                } else if (!value.contains(u'%') && !value.contains(u'_')) {
                    value = u'%' + value + u'%';
                }
            }
            sql = ApplyQuoteType(value, DataModel->StringQuote);
        }
        if (onlyValue)
            text = sql;
        else
            text += sql;
    }
    if (onlyValue)
        return text;
    // The IN list is closed before the null and blank tests, which are separate comparisons.
    if (listMode)
        text += u')';
    const QString joiner = text.isEmpty() ? QString() : (negated ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    if (null)
        text += joiner + column + QStringLiteral(" IS ") + (negated ? QStringLiteral("NOT ") : QString()) + QStringLiteral("NULL");
    // Worked out again after each test, because the text may have been empty until the one before
    // it.
    const QString joiner2 = text.isEmpty() ? QString() : (negated ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    if (blank)
        text += joiner2 + column + (negated ? QStringLiteral(" <> '' ") : QStringLiteral(" = '' "));
    const QString joiner3 = text.isEmpty() ? QString() : (negated ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    // For the value A with blank or null on a text column this ends as "= A OR IS NULL OR = ''".
    // The negated form needs both tests, so its parts are joined with AND.
    if (blankOrNull)
        text += joiner3 + (negated ? column + QStringLiteral(" IS NOT NULL AND ") + column + QStringLiteral(" <> '' ")
                                   : column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '' "));
    return text;
}
