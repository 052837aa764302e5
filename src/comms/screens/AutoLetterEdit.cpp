/*
 * Edits one letter record over several pages, from its listing data to its query, document, e-mail
 * and notes. Text boxes are bound to the record through DetailEditSource, while check boxes, combo
 * boxes and the radio group are filled by ShowRecord and write back through WriteField; the flag
 * showing_ keeps the filling from being taken for edits. FormShow supplies the dataset, settings
 * and merge form before SetFormOptions loads the choices and ShowRecord selects among them. The
 * document and message buttons post pending edits before they hand the letter's code to the merge
 * form.
 */
#include "comms/screens/AutoLetterEdit.h"

#include "comms/letters/merge/LetterMergeRoutines.h"
#include "comms/screens/AutoLetterChoice.h"
#include "comms/screens/AutoLetterEditRules.h"
#include "comms/screens/HTMLPreview.h"
#include "components/controls/tvnDBMemo.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/genutil/GenUtilShell.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/FileChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Edit Communication");

QString Quoted(const QString& name) { return u'"' + name + u'"'; }

}  // namespace

TCustomAutoLetterEditForm::TCustomAutoLetterEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoLetterEditForm"));
    setWindowTitle(kCaption);
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("SELECT_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_LETTER_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_PRINT_DATE"));
    QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
    QueryBuilder.RequiredFields = {QStringLiteral("MEMBER.MEMBER_TABLE_ID")};

    // The controls are bound while the constructor has no record to give them; FormShow attaches
    // the list's dataset to the same source later.
    auto bound = [this](QWidget* parent, const char* name, const char* field) {
        auto* edit = new TDBPictureEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDataSource(&DetailEditSource());
        edit->SetDataField(QString::fromLatin1(field));
        return edit;
    };
    auto memo = [this](QWidget* parent, const char* name, const char* field) {
        auto* edit = new TtvnDBMemo(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDataSource(&DetailEditSource());
        edit->SetDataField(QString::fromLatin1(field));
        return edit;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };

    // "&Basic": the listing above the reminder schedule.
    auto* listing = new QGroupBox(QStringLiteral("Listing Information"), BasicSheet());
    listing->setObjectName(QStringLiteral("ListingGroup"));
    ListingGroup = listing;
    auto* form = new QFormLayout(listing);
    CodeEdit = bound(listing, "CodeEdit", "AUTO_LETTER_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = bound(listing, "DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    TypeCombo = new QComboBox(listing);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    form->addRow(QStringLiteral("Type"), TypeCombo);
    MergeTypeGroup = new TRadioGroup(listing);
    MergeTypeGroup->setObjectName(QStringLiteral("MergeTypeGroup"));
    MergeTypeGroup->SetCaption(QStringLiteral("Merge Type:"));
    MergeTypeGroup->SetColumns(3);
    // The order fixes the indexes: OnClick below and ShowRecord both rely on 0 for 'G', 1 for 'I'
    // and 2 for 'B'.
    MergeTypeGroup->SetItems({QStringLiteral("Group"), QStringLiteral("Individual"), QStringLiteral("Both")});
    form->addRow(MergeTypeGroup);
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, listing);

    // "Query": the base's query group fills the page.
    QuerySheet = new QWidget(PageControl1());
    QuerySheet->setObjectName(QStringLiteral("QuerySheet"));
    auto* queryLayout = new QVBoxLayout(QuerySheet);
    QueryGroup()->setParent(QuerySheet);
    // Qt hides a widget when its parent changes, so the group has to be shown again after the
    // move.
    QueryGroup()->setVisible(true);
    queryLayout->addWidget(QueryGroup(), 1);
    PageControl1()->addTab(QuerySheet, QStringLiteral("Query"));

    // "Document"
    DocumentSheet = new QWidget(PageControl1());
    DocumentSheet->setObjectName(QStringLiteral("DocumentSheet"));
    auto* documentLayout = new QVBoxLayout(DocumentSheet);
    auto* mergeGroup = new QGroupBox(QStringLiteral("Merge Document Information"), DocumentSheet);
    mergeGroup->setObjectName(QStringLiteral("MergeDocumentGroup"));
    auto* mergeForm = new QFormLayout(mergeGroup);
    SourceFileEdit = bound(mergeGroup, "SourceFileEdit", "SOURCE_FILE");
    mergeForm->addRow(QStringLiteral("Source Document File"), SourceFileEdit);
    auto* sourceButtons = new QHBoxLayout;
    SourceBrowseButton = button(mergeGroup, "SourceBrowseButton", QStringLiteral("Browse"), QStringLiteral("Choose an existing letter file"));
    SourceNewButton = button(mergeGroup, "SourceNewButton", QStringLiteral("New"), QStringLiteral("Create a new document file"));
    SourceEditButton = button(mergeGroup, "SourceEditButton", QStringLiteral("Edit"), QStringLiteral("Edit the displayed file"));
    for (QPushButton* b : {SourceBrowseButton, SourceNewButton, SourceEditButton})
        sourceButtons->addWidget(b);
    sourceButtons->addStretch(1);
    mergeForm->addRow(QString(), sourceButtons);
    auto* destinationRow = new QHBoxLayout;
    DestinationFileEdit = bound(mergeGroup, "DestinationFileEdit", "DESTINATION_FILE");
    DestinationBrowseButton = button(mergeGroup, "DestinationBrowseButton", QStringLiteral("Browse"), QStringLiteral("Choose an output file"));
    destinationRow->addWidget(DestinationFileEdit, 1);
    destinationRow->addWidget(DestinationBrowseButton);
    mergeForm->addRow(QStringLiteral("Destination File"), destinationRow);
    LimitToOneCheck = new QCheckBox(QStringLiteral("Limit Query Result to 1 record when editing merge doc."), mergeGroup);
    LimitToOneCheck->setObjectName(QStringLiteral("LimitToOneCheck"));
    // Ticked at the start and not kept in the record; EditDocument passes the state to
    // SetupGroupMergeQuery.
    LimitToOneCheck->setChecked(true);
    mergeForm->addRow(LimitToOneCheck);
    documentLayout->addWidget(mergeGroup);
    documentLayout->addStretch(1);
    PageControl1()->addTab(DocumentSheet, QStringLiteral("Document"));

    // "Email "
    EmailSheet = new QWidget(PageControl1());
    EmailSheet->setObjectName(QStringLiteral("EmailSheet"));
    auto* emailForm = new QFormLayout(EmailSheet);
    AddressFieldEdit = bound(EmailSheet, "AddressFieldEdit", "EMAIL_ADDRESS_FIELDNAME");
    emailForm->addRow(QStringLiteral("Email Address Field Name"), AddressFieldEdit);
    SubjectEdit = bound(EmailSheet, "SubjectEdit", "EMAIL_SUBJECT_LINE");
    emailForm->addRow(QStringLiteral("Email Subject Line"), SubjectEdit);
    auto* emailFlags = new QHBoxLayout;
    AsAttachmentCheck = new QCheckBox(QStringLiteral("Send as attachment"), EmailSheet);
    AsAttachmentCheck->setObjectName(QStringLiteral("AsAttachmentCheck"));
    AsAttachmentCheck->setToolTip(QStringLiteral(
        "Check to include the letter as an attachment. Leave unchecked to put text of letter in email body."));
    AsHTMLCheck = new QCheckBox(QStringLiteral("Send as HTML"), EmailSheet);
    AsHTMLCheck->setObjectName(QStringLiteral("AsHTMLCheck"));
    PreviewButton = button(EmailSheet, "PreviewButton", QStringLiteral("Preview"), QString());
    // Hidden because AsHTMLCheck starts unticked; its toggled handler below shows and hides the
    // button from then on.
    PreviewButton->setVisible(false);
    SendMessageButton = button(EmailSheet, "SendMessageButton", QStringLiteral("Send Message"), QString());
    for (QWidget* w : std::initializer_list<QWidget*>{AsAttachmentCheck, AsHTMLCheck, PreviewButton, SendMessageButton})
        emailFlags->addWidget(w);
    emailFlags->addStretch(1);
    emailForm->addRow(emailFlags);
    auto* messageLabel = new QLabel(QStringLiteral("Email Message Text"), EmailSheet);
    messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    emailForm->addRow(messageLabel);
    MessageMemo = memo(EmailSheet, "MessageMemo", "MESSAGE_TEXT");
    emailForm->addRow(MessageMemo);
    PageControl1()->addTab(EmailSheet, QStringLiteral("Email "));

    // "Notes"
    NotesSheet = new QWidget(PageControl1());
    NotesSheet->setObjectName(QStringLiteral("NotesSheet"));
    auto* notesForm = new QFormLayout(NotesSheet);
    CreateNoteCheck = new QCheckBox(QStringLiteral("Create notes"), NotesSheet);
    CreateNoteCheck->setObjectName(QStringLiteral("CreateNoteCheck"));
    CreateNoteCheck->setToolTip(QStringLiteral("Check to create notes when letters are sent"));
    notesForm->addRow(CreateNoteCheck);
    NoteTypeCombo = new QComboBox(NotesSheet);
    NoteTypeCombo->setObjectName(QStringLiteral("NoteTypeCombo"));
    NoteTypeCombo->setEnabled(false);
    notesForm->addRow(QStringLiteral("Note Type"), NoteTypeCombo);
    NoteTextMemo = memo(NotesSheet, "NoteTextMemo", "NOTE_TEXT");
    notesForm->addRow(QStringLiteral("Note Text"), NoteTextMemo);
    PageControl1()->addTab(NotesSheet, QStringLiteral("Notes"));

    // Held as a callable, so the way the preview is shown can be replaced. The default blocks
    // until the window is closed.
    ShowPreview = [](THTMLPreviewForm& preview) { preview.exec(); };

    // The signal activated comes from a choice by the user and not from setCurrentIndex, so
    // filling the combo box does not reach this handler. The blank first item carries an empty
    // value, which clears the type.
    connect(TypeCombo, &QComboBox::activated, this,
            [this] { WriteField(QStringLiteral("AUTO_LETTER_TYPE_CODE"), TypeCombo->currentData()); });
    MergeTypeGroup->OnClick = [this](QObject*) {
        static const char* const codes[] = {"G", "I", "B"};
        const int index = MergeTypeGroup->ItemIndex();
        // An index of -1, with no button chosen, writes nothing and also keeps the array access in
        // range.
        if (index >= 0 && index < 3)
            WriteField(QStringLiteral("MERGE_TYPE"), QString::fromLatin1(codes[index]));
    };
    // The click handlers run inside Guarded because an exception must not leave a Qt slot.
    connect(SourceBrowseButton, &QPushButton::clicked, this, [this] { Guarded([this] { SourceBrowseClick(); }); });
    connect(SourceNewButton, &QPushButton::clicked, this, [this] { Guarded([this] { SourceNewClick(); }); });
    connect(SourceEditButton, &QPushButton::clicked, this, [this] { Guarded([this] { SourceEditClick(); }); });
    connect(DestinationBrowseButton, &QPushButton::clicked, this, [this] { Guarded([this] { DestinationBrowseClick(); }); });
    connect(SendMessageButton, &QPushButton::clicked, this, [this] { Guarded([this] { SendMessageClick(); }); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { Guarded([this] { PreviewClick(); }); });
    // Whether to send as HTML is not written to the record; SendMessageClick reads the box when it
    // sends.
    connect(AsHTMLCheck, &QCheckBox::toggled, this, [this](bool on) { PreviewButton->setVisible(on); });
    // Unlike activated, toggled also fires when ShowRecord sets the box. WriteField returns early
    // then because showing_ is set; without that, moving to another record could put it into edit
    // mode.
    connect(AsAttachmentCheck, &QCheckBox::toggled, this, [this](bool on) {
        WriteField(QStringLiteral("EMAIL_AS_ATTACHMENT"), on ? QStringLiteral("T") : QStringLiteral("F"));
    });
    connect(CreateNoteCheck, &QCheckBox::toggled, this, [this](bool on) {
        NoteTypeCombo->setEnabled(on);
        WriteField(QStringLiteral("CREATE_NOTE"), on ? QStringLiteral("T") : QStringLiteral("F"));
    });
    connect(NoteTypeCombo, &QComboBox::activated, this,
            [this] { WriteField(QStringLiteral("NOTE_TYPE_CODE"), NoteTypeCombo->currentData()); });
    // The reminder controls report changes made by code as well, so these four handlers depend on
    // showing_ while ShowSchedule fills them.
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_PRINT_DATE"), date); });
    // "New" and "Edit" of the query set the builder up for this letter first.
    for (QPushButton* b : {NewQueryButton(), EditQueryButton()}) {
        // Drops the handlers connected to the button earlier, so that one click does not run the
        // query action twice.
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        // Captured by value, because the handler runs long after the loop and its variables are
        // gone.
        const bool isNew = b == NewQueryButton();
        connect(b, &QPushButton::clicked, this, [this, isNew] {
            Guarded([&] {
                SetupQueryBuilder();
                if (isNew)
                    NewQueryButtonClick();
                else
                    EditQueryButtonClick();
            });
        });
    }
}

TCustomAutoLetterEditForm::~TCustomAutoLetterEditForm() = default;

// Returns true when the action ran to its end, and false after an error or an abort, so a caller
// such as FormShow can stop. The abort is caught ahead of the general case and so brings up no
// message.
bool TCustomAutoLetterEditForm::Guarded(const std::function<void()>& action) {
    // No exception reaches the event loop: an error is shown, a silent abort ends quietly.
    try {
        action();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An action may fail while a wait cursor is set, and the message should not appear under
        // it. With no override cursor set the call does nothing.
        QApplication::restoreOverrideCursor();
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    return false;
}

// Null has several causes: no main window, no merge form made yet, or a form of another class.
// Callers have to test the result.
TMergeProcessForm* TCustomAutoLetterEditForm::MergeForm() const {
    TCustomMainForm* main = TCustomMainForm::Instance();
    return main ? qobject_cast<TMergeProcessForm*>(main->MergeForm()) : nullptr;
}

QString TCustomAutoLetterEditForm::Text(const char* field) const {
    // The accessor for the source is not const, hence the cast; the record is read here and not
    // changed. No open record, an unknown field and a NULL value all give an empty string.
    TDataSet* record = const_cast<TCustomAutoLetterEditForm*>(this)->DetailEditSource().DataSet();
    TField* f = record && record->Active() ? record->FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

void TCustomAutoLetterEditForm::WriteField(const QString& name, const QVariant& value) {
    // The controls are being filled from the record at this moment, so their signals are not
    // edits.
    if (showing_)
        return;
    TDataSet* record = DetailEditSource().DataSet();
    if (!record || !record->Active())
        return;
    TField* f = record->FindField(name);
    // Writing an equal value would put the record into edit mode for nothing, and closing would
    // then validate it. Choosing "Group" when the field already holds "G" leaves the record as it
    // is.
    if (!f || f->Value() == value)
        return;
    // A refused edit is shown here and goes no further, so the calling method carries on with its
    // next step.
    Guarded([&] {
        // The field takes a value while the record is in edit or insert mode; a record that is
        // merely being browsed is switched first.
        if (!record->IsEditing())
            record->Edit();
        f->SetValue(value);
    });
}

void TCustomAutoLetterEditForm::FormShow(QObject* sender) {
    auto* list = qobject_cast<TtvnDBListView*>(parentWidget());
    // The editor works on the dataset the list itself edits, so no second copy of the row has to
    // be kept in step.
    if (list)
        DetailEditSource().SetDataSet(list->EditDataSet);
    // The list's switches and settings, handed over before the editor shows.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest letter list among the parents wins and ends the search. With none, the form
        // keeps the settings it already has.
        if (auto* choice = qobject_cast<TCustomtvnAutoLetterChoiceForm*>(w)) {
            DatabaseName = choice->DatabaseName;
            MergeDocumentFormat = choice->MergeDocumentFormat;
            HideEmail = choice->HideEmail;
            HideNotes = choice->HideNotes;
            HideReminder = choice->HideReminder;
            HideDocument = choice->HideDocument;
            HideType = choice->HideType;
            break;
        }
    }
    // A change without a field concerns the whole record, so the controls are filled anew. A
    // change of one field, as WriteField makes it, does not refill them.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    QueryBuilder.DatabaseName = DatabaseName;
    TCustomMainForm* main = TCustomMainForm::Instance();
    QString documents;
    if (main)
        main->GetDocumentDirectory(documents);
    // Other methods append file names directly to this folder, as in DocumentDirectory +
    // "Normal.Dot", so it needs its closing separator.
    DocumentDirectory = QualifyDirectory(documents);
    TProcessEntryForm::FormShow(sender);
    if (MergeDocumentFormat == IMergeProcess::mmWord)
        IsWordInstalled();
    // A merge form that exists already is shared and left alone. One is made here when the main
    // window has none, and FWeMadeForm records that for FormClose.
    if (main && !main->MergeForm()) {
        const bool made = Guarded([&] {
            try {
                // An abort is passed on unchanged so that Guarded stays silent about it; other
                // errors get a text that says which feature is affected.
                main->InitializeMergeForm(true);
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& e) {
                throw std::runtime_error(("The auto letter feature is not available: " + ExceptionMessage(e)).toStdString());
            }
            FWeMadeForm = main->MergeForm() != nullptr;
        });
        if (!made) {
            // The zero timer closes the form from the event loop, after this show handler has
            // returned, and not in the middle of showing it.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
    }
    // A folder that was set beforehand is kept; the merge form's folder is used when there is
    // none, which is why this follows the making of that form.
    if (QueryBuilder.QueryFolder.isEmpty())
        if (TMergeProcessForm* merge = MergeForm())
            QueryBuilder.QueryFolder = merge->QueryDirectory;
    // The combo boxes have to be loaded before ShowRecord can find the record's codes in them. An
    // earlier call through OnDataChange may have met them empty, so the record is shown again
    // here.
    SetFormOptions();
    ShowRecord();
}

void TCustomAutoLetterEditForm::SetFormOptions() {
    auto page = [this](QWidget* sheet, bool hidden) {
        const int index = PageControl1()->indexOf(sheet);
        PageControl1()->setTabVisible(index, !hidden);
        PageControl1()->setTabEnabled(index, !hidden);
    };
    page(EmailSheet, HideEmail);
    page(DocumentSheet, HideDocument);
    page(NotesSheet, HideNotes);
    ReminderGroup()->setVisible(!HideReminder);
    TypeCombo->setVisible(!HideType);
    // Hiding the combo box alone would leave its label behind; the form layout hides the whole
    // row.
    if (auto* form = qobject_cast<QFormLayout*>(ListingGroup->layout()))
        form->setRowVisible(TypeCombo, !HideType);
    // The lists of hidden parts are not read. A failed read is shown by Guarded, and the other
    // options are still set.
    if (!HideNotes) {
        NoteTypeCombo->setEnabled(CreateNoteCheck->isChecked());
        Guarded([this] { LoadNoteTypes(); });
    }
    if (!HideType)
        Guarded([this] { LoadTypes(); });
    fileFilter_ = MergeDocumentFormat == IMergeProcess::mmWord
                      ? QStringLiteral("MS Word Documents (*.doc *.docx);;All Files (*)")
                      : QStringLiteral("RTF Documents (*.rtf);;All Files (*)");
}

void TCustomAutoLetterEditForm::LoadTypes() {
    TQuery types;
    types.SetDatabaseName(DatabaseName);
    types.SetSQLText(QStringLiteral("Select * from Auto_Letter_Type order by Auto_Letter_Type_Code"));
    types.Open();
    // Clearing and refilling change the current index but do not emit activated, the signal that
    // writes the type, so the record's code stays as it is.
    TypeCombo->clear();
    TypeCombo->addItem(QString(), QVariant());  // no type
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("AUTO_LETTER_TYPE_CODE"))->AsString().trimmed();
        const QString description = types.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed();
        // A code "M" described as "Merge" is listed as "Merge (M)", and as plain "M" when it has
        // no description. The item's data is the bare code, which is what the field stores.
        TypeCombo->addItem(description.isEmpty() ? code : description + QStringLiteral(" (") + code + u')', code);
    }
    types.Close();
    showing_ = true;
    // findData gives -1 for a code that is not in the table, and max turns that into the blank
    // first item. The record keeps its code until the user picks another.
    TypeCombo->setCurrentIndex(std::max(0, TypeCombo->findData(Text("AUTO_LETTER_TYPE_CODE"))));
    showing_ = false;
}

void TCustomAutoLetterEditForm::LoadNoteTypes() {
    TQuery types;
    types.SetDatabaseName(DatabaseName);
    types.SetSQLText(QStringLiteral("select * from Note_Type_Code order by Note_Type_Code"));
    types.Open();
    NoteTypeCombo->clear();
    NoteTypeCombo->addItem(QString(), QVariant());
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("NOTE_TYPE_CODE"))->AsString().trimmed();
        const QString description = types.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed();
        // Here the code comes first, so "P" described as "Phone" is listed as "P - Phone".
        NoteTypeCombo->addItem(description.isEmpty() ? code : code + QStringLiteral(" - ") + description, code);
    }
    types.Close();
    showing_ = true;
    NoteTypeCombo->setCurrentIndex(std::max(0, NoteTypeCombo->findData(Text("NOTE_TYPE_CODE"))));
    showing_ = false;
}

void TCustomAutoLetterEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    // The test of showing_ also stops a second run, should filling the controls report another
    // change of the record.
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    const QString mergeType = Text("MERGE_TYPE");
    // Anything but "G" or "I", a blank included, is shown as "Both". This is display alone: "B" is
    // not written until the user clicks.
    MergeTypeGroup->SetItemIndex(mergeType == QLatin1String("G") ? 0 : mergeType == QLatin1String("I") ? 1 : 2);
    TypeCombo->setCurrentIndex(std::max(0, TypeCombo->findData(Text("AUTO_LETTER_TYPE_CODE"))));
    AsAttachmentCheck->setChecked(Text("EMAIL_AS_ATTACHMENT") == QLatin1String("T"));
    CreateNoteCheck->setChecked(Text("CREATE_NOTE") == QLatin1String("T"));
    // Set outright, because toggled is not emitted when the box already had the new state.
    NoteTypeCombo->setEnabled(CreateNoteCheck->isChecked());
    NoteTypeCombo->setCurrentIndex(std::max(0, NoteTypeCombo->findData(Text("NOTE_TYPE_CODE"))));
    // Has to run before showing_ is cleared, since the reminder controls it fills are wired to
    // WriteField.
    ShowSchedule(*record, QStringLiteral("NEXT_PRINT_DATE"));
    showing_ = false;
}

// Has to run right before the query builder opens, because both switches follow the note setting
// of the letter as it stands at that moment. Notes hidden by the list count as switched off.
void TCustomAutoLetterEditForm::SetupQueryBuilder() {
    const bool notes = !HideNotes && Text("CREATE_NOTE") == QLatin1String("T");
    QueryBuilder.AutoSetup = notes;
    QueryBuilder.AutoValidate = notes;
}

QString TCustomAutoLetterEditForm::FullSourceFile() const { return FullSourceName(Text("SOURCE_FILE"), DocumentDirectory); }

// Collects the problems into MessageStr for the caller to show and returns true when there are
// none. It is more than a test: a missing Word document is created on the way, so calling it can
// leave a new file in the document folder.
bool TCustomAutoLetterEditForm::ValidateLetter() {
    QStringList problems;
    const QString source = Text("SOURCE_FILE");
    if (!HideDocument && !source.isEmpty() && MergeDocumentFormat == IMergeProcess::mmWord &&
        !QFileInfo::exists(FullSourceFile())) {
        // A new letter's typed document name gets a document from the blank template.
        try {
            if (!CreateDocumentFromTemplate(FullSourceFile(), false, DocumentDirectory + QStringLiteral("Normal.Dot")))
                problems << QStringLiteral("Document File ") + Quoted(FullSourceFile()) + QStringLiteral(" cannot be created");
        } catch (const std::exception& e) {
            problems << ExceptionMessage(e);
        }
    }
    // Added after the document step, so one message lists the file problem together with those of
    // the code and the query.
    problems << AutoLetterProblems({Text("AUTO_LETTER_CODE"), Text("QUERY_FILE"), Text("SELECT_QUERY")});
    MessageStr = AutoLetterProblemMessage(problems);
    return problems.isEmpty();
}

bool TCustomAutoLetterEditForm::CloseQuery() {
    TDataSet* record = DetailEditSource().DataSet();
    // A record that is just being browsed has nothing to save and is not checked, so the form can
    // close even over an old letter with problems.
    const bool editing = record && record->Active() && (record->State() == dsEdit || record->State() == dsInsert);
    if (editing && !ValidateLetter()) {
        const TModalResult answer =
            MessageDlg(MessageStr + QStringLiteral("\r\n\r\nDo you want to fix these problems or cancel changes?"), mtError,
                       TMsgDlgButtons(mbYes) | mbCancel);
        // An answer other than Cancel keeps the form open for fixing. Cancel drops the edits, and
        // the base then decides about closing with a record that has no pending changes.
        if (answer != mrCancel)
            return false;
        record->Cancel();
    }
    return TProcessEntryForm::CloseQuery();
}

void TCustomAutoLetterEditForm::FormClose(QObject* sender, TCloseAction& action) {
    TProcessEntryForm::FormClose(sender, action);
    // The base can refuse the close; the form then stays in use and still needs its merge form.
    if (action == caNone)
        return;
    // Frees the merge form if this editor had it made; a form that was there before may be in use
    // elsewhere. Clearing the flag prevents a second release if the form is closed again.
    if (FWeMadeForm) {
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->FreeMergeForm();
        FWeMadeForm = false;
    }
}

void TCustomAutoLetterEditForm::SourceBrowseClick() {
    const QString chosen = ChooseOpenFile(this, QStringLiteral("Choose an existing letter file"), DocumentDirectory, fileFilter_);
    if (chosen.isEmpty())
        return;
    // The name is stored in relation to the document folder, and FullSourceFile resolves it
    // against that same folder.
    WriteField(QStringLiteral("SOURCE_FILE"), StoredSourceName(chosen, DocumentDirectory));
}

void TCustomAutoLetterEditForm::DestinationBrowseClick() {
    const QString chosen = ChooseOpenFile(this, QStringLiteral("Choose an output file"), DocumentDirectory, fileFilter_);
    // Keeps the file name and drops the folder: "/letters/out/list.docx" is stored as "list.docx".
    if (!chosen.isEmpty())
        WriteField(QStringLiteral("DESTINATION_FILE"), QFileInfo(chosen).fileName());
}

void TCustomAutoLetterEditForm::SourceNewClick() { EditDocument(true); }

void TCustomAutoLetterEditForm::SourceEditClick() { EditDocument(false); }

// Serves both "New" and "Edit". A file name is settled first, then a missing Word document is
// created, the letter is checked and posted, and the merge form is set up and run. Errors are
// thrown for Guarded to show, while a dismissed prompt returns quietly.
void TCustomAutoLetterEditForm::EditDocument(bool isNew) {
    QString full = FullSourceFile();
    if (isNew) {
        const QString source = Text("SOURCE_FILE");
        // "New" asks for a name when the field is blank or its file exists already. A name typed
        // into the field whose file is not there yet is taken as the new document without a
        // question.
        if (source.isEmpty() || QFileInfo::exists(full)) {
            QString typed;
            if (!InputQuery(QStringLiteral("Form Letter Document"), QStringLiteral("Enter document file name:"), typed))
                return;
            const QString name = NewDocumentName(typed, MergeDocumentFormat);
            if (name.isEmpty())
                return;
            // A typed name stays in the document folder: a separator would make it a path elsewhere.
            if (name.contains(u'/') || name.contains(u'\\'))
                throw std::runtime_error(QStringLiteral("Enter a file name without a folder.").toStdString());
            WriteField(QStringLiteral("SOURCE_FILE"), name);
            // Worked out again because `full` was computed from the former field value at the top.
            full = DocumentDirectory + name;
        }
    }
    // The tests run from left to right, so the template is copied just when a name is given, its
    // file is missing and the format is Word.
    if (!Text("SOURCE_FILE").isEmpty() && !QFileInfo::exists(full) && MergeDocumentFormat == IMergeProcess::mmWord &&
        !CreateDocumentFromTemplate(full, false, DocumentDirectory + QStringLiteral("Normal.Dot")))
        throw std::runtime_error((QStringLiteral("Document File ") + Quoted(full) + QStringLiteral(" cannot be created")).toStdString());
    TMergeProcessForm* merge = MergeForm();
    if (!merge)
        throw std::runtime_error("The auto letter feature is not available: the letter merge form is not in this build");
    merge->SetDatabaseName(DatabaseName);
    merge->MergeMethod = MergeDocumentFormat;
    if (Text("SOURCE_FILE").isEmpty())
        throw std::runtime_error("Source Document File is blank");
    if (Text("QUERY_FILE").isEmpty() && Text("SELECT_QUERY").isEmpty())
        throw std::runtime_error("Query File or Custom Query is required for editing the merge document.");
    if (!ValidateLetter()) {
        MessageDlg(MessageStr + QStringLiteral("\r\n\r\nFix these problems before editing the letter."), mtError,
                   TMsgDlgButtons(mbOK));
        return;
    }
    TDataSet* record = DetailEditSource().DataSet();
    // The merge form is given the letter's code and not the record, so pending edits have to be in
    // the table before SetAutoLetterInfo is called.
    if (record->IsEditing())
        record->Post();
    merge->SetupQueries();
    merge->SetAutoLetterInfo(Text("AUTO_LETTER_CODE"));
    merge->SourceFile = full;
    // A letter with a custom query may have no query file. The name is then left empty, because
    // the folder alone would look like a file name.
    merge->QueryFile = Text("QUERY_FILE").isEmpty() ? QString() : QualifyDirectory(merge->QueryDirectory) + Text("QUERY_FILE");
    merge->Option = fmsNoMerge;
    merge->SetupGroupMergeQuery(LimitToOneCheck->isChecked());
    // The merge may bring up windows of its own, so a wait cursor is taken off before it starts.
    QApplication::restoreOverrideCursor();
    merge->RunMerge();
}

void TCustomAutoLetterEditForm::SendMessageClick() {
    const QString code = Text("AUTO_LETTER_CODE");
    if (code.isEmpty()) {
        // The code box lies on the basic page, and a control on a page that is not in front cannot
        // visibly take the focus, so the page is switched first.
        PageControl1()->setCurrentWidget(BasicSheet());
        CodeEdit->setFocus();
        MessageDlg(QStringLiteral("You must enter a code/name for this item"), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    TDataSet* record = DetailEditSource().DataSet();
    // The message is sent by the letter's code, so what was typed has to be posted first.
    if (record->IsEditing())
        record->Post();
    TMergeProcessForm* merge = MergeForm();
    if (!merge)
        throw std::runtime_error("The auto letter feature is not available: the letter merge form is not in this build");
    // The HTML choice goes along as an argument because the record does not hold it.
    merge->SendEMailMessage(code, true, true, AsHTMLCheck->isChecked());
}

void TCustomAutoLetterEditForm::PreviewClick() {
    // The preview lives on the stack and is destroyed on return, so a replacement for ShowPreview
    // must be finished with it before it returns.
    THTMLPreviewForm preview(this);
    // Takes the text from the record through Text(), so it comes trimmed and is empty when no
    // record is open.
    preview.LoadHTML(Text("MESSAGE_TEXT"));
    ShowPreview(preview);
}
