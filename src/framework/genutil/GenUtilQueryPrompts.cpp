#include "framework/genutil/GenUtilQueryPrompts.h"

#include "db/access/QuoteRepair.h"
#include "db/sql/SqlParsingService.h"

#include "framework/genutil/GenUtilNumbers.h"
#include "framework/genutil/GenUtilPrompts.h"
#include "framework/periods/Periods.h"
#include "platform/data/FormatSettings.h"

#include <QDate>
#include <optional>

namespace {

const QString kCaption = QStringLiteral("Required information");

// The signed whole number in the five characters after `keyword` in `type`, when there is one of
// more than one character; an unreadable number counts as none.
std::optional<int> OffsetAfter(const QString& type, qsizetype keywordAt, qsizetype keywordLength) {
    const QString number = type.mid(keywordAt + keywordLength, 5);
    if (number.size() <= 1)
        return std::nullopt;
    bool ok = false;
    const int offset = number.toInt(&ok);
    return ok ? std::optional<int>(offset) : std::nullopt;
}

struct Answer {
    QString text;              // as it goes into the statement text (a date in the short date format)
    std::optional<QDate> date;  // the date chosen, for a date prompt
};

// Asks the prompt between the brackets.
Answer AskPrompt(const QString& promptText) {
    QString prompt = promptText;
    std::optional<QDate> proposedDate;
    if (const qsizetype equals = prompt.indexOf(u'='); equals >= 0) {
        const QString type = prompt.mid(equals + 1).toUpper();
        prompt = prompt.left(equals);
        const QDate today = QDate::currentDate();
        if (const qsizetype at = type.indexOf(QLatin1String("DATE")); at >= 0) {
            proposedDate = today;
            if (const auto days = OffsetAfter(type, at, 4))
                proposedDate = today.addDays(*days);
        } else if (const qsizetype at = type.indexOf(QLatin1String("MONTH")); at >= 0) {
            proposedDate = PeriodEndDate(ptMonthly, today);
            if (const auto months = OffsetAfter(type, at, 5))
                proposedDate = IncPeriodNormalized(ptMonthly, *months, *proposedDate);
        }
    }
    Answer answer;
    if (proposedDate) {
        QDate chosen = *proposedDate;
        if (!GenUtilsPrompts().AskDate(kCaption, prompt, chosen))
            throw EQueryCanceled();
        answer.text = DateToText(chosen);
        answer.date = chosen;
    } else if (!GenUtilsPrompts().AskText(kCaption, prompt, answer.text)) {
        throw EQueryCanceled();
    }
    return answer;
}

// What the text at a point of a statement stands in, followed through the text piece by piece.
struct TextPlace {
    enum Kind { Code, SingleQuoted, DoubleQuoted, AlternativeQuoted, LineComment, BlockComment };
    Kind kind = Code;
    QChar alternativeClose;  // of q'<open>...<close>'

    // Passes the piece of text at `i` (never a "[") and returns its length.
    qsizetype Pass(const QString& text, qsizetype i);
    // The answer as it extends the literal or comment it stands in, or as a literal of its own.
    QString Placed(const QString& answer, const QString& prompt) const;
};

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

qsizetype TextPlace::Pass(const QString& text, qsizetype i) {
    const qsizetype n = text.size();
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    switch (kind) {
    case Code:
        if (c == u'\'') {
            kind = SingleQuoted;
        } else if (c == u'"') {
            kind = DoubleQuoted;
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n) {
            kind = AlternativeQuoted;
            alternativeClose = SqlAlternativeQuoteClosing(text[i + 2]);
            return 3;
        } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) {
            kind = c == u'-' ? LineComment : BlockComment;
            return 2;
        } else if (IsWordChar(c)) {
            // a whole word, so that the q or x ending a name never opens a literal
            qsizetype length = 1;
            while (i + length < n && IsWordChar(text[i + length]))
                ++length;
            return length;
        }
        return 1;
    case SingleQuoted:
    case DoubleQuoted: {
        const QChar quote = kind == SingleQuoted ? QChar(u'\'') : QChar(u'"');
        if (c != quote)
            return 1;
        if (next == quote)
            return 2;  // a doubled quote stands for one
        kind = Code;
        return 1;
    }
    case AlternativeQuoted:
        if (c == alternativeClose && next == u'\'') {
            kind = Code;
            return 2;
        }
        return 1;
    case LineComment:
        if (c == u'\n' || c == u'\r')
            kind = Code;
        return 1;
    case BlockComment:
        if (c == u'*' && next == u'/') {
            kind = Code;
            return 2;
        }
        return 1;
    }
    return 1;
}

QString TextPlace::Placed(const QString& answer, const QString& prompt) const {
    switch (kind) {
    case Code:
        return QuotedSqlText(answer);
    case SingleQuoted:
        return QString(answer).replace(u'\'', QStringLiteral("''"));
    case DoubleQuoted:
        return QString(answer).replace(u'"', QStringLiteral("\"\""));
    case AlternativeQuoted:
        // q'{...}' has no way to escape its closing delimiter.
        if (answer.contains(QString(alternativeClose) + u'\''))
            throw EQueryPromptError(
                QStringLiteral("The answer to %1 cannot stand inside its text literal: it holds %2'.")
                    .arg(prompt, QString(alternativeClose)));
        return answer;
    case LineComment:
        return QuotedSqlText(QString(answer).replace(u'\r', u' ').replace(u'\n', u' '));
    case BlockComment:
        return QuotedSqlText(QString(answer).replace(QStringLiteral("*/"), QStringLiteral("* /")));
    }
    return answer;
}

// The given answer of the prompt between the brackets, when it has one.
std::optional<Answer> GivenAnswer(const QString& promptText, const TGivenPromptAnswers& given) {
    auto bare = [](QString name) {
        name = name.trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        return name.trimmed();
    };
    const QString name = bare(promptText.section(u'=', 0, 0));
    for (const auto& [givenName, value] : given) {
        if (bare(givenName).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        Answer answer;
        if (value.metaType() == QMetaType::fromType<QDate>()) {
            answer.date = value.toDate();
            answer.text = DateToText(*answer.date);
        } else {
            answer.text = value.toString();
        }
        return answer;
    }
    return std::nullopt;
}

}  // namespace

TQueryPromptAnswers AnswerQueryPrompts(const QString& queryText) { return AnswerQueryPrompts(queryText, {}, true); }

TQueryPromptAnswers AnswerQueryPrompts(const QString& queryText, const TGivenPromptAnswers& given, bool askOthers) {
    static const QString sameAsLast = QStringLiteral("[Same As Last user parameter]");
    TQueryPromptAnswers result;
    std::optional<Answer> last;
    TextPlace place;
    // Prompts are taken left to right in the query's own text, so brackets inside an answer are never
    // read as prompts of their own; the quotes and comments around each prompt decide how its
    // answer is written.
    qsizetype i = 0;
    while (i < queryText.size()) {
        if (queryText[i] != u'[') {
            const QStringView piece = QStringView(queryText).mid(i, place.Pass(queryText, i));
            result.sql += piece;
            result.parameterSql += piece;
            i += piece.size();
            continue;
        }
        const qsizetype close = queryText.indexOf(u']', i);
        if (close < 0)
            throw EQueryPromptError(
                QStringLiteral("The query text has a \"[\" without a closing \"]\": %1").arg(queryText.mid(i)));
        const QString parameter = queryText.mid(i, close - i + 1);
        Answer answer;
        if (parameter.compare(sameAsLast, Qt::CaseInsensitive) == 0) {
            if (last)
                answer = *last;
        } else {
            const QString promptText = parameter.mid(1, parameter.size() - 2);
            if (const std::optional<Answer> held = GivenAnswer(promptText, given))
                answer = *held;
            else if (askOthers)
                answer = AskPrompt(promptText);
            else
                throw EQueryPromptError(
                    QStringLiteral("The query asks %1; it can only be run with a person to answer it.").arg(parameter));
            last = answer;
        }
        const QString placed = place.Placed(answer.text, parameter);
        result.sql += placed;
        if (place.kind == TextPlace::Code) {
            const QString name = QStringLiteral("QUERY_PROMPT_%1").arg(result.params.Count() + 1);
            TParam& param = result.params.CreateParam(answer.date ? TFieldType::ftDate : TFieldType::ftString, name);
            if (answer.date)
                param.SetAsDate(*answer.date);
            else
                param.SetAsString(answer.text);
            result.parameterSql += u':' + name;
        } else {
            result.parameterSql += placed;
        }
        i = close + 1;
    }
    return result;
}

QString ResolveQueryParameters(const QString& queryText) { return AnswerQueryPrompts(queryText).sql; }
