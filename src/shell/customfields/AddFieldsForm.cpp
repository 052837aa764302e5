/*
 * Turns the user's choices into column changes through a TCustomFields object for the chosen
 * table. RadioGroup1Click creates that object and must run before the later steps, which read and
 * write through it. ShowPage is the one way between pages: it fills the page it opens and then
 * sets the buttons. Nothing is stored until FinishButtonClick on page 3, which adds, relabels or
 * drops one column and then offers another round. Adding or dropping sets changeMade_, and Done
 * and btnCancelClick then ask the context to rebuild the data model.
 */
#include "shell/customfields/AddFieldsForm.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdministrationContext.h"
#include "db/connection/tvnDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// Every widget has the dialog, a page or a group as its parent, so Qt deletes them together and
// the raw pointers need no clean-up. The signals are connected after all controls exist, because
// the handlers touch controls on several pages.
TAddFieldsForm::TAddFieldsForm(TAdministrationContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("AddFieldsForm"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    auto* page1 = new QWidget(pages_);
    auto* page1Layout = new QVBoxLayout(page1);
    auto* tableGroup = new QGroupBox(QStringLiteral("Select Table:"), page1);
    auto* tableLayout = new QVBoxLayout(tableGroup);
    member_ = new QRadioButton(QStringLiteral("Member"), tableGroup);
    employer_ = new QRadioButton(QStringLiteral("Employer"), tableGroup);
    tableLayout->addWidget(member_);
    tableLayout->addWidget(employer_);
    action_ = new QGroupBox(QStringLiteral("Action:"), page1);
    auto* actionLayout = new QVBoxLayout(action_);
    addNew_ = new QRadioButton(QStringLiteral("Add New Field"), action_);
    editExisting_ = new QRadioButton(QStringLiteral("Edit Existing Field"), action_);
    actionLayout->addWidget(addNew_);
    actionLayout->addWidget(editExisting_);
    page1Layout->addWidget(tableGroup);
    page1Layout->addWidget(action_);
    pages_->addWidget(page1);

    auto* page2 = new QWidget(pages_);
    auto* page2Layout = new QVBoxLayout(page2);
    page2Layout->addWidget(new QLabel(QStringLiteral("Select Field To Edit:"), page2));
    fields_ = new QListWidget(page2);
    page2Layout->addWidget(fields_);
    auto* shown = new QFormLayout;
    selected_ = new QLabel(page2);
    displayName_ = new QLabel(page2);
    shown->addRow(QStringLiteral("Selected Field:"), selected_);
    shown->addRow(QStringLiteral("Display Name:"), displayName_);
    page2Layout->addLayout(shown);
    pages_->addWidget(page2);

    auto* page3 = new QWidget(pages_);
    auto* page3Layout = new QVBoxLayout(page3);
    page3Layout->addWidget(new QLabel(QStringLiteral("Edit appropriate field information:"), page3));
    auto* form = new QFormLayout;
    name_ = new QLineEdit(page3);
    // One letter plus up to 25 more characters makes 26 at most, the same pattern as
    // IsCustomFieldName. Change both together, or the box will accept names that Add refuses.
    name_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9_]{0,25}")), name_));
    label_ = new QLineEdit(page3);
    type_ = new QComboBox(page3);
    // The position in this list is used directly as a TCustomFieldType, so CustomFieldTypeNames
    // must keep the order of the enum.
    type_->addItems(CustomFieldTypeNames());
    size_ = new QSpinBox(page3);
    // The same limits CustomFieldDefinition clamps to, so the size shown is the size the column
    // gets.
    size_->setRange(1, 255);
    delete_ = new QCheckBox(QStringLiteral("Delete this Field?"), page3);
    form->addRow(QStringLiteral("Field Name (no spaces) :"), name_);
    form->addRow(QStringLiteral("Field Display Label :"), label_);
    form->addRow(QStringLiteral("DataType:"), type_);
    form->addRow(QStringLiteral("DataSize:"), size_);
    form->addRow(delete_);
    page3Layout->addLayout(form);
    dropDownPanel_ = new QGroupBox(QStringLiteral("Drop Down Items"), page3);
    auto* dropDownLayout = new QVBoxLayout(dropDownPanel_);
    items_ = new QPlainTextEdit(dropDownPanel_);
    auto* saveItems = new QPushButton(QStringLiteral("Save  Drop Down Items"), dropDownPanel_);
    dropDownLayout->addWidget(items_);
    dropDownLayout->addWidget(saveItems);
    page3Layout->addWidget(dropDownPanel_);
    pages_->addWidget(page3);
    pages_->addWidget(new QWidget(pages_));

    auto* buttons = new QHBoxLayout;
    back_ = new QPushButton(QStringLiteral("Back"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    next_ = new QPushButton(QStringLiteral("Next"), this);
    finish_ = new QPushButton(QStringLiteral("Finish"), this);
    buttons->addStretch();
    for (QPushButton* button : {back_, cancel, next_, finish_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(member_, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    connect(employer_, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    connect(back_, &QPushButton::clicked, this, [this] { BackButtonClick(); });
    connect(next_, &QPushButton::clicked, this, [this] { NextButtonClick(); });
    connect(finish_, &QPushButton::clicked, this, [this] { FinishButtonClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(fields_, &QListWidget::currentRowChanged, this, [this] { EditFieldListBoxClick(); });
    connect(fields_, &QListWidget::itemDoubleClicked, this, [this] { NextButtonClick(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { DataTypeComboBoxChange(); });
    // textEdited fires for typing only, not for setText, so filling the page in PreparePage3 does
    // not set off the label-follows-name rule.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { edFieldNameChange(text); });
    // This fires for changes made by code as well, which is why PreparePage3 clears the flag after
    // it has filled the box.
    connect(items_, &QPlainTextEdit::textChanged, this, [this] { dropDownChanged_ = true; });
    connect(saveItems, &QPushButton::clicked, this, [this] { btnSaveDropDownItemsClick(); });

    // FormCreate: page 1 with the member table chosen.
    member_->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without it fieldsOf_
    // would still be null when page 2 or 3 is opened.
    RadioGroup1Click();
    ShowPage(1);
}

TAddFieldsForm::~TAddFieldsForm() = default;

int TAddFieldsForm::Page() const { return pages_->currentIndex() + 1; }

// Starts afresh for the chosen table: a new TCustomFields, an empty list that FillFieldList will
// load again, and a default action that suits the number of columns.
void TAddFieldsForm::RadioGroup1Click() {
    targetTable_ = member_->isChecked() ? QStringLiteral("MEMBER_CUSTOM") : QStringLiteral("EMPLOYER_CUSTOM");
    fieldsOf_ = std::make_unique<TCustomFields>(context_.Database(), targetTable_);
    fields_->clear();
    const int count = fieldsOf_->ColumnCount();
    // The count includes the key, so 1 means there is no column to edit and adding is the only
    // action left.
    if (count <= 1) {
        addNew_->setChecked(true);
        action_->setEnabled(false);
    } else {
        editExisting_->setChecked(true);
        // With the key and 77 columns the count is 78, which is not below the maximum: the group
        // is disabled with "Edit Existing Field" chosen, so no more can be added.
        action_->setEnabled(count < TCustomFields::MaximumColumns);
    }
    setWindowTitle(QStringLiteral("Add Fields Wizard : ") + targetTable_ + QStringLiteral(" Table"));
}

// Takes a page number from 1 and prepares that page each time it opens. Leaving page 3 with Back
// and returning therefore discards what was typed there and loads the values again.
void TAddFieldsForm::ShowPage(int page) {
    pages_->setCurrentIndex(page - 1);
    if (page == 2)
        FillFieldList();
    if (page == 3)
        PreparePage3();
    // Must come after setCurrentIndex, as the button states are worked out from the page now
    // showing.
    UpdateButtons();
}

void TAddFieldsForm::UpdateButtons() {
    const int page = Page();
    back_->setEnabled(page != 1);
    next_->setEnabled(page != 3);
    // Finish on page 1 simply closes the wizard; page 2 has nothing to store, so it is disabled
    // there.
    finish_->setEnabled(page == 1 || page == 3);
}

// Adding needs no existing column, so it goes from page 1 straight to page 3; BackButtonClick
// makes the same jump in reverse. A double click in the field list also ends up here.
void TAddFieldsForm::NextButtonClick() {
    if (Page() == 1 && addNew_->isChecked())
        ShowPage(3);
    else if (Page() < 4)
        ShowPage(Page() + 1);
}

void TAddFieldsForm::BackButtonClick() {
    if (Page() == 3 && addNew_->isChecked())
        ShowPage(1);
    else if (Page() > 1)
        ShowPage(Page() - 1);
}

void TAddFieldsForm::FillFieldList() {
    // The names are fetched only when the list is empty. Code that changes the table or its
    // columns must clear the list or remove the item, or old names stay on show.
    if (fields_->count() == 0)
        fields_->addItems(fieldsOf_->ColumnNames());
    // Selects the column used last, so going back from page 3 keeps the place. A name left over
    // from the other table or from a dropped column is not found, and the first row is taken
    // instead.
    const QList<QListWidgetItem*> last = fields_->findItems(lastName_, Qt::MatchExactly);
    if (!last.isEmpty())
        fields_->setCurrentItem(last.front());
    else if (fields_->count() > 0)
        fields_->setCurrentRow(0);
    // Called directly because no row change is signalled when the wanted row is already current or
    // the list is empty.
    EditFieldListBoxClick();
}

// Remembers the chosen name in lastName_, which PreparePage3 reads. Without a current row it
// blanks both labels and leaves lastName_ as it was.
void TAddFieldsForm::EditFieldListBoxClick() {
    QListWidgetItem* item = fields_->currentItem();
    if (!item) {
        selected_->clear();
        displayName_->clear();
        return;
    }
    lastName_ = item->text();
    selected_->setText(item->text());
    displayName_->setText(fieldsOf_->Read(item->text()).DisplayName());
}

// Sets up page 3 for one of its two uses. Name and type can be changed only while adding; an
// existing column can only be relabelled or deleted. The delete box starts unticked each time, so
// an earlier tick cannot carry over to another column.
void TAddFieldsForm::PreparePage3() {
    const bool adding = addNew_->isChecked();
    delete_->setVisible(!adding);
    delete_->setChecked(false);
    name_->setReadOnly(!adding);
    type_->setEnabled(adding);
    if (adding) {
        name_->setText(QStringLiteral("New_Field"));
        // setText does not run edFieldNameChange, so the name to compare with has to be set here.
        previousName_ = name_->text();
        label_->setText(QStringLiteral("New Field"));
        type_->setCurrentIndex(cftCharacter);
        size_->setValue(25);
        items_->clear();
    } else {
        const TCustomColumn column = fieldsOf_->Read(lastName_);
        name_->setText(column.name);
        previousName_ = column.name;
        // A drop-down shows only its title: a stored "DRP:Colour,Red,Blue" puts "Colour" in the
        // label box and all three items in the box below.
        label_->setText(column.type == cftDropDown ? column.dropDownItems.value(0) : column.label);
        type_->setCurrentIndex(column.type);
        if (column.type == cftCharacter || column.type == cftDropDown)
            size_->setValue(column.size);
        items_->setPlainText(column.dropDownItems.join(u'\n'));
    }
    // Needed even after setCurrentIndex, which signals nothing when the index stays the same,
    // although the size box also depends on whether a column is being added.
    DataTypeComboBoxChange();
    // Must stay last: filling items_ above has just set the flag, and Finish would otherwise ask
    // about items the user never touched.
    dropDownChanged_ = false;
}

void TAddFieldsForm::DataTypeComboBoxChange() {
    const int type = type_->currentIndex();
    const bool sized = type == cftCharacter || type == cftDropDown;
    size_->setEnabled(addNew_->isChecked() && sized);
    dropDownPanel_->setVisible(type == cftDropDown);
}

void TAddFieldsForm::edFieldNameChange(const QString& text) {
    // With the label still "Rank", typing "Ranks" as the name changes the label too; a label such
    // as "Job title" stays. previousName_ is updated afterwards because the comparison needs the
    // name before this keystroke.
    label_->setText(LabelFollowingName(previousName_, text, label_->text()));
    previousName_ = text;
}

// Moves the items into the label box only; the database is written later by FinishButtonClick.
// Refusing the question leaves dropDownChanged_ set, so Finish asks again.
void TAddFieldsForm::btnSaveDropDownItemsClick() {
    if (MessageDlg(QStringLiteral("OK to Make these the drop down Items"), mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
        return;
    QStringList lines;
    for (const QString& line : items_->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    // Lines "Colour", "", " Red " become "DRP:Colour,Red": blank lines are skipped and the rest
    // trimmed. If no line is left, the label keeps its text.
    if (!lines.isEmpty())
        label_->setText(DropDownDescription(lines));
    dropDownChanged_ = false;
}

void TAddFieldsForm::Done() {
    if (changeMade_)
        context_.RequestDataModelRebuild();
    accept();
}

void TAddFieldsForm::FinishButtonClick() {
    if (Page() == 1) {
        Done();
        return;
    }
    if (Page() != 3)
        return;
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Field must have a name"));
        name_->setFocus();
        return;
    }
    // Must run before the label is read below, since accepting the question replaces the text of
    // label_.
    if (type_->currentIndex() == cftDropDown && dropDownChanged_)
        btnSaveDropDownItemsClick();
    QString label = label_->text();
    if (label.isEmpty())
        label = name;
    // A drop-down column keeps its items: a label typed without "DRP:" is its title.
    if (type_->currentIndex() == cftDropDown && !label.startsWith(QStringLiteral("DRP:"), Qt::CaseInsensitive)) {
        // For a stored "DRP:Colour,Red,Blue" and the typed label "Shade" this gives
        // "DRP:Shade,Red,Blue". A column that does not exist yet reads back with no items, so the
        // label becomes its only one.
        QStringList items = fieldsOf_->Read(name).dropDownItems;
        if (items.isEmpty())
            items << label;
        else
            items[0] = label;
        label = DropDownDescription(items);
    }
    if (!addNew_->isChecked()) {
        if (delete_->isChecked()) {
            delete_->setChecked(false);
            fieldsOf_->Drop(name);
            changeMade_ = true;
            ShowMessage(QStringLiteral("Field \"") + name + QStringLiteral("\" was successfully deleted."));
            // Deleting a QListWidgetItem also takes it out of its list, so the dropped column
            // disappears without a reload. The match ignores letter case.
            qDeleteAll(fields_->findItems(name, Qt::MatchFixedString));
        } else {
            fieldsOf_->SetLabel(name, label);
        }
    } else {
        // Add makes the same test, but asking first lets the wizard stay on page 3 with the name
        // selected for retyping.
        if (fieldsOf_->HasColumn(name)) {
            ShowMessage(QStringLiteral("The field name \"") + name + QStringLiteral("\" is not unique, Please enter another field name"));
            name_->setFocus();
            name_->selectAll();
            return;
        }
        try {
            fieldsOf_->Add(name, TCustomFieldType(type_->currentIndex()), size_->value(), label);
        } catch (const EDatabaseError& e) {
            MessageDlg(e.Message(), mtError, mbOK);
            // The page stays open with everything typed still in place, and changeMade_ is not set
            // by this attempt.
            return;
        }
        changeMade_ = true;
        fields_->clear();
        ShowMessage(QStringLiteral("Field \"") + name + QStringLiteral("\" was successfully added."));
    }
    if (MessageDlg(QStringLiteral("Would You Like to Add/Change another field?"), mtConfirmation, mbYesNo) == mrYes) {
        // Counts the columns again, as the add or drop may have reached the limit or left only the
        // key.
        RadioGroup1Click();
        ShowPage(1);
        return;
    }
    Done();
}

// Columns already added or dropped in earlier rounds are committed and Cancel does not undo them,
// so the rebuild is still requested.
void TAddFieldsForm::btnCancelClick() {
    if (changeMade_)
        context_.RequestDataModelRebuild();
    reject();
}
