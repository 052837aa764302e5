#include "comms/screens/AutoLetterChoice.h"

#include "comms/screens/AutoLetterRules.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/OneStatement.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString TextOf(TDataSet& data, const QString& name) {
    TField* field = data.FindField(name);
    return field ? field->AsString().trimmed() : QString();
}

}  // namespace

TCustomtvnAutoLetterChoiceForm::TCustomtvnAutoLetterChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustomtvnAutoLetterChoiceForm"));
    setWindowTitle(QStringLiteral("Communications"));
    edit_->SetSQLText(QStringLiteral("Select * from Auto_Letter\nwhere Auto_Letter_Code=:Auto_Letter_Code"));
    view_->SetSQLText(AutoLetterListQuery(false, QString(), TLetterMergeTypeFilter::Both, true, true).Sql);
    // A new letter starts as a group and individual letter that makes no notes.
    edit_->OnNewRecord = [](TDataSet& ds) {
        for (const auto& [name, value] : {std::pair{"EMAIL_AS_ATTACHMENT", "F"}, {"CREATE_NOTE", "F"}, {"MERGE_TYPE", "B"}})
            if (TField* f = ds.FindField(QString::fromLatin1(name)))
                f->SetAsString(QString::fromLatin1(value));
    };
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Communications Entry");
    list->IndexField = QStringLiteral("AUTO_LETTER_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("AUTO_LETTER_TYPE_CODE"), QStringLiteral("MERGE_TYPE"),
                           QStringLiteral("NEXT_PRINT_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoLetterEditForm"));
    list->UseDefaultDblClickEvent = false;
    list->OnDblClick = [this](QObject*) { SendTBClick(); };
    BuildDisplayPanel();
    BuildSendButton();
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateSendButton(); });
    UpdateSendButton();
}

TCustomtvnAutoLetterChoiceForm::~TCustomtvnAutoLetterChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomtvnAutoLetterChoiceForm::BuildDisplayPanel() {
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("ChoiceToolbar"));
    DisplayPanel = new QWidget(toolbar ? static_cast<QWidget*>(toolbar) : this);
    DisplayPanel->setObjectName(QStringLiteral("DisplayPanel"));
    auto* layout = new QHBoxLayout(DisplayPanel);
    layout->setContentsMargins(4, 0, 4, 0);
    DisplayTypeCheck = new QCheckBox(QStringLiteral("Display One Type:"), DisplayPanel);
    DisplayTypeCheck->setObjectName(QStringLiteral("DisplayTypeCheck"));
    TypeCombo = new QComboBox(DisplayPanel);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    TypeCombo->setEnabled(false);
    TypeCombo->setMinimumContentsLength(12);
    MergeTypeGroup = new TRadioGroup(DisplayPanel);
    MergeTypeGroup->setObjectName(QStringLiteral("MergeTypeGroup"));
    MergeTypeGroup->SetCaption(QStringLiteral("Display Merge Types: "));
    MergeTypeGroup->SetColumns(3);
    MergeTypeGroup->SetItems({QStringLiteral("Group"), QStringLiteral("Indiv"), QStringLiteral("Both")});
    MergeTypeGroup->SetItemIndex(2);
    layout->addWidget(DisplayTypeCheck);
    layout->addWidget(TypeCombo);
    layout->addWidget(MergeTypeGroup);
    if (toolbar)
        toolbar->addWidget(DisplayPanel);
    connect(DisplayTypeCheck, &QCheckBox::toggled, this, [this](bool on) {
        TypeCombo->setEnabled(on);
        if (loaded_)
            Shown([this] { FilterList(); });
    });
    connect(TypeCombo, &QComboBox::activated, this, [this] {
        if (loaded_)
            Shown([this] { FilterList(); });
    });
    MergeTypeGroup->OnClick = [this](QObject*) {
        if (loaded_)
            Shown([this] { FilterList(); });
    };
}

void TCustomtvnAutoLetterChoiceForm::BuildSendButton() {
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("ChoiceToolbar"));
    SendTB = new QToolButton(toolbar ? static_cast<QWidget*>(toolbar) : this);
    SendTB->setObjectName(QStringLiteral("SendTB"));
    SendTB->setText(QStringLiteral("Send"));
    SendTB->setPopupMode(QToolButton::MenuButtonPopup);
    SendMenu = new QMenu(SendTB);
    SendMenu->setObjectName(QStringLiteral("SendMenu"));
    auto item = [this](const char* name, const QString& caption, const QString& hint, const std::function<void()>& run) {
        QAction* action = SendMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, [this, run] { Shown(run); });
        return action;
    };
    EditSourceItem = item("EditSource1", QStringLiteral("&Edit Source Document"), QString(), [this] { RunLetter(fmsNoMerge); });
    PrintItem = item("PrintMerged1", QStringLiteral("&Print Merged Documents"), QString(), [this] { RunLetter(fmsPrint); });
    PreviewItem = item("PreviewMerged1", QStringLiteral("Pre&view Merged Documents"), QString(), [this] { RunLetter(fmsPreview); });
    EmailMessageItem = item("EmailMessage1", QStringLiteral("Email &Message"), QStringLiteral("Send a message to selected addresses"),
                            [this] { SendMessageToAll(); });
    EmailMergeItem = item("EmailMerged1", QStringLiteral("&Email Merged Documents"),
                          QStringLiteral("Merge a document and email to selected addresses"), [this] { RunLetter(fmsEmail); });
    SendTB->setMenu(SendMenu);
    // The actions follow the letter each time the menu drops down.
    connect(SendMenu, &QMenu::aboutToShow, this, [this] { Shown([this] { UpdateMenu(); }); });
    connect(SendTB, &QToolButton::clicked, this, [this] { SendTBClick(); });
    if (toolbar)
        toolbar->addWidget(SendTB);
}

bool TCustomtvnAutoLetterChoiceForm::Shown(const std::function<void()>& action) {
    // No exception reaches the event loop: an error is shown, a silent abort ends quietly.
    try {
        action();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    return false;
}

void TCustomtvnAutoLetterChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    edit_->SetDatabaseName(DatabaseName);
    view_->SetDatabaseName(DatabaseName);
    Shown([this] { SchemaProblem = MissingAutoLetterSchema(DatabaseName); });
}

void TCustomtvnAutoLetterChoiceForm::FormShow(QObject* sender) {
    if (!SchemaProblem.isEmpty()) {
        // Adding the table or its columns is database maintenance's work, never a screen's.
        AutoShowDone = true;  // no offer to create the first letter in a table that is not there
        MessageDlg(SchemaProblem, mtError, TMsgDlgButtons(mbOK));
        QTimer::singleShot(0, this, [this] {
            close();
            deleteLater();
        });
        return;
    }
    TListChoiceEntryForm::FormShow(sender);
    TCustomMainForm* main = TCustomMainForm::Instance();
    // Any failure to make the merge form is said once, after the feature's name, and the screen closes.
    QString failure;
    try {
        if (main && !main->MergeForm()) {
            main->InitializeMergeForm(WordProcessorCheck());
            FWeMadeForm = main->MergeForm() != nullptr;
        }
        if (!MergeForm())
            throw std::runtime_error("the letter merge form is not in this build");
    } catch (const EAbort&) {
        // The person declined (the printer choice) or was already told why: the screen just closes.
        AutoShowDone = true;
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    } catch (const std::exception& e) {
        failure = ExceptionMessage(e);
    }
    if (!failure.isEmpty() || !MergeForm()) {
        AutoShowDone = true;  // a screen that closes offers no first letter
        QApplication::restoreOverrideCursor();
        MessageDlg(QStringLiteral("The auto letter communications feature is not available: ") + failure, mtError,
                   TMsgDlgButtons(mbOK));
        QTimer::singleShot(0, this, [this] {
            close();
            deleteLater();
        });
        return;
    }
    if (!HideType)
        Shown([this] { LoadTypes(); });
    DisplayTypeCheck->setVisible(!HideType);
    TypeCombo->setVisible(!HideType);
    MergeTypeGroup->setVisible(!HideMergeType);
    loaded_ = true;
    Shown([this] { FilterList(); });
    UpdateSendButton();
}

void TCustomtvnAutoLetterChoiceForm::FormClose(QObject* sender, TCloseAction& action) {
    TListChoiceEntryForm::FormClose(sender, action);
    if (FWeMadeForm) {
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->FreeMergeForm();
        FWeMadeForm = false;
    }
}

TMergeProcessForm* TCustomtvnAutoLetterChoiceForm::MergeForm() const {
    TCustomMainForm* main = TCustomMainForm::Instance();
    return main ? qobject_cast<TMergeProcessForm*>(main->MergeForm()) : nullptr;
}

void TCustomtvnAutoLetterChoiceForm::LoadTypes() {
    TQuery types;
    types.SetDatabaseName(DatabaseName);
    types.SetSQLText(QStringLiteral("select Auto_Letter_Type_Code, Description from Auto_Letter_Type order by Auto_Letter_Type_Code"));
    types.Open();
    const QString current = TypeCombo->currentData().toString();
    TypeCombo->clear();
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = TextOf(types, QStringLiteral("AUTO_LETTER_TYPE_CODE"));
        const QString description = TextOf(types, QStringLiteral("DESCRIPTION"));
        TypeCombo->addItem(description.isEmpty() ? code : code + QStringLiteral(" - ") + description, code);
    }
    types.Close();
    const int index = TypeCombo->findData(current);
    TypeCombo->setCurrentIndex(index >= 0 ? index : (TypeCombo->count() > 0 ? 0 : -1));
}

void TCustomtvnAutoLetterChoiceForm::FilterList() {
    const TAutoLetterListQuery query =
        AutoLetterListQuery(DisplayTypeCheck->isChecked(), TypeCombo->currentData().toString(),
                            static_cast<TLetterMergeTypeFilter>(qBound(0, MergeTypeGroup->ItemIndex(), 2)), HideType, HideMergeType);
    view_->Close();
    view_->SetSQLText(query.Sql);
    for (const auto& [name, value] : query.Params)
        view_->QueryParams().ParamByName(name).SetValue(value);
    view_->Open();
    RefreshList();
    UpdateSendButton();
}

QString TCustomtvnAutoLetterChoiceForm::SelectedCode() const {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    return item ? item->text(0).trimmed() : QString();
}

void TCustomtvnAutoLetterChoiceForm::UpdateSendButton() { SendTB->setEnabled(!SelectedCode().isEmpty()); }

TAutoLetterFacts TCustomtvnAutoLetterChoiceForm::LetterFacts(const TMergeProcessForm& merge) const {
    TAutoLetterFacts facts;
    facts.HasQuery = !merge.QueryText.trimmed().isEmpty() || (!merge.QueryFile.isEmpty() && QFileInfo::exists(merge.QueryFile));
    facts.SourceExists = !merge.SourceFile.isEmpty() && QFileInfo::exists(merge.SourceFile);
    facts.HasAddressColumn = !merge.AddressFieldName.trimmed().isEmpty();
    facts.HasMessage = !merge.MessageText.trimmed().isEmpty();
    return facts;
}

bool TCustomtvnAutoLetterChoiceForm::UpdateMenu() {
    const QString code = SelectedCode();
    TMergeProcessForm* merge = MergeForm();
    if (code.isEmpty() || !merge)
        return false;
    merge->SetupQueries();
    merge->SetAutoLetterInfo(code);
    const TAutoLetterSendState state = AutoLetterSendState(LetterFacts(*merge), HideDocument, HideEMailMerge, HideEmail);
    for (QAction* action : {EditSourceItem, PrintItem, PreviewItem}) {
        action->setVisible(state.DocumentVisible);
        action->setEnabled(state.DocumentEnabled);
    }
    EmailMergeItem->setVisible(state.EmailMergeVisible);
    EmailMergeItem->setEnabled(state.EmailMergeEnabled);
    EmailMessageItem->setVisible(state.MessageVisible);
    EmailMessageItem->setEnabled(state.MessageEnabled);
    return true;
}

void TCustomtvnAutoLetterChoiceForm::SendTBClick() {
    Shown([this] {
        if (UpdateMenu() && PreviewItem->isVisible() && PreviewItem->isEnabled())
            RunLetter(fmsPreview);
    });
}

void TCustomtvnAutoLetterChoiceForm::RunLetter(TfmsMergeOptions option) {
    const QString code = SelectedCode();
    TMergeProcessForm* merge = MergeForm();
    if (code.isEmpty() || !merge)
        return;
    struct Cleanup {
        TMergeProcessForm* merge;
        ~Cleanup() {
            merge->AdditionalAttachmentList.clear();
            QApplication::restoreOverrideCursor();
        }
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Cleanup cleanup{merge};
    merge->MergeMethod = MergeDocumentFormat;
    merge->AdditionalAttachmentList = AdditionalAttachmentList;
    merge->EMailFrom = EMailFrom;
    merge->SetupQueries();
    merge->SetAutoLetterInfo(code);
    if (option != fmsPrint && option != fmsEmail)
        merge->CreateNote = false;
    merge->Option = option;
    merge->SetupGroupMergeQuery(false);
    const int notesBefore = merge->NotesWritten;
    merge->RunMerge();
    // An e-mail run writes the notes of the mails that went itself; the question is only for a run
    // that wrote none, so no member gets the same note twice.
    if (option == fmsEmail && !HideEmail && !HideNotes && merge->CreateNote && merge->NotesWritten == notesBefore) {
        QApplication::restoreOverrideCursor();
        if (MessageDlg(QStringLiteral("Create Notes?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
            merge->CreateNotes();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (option == fmsPrint && !HideReminder)
        AdvanceNextPrintDate(code);
}

void TCustomtvnAutoLetterChoiceForm::AdvanceNextPrintDate(const QString& code) {
    // The row is read again just before: another workstation may have changed its schedule.
    TQuery current;
    current.SetDatabaseName(DatabaseName);
    current.SetSQLText(QStringLiteral("select * from Auto_Letter where Auto_Letter_Code = :CODE"));
    current.ParamByName(QStringLiteral("CODE")).SetValue(code);
    current.Open();
    if (current.IsEmpty())
        return;
    TClientDataSet row;
    CopyCurrentRow(current, row);
    current.Close();
    const QString method = TextOf(row, QStringLiteral("METHOD"));
    if (method != QLatin1String("R") && method != QLatin1String("A"))
        return;
    TField* next = row.FieldByName(QStringLiteral("NEXT_PRINT_DATE"));
    ResetNextProcessDate(row.FieldByName(QStringLiteral("METHOD")), row.FieldByName(QStringLiteral("FREQUENCY")),
                         row.FieldByName(QStringLiteral("REMINDER_DAY")), next);
    ExecOne(DatabaseName,
            QStringLiteral("update Auto_Letter set Frequency = :F, Reminder_Day = :D, Next_Print_Date = :N "
                           "where Auto_Letter_Code = :C"),
            {{QStringLiteral("F"), TextOf(row, QStringLiteral("FREQUENCY"))},
             {QStringLiteral("D"), TextOf(row, QStringLiteral("REMINDER_DAY"))},
             {QStringLiteral("N"), next->AsDate()},
             {QStringLiteral("C"), code}});
}

void TCustomtvnAutoLetterChoiceForm::SendMessageToAll() {
    const QString code = SelectedCode();
    TMergeProcessForm* merge = MergeForm();
    if (code.isEmpty() || !merge)
        return;
    merge->AdditionalAttachmentList = AdditionalAttachmentList;
    try {
        merge->SendEMailMessage(code, true, true, false);
    } catch (...) {
        merge->AdditionalAttachmentList.clear();
        throw;
    }
    merge->AdditionalAttachmentList.clear();
    if (!HideNotes && merge->CreateNote &&
        MessageDlg(QStringLiteral("Create Notes?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes) {
        merge->Option = fmsEmail;
        merge->CreateNotes();
    }
}

TCustomAutoLetterChoiceForm::TCustomAutoLetterChoiceForm(QWidget* owner) : TCustomtvnAutoLetterChoiceForm(owner) {
    setObjectName(QStringLiteral("CustomAutoLetterChoiceForm"));
    setWindowTitle(QStringLiteral("Communications and Auto Letters"));
}

void TCustomAutoLetterChoiceForm::FormShow(QObject* sender) {
    // The settings are read before the list and the merge form are set up.
    auto option = [](const char* name) -> TtvnOptionItem* {
        return GlobalOptionForm() ? FindOption(QString::fromLatin1(name)) : nullptr;
    };
    TtvnOptionItem* format = option("MergeDocumentFormat");
    MergeDocumentFormat = format && format->AsInteger() == 1 ? IMergeProcess::mmRTF : IMergeProcess::mmWord;
    if (TtvnOptionItem* from = option("EmailFrom"))
        EMailFrom = from->AsString();
    if (TtvnOptionItem* folder = option("QueryDirectory"))
        QueryFolder = folder->AsString();
    TCustomtvnAutoLetterChoiceForm::FormShow(sender);
}

TAutoLetterChoiceForm::TAutoLetterChoiceForm(QWidget* owner) : TCustomAutoLetterChoiceForm(owner) {
    setObjectName(QStringLiteral("AutoLetterChoiceForm"));
    setWindowTitle(QStringLiteral("Automatic Letters"));
}

void TAutoLetterChoiceForm::FormShow(QObject* sender) {
    TCustomAutoLetterChoiceForm::FormShow(sender);
    // The list view keeps the rows it loaded.
    AutoLetterLookupSDS().Close();
}
