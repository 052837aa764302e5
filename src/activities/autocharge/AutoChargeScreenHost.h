#pragma once
// The host of an automatic charge run with a person: the dialog "Create Automatic Charges", message
// boxes, the progress form, the error grid and the member query read through the main window (its
// query prompts answer the query's questions).
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/AutoChargeHost.h"

#include <QPointer>
#include <memory>

class QWidget;
class TfrmProgress;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT TAutoChargeScreenHost : public IAutoChargeHost {
public:
    explicit TAutoChargeScreenHost(QWidget* owner = nullptr);
    ~TAutoChargeScreenHost() override;

    TQueryPromptAnswers MemberQuery(const QString& chargeQuery, const QString& queryFile) override;
    bool AskQuantityDate(TAutoChargeDialog& dialog) override;
    bool Confirm(const QString& text) override;
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowProgress(const QString& caption, int maximum) override;
    void MoveProgress(const QString& caption, int position) override;
    void HideProgress() override;
    void GroupWritten(int membersDone) override;
    void ShowErrorRows(const std::vector<TAutoChargeError>& errors) override;

private:
    QPointer<QWidget> owner_;
    std::unique_ptr<TfrmProgress> progress_;
};

// A definition's member query with a person to answer its questions (Cancel is the silent abort).
OSTRIVO_ACTIVITIES_EXPORT TQueryPromptAnswers PersonsMemberQuery(const QString& queryText, const QString& queryFile);
// The same, with the questions the run answers itself taken from `given` and not asked.
OSTRIVO_ACTIVITIES_EXPORT TQueryPromptAnswers PersonsMemberQuery(const QString& queryText, const QString& queryFile,
                                                                 const TGivenPromptAnswers& given);

// Runs the automatic charge of that code with a person, on the program's update connection.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoChargeWithScreens(const QString& code, QWidget* owner = nullptr);
// The automatic charge of that code exists.
OSTRIVO_ACTIVITIES_EXPORT bool AutoChargeExists(const QString& code);

}  // namespace activities
