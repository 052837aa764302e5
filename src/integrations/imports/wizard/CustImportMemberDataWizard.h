#pragma once
// "Import Wizard": the member data import in five pages. "Intro" picks a saved layout or starts a
// new one (optionally copied from another); "Layout" sets its name, separator, matching and file;
// "Field Layout" shows the file and maps its columns to member fields (drag a field onto a column,
// double-click a column's title to unmap it, "Auto-Match" by the header names); "Final" sets the
// special processing; "Messages" runs the import and holds its changes until "Accept" or "Reject".
#include "framework/forms/tvnScaledForm.h"
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/wizard/ImportDefinition.h"
#include "integrations/imports/wizard/MemberImportRun.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

class OSTRIVO_INTEGRATIONS_EXPORT TCustImportWizardDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustImportWizardDlg(QWidget* parent = nullptr);
    ~TCustImportWizardDlg() override;

    enum TPage { pgIntro, pgLayout, pgFieldLayout, pgFinal, pgMessages };

    QStackedWidget* Pages;
    // Intro
    QRadioButton* UseExistingRadio;
    QRadioButton* CreateNewRadio;
    QComboBox* DefinitionCombo;
    QLabel* CopyLabel;
    // Layout
    QLineEdit* LayoutNameEdit;
    QLineEdit* DelimitorEdit;
    QCheckBox* UpdateExistingCheck;
    QComboBox* LookupFieldCombo;
    QCheckBox* InsertNewCheck;
    QCheckBox* SkipFirstCheck;
    QLineEdit* FileNameEdit;
    QPushButton* BrowseButton;
    QCheckBox* RemoveExistingCheck;
    // Field Layout
    QLabel* SourceLabel;
    QTableWidget* SourceGrid;
    QListWidget* AvailableList;
    // Final
    QCheckBox* UpperToMixedCheck;
    QCheckBox* MarkInactiveCheck;
    QLineEdit* LocalNumberEdit;
    QCheckBox* AddJobClassCheck;
    QCheckBox* NoMailCheck;
    // Messages
    QPlainTextEdit* LogMemo;
    QProgressBar* Gauge;
    QPushButton* StopButton;
    QPushButton* AcceptButton;
    QPushButton* RejectButton;
    QPushButton* StartOverButton;
    QPushButton* CloseButton;
    // The wizard's row
    QPushButton* BackButton;
    QPushButton* NextButton;
    QPushButton* FinishButton;
    QPushButton* CancelButton;
    QPushButton* RefreshSourceButton;
    QPushButton* SaveDefinitionButton;
    QPushButton* AutoMatchButton;

    void NextClick();
    void BackClick();
    void FinishClick();
    void AutoMatchClick();
    void SaveDefinitionClick();
    void RefreshSourceClick();
    void BrowseClick();
    void AcceptClick();
    void RejectClick();
    void StartOverClick();
    // The column's mapping; an empty field unmaps it.
    void MapColumn(int column, const QString& field);
    const QStringList& FieldList() const { return fields_; }
    TPage Page() const;

protected:
    void FormShow() override;
    // The edition's rules; the base has none.
    virtual bool EditionRules() const { return false; }
    virtual void BeforeImport() {}
    void ShowPage(TPage page);
    void LoadDefinitions();

private:
    class THost;
    void ReadLayoutPage();
    void FillLayoutPage();
    void BuildFieldLists();
    bool LoadPreview(bool force);
    void ShowColumnTitles();
    void SetButtons();
    void RunImport();

    TImportDefinition definition_;
    QString originalName_;
    QString previewFile_;
    QStringList columnNames_;
    std::vector<QStringList> rows_;
    QStringList fields_;
    QStringList available_;
    std::unique_ptr<TMemberImportRun> run_;
    std::unique_ptr<THost> host_;
    bool stop_ = false;
};

// The main window's "Import Member Info": the local number, legacy status words, "No Mail" and job
// class codes.
class OSTRIVO_INTEGRATIONS_EXPORT TImportWizardDlg : public TCustImportWizardDlg {
    Q_OBJECT
public:
    explicit TImportWizardDlg(QWidget* parent = nullptr);

protected:
    bool EditionRules() const override { return true; }
    void BeforeImport() override;
};
