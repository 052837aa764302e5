#include "framework/genutil/GenUtilQueryPrompts.h"

#include "db/access/QuoteRepair.h"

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

// Asks the prompt between the brackets and gives the answer as a literal.
QString AskPrompt(const QString& promptText) {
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
    QString value;
    if (proposedDate) {
        QDate chosen = *proposedDate;
        if (!GenUtilsPrompts().AskDate(kCaption, prompt, chosen))
            throw EQueryCanceled();
        value = DateToText(chosen);
    } else if (!GenUtilsPrompts().AskText(kCaption, prompt, value)) {
        throw EQueryCanceled();
    }
    return QuotedSqlText(value);
}

}  // namespace

QString ResolveQueryParameters(const QString& queryText) {
    static const QString sameAsLast = QStringLiteral("[Same As Last user parameter]");
    QString result = queryText;
    QString lastValue;
    // Prompts are taken left to right and the search goes on after each inserted answer, so that
    // brackets inside an answer are never read as prompts of their own.
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = result.indexOf(u']', open);
        if (close < 0)
            throw EQueryPromptError(
                QStringLiteral("The query text has a \"[\" without a closing \"]\": %1").arg(result.mid(open)));
        const QString parameter = result.mid(open, close - open + 1);
        QString value;
        if (parameter.compare(sameAsLast, Qt::CaseInsensitive) == 0) {
            value = lastValue;
        } else {
            value = AskPrompt(parameter.mid(1, parameter.size() - 2));
            lastValue = value;
        }
        result.replace(open, parameter.size(), value);
        from = open + value.size();
    }
    return result;
}
