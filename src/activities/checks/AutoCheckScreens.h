#pragma once
// The screens of automatic checks: "Create Automatic Check Batch" (prepare, review, post and export a
// batch of one definition) and "Edit/Export Automatic Checks" (the checks of a date range written to
// the interchange file), and the runs that open them for a definition's code.
#include "activities/ActivitiesExport.h"
#include "activities/checks/AutoCheckCreation.h"
#include "activities/checks/CheckInterchangeExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDatabase;

namespace activities {

// Asks with the program's message boxes; the member query's questions are asked of the person.
class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckScreenHost : public IAutoCheckHost {
public:
    TQueryPromptAnswers MemberQuery(const QString& checkQuery, const QString& queryFile) override;
    bool Confirm(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
};

}  // namespace activities

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoCheckExportForm : public TScaledForm {
    Q_OBJECT
public:
    TCustomAutoCheckExportForm(TDatabase& database, QWidget* parent = nullptr);

    // 2 when created, 1 after a completed export.
    int ProcessResult = 2;
    // The file the export writes; empty when the person cancels. Default: the save dialog "Save export
    // file", starting in the documents folder.
    std::function<QString()> AskFileName;

    void SetOneType(const QString& code);
    void SetDates(const QDate& start, const QDate& end);
    // Loads the checks of the chosen type, date range and exported state.
    void PrepareMemberCheckDataset();
    void ExportClick();
    const std::vector<activities::TExportCheck>& Checks() const { return checks_; }
    // The member of a check being added; 0 when the person cancels. Default: the member search
    // "Search for member name for check".
    std::function<int()> ChooseMember;
    // Adds a check for a chosen member; deletes the current row's check.
    void AddClick();
    void DeleteClick();
    // Writes the pending additions, changes and deletions; false (with a message) when they could not
    // be written, none of them then being written.
    bool SaveEdits();
    bool HasEdits() const;
    void CloseClick();

    QRadioButton* AllRadio;
    QRadioButton* OneTypeRadio;
    QComboBox* TypeCombo;
    QDateEdit* StartPicker;
    QDateEdit* EndPicker;
    QCheckBox* IncludeExportedCheck;
    QTableWidget* Grid;
    QPushButton* ExportButton;
    QPushButton* CloseButton;
    QPushButton* CancelButton;
    QPushButton* AddButton;
    QPushButton* DeleteButton;

private:
    activities::TCheckSelection Selection() const;
    void ShowChecks();
    void CellEdited(int row, int column);
    TDatabase& database_;
    std::vector<activities::TExportCheck> checks_;
    enum TRowState : char { rsLoaded, rsAdded, rsChanged };
    std::vector<TRowState> states_;
    std::vector<int> deleted_;
    bool loading_ = false;
    bool filling_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckExportForm : public TCustomAutoCheckExportForm {
    Q_OBJECT
public:
    using TCustomAutoCheckExportForm::TCustomAutoCheckExportForm;
};

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoCheckCreateForm : public TScaledForm {
    Q_OBJECT
public:
    TCustomAutoCheckCreateForm(TDatabase& database, QWidget* parent = nullptr);
    ~TCustomAutoCheckCreateForm() override;

    void SetDefinition(const QString& code, const QDate& batchAndCheckDate);
    activities::TAutoCheckCreation& Batch() { return *batch_; }
    // The batch was posted; the checks were exported.
    bool Posted = false;
    bool Exported = false;
    // Sets up the export screen before it is shown (a test answers its file name).
    std::function<void(TCustomAutoCheckExportForm&)> PrepareExportForm;

    void PrepareClick();
    void ReviewClick();
    void PostClick();
    void ExportClick();
    void ResetClick();

    QDateEdit* BatchDatePicker;
    QDateEdit* CheckDatePicker;
    QLabel* CodeLabel;
    QPushButton* PrepareButton;
    QPushButton* ReviewButton;
    QPushButton* PostButton;
    QPushButton* ExportButton;
    QPushButton* ResetButton;
    QPushButton* CloseButton;
    QTableWidget* Grid;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPending();
    void UpdateButtons();
    void GridEdited(int row, int column);

    TDatabase& database_;
    activities::TAutoCheckScreenHost host_;
    std::unique_ptr<activities::TAutoCheckCreation> batch_;
    bool filling_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckCreateForm : public TCustomAutoCheckCreateForm {
    Q_OBJECT
public:
    using TCustomAutoCheckCreateForm::TCustomAutoCheckCreateForm;
};

namespace activities {

// Opens the creation screen for the definition on the program's connection; its creation schedule
// moves when the batch is posted, its export schedule when the checks are exported.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoCheckCreationWithScreens(const QString& code, QWidget* owner = nullptr,
                                                               const std::function<void(TCustomAutoCheckCreateForm&)>& prepare = {});
// Opens the export screen for the definition's checks (all definitions for an empty code).
OSTRIVO_ACTIVITIES_EXPORT void RunAutoCheckExportWithScreens(const QString& code, QWidget* owner = nullptr,
                                                             const std::function<void(TCustomAutoCheckExportForm&)>& prepare = {});
OSTRIVO_ACTIVITIES_EXPORT bool AutoCheckExistsInProgram(const QString& code);

}  // namespace activities
