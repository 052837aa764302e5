#pragma once
// "Automatic Exports": the list of the mailing export definitions. "Export" writes the selected
// definition's mailing table or file; "Update" reads the corrected addresses of a mailing table back
// into the members.
#include "activities/ActivitiesExport.h"
#include "activities/mailing/AutoExportRun.h"
#include "framework/forms/ListChoiceEntry.h"

#include <functional>
#include <memory>

class QToolButton;
class TfrmProgress;
class TtvnSQLDataSet;

namespace activities {

using TChooseMailingFile = std::function<QString(const QString& folder, const QString& filter, const QString& title)>;

// The run's questions as dialogs: message boxes, the file dialogs and the progress form.
class OSTRIVO_ACTIVITIES_EXPORT TAutoExportScreenHost : public IAutoExportHost {
public:
    explicit TAutoExportScreenHost(QWidget* owner = nullptr);
    ~TAutoExportScreenHost() override;
    TQueryPromptAnswers ExportQuery(const QString& selectQuery, const QString& queryFile) override;
    bool Confirm(const QString& text) override;
    QString ChooseSaveFile(const QString& folder, const QString& filter, const QString& title) override;
    QString ChooseOpenFile(const QString& folder, const QString& filter, const QString& title) override;
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void Progress(const QString& caption, int position, int maximum) override;
    void CloseProgress() override;

    // Unset, the file dialogs ask.
    TChooseMailingFile SaveFile;
    TChooseMailingFile OpenFile;

private:
    QWidget* owner_;
    std::unique_ptr<TfrmProgress> progress_;
};

// A folder of the options for a file dialog: the documents folder when it does not exist here.
OSTRIVO_ACTIVITIES_EXPORT QString ExistingFolderOr(const QString& folder);
// "Text (*.A)|*.a" as a file dialog's filter.
OSTRIVO_ACTIVITIES_EXPORT QString DialogFilter(const QString& filter);

// Runs the export of that code with a person, on the program's connection.
OSTRIVO_ACTIVITIES_EXPORT void RunAutoExportWithScreens(const QString& code, QWidget* owner = nullptr,
                                                        const TChooseMailingFile& saveFile = {});
OSTRIVO_ACTIVITIES_EXPORT bool AutoExportExistsInProgram(const QString& code);

}  // namespace activities

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoExportChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoExportChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoExportChoiceForm() override;

    QToolButton* CreateTB() const { return createTB_; }
    QToolButton* UpdateTB() const { return updateTB_; }
    TtvnSQLDataSet& EditDataSet() { return *edit_; }
    // The file dialogs of the runs (tests answer them); unset, the dialogs ask.
    activities::TChooseMailingFile ChooseSaveFile;
    activities::TChooseMailingFile ChooseOpenFile;

    void CreateTBClick();
    void UpdateTBClick();

protected:
    void FormCreate(QObject* sender) override;
    // Run by the export: after the index tags are made, before the first record is written, after
    // each record is written.
    virtual void AfterIndexTags() {}
    virtual void BeforeFirstRecord() {}
    virtual void AfterRecordWritten() {}

private:
    void UpdateButtons();
    void Reload();
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* createTB_ = nullptr;
    QToolButton* updateTB_ = nullptr;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoExportChoiceForm : public TCustomAutoExportChoiceForm {
    Q_OBJECT
public:
    explicit TAutoExportChoiceForm(QWidget* owner = nullptr) : TCustomAutoExportChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoExportChoiceForm"));
    }
};
