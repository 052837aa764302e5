/*
 * Leads the user through a bulk e-mail, text message, push notification or merged letter in four
 * pages: template, recipients, message or document, and saving. The controls edit one working copy
 * per user, kept in the database: IntroNext rebuilds or reuses it, LoadWorkingCopy fills the pages
 * from it, and PostWorkingCopy writes them back before a step that relies on the stored row.
 * FormShow has to create store_ before the buttons can work. Handlers run inside Shown and stop by
 * throwing EWizardError or calling Abort, so a refused step leaves the lines after it undone.
 * Sending goes either through the base form's letter functions or through the communications
 * service.
 */
#include "comms/screens/CusttvnLetterChoiceWizard.h"

#include "comms/framework/CommunicationsService.h"
#include "comms/framework/DBCommunicationsAdapters.h"
#include "comms/framework/FileChoiceDialogs.h"
#include "comms/framework/ProgramCommunications.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/screens/AutoLetterEditRules.h"
#include "components/progress/tvnProgressForm.h"
#include "db/access/NoBDESession.h"
#include "db/connection/tvnDatabase.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/FileChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kRtfFilter = QStringLiteral(" RTF Documents (*.rtf)|*.rtf|All Files (*.*)|*.*");

// The parent owns the button, so nothing here deletes it. The object name lets findChild and style
// sheets reach it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The parent decides the grouping as well as the ownership: the three intro choices share
// IntroPage and the two save choices share SavePage, so each set switches only its own members
// off.
QRadioButton* Choice(QWidget* parent, const char* name, const QString& caption) {
    auto* choice = new QRadioButton(caption, parent);
    choice->setObjectName(QString::fromLatin1(name));
    return choice;
}

// Only an explicit Yes counts. Any other result, such as closing the box, reads as a refusal, and
// most callers then abort their step.
bool Confirmed(const QString& text, TMsgDlgType type) {
    return MessageDlg(text, type, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
}

}  // namespace

TCustomtvnAutoLetterChoiceWizardForm::TCustomtvnAutoLetterChoiceWizardForm(QWidget* owner)
    : TCustomtvnAutoLetterChoiceForm(owner) {
    setObjectName(QStringLiteral("CustomtvnAutoLetterChoiceWizardForm"));
    setWindowTitle(QStringLiteral("E-Mail Wizard"));
    HideNotes = HideReminder = HideEMailMerge = HideDocument = HideType = true;
    // Every merge here is a rich-text merge; new documents are named ".rtf".
    MergeDocumentFormat = IMergeProcess::mmRTF;
    // The wizard is no list to fill: no offer to create the first letter.
    AutoShowDone = true;
    QueryBuilder.SkipCustomSave = true;
    QueryBuilder.UsePathInFilename = false;
    // An empty result stands for a cancelled dialog, and SelectClick then leaves the present group
    // as it is. Because this is a replaceable function, SelectClick does not depend on the dialog
    // class.
    ChooseQueryFile = [this](const QString& folder) {
        TSelectQueryFileDlg dialog(this);
        dialog.SetFolder(folder);
        return dialog.exec() == QDialog::Accepted ? dialog.FileName() : QString();
    };
    // The pages have to exist before the next two calls: SetListMode looks up the panel by name,
    // and SetWizardType ends in ReCalibrate, which writes to the buttons and choices without
    // checking for null.
    BuildPages();
    SetListMode(false);
    // store_ is still null here, so this first ReCalibrate sets captions only; the templates are
    // loaded once FormShow has made the store.
    SetWizardType(IBulkMessageWizard::wtMerge);
}

// Defaulted here, where the types held by store_ and progress_ are complete, as their deletion
// requires.
TCustomtvnAutoLetterChoiceWizardForm::~TCustomtvnAutoLetterChoiceWizardForm() = default;

// The pages must be added in the order of TWizardPage (intro, recipients, message, save), because
// ShowPage and CurrentPage convert directly between that enum and the stack's index. A page
// inserted in only one of the two places would shift all those after it.
void TCustomtvnAutoLetterChoiceWizardForm::BuildPages() {
    auto* holder = new QWidget(this);
    // SetListMode finds the panel by this name, so the two strings must stay the same.
    holder->setObjectName(QStringLiteral("WizardPanel"));
    auto* outer = new QVBoxLayout(holder);
    Pages = new QStackedWidget(holder);
    Pages->setObjectName(QStringLiteral("WizardPages"));
    outer->addWidget(Pages, 1);

    // "Intro"
    IntroPage = new QWidget(Pages);
    IntroPage->setObjectName(QStringLiteral("IntroPage"));
    auto* intro = new QVBoxLayout(IntroPage);
    // The captions stay empty here because they depend on the wizard type; ReCalibrate fills them
    // in.
    NewTemplateChoice = Choice(IntroPage, "NewTemplateChoice", QString());
    ExistingTemplateChoice = Choice(IntroPage, "ExistingTemplateChoice", QString());
    DeleteTemplateChoice = Choice(IntroPage, "DeleteTemplateChoice", QString());
    NewTemplateChoice->setChecked(true);
    TemplateCombo = new QComboBox(IntroPage);
    TemplateCombo->setObjectName(QStringLiteral("TemplateCombo"));
    TemplateCombo->setMinimumContentsLength(30);
    intro->addWidget(NewTemplateChoice);
    intro->addWidget(ExistingTemplateChoice);
    intro->addWidget(DeleteTemplateChoice);
    intro->addWidget(TemplateCombo);
    intro->addStretch(1);
    Pages->addWidget(IntroPage);

    // "Recipients"
    RecipientsPage = new QWidget(Pages);
    RecipientsPage->setObjectName(QStringLiteral("RecipientsPage"));
    auto* recipients = new QVBoxLayout(RecipientsPage);
    RecipientTypeGroup = new TRadioGroup(RecipientsPage);
    RecipientTypeGroup->setObjectName(QStringLiteral("RecipientTypeGroup"));
    RecipientTypeGroup->SetCaption(QStringLiteral("Type of Recipients"));
    RecipientTypeGroup->SetColumns(2);
    // The order carries meaning: RecipientKind reads index 0 as members and 1 as employers, and
    // LoadWorkingCopy turns the stored kind back into an index by a plain cast.
    RecipientTypeGroup->SetItems({QStringLiteral("Members"), QStringLiteral("Employers")});
    recipients->addWidget(RecipientTypeGroup);
    // The two group choices exclude each other only: radio buttons exclude every one under their parent.
    auto* groupPanel = new QWidget(RecipientsPage);
    groupPanel->setObjectName(QStringLiteral("GroupPanel"));
    auto* groups = new QVBoxLayout(groupPanel);
    groups->setContentsMargins(0, 0, 0, 0);
    ExistingGroupChoice = Choice(groupPanel, "ExistingGroupChoice", QStringLiteral("Use an Existing Group of Recipients"));
    groups->addWidget(ExistingGroupChoice);
    auto* fileRow = new QHBoxLayout;
    QueryFileEdit = new QLineEdit(groupPanel);
    QueryFileEdit->setObjectName(QStringLiteral("QueryFileEdit"));
    // Read-only, so a file name arrives here only from the working copy, from SelectClick or from
    // a group just created in RecipientsNext.
    QueryFileEdit->setReadOnly(true);
    SelectButton = Button(groupPanel, "SelectButton", QStringLiteral("Select"));
    SelectButton->setToolTip(QStringLiteral("Choose an existing query file"));
    fileRow->addSpacing(20);
    fileRow->addWidget(QueryFileEdit, 1);
    fileRow->addWidget(SelectButton);
    groups->addLayout(fileRow);
    NewGroupChoice = Choice(groupPanel, "NewGroupChoice", QStringLiteral("Create a New Group of Recipients"));
    groups->addWidget(NewGroupChoice);
    recipients->addWidget(groupPanel);
    recipients->addStretch(1);
    Pages->addWidget(RecipientsPage);

    // "Message/Document"
    MessagePage = new QWidget(Pages);
    MessagePage->setObjectName(QStringLiteral("MessagePage"));
    auto* messageLayout = new QVBoxLayout(MessagePage);
    MessagePanel = new QWidget(MessagePage);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    auto* messageForm = new QFormLayout(MessagePanel);
    SubjectLabel = new QLabel(QStringLiteral("Subject:"), MessagePanel);
    SubjectEdit = new QLineEdit(MessagePanel);
    SubjectEdit->setObjectName(QStringLiteral("SubjectEdit"));
    // The limit applies to setText as well as to typing, so a subject loaded from the working copy
    // is also held to 50 characters.
    SubjectEdit->setMaxLength(50);
    messageForm->addRow(SubjectLabel, SubjectEdit);
    RecipientsLabel = new QLabel(QStringLiteral("Recipients: "), MessagePanel);
    RecipientsLabel->setObjectName(QStringLiteral("RecipientsLabel"));
    messageForm->addRow(RecipientsLabel);
    AttachmentsLabel = new QLabel(QStringLiteral("Attachments: None"), MessagePanel);
    AttachmentsLabel->setObjectName(QStringLiteral("AttachmentsLabel"));
    AttachmentsLabel->setWordWrap(true);
    messageForm->addRow(AttachmentsLabel);
    messageForm->addRow(new QLabel(QStringLiteral("Message"), MessagePanel));
    MessageEdit = new QPlainTextEdit(MessagePanel);
    MessageEdit->setObjectName(QStringLiteral("MessageEdit"));
    messageForm->addRow(MessageEdit);
    CharacterCountLabel = new QLabel(MessagePanel);
    CharacterCountLabel->setObjectName(QStringLiteral("CharacterCountLabel"));
    // A label normally paints no background of its own; without this the red that
    // UpdateCharacterCount puts into the palette would not be seen.
    CharacterCountLabel->setAutoFillBackground(true);
    messageForm->addRow(CharacterCountLabel);
    messageLayout->addWidget(MessagePanel, 1);
    // Shares the page with MessagePanel. ShowPage makes one of the two visible: this one for a
    // merge, the other for the remaining types.
    DocumentPanel = new QGroupBox(QStringLiteral("Merge Document Information"), MessagePage);
    DocumentPanel->setObjectName(QStringLiteral("DocumentPanel"));
    auto* documentForm = new QFormLayout(DocumentPanel);
    SourceFileEdit = new QLineEdit(DocumentPanel);
    SourceFileEdit->setObjectName(QStringLiteral("SourceFileEdit"));
    documentForm->addRow(QStringLiteral("Source Document File"), SourceFileEdit);
    auto* sourceButtons = new QHBoxLayout;
    SourceBrowseButton = Button(DocumentPanel, "SourceBrowseButton", QStringLiteral("Browse"));
    SourceBrowseButton->setToolTip(QStringLiteral("Choose an existing letter file"));
    SourceNewButton = Button(DocumentPanel, "SourceNewButton", QStringLiteral("New"));
    SourceNewButton->setToolTip(QStringLiteral("Create a new document file"));
    SourceEditButton = Button(DocumentPanel, "SourceEditButton", QStringLiteral("Edit"));
    SourceEditButton->setToolTip(QStringLiteral("Edit the displayed file"));
    for (QPushButton* b : {SourceBrowseButton, SourceNewButton, SourceEditButton})
        sourceButtons->addWidget(b);
    sourceButtons->addStretch(1);
    documentForm->addRow(QString(), sourceButtons);
    LimitToOneCheck = new QCheckBox(QStringLiteral("Limit Query Result to 1 record when editing merge document."), DocumentPanel);
    LimitToOneCheck->setObjectName(QStringLiteral("LimitToOneCheck"));
    // Passed to SetupGroupMergeQuery when the document is opened for editing; sending does not
    // read it.
    LimitToOneCheck->setChecked(true);
    documentForm->addRow(LimitToOneCheck);
    messageLayout->addWidget(DocumentPanel, 1);
    Pages->addWidget(MessagePage);

    // "Save"
    SavePage = new QWidget(Pages);
    SavePage->setObjectName(QStringLiteral("SavePage"));
    auto* save = new QVBoxLayout(SavePage);
    SaveQuestionLabel = new QLabel(SavePage);
    SaveQuestionLabel->setObjectName(QStringLiteral("SaveQuestionLabel"));
    SaveQuestionLabel->setWordWrap(true);
    save->addWidget(SaveQuestionLabel);
    NoThanksChoice = Choice(SavePage, "NoThanksChoice", QStringLiteral("No thanks"));
    SaveAsChoice = Choice(SavePage, "SaveAsChoice", QStringLiteral("Yes, save these settings as"));
    SaveAsChoice->setChecked(true);
    SaveNameEdit = new QLineEdit(SavePage);
    SaveNameEdit->setObjectName(QStringLiteral("SaveNameEdit"));
    save->addWidget(NoThanksChoice);
    save->addWidget(SaveAsChoice);
    save->addWidget(SaveNameEdit);
    save->addStretch(1);
    Pages->addWidget(SavePage);

    // The buttons under the pages.
    auto* buttons = new QHBoxLayout;
    AttachmentsButton = Button(holder, "AttachmentsButton", QStringLiteral("Attachments"));
    BackButton = Button(holder, "BackButton", QStringLiteral("Back"));
    NextButton = Button(holder, "NextButton", QStringLiteral("Next"));
    SendButton = Button(holder, "SendButton", QString());
    FinishButton = Button(holder, "FinishButton", QStringLiteral("Finish"));
    CancelButton = Button(holder, "CancelButton", QStringLiteral("Cancel"));
    buttons->addWidget(AttachmentsButton);
    buttons->addStretch(1);
    for (QPushButton* b : {BackButton, NextButton, SendButton, FinishButton, CancelButton})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // The panel joins the base form's own layout after what is already there. List and wizard thus
    // live in one window, and SetListMode shows one or the other.
    if (auto* form = qobject_cast<QVBoxLayout*>(layout()))
        form->addWidget(holder, 1);

    // Turns a member function into a slot that runs inside Shown. The handlers report refusals by
    // throwing, and Qt does not support exceptions leaving a slot. The pointer is captured by
    // value because the slot outlives this function.
    auto guarded = [this](void (TCustomtvnAutoLetterChoiceWizardForm::*handler)()) {
        return [this, handler] { Shown([this, handler] { (this->*handler)(); }); };
    };
    connect(NextButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::NextClick));
    connect(BackButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::BackClick));
    connect(FinishButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::FinishClick));
    connect(SendButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::SendClick));
    connect(CancelButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::CancelClick));
    connect(AttachmentsButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::AttachmentsClick));
    connect(SelectButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::SelectClick));
    connect(SourceBrowseButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::SourceBrowseClick));
    connect(SourceNewButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::SourceNewClick));
    connect(SourceEditButton, &QPushButton::clicked, this, guarded(&TCustomtvnAutoLetterChoiceWizardForm::SourceEditClick));
    // This can also fire when LoadWorkingCopy sets the index in code, which is why
    // RecipientKindClick checks loading_.
    RecipientTypeGroup->OnClick = [this](QObject*) { Shown([this] { RecipientKindClick(); }); };
    for (QRadioButton* choice : {NewTemplateChoice, ExistingTemplateChoice, DeleteTemplateChoice})
        connect(choice, &QRadioButton::clicked, this, [this] { IntroChoiceClicked(); });
    // The activated signal comes only from the user's choice, so LoadTemplates can refill the box
    // without losing the attachments. Picking a template while "new" is checked switches to
    // "existing"; while "delete" is checked, that choice stays.
    connect(TemplateCombo, &QComboBox::activated, this, [this] {
        AttachmentStringList.clear();
        UpdateAttachmentLine();
        if (NewTemplateChoice->isChecked())
            ExistingTemplateChoice->setChecked(true);
    });
    // A new group has no file yet, so the old name goes from both the box and copy_. Returning to
    // the existing-group choice then requires a fresh selection.
    connect(NewGroupChoice, &QRadioButton::clicked, this, [this] {
        copy_.QueryFile.clear();
        QueryFileEdit->clear();
    });
    connect(MessageEdit, &QPlainTextEdit::textChanged, this, [this] { UpdateCharacterCount(); });
}

// --- type and mode

void TCustomtvnAutoLetterChoiceWizardForm::SetWizardType(TWizardType type) {
    wizardType_ = type;
    // Must be set before ReCalibrate, which lists the templates of this code. For types other than
    // a merge it also becomes the TypeCode of a working copy that has none.
    autoLetterTypeCode_ = WizardLetterTypeCode(type);
    ReCalibrate();
}

// Brings captions, the template list and the buttons in line with the wizard type. It runs on a
// type change, when the form is shown and on each later activation of the window, so it must leave
// the user's input alone.
void TCustomtvnAutoLetterChoiceWizardForm::ReCalibrate() {
    const TWizardCaptions captions = WizardCaptions(wizardType_);
    setWindowTitle(captions.Window);
    SendButton->setText(captions.SendButton);
    // A minimum of 0 takes the wider button back when the type changes from merge to another.
    SendButton->setMinimumWidth(wizardType_ == IBulkMessageWizard::wtMerge ? 125 : 0);
    NewTemplateChoice->setText(captions.NewChoice);
    ExistingTemplateChoice->setText(captions.ExistingChoice);
    DeleteTemplateChoice->setText(captions.DeleteChoice);
    CharacterCountLabel->setVisible(wizardType_ == IBulkMessageWizard::wtSMS);
    // Skipped until FormShow has made the store, and for a type without a letter code.
    if (!autoLetterTypeCode_.isEmpty() && store_)
        Shown([this] { LoadTemplates(); });
    UpdateButtons();
}

// Switches the window between the inherited list and the wizard pages. The toolbar and the panel
// are looked up by name, and one that is not found is passed over.
void TCustomtvnAutoLetterChoiceWizardForm::SetListMode(bool on) {
    listMode_ = on;
    if (auto* toolbar = findChild<QToolBar*>(QStringLiteral("ChoiceToolbar")))
        toolbar->setVisible(on);
    // If the list sat directly on the form, its parent would be the form itself, and hiding that
    // would hide the whole wizard; hence the comparison with this.
    if (QWidget* listStack = DBListViewer()->parentWidget(); listStack && listStack != this)
        listStack->setVisible(on);
    InfoLabel()->setVisible(on);
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("WizardPanel")))
        panel->setVisible(!on);
}

// The mode is applied again after the base class has run, so that whatever visibility it gave the
// list parts cannot bring them back over the wizard pages.
void TCustomtvnAutoLetterChoiceWizardForm::UpdateNoItemsPanel(bool forceEmpty, bool knownNotEmpty) {
    TCustomtvnAutoLetterChoiceForm::UpdateNoItemsPanel(forceEmpty, knownNotEmpty);
    SetListMode(listMode_);
}

// Coming back to the window reloads the templates, so ones added or removed meanwhile show up. The
// base class handles the event first and its result is returned unchanged. Activation can come
// before FormShow, hence the check of store_.
bool TCustomtvnAutoLetterChoiceWizardForm::event(QEvent* e) {
    const bool result = TCustomtvnAutoLetterChoiceForm::event(e);
    if (e->type() == QEvent::WindowActivate && store_)
        Shown([this] { ReCalibrate(); });
    return result;
}

// Collects options and folders, makes the store, and only then lets the base form show itself.
// ReCalibrate comes last because it needs both the store and the current page.
void TCustomtvnAutoLetterChoiceWizardForm::FormShow(QObject* sender) {
    // Gives null when there is no option form or no such option; the field concerned then keeps
    // the value it had.
    auto option = [](const char* name) -> TtvnOptionItem* {
        return GlobalOptionForm() ? FindOption(QString::fromLatin1(name)) : nullptr;
    };
    if (TtvnOptionItem* from = option("EmailFrom"))
        EMailFrom = from->AsString();
    if (TtvnOptionItem* folder = option("QueryDirectory"))
        QueryFolder = QualifyDirectory(folder->AsString());
    QString documents;
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        main->GetDocumentDirectory(documents);
    DocumentDirectory = QualifyDirectory(documents);
    QueryBuilder.DatabaseName = DatabaseName;
    QueryBuilder.QueryFolder = QueryFolder;
    // The store is given DatabaseName as it stands now, so the name has to be set before the form
    // is shown.
    store_ = std::make_unique<TBulkWizardStore>(DatabaseName);
    TCustomtvnAutoLetterChoiceForm::FormShow(sender);
    ShowPage(wpIntro);
    ReCalibrate();
}

// The code is derived from the database user, so each user has a working copy apart from the
// others. When the session does not know the database, or it is of another class, the code is
// built from an empty user ID.
QString TCustomtvnAutoLetterChoiceWizardForm::WorkingCode() const {
    auto* database = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(DatabaseName));
    return WorkingCopyCode(database ? database->CurrentUserID() : QString());
}

TCustomtvnAutoLetterChoiceWizardForm::TWizardPage TCustomtvnAutoLetterChoiceWizardForm::CurrentPage() const {
    return TWizardPage(Pages->currentIndex());
}

// With no button chosen the index is -1, which falls through to Other; SendThroughService refuses
// that kind.
TBulkRecipientKind TCustomtvnAutoLetterChoiceWizardForm::RecipientKind() const {
    const int index = RecipientTypeGroup->ItemIndex();
    return index == 0 ? TBulkRecipientKind::Members : index == 1 ? TBulkRecipientKind::Employers : TBulkRecipientKind::Other;
}

QString TCustomtvnAutoLetterChoiceWizardForm::GetDestinationFieldName(TBulkRecipientKind kind) const {
    return WizardDestinationFieldName(kind, wizardType_);
}

// Has to run before the builder creates or opens a query, because the kind of recipients may have
// changed since the last time. Automatic setup and validation are on only when there are required
// tables to work with.
void TCustomtvnAutoLetterChoiceWizardForm::SetupRecipientQueryBuilder() {
    const TRecipientQueryNeeds needs = WizardRecipientQueryNeeds(RecipientKind(), wizardType_);
    QueryBuilder.RequiredTables = needs.Tables;
    QueryBuilder.RequiredFields = needs.Fields;
    QueryBuilder.AutoSetup = QueryBuilder.AutoValidate = !needs.Tables.isEmpty();
    QueryBuilder.QueryFolder = QueryFolder;
    QueryBuilder.DatabaseName = DatabaseName;
}

// Answering No does not stop the step: RecipientsNext goes on with the group as it is.
bool TCustomtvnAutoLetterChoiceWizardForm::AskEditRecipients() {
    return Confirmed(QStringLiteral("Do you want to edit this group of recipients before continuing"), mtConfirmation);
}

// Derives the buttons' state from the page, the wizard type and the template count alone. It keeps
// no state of its own, so it can be called again after any change to those three.
void TCustomtvnAutoLetterChoiceWizardForm::UpdateButtons() {
    const TWizardPage page = CurrentPage();
    const bool hasTemplates = TemplateCombo->count() > 0;
    ExistingTemplateChoice->setEnabled(hasTemplates);
    TemplateCombo->setEnabled(hasTemplates);
    BackButton->setEnabled(page != wpIntro);
    NextButton->setVisible(page != wpSave);
    SendButton->setVisible(page == wpMessage);
    AttachmentsButton->setVisible(page == wpMessage && wizardType_ == IBulkMessageWizard::wtEmail);
    FinishButton->setVisible(page == wpSave);
}

// The buttons are updated last because UpdateButtons reads the page index set here.
void TCustomtvnAutoLetterChoiceWizardForm::ShowPage(TWizardPage page) {
    Pages->setCurrentIndex(page);
    if (page == wpMessage) {
        const bool merge = wizardType_ == IBulkMessageWizard::wtMerge;
        MessagePanel->setVisible(!merge);
        DocumentPanel->setVisible(merge);
    }
    UpdateButtons();
}

// The selection is remembered by text, since an index may point to another template after the
// reload. If the text is gone, findText gives -1 and nothing is selected, which IntroNext reports
// as a missing name.
void TCustomtvnAutoLetterChoiceWizardForm::LoadTemplates() {
    const QString current = TemplateCombo->currentText();
    TemplateCombo->clear();
    TemplateCombo->addItems(store_->Templates(WorkingCode(), autoLetterTypeCode_));
    TemplateCombo->setCurrentIndex(TemplateCombo->findText(current));
}

// --- the working copy between the table and the pages

void TCustomtvnAutoLetterChoiceWizardForm::LoadWorkingCopy() {
    copy_ = store_->ReadWorkingCopy(WorkingCode());
    // Setting the recipient type in code may run RecipientKindClick. Without this flag it would
    // overwrite the address field just read and could clear the query file.
    loading_ = true;
    const TBulkRecipientKind kind = BulkRecipientKindOf(copy_.Recipients);
    // A stored kind that is neither members nor employers leaves both buttons unchecked rather
    // than choosing one for the user.
    RecipientTypeGroup->SetItemIndex(kind == TBulkRecipientKind::Other ? -1 : int(kind));
    QueryFileEdit->setText(copy_.QueryFile);
    SubjectEdit->setText(copy_.Subject);
    MessageEdit->setPlainText(copy_.Message);
    SourceFileEdit->setText(copy_.SourceFile);
    loading_ = false;
    UpdateCharacterCount();
}

// Starts from copy_ so that fields without a control, such as Code, TypeCode and AddressField, are
// carried along. It changes neither copy_ nor the table, so SourceEditClick can check the result
// before posting.
TBulkWorkingCopy TCustomtvnAutoLetterChoiceWizardForm::EditedCopy() const {
    TBulkWorkingCopy copy = copy_;
    copy.QueryFile = QueryFileEdit->text().trimmed();
    copy.Subject = SubjectEdit->text();
    copy.Message = MessageEdit->toPlainText();
    copy.SourceFile = SourceFileEdit->text().trimmed();
    // With no recipient type chosen the code may be empty; the stored value then stays instead of
    // being blanked.
    const QString recipients = BulkRecipientsCode(RecipientKind());
    if (!recipients.isEmpty())
        copy.Recipients = recipients;
    return copy;
}

void TCustomtvnAutoLetterChoiceWizardForm::PostWorkingCopy() {
    const TBulkWorkingCopy edited = EditedCopy();
    store_->PostWorkingCopy(edited);
    // Assigned only after the store has accepted the row, so if posting throws, copy_ still holds
    // the earlier values.
    copy_ = edited;
}

void TCustomtvnAutoLetterChoiceWizardForm::SelectWorkingCopyItem() {
    // The list is read again first, so that a working copy just rebuilt or posted is among its
    // rows when it is selected.
    RefreshList();
    SetSelection(WorkingCode());
}

// --- moving between the pages

void TCustomtvnAutoLetterChoiceWizardForm::NextClick() {
    switch (CurrentPage()) {
    case wpIntro: IntroNext(); break;
    case wpRecipients: RecipientsNext(); break;
    case wpMessage: MessageNext(); break;
    case wpSave: break;
    }
}

// The save page edits nothing in the working copy, so leaving it posts nothing. The intro page has
// returned by the time 1 is subtracted, so the result is a valid page.
void TCustomtvnAutoLetterChoiceWizardForm::BackClick() {
    const TWizardPage page = CurrentPage();
    if (page == wpIntro)
        return;
    if (page == wpRecipients || page == wpMessage)
        PostWorkingCopy();
    ShowPage(TWizardPage(page - 1));
}

// Attachments belong to the message being prepared, not to the template, so a different start
// drops them.
void TCustomtvnAutoLetterChoiceWizardForm::IntroChoiceClicked() {
    AttachmentStringList.clear();
    UpdateAttachmentLine();
}

// Handles the three choices of the first page. A new template goes on with an empty name, which
// RebuildWorkingCopy receives in place of a template.
void TCustomtvnAutoLetterChoiceWizardForm::IntroNext() {
    QString name;
    if (ExistingTemplateChoice->isChecked() || DeleteTemplateChoice->isChecked()) {
        name = TemplateCombo->currentText().trimmed();
        if (name.isEmpty()) {
            TemplateCombo->setFocus();
            throw EWizardError(QStringLiteral("Existing template name is required"));
        }
        // Offers the template's own name on the save page, so saving changes back to it needs no
        // typing.
        SaveNameEdit->setText(name);
    }
    if (DeleteTemplateChoice->isChecked()) {
        if (MessageDlg(QStringLiteral("This will delete the ") + name + QStringLiteral(" template. Do you want to Proceed?"),
                       mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
            return;
        // The wizard stays on this page after deleting. The list is reloaded so that the name
        // disappears, and UpdateButtons disables the existing-template choice if that was the last
        // one.
        store_->DeleteTemplate(name);
        LoadTemplates();
        TemplateCombo->setCurrentIndex(-1);
        UpdateButtons();
        return;
    }
    // Going back and forth must not lose edits. With template "Renewal", then Back and Next again,
    // the name equals LastEmailCode and the working copy exists, so it is kept. Choosing "Welcome"
    // instead differs, and the copy is rebuilt from that template. A working copy that has gone
    // from the table is rebuilt too.
    if (name != LastEmailCode || !store_->TemplateExists(WorkingCode())) {
        store_->RebuildWorkingCopy(WorkingCode(), name, wizardType_);
        LastEmailCode = name;
    }
    // Has to come before the group choice is checked, because the QueryFile just loaded decides
    // between new and existing. Checking a button in code sends no clicked signal, so the loaded
    // file name is not cleared.
    LoadWorkingCopy();
    (copy_.QueryFile.isEmpty() ? NewGroupChoice : ExistingGroupChoice)->setChecked(true);
    SelectWorkingCopyItem();
    ShowPage(wpRecipients);
}

// Settles the letter type, the recipient group and the address column in that order, then posts
// them together. An Abort or error before the post leaves the page open and the table as it was,
// though a group file already written stays on disk.
void TCustomtvnAutoLetterChoiceWizardForm::RecipientsNext() {
    const bool sms = wizardType_ == IBulkMessageWizard::wtSMS;
    SubjectLabel->setVisible(!sms);
    SubjectEdit->setVisible(!sms);
    // Asked only while the copy has no type. Once answered, the code is kept in copy_, so going
    // back and forth does not ask again; after Cancel it is still empty and the question returns.
    if (copy_.TypeCode.isEmpty()) {
        if (wizardType_ != IBulkMessageWizard::wtMerge) {
            copy_.TypeCode = autoLetterTypeCode_;
        } else {
            const TBulkRecipientKind kind = RecipientKind();
            const QString text = kind == TBulkRecipientKind::Employers
                                     ? QStringLiteral("Do you want this document to be available for printing individual "
                                                      "letters from the employer form?")
                                     : QStringLiteral("Do you want this document to be available for printing individual "
                                                      "letters from the member form?");
            const TModalResult answer = MessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel);
            if (answer == mrCancel)
                Abort();
            // Yes gives "E" for employers and "M" for any other kind; No gives "G". For example, a
            // merge to members answered with Yes is stored as "M".
            copy_.TypeCode = answer == mrYes ? (kind == TBulkRecipientKind::Employers ? QStringLiteral("E") : QStringLiteral("M"))
                                             : QStringLiteral("G");
        }
    }
    if (NewGroupChoice->isChecked()) {
        QString name;
        if (!InputQuery(QStringLiteral("New recipient group"), QStringLiteral("Enter name of new recipient group:"), name))
            Abort();
        name = name.trimmed();
        if (name.isEmpty())
            Abort();
        // The group is a file of the query folder: a typed folder would put it somewhere else.
        if (name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
            throw EWizardError(QStringLiteral("Enter a group name without a folder."));
        // The user may type the extension or leave it out: "Retirees" and "Retirees.MPQ" both end
        // as "Retirees.mpq". The 4 is the length of ".mpq".
        if (name.endsWith(QLatin1String(".mpq"), Qt::CaseInsensitive))
            name.chop(4);
        const QString file = name + QStringLiteral(".mpq");
        if (QFileInfo::exists(QueryPath(file)) &&
            !Confirmed(QStringLiteral("A group named ") + name +
                           QStringLiteral(" already exists.  Do you want to overwrite the existing information?"),
                       mtWarning))
            Abort();
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->InitializeMarloxForm(false);
        // The builder needs the tables and fields of the present kind of recipients before it
        // creates the query.
        SetupRecipientQueryBuilder();
        // The builder writes the file before its designer opens; the group is there once the file is.
        const bool saved = QueryBuilder.MakeAndSaveQuery(name);
        if (!saved && !QFileInfo::exists(QueryPath(file)))
            Abort();
        QueryFileEdit->setText(file);
        // From here on the new group is an existing one: coming back to this page and pressing
        // Next offers to edit it instead of asking for a name again.
        ExistingGroupChoice->setChecked(true);
    } else if (ExistingGroupChoice->isChecked()) {
        if (QueryFileEdit->text().trimmed().isEmpty())
            throw EWizardError(QStringLiteral("Existing group of recipients must be selected"));
        if (AskEditRecipients()) {
            SetupRecipientQueryBuilder();
            // If the builder does not report success, the step stops here and the recipients page
            // stays open with its group unchanged.
            if (!QueryBuilder.Activate(QueryFileEdit->text().trimmed()))
                Abort();
        }
    }
    // The address column follows the kind of recipients, also for a kind never clicked (a new
    // template's default names no column of a member or employer query).
    if (RecipientKind() != TBulkRecipientKind::Other)
        copy_.AddressField = GetDestinationFieldName(RecipientKind());
    // AddressField has no control of its own and reaches the table only through copy_, so it must
    // be set before this post. The post also brings copy_.QueryFile up to date for the label
    // below.
    PostWorkingCopy();
    RecipientsLabel->setText(QStringLiteral("Recipients: ") + copy_.QueryFile);
    ShowPage(wpMessage);
}

// Reaches the save page without sending, so a message can be kept as a template only.
void TCustomtvnAutoLetterChoiceWizardForm::MessageNext() {
    PostWorkingCopy();
    SaveQuestionLabel->setText(QStringLiteral("Do you want to save this message and settings as a template for future ") +
                               WizardCaptions(wizardType_).SaveWord);
    ShowPage(wpSave);
}

// --- the recipients page

QString TCustomtvnAutoLetterChoiceWizardForm::QueryPath(const QString& queryFile) const {
    // Working copies hold bare file names; this puts the query folder in front, so "Retirees.mpq"
    // becomes that file inside QueryFolder.
    return QDir(QueryFolder).filePath(queryFile.trimmed());
}

void TCustomtvnAutoLetterChoiceWizardForm::RecipientKindClick() {
    // The copy being loaded already carries its recipients and address field; only a change made
    // by the user may replace them.
    if (loading_)
        return;
    const QString column = GetDestinationFieldName(RecipientKind());
    const QString file = QueryFileEdit->text().trimmed();
    if (ExistingGroupChoice->isChecked() && !file.isEmpty()) {
        QueryBuilder.QueryFolder = QueryFolder;
        QueryBuilder.SetFileName(QueryPath(file));
        QString sql;
        // An EAbort from the builder is swallowed and leaves sql empty, so the check below is made
        // on an empty text. Other exceptions go on to the caller.
        try {
            sql = QueryBuilder.GetSQLText();
        } catch (const EAbort&) {
        }
        // A group without the kind's address column cannot reach those recipients.
        if (!SelectListMentions(sql, column)) {
            // Both places are cleared because EditedCopy takes the name from the box, while copy_
            // serves the code that reads it directly.
            QueryFileEdit->clear();
            copy_.QueryFile.clear();
        }
    }
    // These two are changed in memory only; they reach the table with the next PostWorkingCopy.
    copy_.AddressField = column;
    copy_.Recipients = BulkRecipientsCode(RecipientKind());
}

void TCustomtvnAutoLetterChoiceWizardForm::SelectClick() {
    const QString chosen = ChooseQueryFile ? ChooseQueryFile(QueryFolder) : QString();
    if (chosen.isEmpty())
        return;
    // Only the name is kept, because QueryPath adds the query folder again wherever the file is
    // used.
    const QString bare = QFileInfo(chosen).fileName();
    // Only e-mail checks the query already at this point. A refusal aborts before the box is
    // written, so the earlier choice remains.
    if (wizardType_ == IBulkMessageWizard::wtEmail) {
        const QString column = GetDestinationFieldName(RecipientKind());
        QueryBuilder.QueryFolder = QueryFolder;
        QueryBuilder.SetFileName(QueryPath(bare));
        QString sql;
        try {
            sql = QueryBuilder.GetSQLText();
        } catch (const EAbort&) {
        }
        if (!SelectListMentions(sql, column)) {
            MessageDlg(QStringLiteral("The query file you have selected does not contain recipient email addresses for type: ") +
                           BulkRecipientCaption(RecipientKind()) +
                           QStringLiteral(".  Please select a different query file or change the ") +
                           QStringLiteral("type of recipients"),
                       mtError, TMsgDlgButtons(mbOK));
            Abort();
        }
    }
    QueryFileEdit->setText(bare);
    ExistingGroupChoice->setChecked(true);
}

// --- the message page

void TCustomtvnAutoLetterChoiceWizardForm::UpdateCharacterCount() {
    // The label is visible only for text messages, so the other types skip the work.
    if (wizardType_ != IBulkMessageWizard::wtSMS)
        return;
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two.
    const TTextCount count = TextCharacterCount(int(MessageEdit->toPlainText().size()));
    CharacterCountLabel->setText(count.Text);
    QFont font = CharacterCountLabel->font();
    font.setBold(count.OverLimit);
    CharacterCountLabel->setFont(font);
    QPalette palette = CharacterCountLabel->palette();
    // Taken from the application and not from the label, whose own palette may still be red from
    // the last call; this is how the colours return to normal once the text is short enough.
    const QPalette normal = QApplication::palette(CharacterCountLabel);
    palette.setColor(QPalette::Window, count.OverLimit ? QColor(Qt::red) : normal.color(QPalette::Window));
    palette.setColor(QPalette::WindowText, count.OverLimit ? QColor(Qt::white) : normal.color(QPalette::WindowText));
    CharacterCountLabel->setPalette(palette);
}

// Shows file names without their folders, while AttachmentStringList keeps the entries as they are
// for sending. Call it after every change to that list, as nothing updates the line by itself.
void TCustomtvnAutoLetterChoiceWizardForm::UpdateAttachmentLine() {
    QStringList names;
    for (const QString& file : AttachmentStringList)
        names << QFileInfo(file).fileName();
    AttachmentsLabel->setText(QStringLiteral("Attachments: ") +
                              (names.isEmpty() ? QStringLiteral("None") : names.join(QStringLiteral("; "))));
}

void TCustomtvnAutoLetterChoiceWizardForm::AttachmentsClick() {
    GetMeOneOrMoreFiles(AttachmentStringList, QStringLiteral("Manage File Attachments"));
    UpdateAttachmentLine();
}

void TCustomtvnAutoLetterChoiceWizardForm::SourceBrowseClick() {
    // A cancelled dialog gives an empty name and leaves the field alone. StoredSourceName shortens
    // the choice for storage, and FullSourceName is applied again wherever the file is needed.
    const QString chosen = ChooseOpenFile(this, QStringLiteral("Choose an existing letter file"), DocumentDirectory, kRtfFilter);
    if (!chosen.isEmpty())
        SourceFileEdit->setText(StoredSourceName(chosen, DocumentDirectory));
}

void TCustomtvnAutoLetterChoiceWizardForm::SourceNewClick() {
    const QString source = SourceFileEdit->text().trimmed();
    // Asks for a name only when the field is blank or its file already exists, so New does not
    // simply reopen an old document. If the field says "Notice.rtf" and there is no such file,
    // that name is used without a question.
    if (source.isEmpty() || QFileInfo::exists(FullSourceName(source, DocumentDirectory))) {
        QString typed;
        if (!InputQuery(QStringLiteral("Form Letter Document"), QStringLiteral("Enter document file name:"), typed))
            return;
        const QString name = NewDocumentName(typed, IMergeProcess::mmRTF);
        if (name.isEmpty())
            return;
        if (name.contains(u'/') || name.contains(u'\\'))
            throw EWizardError(QStringLiteral("Enter a file name without a folder."));
        SourceFileEdit->setText(name);
    }
    // The new document is opened by the ordinary edit path, which also checks the fields and posts
    // the working copy.
    SourceEditClick();
}

// Gathers every problem first, so the user sees them in one message, and posts only when there are
// none.
void TCustomtvnAutoLetterChoiceWizardForm::SourceEditClick() {
    const TBulkWorkingCopy edited = EditedCopy();
    QStringList problems;
    if (edited.SourceFile.isEmpty())
        problems << QStringLiteral("Source Document File is blank");
    problems << AutoLetterProblems({edited.Code, edited.QueryFile, QString()});
    if (!problems.isEmpty())
        throw EWizardError(AutoLetterProblemMessage(problems));
    // The merge form is given just the code of the working copy, so the edits have to be in the
    // table before SetAutoLetterInfo is called.
    PostWorkingCopy();
    TMergeProcessForm* merge = MergeForm();
    if (!merge)
        throw EWizardError(QStringLiteral("The auto letter feature is not available: the letter merge form is not in this build"));
    merge->MergeMethod = IMergeProcess::mmRTF;
    merge->SetupQueries();
    merge->SetAutoLetterInfo(WorkingCode());
    merge->SourceFile = FullSourceName(edited.SourceFile, DocumentDirectory);
    // Set before SetupGroupMergeQuery, which prepares the merge for this group; RunMerge comes
    // last, when source, query and option are all in place.
    merge->QueryFile = QueryPath(edited.QueryFile);
    merge->Option = fmsNoMerge;
    merge->SetupGroupMergeQuery(LimitToOneCheck->isChecked());
    merge->RunMerge();
}

// --- sending

void TCustomtvnAutoLetterChoiceWizardForm::SendCheck() {
    const QString file = QueryFileEdit->text().trimmed();
    if (file.isEmpty() || !QFileInfo::exists(QueryPath(file))) {
        // The page is changed before the error is raised, so the user lands on the field that
        // needs correcting.
        ShowPage(wpRecipients);
        QueryFileEdit->selectAll();
        throw EWizardError(QStringLiteral("Missing or Invalid Recipients File"));
    }
    // Only e-mail has a subject that matters here. A blank subject or message is allowed, but the
    // user has to confirm it.
    if (wizardType_ == IBulkMessageWizard::wtEmail && SubjectEdit->text().trimmed().isEmpty() &&
        !Confirmed(QStringLiteral("No subject line entered, continue anyway?"), mtWarning))
        Abort();
    if (MessageEdit->toPlainText().trimmed().isEmpty() &&
        !Confirmed(QStringLiteral("No message entered, continue anyway?"), mtWarning))
        Abort();
}

// Does not return: both answers end in Abort, so the send that found nobody never goes on to
// AfterSend. Yes opens the query for editing, and the user then presses Send again. No steps back
// one page, from the message to the recipients.
void TCustomtvnAutoLetterChoiceWizardForm::NoRecipients(const QString& message) {
    if (Confirmed(message, mtError)) {
        SetupRecipientQueryBuilder();
        QueryBuilder.Activate(QueryFileEdit->text().trimmed());
    } else {
        ShowPage(TWizardPage(CurrentPage() - 1));
    }
    Abort();
}

void TCustomtvnAutoLetterChoiceWizardForm::SendClick() {
    // Posted before anything is sent, because the merge form finds the letter by the code of the
    // working copy and not from the controls.
    PostWorkingCopy();
    switch (wizardType_) {
    case IBulkMessageWizard::wtMerge:
        SelectWorkingCopyItem();
        UpdateMenu();
        // The send uses this separate list; AttachmentStringList stays unchanged for the note in
        // FinishClick.
        AdditionalAttachmentList = AttachmentStringList;
        RunLetter(fmsPreview);
        break;
    case IBulkMessageWizard::wtEmail:
        SelectWorkingCopyItem();
        UpdateMenu();
        AdditionalAttachmentList = AttachmentStringList;
        SendCheck();
        try {
            SendMessageToAll();
        } catch (const ENoRecordsInQuery&) {
            NoRecipients(QStringLiteral("No email addresses were found.  Please edit the query provided and try again.  Do you "
                                        "want to edit the query now?"));
        }
        break;
    case IBulkMessageWizard::wtSMS:
    case IBulkMessageWizard::wtPushNotification:
        SendCheck();
        SendThroughService();
        break;
    }
    // Reached only when the send ended without an exception. A refusal or Abort leaves the wizard
    // on the page where it happened, and the user can try again.
    AfterSend();
}

// Sends texts and push notifications. The merge form supplies the letter and recipient queries,
// the adapter presents them for the chosen channel, and the service delivers them. Each missing
// part is reported before Notify is reached.
void TCustomtvnAutoLetterChoiceWizardForm::SendThroughService() {
    TMergeProcessForm* merge = MergeForm();
    if (!merge)
        throw EWizardError(QStringLiteral("The auto letter feature is not available: the letter merge form is not in this build"));
    merge->SetupQueries();
    merge->SetAutoLetterInfo(WorkingCode());
    try {
        // Members pass their ID column as an extra argument, employers use the plain form, and a
        // missing recipient type is refused.
        switch (RecipientKind()) {
        case TBulkRecipientKind::Members: merge->SetupGroupMergeQuery(QStringLiteral("Member.member_table_id"), false); break;
        case TBulkRecipientKind::Employers: merge->SetupGroupMergeQuery(false); break;
        case TBulkRecipientKind::Other: throw EWizardError(QStringLiteral("Recipient Type must be defined."));
        }
    } catch (const ENoRecordsInQuery&) {
        NoRecipients(QStringLiteral("No phone numbers were found.  Please edit the query provided and try again.  Do you want "
                                    "to edit the query now?"));
    }
    // SendClick brings only the text and push types here, so whatever is not a text goes out as a
    // push notification.
    const auto channel = wizardType_ == IBulkMessageWizard::wtSMS ? TCommunicationsChannelType::cctSMS
                                                                  : TCommunicationsChannelType::cctPushNotification;
    auto* database = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(DatabaseName));
    TAutoLetterCommunicationsAdapter adapter(merge->AutoLetterQuery, merge->MergeQuery, channel, DatabaseName,
                                             database ? database->CurrentUserID() : QString());
    // The column has to match both the recipients and the channel, so it is worked out at sending
    // time and not taken from the stored copy.
    adapter.DestinationFieldname = GetDestinationFieldName(RecipientKind());
    TCommunicationsService* service = ProgramCommunicationsService();
    if (!service)
        throw EWizardError(QStringLiteral("Communications Service must be enabled."));
    // The service's progress reports come here for this send only.
    struct TRestore {
        // The callbacks capture this wizard, while the service is the program's and may outlive
        // it. The destructor detaches them on every way out, including an exception from Notify,
        // and closes a progress window that is still open.
        TCommunicationsService* service;
        TCustomtvnAutoLetterChoiceWizardForm* wizard;
        ~TRestore() {
            service->OnSendStart = nullptr;
            service->OnSendProgress = nullptr;
            service->OnSendEnd = nullptr;
            wizard->ProgressEnd();
        }
    } restore{service, this};
    service->OnSendStart = [this](TCommunicationsGateway* sender) { ProgressStart(sender); };
    service->OnSendProgress = [this](TCommunicationsGateway*, int current, int total, const QString& text) {
        ProgressReport(current, total, text);
    };
    service->OnSendEnd = [this](TCommunicationsGateway*) { ProgressEnd(); };
    service->Notify(adapter);
}

// Sending runs inside the button's handler, so the event loop does not turn by itself;
// processEvents lets the new window paint.
void TCustomtvnAutoLetterChoiceWizardForm::ProgressStart(TCommunicationsGateway*) {
    progress_ = std::make_unique<TfrmProgress>();
    progress_->setWindowTitle(QStringLiteral("Progress..."));
    progress_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    progress_->show();
    QApplication::processEvents();
}

// A report that comes before the start or after the end finds no window and is ignored.
void TCustomtvnAutoLetterChoiceWizardForm::ProgressReport(int current, int total, const QString& text) {
    if (!progress_)
        return;
    progress_->SetMax(total);
    progress_->SetPosition(current);
    progress_->SetComment(text);
    QApplication::processEvents();
}

// May run twice for one send, once from OnSendEnd and once from the cleanup in SendThroughService;
// the second call finds no window and returns.
void TCustomtvnAutoLetterChoiceWizardForm::ProgressEnd() {
    if (!progress_)
        return;
    progress_.reset();
    QApplication::processEvents();
}

void TCustomtvnAutoLetterChoiceWizardForm::AfterSend() {
    SaveQuestionLabel->setText(QStringLiteral("Do you want to save this message and settings as a template for future ") +
                               WizardCaptions(wizardType_).SaveWord);
    ShowPage(wpSave);
    // Cleared so that these files do not go along with a later send from the base form.
    AdditionalAttachmentList.clear();
}

// --- the end

void TCustomtvnAutoLetterChoiceWizardForm::FinishClick() {
    // SaveAsTemplate is given only the working copy's code and the new name, so the last edits
    // must be in the table first.
    PostWorkingCopy();
    if (SaveAsChoice->isChecked()) {
        const QString name = SaveNameEdit->text().trimmed();
        if (name.isEmpty()) {
            SaveNameEdit->setFocus();
            throw EWizardError(QStringLiteral("Name is required for saving settings"));
        }
        // Codes of working copies are refused, the present user's and others' alike: a template
        // under such a code would be taken for somebody's unfinished message.
        if (name.compare(WorkingCode(), Qt::CaseInsensitive) == 0 || IsWorkingCopyCode(name)) {
            SaveNameEdit->setFocus();
            SaveNameEdit->selectAll();
            throw EWizardError(QStringLiteral("The name \"") + name + QStringLiteral("\" is not allowed, please select a different name"));
        }
        // Looked up once and used twice: to ask before overwriting, and to tell SaveAsTemplate
        // whether the name is already there.
        const bool exists = store_->TemplateExists(name);
        if (exists && !Confirmed(QStringLiteral("Overwrite current settings for ") + name + QStringLiteral("?"), mtConfirmation))
            Abort();
        store_->SaveAsTemplate(WorkingCode(), name, exists);
        QString said = QStringLiteral("Settings saved.");
        if (!AttachmentStringList.isEmpty())
            said += QStringLiteral("  Please note that attachment information is not saved with these settings.  ") +
                    QStringLiteral("Any attached files will need to be re-attached at the time of next usage.");
        MessageDlg(said, mtInformation, TMsgDlgButtons(mbOK));
    } else {
        // Without saving, the working copy has served its purpose and is removed; the next run
        // then has none to reuse.
        store_->DeleteWorkingCopy(WorkingCode());
    }
    // Any other name, including the empty one of a new template, now differs from LastEmailCode,
    // so IntroNext would rebuild the working copy instead of reusing a finished one.
    LastEmailCode = QStringLiteral("Gooferufus");
    CloseWizard();
}

void TCustomtvnAutoLetterChoiceWizardForm::CancelClick() {
    // Edits not yet posted stay on the pages only; the working copy waits for this person's next run.
    CloseWizard();
}

void TCustomtvnAutoLetterChoiceWizardForm::CloseWizard() {
    // The next run starts anew on "Intro", from the table; the handler that asked returns first.
    QTimer::singleShot(0, this, [this] {
        close();
        // The form deletes itself, so it must have been created with new, and no caller may keep
        // using its pointer after closing.
        deleteLater();
    });
}
