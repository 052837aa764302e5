// Arithmetic expressions, conditions and the calculated fields of loops.
#include "comms/letters/rtf/RTFReport2.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace {

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 comes out as "0.3". Text
// comparisons and AccumulateCalcFields both rely on this rounding.
QString GeneralNumber(double value) { return QString::number(value, 'g', 15); }

// Days since 30 December 1899, the fraction the time of day.
double DateNumber(const QDateTime& value) {
    // Whole days and the time of day are added separately: 1 January 1900 at 18:00 gives 2 + 0.75
    // = 2.75. Before the epoch the fraction still counts forward from midnight, so 29 December
    // 1899 at 06:00 is -1 + 0.25 = -0.75.
    const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
}
QDateTime FromDateNumber(double value) {
    // floor, not truncation, undoes DateNumber for negative values: -0.75 splits into day -1 and
    // 0.25 of a day, which is 29 December 1899 at 06:00. Truncating would yield day 0 and a
    // negative time.
    const double days = std::floor(value);
    const qint64 ms = qint64(std::llround((value - days) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)),
                     Qt::UTC);
}

// Blanks at the ends are ignored and a comma counts as the decimal separator, so "3,5" reads as
// 3.5 and "1,234" as 1.234. Empty text or anything left over after the number gives no value,
// which lets callers go on to other readings.
std::optional<double> ReadNumber(QString text) {
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The capital letter check also guards the callers' array access: text[0] - 'A' stays within 0 to
// 25, the bounds of DS. A lower-case letter is not taken as a data set.
bool IsFieldReference(const QString& text) {
    return text.size() >= 2 && text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z') && text[1] == QLatin1Char('.');
}

// Usual precedence and associativity: + and - below * and /, both left to right, with unary minus.
class ExpressionParser {
public:
    ExpressionParser(const QString& text, const std::function<double(const QString&)>& operand)
        : text_(text), operand_(operand) {}
    // Sum stops at the first character it can't use, so text left over means a malformed
    // expression. In "1+2)" the parser returns 3 with the ")" still unread, and that raises the
    // error.
    double Parse() {
        const double v = Sum();
        if (pos_ < text_.size())
            TRTFReport2::FormatError(0, text_);
        return v;
    }

private:
    void Blanks() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }
    // The loop folds each term into v as it is read, which makes the operators left-associative:
    // 10-4-3 becomes 6 and then 3. A character that is neither + nor - is left unread for the
    // caller, which may be Primary waiting for its ")".
    double Sum() {
        double v = Product();
        for (;;) {
            Blanks();
            if (pos_ >= text_.size())
                return v;
            const QChar c = text_[pos_];
            if (c == QLatin1Char('+')) {
                ++pos_;
                v += Product();
            } else if (c == QLatin1Char('-')) {
                ++pos_;
                v -= Product();
            } else {
                return v;
            }
        }
    }
    // Factors are read through Unary, so a sign may follow an operator directly: 2*-3 gives -6.
    double Product() {
        double v = Unary();
        for (;;) {
            Blanks();
            if (pos_ >= text_.size())
                return v;
            const QChar c = text_[pos_];
            if (c == QLatin1Char('*')) {
                ++pos_;
                v *= Unary();
            } else if (c == QLatin1Char('/')) {
                ++pos_;
                const double d = Unary();
                // Division by zero is reported as a template error instead of letting an infinity
                // reach the letter. A missing divisor, as in "5/", ends here too because Primary
                // reads it as 0.
                if (d == 0)
                    TRTFReport2::FormatError(4, text_);
                v /= d;
            } else {
                return v;
            }
        }
    }
    // The sign applies to a single factor, and signs may be stacked: --5 recurses twice and gives
    // 5.
    double Unary() {
        Blanks();
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('-')) {
            ++pos_;
            return -Unary();
        }
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('+')) {
            ++pos_;
            return Unary();
        }
        return Primary();
    }
    double Primary() {
        Blanks();
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('(')) {
            ++pos_;
            const double v = Sum();
            Blanks();
            if (pos_ >= text_.size() || text_[pos_] != QLatin1Char(')'))
                TRTFReport2::FormatError(0, text_);
            ++pos_;
            return v;
        }
        // An operand runs to the next operator or parenthesis outside square brackets.
        const qsizetype start = pos_;
        // Brackets shield operators, so Sum[A.PRICE*A.QTY] stays one operand and reaches
        // GetAggregate with the full name under which DeclareCalcFields stored it. Blanks inside
        // an operand are kept as well, so a name may contain them.
        int square = 0;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('['))
                ++square;
            else if (c == QLatin1Char(']'))
                --square;
            else if (square == 0 && QStringLiteral("+-*/()").contains(c))
                break;
            ++pos_;
        }
        const QString operand = text_.mid(start, pos_ - start).trimmed();
        // A missing operand counts as 0 at the end of the text or before another operator, so "5+"
        // gives 5. Directly before ")" it is an error, which rejects "()" and "(1+)".
        if (operand.isEmpty()) {
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char(')'))
                TRTFReport2::FormatError(0, text_);
            return 0;
        }
        return operand_(operand);
    }

    QString text_;
    // Held by reference, so the function passed in must outlive the parser. EvaluateExpression
    // keeps it in a local variable for that reason.
    const std::function<double(const QString&)>& operand_;
    qsizetype pos_ = 0;
};

const char* const kAggregates[] = {"GrandSum", "GrandMax", "GrandMin", "GrandCount", "GrandAvg",
                                   "Sum",      "Max",      "Min",      "Count",      "Avg"};

}  // namespace

// Blank text is worth 0 and not an error, so a comparison with an empty side compares against 0.
double TRTFReport2::EvaluateExpression(const QString& source) {
    const QString text = source.trimmed();
    if (text.isEmpty())
        return 0;
    const std::function<double(const QString&)> operand = [this](const QString& o) { return EvaluateOperand(o); };
    return ExpressionParser(text, operand).Parse();
}

// Readings are tried in a fixed order: number, field, aggregate, variable. A reading that fails
// falls through to the next, and when none gives a number the operand is reported as an error.
// ConditionSide depends on that error to recognise text fields.
double TRTFReport2::EvaluateOperand(const QString& operand) {
    if (const std::optional<double> n = ReadNumber(operand))
        return *n;
    if (IsFieldReference(operand)) {
        TDataSet* ds = DS[size_t(operand[0].unicode() - 'A')];
        TField* field = ds && ds->Active() ? ds->FindField(operand.mid(2)) : nullptr;
        if (field) {
            try {
                // Booleans become 1 or 0 and dates become day numbers, so both can take part in
                // arithmetic and in comparisons with a #...# date. A value that can't be converted
                // throws, and the empty handler sends the operand on to the remaining readings.
                if (field->DataType() == TFieldType::ftBoolean)
                    return field->AsBoolean() ? 1 : 0;
                if (field->DataType() == TFieldType::ftDate || field->DataType() == TFieldType::ftDateTime ||
                    field->DataType() == TFieldType::ftTimeStamp)
                    return DateNumber(field->AsDateTime());
                return field->AsFloat();
            } catch (const std::exception&) {
            }
        }
    }
    for (const char* kind : kAggregates) {
        // Matching the word together with its "[" keeps a variable called SUMMARY, for example,
        // from being taken for Sum.
        const QString word = QString::fromLatin1(kind) + QLatin1Char('[');
        if (operand.startsWith(word, Qt::CaseInsensitive)) {
            const qsizetype close = operand.indexOf(QLatin1Char(']'), word.size());
            const QString name = operand.mid(word.size(), close < 0 ? -1 : close - word.size());
            // An aggregate needs a closing bracket and a name of at least two characters.
            // Otherwise the whole operand is still tried as a variable name.
            if (close >= 0 && name.size() >= 2)
                return GetAggregate(QString::fromLatin1(kind), name);
            break;
        }
    }
    // A variable counts here when its text reads as a number; any other text ends in the error
    // below.
    if (const std::optional<QString> v = VariableValue(operand)) {
        if (const std::optional<double> n = ReadNumber(*v))
            return *n;
    }
    FormatError(4, operand);
}

QString TRTFReport2::FormatExpression(const QString& expression, const QString& format) {
    const double value = EvaluateExpression(expression);
    // A format between two # signs treats the value as a day number, so 45306.5 is formatted as 15
    // January 2024 at 12:00. This makes date arithmetic such as a date field plus 30 printable as
    // a date.
    if (format.size() >= 2 && format.startsWith(QLatin1Char('#')) && format.endsWith(QLatin1Char('#')))
        return FormatDateTimePattern(format.mid(1, format.size() - 2), FromDateNumber(value));
    if (format.isEmpty())
        return GeneralNumber(value);
    return FormatNumberPattern(format, value);
}

// Yields a double for numbers and dates and a string for text, and EvaluateCondition picks its way
// of comparing from that type. Every path returns a value or throws, which is why the caller
// dereferences the result without a check.
std::optional<QVariant> TRTFReport2::ConditionSide(const QString& sideText) {
    const QString side = sideText.trimmed();
    if (side.size() >= 2 && side.startsWith(QLatin1Char('"')) && side.endsWith(QLatin1Char('"'))) {
        QString s = side;
        s.remove(QLatin1Char('"'));
        return QVariant(s);
    }
    if (side.size() >= 2 && side.startsWith(QLatin1Char('#')) && side.endsWith(QLatin1Char('#'))) {
        // Eight digits mean a date at midnight and fourteen a date with time: #20240115# becomes
        // 45306 and #20240115120000# becomes 45306.5. Any other length leaves value invalid and
        // raises the error.
        const QString digits = side.mid(1, side.size() - 2);
        QDateTime value;
        if (digits.size() == 8)
            value = QDateTime(QDate::fromString(digits, QStringLiteral("yyyyMMdd")), QTime(0, 0), Qt::UTC);
        else if (digits.size() == 14)
            value = QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss"));
        if (!value.isValid())
            FormatError(4, side);
        value.setTimeSpec(Qt::UTC);
        return QVariant(DateNumber(value));
    }
    try {
        return QVariant(EvaluateExpression(side));
    } catch (const ERTFReportError&) {
        // A field that has no numeric reading is compared by its text instead. A format after the
        // colon is cut off first, so A.NAME:xyz looks up NAME.
        if (IsFieldReference(side)) {
            const QString reference = side.mid(2);
            const qsizetype colon = reference.indexOf(QLatin1Char(':'));
            return QVariant(FieldValue(side[0], colon < 0 ? reference : reference.left(colon), QString()));
        }
        FormatError(4, side);
    }
}

// Works by rewriting and recursion: groups in parentheses are reduced to a quoted word, then not,
// and, or and the comparisons are tried in that order. Text that matches none of these must be
// "TRUE", "FALSE" or a field reference, or it is an error.
bool TRTFReport2::EvaluateCondition(const QString& source) {
    QString text = source;
    // 1. Parenthesised groups first.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open >= 0) {
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = open; i < text.size(); ++i) {
            // Depth counting finds the partner of the first "(", so nested groups stay whole and
            // are resolved by the recursive call on the inner text.
            if (text[i] == QLatin1Char('('))
                ++depth;
            else if (text[i] == QLatin1Char(')') && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0)
            FormatError(0, text);
        const QString inner = text.mid(open + 1, close - open - 1);
        if (!inner.trimmed().isEmpty()) {
            const bool v = EvaluateCondition(inner);
            // The result is put back as a word that a later pass understands: (1=1) and 2>3
            // becomes "TRUE" and 2>3, which is then evaluated to false. A group must therefore be
            // a condition in itself, not a piece of arithmetic.
            text.replace(open, close - open + 1, v ? QStringLiteral("\"TRUE\"") : QStringLiteral("\"FALSE\""));
            return EvaluateCondition(text);
        }
    }
    const QString trimmed = text.trimmed();
    // not covers everything to its right, so at the start of a chain it negates the whole chain,
    // while after an and or or it negates just its own piece. Parentheses narrow it.
    if (trimmed.startsWith(QLatin1String("not "), Qt::CaseInsensitive))
        return !EvaluateCondition(trimmed.mid(4));
    // 3, 4. Every piece of an and/or chain counts.
    for (const QLatin1String word : {QLatin1String(" and "), QLatin1String(" or ")}) {
        if (!trimmed.contains(word, Qt::CaseInsensitive))
            continue;
        // The text is split at and before or, so A or B and C is read as (A or B) and C.
        // Evaluation stops at the first piece that settles the result, and a malformed piece after
        // it raises no error.
        const bool isAnd = word == QLatin1String(" and ");
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = trimmed.indexOf(word, from, Qt::CaseInsensitive);
            const bool v = EvaluateCondition(trimmed.mid(from, at < 0 ? -1 : at - from));
            if (isAnd && !v)
                return false;
            if (!isAnd && v)
                return true;
            if (at < 0)
                return isAnd;
            from = at + word.size();
        }
    }
    // 5. A comparison.
    static const char* const operators[] = {"==", ">=", "<=", "<>", "=", ">", "<"};
    // Operators are tried in list order, not by position in the text, so the two-character ones
    // must come first. With "=" ahead of ">=", 5>=3 would be split into "5>" and "3".
    for (const char* opText : operators) {
        const QString op = QString::fromLatin1(opText);
        const qsizetype at = trimmed.indexOf(op);
        if (at < 0)
            continue;
        const QVariant left = *ConditionSide(trimmed.left(at));
        const QVariant right = *ConditionSide(trimmed.mid(at + op.size()));
        int cmp = 0;
        if (left.typeId() == QMetaType::Double && right.typeId() == QMetaType::Double) {
            const double a = left.toDouble(), b = right.toDouble();
            cmp = a < b ? -1 : a > b ? 1 : 0;
        } else {
            const auto asText = [](const QVariant& v) {
                return v.typeId() == QMetaType::Double ? GeneralNumber(v.toDouble()) : v.toString();
            };
            // For text, == is case-sensitive while = and the other operators ignore case. Two
            // numbers never get here, so for them == and = mean the same. A number facing text is
            // turned into text first, so 5 equals "5", but "10" sorts before "9".
            if (op == QLatin1String("=="))
                return asText(left) == asText(right);
            cmp = QString::compare(asText(left), asText(right), Qt::CaseInsensitive);
        }
        if (op == QLatin1String("==") || op == QLatin1String("="))
            return cmp == 0;
        if (op == QLatin1String("<>"))
            return cmp != 0;
        if (op == QLatin1String(">="))
            return cmp >= 0;
        if (op == QLatin1String("<="))
            return cmp <= 0;
        if (op == QLatin1String(">"))
            return cmp > 0;
        return cmp < 0;
    }
    // 6. A single word.
    if (trimmed == QLatin1String("\"TRUE\""))
        return true;
    if (trimmed == QLatin1String("\"FALSE\""))
        return false;
    if (IsFieldReference(trimmed)) {
        TDataSet* ds = DS[size_t(trimmed[0].unicode() - 'A')];
        // The reference A.0 asks whether data set A has nothing to offer: it is true when the set
        // is unbound, inactive or empty.
        if (trimmed.mid(2) == QLatin1String("0"))
            return !ds || !ds->Active() || ds->IsEmpty();
        TField* field = ds && ds->Active() ? ds->FindField(trimmed.mid(2)) : nullptr;
        if (field) {
            try {
                return field->AsBoolean();
            } catch (const std::exception&) {
            }
        }
    }
    FormatError(4, trimmed);
}

// ---------------------------------------------------------------------------------------------------
void TRTFReport2::DeclareCalcFields(int dsIndex, const QString& list) {
    for (const QString& raw : list.split(QLatin1Char(','))) {
        QString item = raw.trimmed().toUpper();
        if (item.isEmpty())
            continue;
        // A bare field name gets the letter of its loop: "price" with dsIndex 1 becomes B.PRICE,
        // which serves as both name and expression. In "total=A.X*A.Y" the name is TOTAL and the
        // expression A.X*A.Y. Commas separate the items, so an expression can't contain one.
        if (!item.contains(QLatin1Char('.')) && !item.contains(QLatin1Char('=')))
            item = QChar(u'A' + dsIndex) + QLatin1Char('.') + item;
        QString name = item, expression = item;
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            name = item.left(eq).trimmed();
            expression = item.mid(eq + 1).trimmed();
        }
        TCalcField* found = nullptr;
        for (const auto& f : LCalcField) {
            if (f->DSindex == dsIndex && f->Name == name)
                found = f.get();
        }
        if (!found) {
            LCalcField.push_back(std::make_unique<TCalcField>());
            found = LCalcField.back().get();
            found->DSindex = dsIndex;
            found->Name = name;
        }
        // An entry that already exists is reused: its sum and count restart, while Init and the
        // Grand values stay, so grand totals go on growing when the same list is declared again.
        found->Expression = expression;
        found->Sum = found->Count = found->Max = found->Min = 0;
        found->MoneySum = TMoney();
        // A single currency or decimal field adds up in the money type.
        found->Money = false;
        // A.PRICE*2 passes this test as well, but FindField is then asked for "PRICE*2", and
        // without a field of that name the expression is added up as a double.
        if (IsFieldReference(expression)) {
            TDataSet* ds = DS[size_t(expression[0].unicode() - 'A')];
            TField* field = ds ? ds->FindField(expression.mid(2)) : nullptr;
            found->Money = field && (field->DataType() == TFieldType::ftCurrency || field->DataType() == TFieldType::ftBCD ||
                                     field->DataType() == TFieldType::ftFMTBcd);
        }
    }
}

void TRTFReport2::AccumulateCalcFields(int dsIndex) {
    for (const auto& f : LCalcField) {
        if (f->DSindex != dsIndex)
            continue;
        // cf points at the entry being worked on while its expression is evaluated, and goes back
        // to null after the loop.
        cf = f.get();
        double value = 0;
        TMoney money;
        try {
            if (f->Money) {
                TDataSet* ds = DS[size_t(f->Expression[0].unicode() - 'A')];
                money = ds->FieldByName(f->Expression.mid(2))->AsCurrency();
                value = money.ToDouble();
            } else {
                // The trip through text rounds each value to 15 significant digits before it is
                // added.
                value = GeneralNumber(EvaluateExpression(f->Expression)).toDouble();
            }
        } catch (const std::exception&) {
            FormatError(1, f->Expression);
        }
        // The first record seeds the extremes with its own value. Starting from 0 would report a
        // maximum of 0 when the first value is -5 and no larger one follows.
        if (!f->Init) {
            f->Max = f->GrandMax = f->Min = f->GrandMin = f->Sum = f->GrandSum = value;
            f->MoneySum = f->GrandMoneySum = money;
            f->Count = f->GrandCount = 1;
            f->Init = true;
        } else {
            f->Max = std::max(f->Max, value);
            f->GrandMax = std::max(f->GrandMax, value);
            f->Min = std::min(f->Min, value);
            f->GrandMin = std::min(f->GrandMin, value);
            f->Sum += value;
            f->GrandSum += value;
            f->MoneySum += money;
            f->GrandMoneySum += money;
            ++f->Count;
            ++f->GrandCount;
        }
        // The money totals replace the double sums after every record, so rounding drift can't
        // build up in Sum and GrandSum, nor in the averages GetAggregate derives from them.
        if (f->Money) {
            f->Sum = f->MoneySum.ToDouble();
            f->GrandSum = f->GrandMoneySum.ToDouble();
        }
    }
    cf = nullptr;
}

// The lookup goes by name alone, without the data set. When two loops declare the same name, the
// entry created last is the one found, because the search doesn't stop at the first match.
double TRTFReport2::GetAggregate(const QString& kind, const QString& rawName) {
    const QString name = rawName.toUpper();
    TCalcField* found = nullptr;
    for (const auto& f : LCalcField) {
        if (f->Name == name)
            found = f.get();
    }
    if (!found)
        FormatError(1, name);
    const QString k = kind.toLower();
    if (k == QLatin1String("sum"))
        return found->Sum;
    if (k == QLatin1String("max"))
        return found->Max;
    if (k == QLatin1String("min"))
        return found->Min;
    if (k == QLatin1String("count"))
        return found->Count;
    if (k == QLatin1String("avg"))
        return found->Count < 1 ? 0 : found->Sum / found->Count;
    if (k == QLatin1String("grandsum"))
        return found->GrandSum;
    if (k == QLatin1String("grandmax"))
        return found->GrandMax;
    if (k == QLatin1String("grandmin"))
        return found->GrandMin;
    if (k == QLatin1String("grandcount"))
        return found->GrandCount;
    if (k == QLatin1String("grandavg"))
        return found->GrandCount < 1 ? 0 : found->GrandSum / found->GrandCount;
    FormatError(1, name);
}

void TRTFReport2::ClearCalcFields() {
    LCalcField.clear();
    // cf points into LCalcField, so it must not outlive the entries just destroyed.
    cf = nullptr;
}
