/*
 * Gives the answers of a run that has nobody to ask: proposals stand, confirmations are Yes and
 * messages go nowhere. The member query is the exception, since a question in it has no proposed
 * answer; it is refused by an exception instead. BindPromptAnswers carries collected answers over
 * to the query that will be run.
 */
#include "activities/autocharge/AutoChargeHost.h"

#include <stdexcept>

namespace activities {

IAutoChargeHost::~IAutoChargeHost() = default;

TQueryPromptAnswers IAutoChargeHost::MemberQuery(const QString& chargeQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(chargeQuery, queryFile);
}

TQueryPromptAnswers AnswerlessMemberQuery(const QString& queryText, const QString& queryFile) {
    if (!queryFile.trimmed().isEmpty())
        throw std::runtime_error(
            ("The saved query \"" + queryFile.trimmed() + "\" can only be read with a person to answer it.").toStdString());
    // One opening bracket anywhere in the text counts as a question.
    if (queryText.contains(u'['))
        throw std::runtime_error("The query asks questions; it can only be run with a person to answer them.");
    TQueryPromptAnswers answers;
    answers.sql = answers.parameterSql = queryText;
    return answers;
}

TQueryPromptAnswers AnswerlessMemberQuery(const QString& queryText, const QString& queryFile,
                                          const TGivenPromptAnswers& given) {
    // A saved query file is refused even when answers are given; they serve only the brackets of
    // the definition's own SQL.
    if (!queryFile.trimmed().isEmpty() || given.isEmpty())
        return AnswerlessMemberQuery(queryText, queryFile);
    return AnswerQueryPrompts(queryText, given, false);
}

// The dialog is left untouched, so the run goes on with the values it proposed itself.
bool IAutoChargeHost::AskQuantityDate(TAutoChargeDialog&) { return true; }
bool IAutoChargeHost::Confirm(const QString&) { return true; }
void IAutoChargeHost::ShowError(const QString&) {}
void IAutoChargeHost::ShowInformation(const QString&) {}
void IAutoChargeHost::ShowProgress(const QString&, int) {}
void IAutoChargeHost::MoveProgress(const QString&, int) {}
void IAutoChargeHost::HideProgress() {}
void IAutoChargeHost::GroupWritten(int) {}
void IAutoChargeHost::ShowErrorRows(const std::vector<TAutoChargeError>&) {}

void BindPromptAnswers(const TParams& answers, TParams& into) {
    for (int i = 0; i < answers.Count(); ++i) {
        const TParam& answer = answers[i];
        // Answers are matched by name, so the order of the parameters in the two lists need not
        // agree.
        TParam& param = into.ParamByName(answer.Name);
        param.SetDataType(answer.DataType());
        param.SetValue(answer.Value());
    }
}

}  // namespace activities
