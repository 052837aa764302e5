#pragma once
// Saved query texts may hold bracketed prompts that are filled in before the query runs:
//   [Name]                       asks for a text;
//   [From=DATE-7]                asks for a date, proposing today moved by the signed days after DATE;
//   [Through=MONTH+1]            asks for a date, proposing the end of this month moved by whole months;
//   [Same As Last user parameter] repeats the value given to the prompt before it.
// Each answer goes into the text as one quoted SQL literal, so that nothing a person types can change
// the statement around it.
#include <QString>
#include <stdexcept>

// Raised when the person cancels a prompt; the caller then does not run the query.
class EQueryCanceled : public std::runtime_error {
public:
    EQueryCanceled() : std::runtime_error("Query canceled") {}
};

// Raised for a "[" that no "]" closes.
class EQueryPromptError : public std::runtime_error {
public:
    explicit EQueryPromptError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The query text with every bracketed prompt replaced by the quoted answer, asked from the person in
// order through the general routines' prompts (caption "Required information").
QString ResolveQueryParameters(const QString& queryText);
