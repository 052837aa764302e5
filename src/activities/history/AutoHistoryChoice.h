#pragma once
// "History Processing": the list of the automatic member history definitions. "Create", enabled while
// a definition is selected, asks "Create History Records" (the period and the two switches, which
// keep the person's last choice while the screen is open) and records the history.
#include "activities/ActivitiesExport.h"
#include "activities/history/AutoHistoryRun.h"
#include "framework/forms/ListChoiceEntry.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TfrmProgress;
class TtvnSQLDataSet;

// The question "Create History Records".
class OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryPeriodForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TAutoHistoryPeriodForm(QWidget* parent = nullptr);
    void Load(const activities::TAutoHistoryQuestion& question);
    // False (with a message) when the period text is not a period of the kind's type.
    bool Read(activities::TAutoHistoryQuestion& question) const;

    QLabel* QuestionLabel;
    QLineEdit* PeriodEdit;
    QCheckBox* KeepExistingCheck;
    QCheckBox* SkipInteractiveCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    TtvnPeriodType type_ = ptMonthly;
};

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryScreenHost : public IAutoHistoryHost {
public:
    explicit TAutoHistoryScreenHost(QWidget* owner = nullptr);
    ~TAutoHistoryScreenHost() override;
    TQueryPromptAnswers MemberQuery(const QString& selectQuery, const QString& queryFile) override;
    bool AskPeriod(TAutoHistoryQuestion& question) override;
    bool Confirm(const QString& text) override;
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    // The progress form "Creating History Records", freed before the completion is shown.
    void Progress(const QString& caption, int position, int maximum) override;

private:
    QWidget* owner_;
    std::unique_ptr<TfrmProgress> progress_;
};

// Runs the definition of that code with a person, on the program's connection.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoHistoryWithScreens(const QString& code, QWidget* owner = nullptr,
                                                         TAutoHistoryRun* keptAnswers = nullptr);
OSTRIVO_ACTIVITIES_EXPORT bool AutoHistoryExists(const QString& code);

}  // namespace activities

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoHistoryChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoHistoryChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoHistoryChoiceForm() override;

    QToolButton* CreateTB() const { return createTB_; }
    void CreateTBClick();

protected:
    void FormCreate(QObject* sender) override;

private:
    void UpdateButtons();
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* createTB_ = nullptr;
    // The switches' last answers while the screen is open.
    bool keepExisting_ = true;
    bool skipInteractive_ = true;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoHistoryChoiceForm : public TCustomAutoHistoryChoiceForm {
    Q_OBJECT
public:
    explicit TAutoHistoryChoiceForm(QWidget* owner = nullptr) : TCustomAutoHistoryChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoHistoryChoiceForm"));
    }
};
