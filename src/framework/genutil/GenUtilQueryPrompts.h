#pragma once
// Saved query texts may hold bracketed prompts that are filled in before the query runs:
//   [Name]                       asks for a text;
//   [From=DATE-7]                asks for a date, proposing today moved by the signed days after DATE;
//   [Through=MONTH+1]            asks for a date, proposing the end of this month moved by whole months;
//   [Same As Last user parameter] repeats the value given to the prompt before it.
// Whatever a person answers, it can never change the statement around it: a prompt inside a quoted
// literal ('[Name]%', "[Name]") extends that literal, its quotes doubled; anywhere else the answer is
// one quoted literal of its own, or, for a caller that can bind them, a parameter.
#include "framework/FrameworkExport.h"
#include "platform/data/Params.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <stdexcept>

// Raised when the person cancels a prompt; the caller then does not run the query.
class OSTRIVO_FRAMEWORK_EXPORT EQueryCanceled : public std::runtime_error {
public:
    EQueryCanceled() : std::runtime_error("Query canceled") {}
};

// Raised for a "[" that no "]" closes, and for an answer that cannot stand inside its literal.
class OSTRIVO_FRAMEWORK_EXPORT EQueryPromptError : public std::runtime_error {
public:
    explicit EQueryPromptError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The prompts of a query text, each asked once, written in two ways.
struct OSTRIVO_FRAMEWORK_EXPORT TQueryPromptAnswers {
    // Every answer written into the text (what ResolveQueryParameters gives).
    QString sql;
    // The answers that stand outside literals and comments as parameters :QUERY_PROMPT_1, ...;
    // those inside a literal or comment written in as in `sql`.
    QString parameterSql;
    // The parameters' values: the text typed, or the date chosen.
    TParams params;
};

// Asks every bracketed prompt in order through the general routines' prompts (caption "Required
// information").
OSTRIVO_FRAMEWORK_EXPORT TQueryPromptAnswers AnswerQueryPrompts(const QString& queryText);

// Answers a run already holds, by prompt name (the text before any "=", compared without regard to
// case and to a closing colon); a QDate answers as a date.
using TGivenPromptAnswers = QList<QPair<QString, QVariant>>;

// As above, but a prompt named in `given` takes its answer without asking. With askOthers false, any
// other prompt raises EQueryPromptError instead of being asked (a caller without a person).
OSTRIVO_FRAMEWORK_EXPORT TQueryPromptAnswers AnswerQueryPrompts(const QString& queryText, const TGivenPromptAnswers& given,
                                                                bool askOthers = true);

// The query text with every bracketed prompt replaced by its answer.
OSTRIVO_FRAMEWORK_EXPORT QString ResolveQueryParameters(const QString& queryText);
