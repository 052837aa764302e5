#pragma once
// The bulk message wizard: four pages from a template to a sent merge, e-mail, text or push message,
// over the person's private working copy of the template in the letter table, and at the end the
// settings kept as a named template. It is the letter list screen with its list hidden; its sends go
// through the list's merge actions (merged documents, e-mail) and the communications service (text,
// push).
#include "comms/CommsExport.h"
#include "comms/screens/AutoLetterChoice.h"
#include "comms/screens/AutoLetterChoiceWizardRules.h"
#include "framework/dialogs/tvnQueryBuilder.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TCommunicationsGateway;
class TfrmProgress;
class TRadioGroup;

class OSTRIVO_COMMS_EXPORT TCustomtvnAutoLetterChoiceWizardForm : public TCustomtvnAutoLetterChoiceForm,
                                                                   public IBulkMessageWizard {
    Q_OBJECT
public:
    enum TWizardPage { wpIntro = 0, wpRecipients = 1, wpMessage = 2, wpSave = 3 };

    explicit TCustomtvnAutoLetterChoiceWizardForm(QWidget* owner = nullptr);
    ~TCustomtvnAutoLetterChoiceWizardForm() override;

    // --- IBulkMessageWizard
    void SetWizardType(TWizardType type) override;
    void ReCalibrate() override;

    TWizardType WizardType() const { return wizardType_; }
    const QString& AutoLetterTypeCode() const { return autoLetterTypeCode_; }
    bool ListMode() const { return listMode_; }
    // Shows the letter list and its tool bar instead of the pages.
    virtual void SetListMode(bool on);

    // Files attached to the e-mail; not kept with a template.
    QStringList AttachmentStringList;
    // The template last copied into the working copy; at first a value that names none.
    QString LastEmailCode = QStringLiteral("Gooferufus");
    // The letter template folder, with a trailing separator.
    QString DocumentDirectory;
    TtvnQueryBuilder QueryBuilder;
    // The query file dialog: the chosen file's name in the folder, or empty. Default: the dialog.
    std::function<QString(const QString& folder)> ChooseQueryFile;

    // This person's working copy: "TEMP_" and the login.
    QString WorkingCode() const;
    TBulkWizardStore& Store() { return *store_; }
    TWizardPage CurrentPage() const;
    // The working copy as the pages show it.
    TBulkWorkingCopy EditedCopy() const;
    TBulkRecipientKind RecipientKind() const;

    // --- the virtual operations of the wizard
    virtual QString GetDestinationFieldName(TBulkRecipientKind kind) const;
    virtual void SetupRecipientQueryBuilder();
    virtual bool AskEditRecipients();
    virtual void UpdateButtons();

    // --- handlers (each shows its error and ends there)
    void NextClick();
    void BackClick();
    void FinishClick();
    void SendClick();
    void CancelClick();
    void AttachmentsClick();
    void SelectClick();
    void RecipientKindClick();
    void SourceBrowseClick();
    void SourceNewClick();
    void SourceEditClick();

    // --- controls
    QStackedWidget* Pages = nullptr;
    QWidget* IntroPage = nullptr;
    QWidget* RecipientsPage = nullptr;
    QWidget* MessagePage = nullptr;
    QWidget* SavePage = nullptr;
    QRadioButton* NewTemplateChoice = nullptr;
    QRadioButton* ExistingTemplateChoice = nullptr;
    QRadioButton* DeleteTemplateChoice = nullptr;
    QComboBox* TemplateCombo = nullptr;
    TRadioGroup* RecipientTypeGroup = nullptr;
    QRadioButton* ExistingGroupChoice = nullptr;
    QLineEdit* QueryFileEdit = nullptr;
    QPushButton* SelectButton = nullptr;
    QRadioButton* NewGroupChoice = nullptr;
    QWidget* MessagePanel = nullptr;
    QLabel* SubjectLabel = nullptr;
    QLineEdit* SubjectEdit = nullptr;
    QLabel* RecipientsLabel = nullptr;
    QLabel* AttachmentsLabel = nullptr;
    QPlainTextEdit* MessageEdit = nullptr;
    QLabel* CharacterCountLabel = nullptr;
    QWidget* DocumentPanel = nullptr;
    QLineEdit* SourceFileEdit = nullptr;
    QPushButton* SourceBrowseButton = nullptr;
    QPushButton* SourceNewButton = nullptr;
    QPushButton* SourceEditButton = nullptr;
    QCheckBox* LimitToOneCheck = nullptr;
    QLabel* SaveQuestionLabel = nullptr;
    QRadioButton* NoThanksChoice = nullptr;
    QRadioButton* SaveAsChoice = nullptr;
    QLineEdit* SaveNameEdit = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* FinishButton = nullptr;
    QPushButton* AttachmentsButton = nullptr;
    QPushButton* SendButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void FormShow(QObject* sender) override;
    // Every merge of the wizard is a rich-text merge: the word processor is never asked for.
    bool WordProcessorCheck() const override { return false; }
    void UpdateNoItemsPanel(bool forceEmpty, bool knownNotEmpty) override;
    // Coming back to the wizard brings its captions and templates up to date.
    bool event(QEvent* e) override;

private:
    void BuildPages();
    void IntroNext();
    void RecipientsNext();
    void MessageNext();
    void ShowPage(TWizardPage page);
    void LoadTemplates();
    void LoadWorkingCopy();
    void PostWorkingCopy();
    void IntroChoiceClicked();
    void UpdateCharacterCount();
    void UpdateAttachmentLine();
    void SelectWorkingCopyItem();
    void SendCheck();
    void SendThroughService();
    void AfterSend();
    void CloseWizard();
    // A query without recipients: offers to edit it; either way the send ends silently.
    [[noreturn]] void NoRecipients(const QString& message);
    void ProgressStart(TCommunicationsGateway* sender);
    void ProgressReport(int current, int total, const QString& text);
    void ProgressEnd();
    QString QueryPath(const QString& queryFile) const;

    TWizardType wizardType_ = IBulkMessageWizard::wtMerge;
    QString autoLetterTypeCode_;
    bool listMode_ = false;
    bool loading_ = false;
    TBulkWorkingCopy copy_;
    std::unique_ptr<TBulkWizardStore> store_;
    std::unique_ptr<TfrmProgress> progress_;
};
