#pragma once
// "Automatic Verification": the list of the address and district verification definitions. "Verify"
// runs the selected definition through the program's address corrector.
#include "activities/ActivitiesExport.h"
#include "activities/verify/AutoVerifyRun.h"
#include "framework/forms/ListChoiceEntry.h"

#include <functional>
#include <memory>

class QToolButton;
class TDataSet;
class TfrmProgress;
class TtvnSQLDataSet;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT TAutoVerifyScreenHost : public IAutoVerifyHost {
public:
    explicit TAutoVerifyScreenHost(QWidget* owner = nullptr);
    ~TAutoVerifyScreenHost() override;
    TQueryPromptAnswers VerifyQuery(const QString& selectQuery, const QString& queryFile) override;
    bool Confirm(const QString& text) override;
    bool AskContinue(const QString& text) override;
    bool AskShowLog(const QString& text) override;
    // Opens the log with the desktop's handler.
    void OpenLog(const QString& path) override;
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void Progress(const QString& caption, int position, int maximum) override;
    void CloseProgress() override;

private:
    QWidget* owner_;
    std::unique_ptr<TfrmProgress> progress_;
};

// Runs the verification of that code with a person and the installed corrector; without one it says
// the corrector is not in this build.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoVerifyWithScreens(const QString& code, QWidget* owner = nullptr);
OSTRIVO_ACTIVITIES_EXPORT bool AutoVerifyExistsInProgram(const QString& code);

}  // namespace activities

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoVerifyChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoVerifyChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoVerifyChoiceForm() override;

    QToolButton* VerifyTB() const { return verifyTB_; }
    TtvnSQLDataSet& EditDataSet() { return *edit_; }
    void VerifyTBClick();

protected:
    void FormCreate(QObject* sender) override;
    // The defaults of a new definition: every flag "F".
    virtual void NewDefinition(TDataSet& record);

private:
    void UpdateButtons();
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* verifyTB_ = nullptr;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoVerifyChoiceForm : public TCustomAutoVerifyChoiceForm {
    Q_OBJECT
public:
    explicit TAutoVerifyChoiceForm(QWidget* owner = nullptr) : TCustomAutoVerifyChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoVerifyChoiceForm"));
    }

protected:
    // Member residences, with the address verified, corrected and standardised.
    void NewDefinition(TDataSet& record) override;
};
