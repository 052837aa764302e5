/*
 * Lets a person edit one filter operand, held in the member Filter, as a value, special word,
 * field, question or literal. The constructor builds every page once, FormShow fills the controls
 * from Filter, and accept() checks them, composes them back into Filter and tests the resulting
 * value. A few choices do not wait for OK: the question type, the multiple-values boxes and the
 * lookup table write to Filter as the person changes them. The flag loading_ keeps the
 * multiple-values and table/procedure handlers from acting while code sets the controls. Page
 * numbers, button ids and list positions are tied together by order throughout.
 */
#include "querywriter/dialogs/MpqEditFilterDlg.h"

#include "components/edits/TwoDigitYearDateEdit.h"

#include "db/access/NoBDESession.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/dialogs/MpqParamChoices.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sub-pages of the question page.
enum { kEmptySub, kTextSub, kDateSub, kPickSub, kLookupSub, kPeriodSub };
// Default choices of the date and period sub-pages.
enum { kNoDefault, kOneDefault, kSpecialDefault };

// Stands for "no date entered". It is the date editor's minimum, where the editor shows a blank
// instead of a date, and ReadDateDefault and Compose compare against it to tell an untouched
// editor from a filled one.
const QDate kNoDate(1752, 9, 14);

// Each entry shows the caption and carries the stored word as its item data, so loading and
// composing work on the word and captions can change freely. Qt makes the first added entry
// current, which is why callers that want no initial choice set the index to -1 afterwards.
QComboBox* MappedList(const std::initializer_list<std::pair<const char*, const char*>>& items) {
    auto* list = new QComboBox;
    for (const auto& [caption, word] : items)
        list->addItem(QString::fromUtf8(caption), QString::fromUtf8(word));
    return list;
}

// Fixed-string matching ignores case, so a stored "@monthend" still finds "@MONTHEND". A word that
// is not in the list leaves the current choice untouched.
void SelectByData(QComboBox* list, const QString& word) {
    const int index = list->findData(word, Qt::UserRole, Qt::MatchFixedString);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// The button ids are the caption positions 0, 1 and 2. They equal kNoDefault, kOneDefault and
// kSpecialDefault and also the page numbers of the panel stack beside them, so captions, constants
// and panels must keep one order.
QButtonGroup* DefaultChoice(QWidget* owner, QLayout* into, const QStringList& captions) {
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i));
        group->addButton(button, i);
        into->addWidget(button);
    }
    group->button(kNoDefault)->setChecked(true);
    return group;
}

// The count starts at 1 because 0 means "not given" in a relative default; ReadRelative
// accordingly leaves the spin box alone when it reads 0.
QSpinBox* CountSpin() {
    auto* spin = new QSpinBox;
    spin->setRange(1, 99999);
    spin->setSingleStep(1);
    spin->setValue(1);
    return spin;
}

// DEL empties a list's choice, as its hint says.
class TClearOnDelete : public QObject {
public:
    // The filter is a child of the list it watches, so a caller can create it and forget it: Qt
    // deletes it together with the list.
    explicit TClearOnDelete(QComboBox* list) : QObject(list), list_(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            list_->setCurrentIndex(-1);
            // Returning true ends the key press here, so the combo box does not handle it as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* list_;
};

// No sign can be reached in two ways: nothing chosen (index -1, no data) or the last entry, whose
// data is empty. Both read as an empty string in Compose, and ComposeRelativeDefault then returns
// the bare word without a number.
QComboBox* SignList(const char* hint) {
    QComboBox* list = MappedList({{"Plus", "_PLUS"}, {"Minus", "_MINUS"}, {"(No plus or minus)", ""}});
    list->setCurrentIndex(-1);
    new TClearOnDelete(list);
    list->setToolTip(QString::fromUtf8(hint));
    return list;
}

bool IsDateType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
           type == TFieldType::ftTimeStamp;
}

// Gives a new question its first ControlType. "I" and "N" have no entry in KindLetters, so
// KindIndex shows them as the text box, whereas "D" and "T" have entries of their own.
QString LetterOfType(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
        return QStringLiteral("I");
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftFMTBcd:
        return QStringLiteral("N");
    default:
        return IsDateType(type) ? QStringLiteral("D") : QStringLiteral("T");
    }
}

}  // namespace

// Entry n here and entry n of KindLetters describe the same question type. The positions are also
// used as plain numbers elsewhere: 1 is the date picker, 3 the pick list, 4 the lookup, and 2 and
// 5 upwards are periods. Inserting or moving an entry means changing both lists and those tests.
const QStringList& TtvnEditFilterDlg::KindCaptions() {
    static const QStringList captions = {
        QStringLiteral("Text Box"),        QStringLiteral("Date Picker"),      QStringLiteral("Month Picker"),
        QStringLiteral("Pick List"),       QStringLiteral("Lookup List from Table"), QStringLiteral("Yearly Period"),
        QStringLiteral("Quarterly Period"), QStringLiteral("Quarterly Season"), QStringLiteral("Fiscal Year"),
        QStringLiteral("Weekly Period"),   QStringLiteral("Biweekly Period"),  QStringLiteral("Semimonthly Period")};
    return captions;
}

const QStringList& TtvnEditFilterDlg::KindLetters() {
    static const QStringList letters = {QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("P"),
                                        QStringLiteral("L"), QStringLiteral("Y"), QStringLiteral("Q"), QStringLiteral("4"),
                                        QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("B"), QStringLiteral("S")};
    return letters;
}

TtvnEditFilterDlg::TtvnEditFilterDlg(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("tvnEditFilterDlg"));
    setWindowTitle(QStringLiteral("Edit Filter"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    info_ = new QLabel(QStringLiteral("Filter Info"));
    info_->setObjectName(QStringLiteral("InfoPanel"));
    info_->setFrameShape(QFrame::StyledPanel);
    info_->setWordWrap(true);
    layout->addWidget(info_);

    auto* typeBox = new QGroupBox(QStringLiteral("Step 1: Type of Filter:"));
    typeBox->setObjectName(QStringLiteral("FilterTypeGroup"));
    typeBox->setToolTip(QStringLiteral("Value -- Simple text or number to select for; Special -- Blank or null values; Field -- "
                                       "Database field to match; Question -- User will supply the value."));
    auto* typeRow = new QHBoxLayout(typeBox);
    types_ = new QButtonGroup(this);
    const QStringList typeCaptions = {QStringLiteral("Value"), QStringLiteral("Special"), QStringLiteral("Field"),
                                      QStringLiteral("Question"), QStringLiteral("Literal")};
    // The ids 0 to 4 follow the order of TFilterOperandKind, so a checked id converts straight to
    // a kind and also serves as the page number.
    for (int i = 0; i < typeCaptions.size(); ++i) {
        auto* button = new QRadioButton(typeCaptions.at(i));
        types_->addButton(button, i);
        typeRow->addWidget(button);
    }
    layout->addWidget(typeBox);

    pages_ = new QStackedWidget;
    BuildValuePages();
    layout->addWidget(pages_, 1);
    // idClicked comes from the person's clicks and not from setChecked, so code that selects a
    // kind has to turn the page too, as SetOperandKind does.
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) { pages_->setCurrentIndex(id); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TtvnEditFilterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TtvnEditFilterDlg::reject);
    layout->addWidget(buttons);
    resize(560, 560);
}

// Pages are added in the order value, special, field, question, literal, which must stay that of
// TFilterOperandKind because a kind's number is used directly as a page index.
void TtvnEditFilterDlg::BuildValuePages() {
    auto page = [this](const QString& caption, QWidget* control) {
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        column->addWidget(label);
        // A memo takes all the spare height of its page. Other controls keep their natural height
        // and the stretch below them fills the rest.
        column->addWidget(control, control->inherits("QPlainTextEdit") ? 1 : 0);
        column->addStretch(control->inherits("QPlainTextEdit") ? 0 : 1);
        pages_->addWidget(widget);
    };
    valueMemo_ = new QPlainTextEdit;
    valueMemo_->setObjectName(QStringLiteral("ValueMemo"));
    page(QStringLiteral("Step 2: Enter Filter Value:"), valueMemo_);
    special_ = MappedList({{"Blank String", "@BLANK"}, {"Null Value", "@NULL"}, {"Blank or Null (Empty) Value", "@BLANK_OR_NULL"}});
    special_->setObjectName(QStringLiteral("SpecialList"));
    special_->setCurrentIndex(-1);
    page(QStringLiteral("Step 2: Choose Special Value:"), special_);
    field_ = new QComboBox;
    field_->setObjectName(QStringLiteral("FieldList"));
    field_->setEditable(true);
    field_->setToolTip(QStringLiteral("Choose another field in the database to use in the filter"));
    connect(field_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Setting the text raises this signal again, and the test ends the recursion because the
        // second text is already in capitals. The caret is saved and restored since replacing the
        // text would move it to the end and disturb typing in the middle of a name.
        if (text != text.toUpper()) {
            const int caret = field_->lineEdit()->cursorPosition();
            field_->setEditText(text.toUpper());
            field_->lineEdit()->setCursorPosition(caret);
        }
    });
    page(QStringLiteral("Step 2: Choose Database Field:"), field_);
    pages_->addWidget(BuildQuestionPage());
    literalMemo_ = new QPlainTextEdit;
    literalMemo_->setObjectName(QStringLiteral("LiteralMemo"));
    page(QStringLiteral("Step 2: Enter Literal Expression"), literalMemo_);
}

QWidget* TtvnEditFilterDlg::BuildQuestionPage() {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    auto* promptLabel = new QLabel(QStringLiteral("Step 2: Enter Question Prompt:"));
    prompt_ = new QLineEdit;
    prompt_->setObjectName(QStringLiteral("PromptEdit"));
    prompt_->setMaxLength(255);
    prompt_->setToolTip(QStringLiteral("This text appears as a question to the user."));
    promptLabel->setBuddy(prompt_);
    column->addWidget(promptLabel);
    column->addWidget(prompt_);
    auto* kindLabel = new QLabel(QStringLiteral("Step 3: Choose Type of Question:"));
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("QuestionTypeCombo"));
    kind_->addItems(KindCaptions());
    kindLabel->setBuddy(kind_);
    column->addWidget(kindLabel);
    column->addWidget(kind_);
    // activated reports the person's choice and not setCurrentIndex. This lets FormShow show a
    // letter such as "N" as the text box without replacing the letter in Filter; it changes once
    // the person picks an entry.
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Filter.ControlType = KindLetters().at(index);
        KindChanged();
    });

    // The order of these pages is that of the sub-page constants from kEmptySub to kPeriodSub. The
    // text page must also be built before the date page, which copies its tool tip from
    // textMultiple_.
    kindPages_ = new QStackedWidget;
    kindPages_->addWidget(new QWidget);
    kindPages_->addWidget(BuildTextSubPage());
    kindPages_->addWidget(BuildDateSubPage());
    kindPages_->addWidget(BuildPickSubPage());
    kindPages_->addWidget(BuildLookupSubPage());
    kindPages_->addWidget(BuildPeriodSubPage());
    column->addWidget(kindPages_, 1);

    auto* other = new QGroupBox(QStringLiteral("Other Options: "));
    auto* otherRow = new QHBoxLayout(other);
    hideShowAll_ = new QCheckBox(QStringLiteral("Hide Show All Choice"));
    hideShowAll_->setObjectName(QStringLiteral("HideShowAllCheck"));
    hideShowAll_->setToolTip(QStringLiteral("Check to force the user to enter a value for this filter. Uncheck to allow the user to "
                                            "choose to show all records and ignore the filter"));
    showAll_ = new QCheckBox(QStringLiteral("Show All defaults to True"));
    showAll_->setObjectName(QStringLiteral("ShowAllCheck"));
    showAll_->setToolTip(QStringLiteral("If Show All is available, make the default True"));
    // "Show All defaults to True" has a meaning just while the Show All choice is offered, so
    // hiding the choice disables this box. Its tick is kept.
    connect(hideShowAll_, &QCheckBox::toggled, showAll_, [this](bool on) { showAll_->setEnabled(!on); });
    otherRow->addWidget(hideShowAll_);
    otherRow->addWidget(showAll_);
    column->addWidget(other);
    return widget;
}

QWidget* TtvnEditFilterDlg::BuildTextSubPage() {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    textMultiple_ = new QCheckBox(QStringLiteral("Step 4: Allow Multiple Values"));
    textMultiple_->setObjectName(QStringLiteral("TextMultipleCheck"));
    textMultiple_->setToolTip(QStringLiteral("Check to allow user to enter multiple values from the list. Defaults are not "
                                             "available when allowing multiple values."));
    column->addWidget(textMultiple_);
    auto* label = new QLabel(QStringLiteral("Step 5: Optional Default Answer:"));
    textDefault_ = new QPlainTextEdit;
    textDefault_->setObjectName(QStringLiteral("TextDefaultMemo"));
    textDefault_->setToolTip(QStringLiteral("This answer will be supplied to the user as the default; it can be changed by the user"));
    label->setBuddy(textDefault_);
    column->addWidget(label);
    column->addWidget(textDefault_, 1);
    // While loading_ is set the tick is a copy of Filter and must not be written back. The default
    // is greyed in either case, as several values and one default answer exclude each other.
    connect(textMultiple_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            Filter.MultipleChoices = on;
        textDefault_->setEnabled(!on);
    });
    return widget;
}

QWidget* TtvnEditFilterDlg::BuildDateSubPage() {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    dateMultiple_ = new QCheckBox(QStringLiteral("Step 4: Allow Multiple Values"));
    dateMultiple_->setObjectName(QStringLiteral("DateMultipleCheck"));
    dateMultiple_->setToolTip(textMultiple_->toolTip());
    column->addWidget(dateMultiple_);
    auto* kinds = new QGroupBox(QStringLiteral("Step 5: Type of Default Answer: "));
    dateDefaultBox_ = kinds;
    auto* kindRow = new QHBoxLayout(kinds);
    dateDefaultKind_ = DefaultChoice(this, kindRow, {QStringLiteral("No Default"), QStringLiteral("One Date"), QStringLiteral("Special Date")});
    column->addWidget(kinds);
    // The three panels (empty, one date, special date) are in the order of the default choices, so
    // a button id is the panel index.
    datePanels_ = new QStackedWidget;
    datePanels_->addWidget(new QWidget);
    auto* one = new QWidget;
    auto* oneRow = new QHBoxLayout(one);
    // Two-digit years read by the program's window, as every typed date.
    dateDefault_ = new TTwoDigitYearDateEdit;
    dateDefault_->setObjectName(QStringLiteral("DefaultDateEdit"));
    dateDefault_->setCalendarPopup(true);
    // Qt shows the special value text when the editor stands at its minimum, so the minimum and
    // the initial date must both be kNoDate for the field to look empty. The text is a single
    // space because an empty one would switch this feature off.
    dateDefault_->setMinimumDate(kNoDate);
    dateDefault_->setSpecialValueText(QStringLiteral(" "));
    dateDefault_->setDate(kNoDate);
    auto* oneLabel = new QLabel(QStringLiteral("Enter Default Date:"));
    oneLabel->setBuddy(dateDefault_);
    oneRow->addWidget(oneLabel);
    oneRow->addWidget(dateDefault_);
    oneRow->addStretch();
    datePanels_->addWidget(one);
    auto* special = new QWidget;
    auto* form = new QFormLayout(special);
    dateRelative_ = MappedList({{"Today", "@TODAY"}, {"First Day of Month", "@MONTHBEGIN"}, {"Last Day of Month", "@MONTHEND"},
                                {"First Day of Quarter", "@QUARTERBEGIN"}, {"Last Day of Quarter", "@QUARTEREND"},
                                {"First Day of Year", "@YEARBEGIN"}, {"Last Day of Year", "@YEAREND"}});
    dateRelative_->setObjectName(QStringLiteral("RelativeDateCombo"));
    dateRelative_->setCurrentIndex(-1);
    dateRelative_->setToolTip(QStringLiteral("This will supply a default date to the user, relative to the date that the report is run on."));
    dateSign_ = SignList("This will add or subtract days from the relative date. DEL to clear.");
    dateSign_->setObjectName(QStringLiteral("DateSignCombo"));
    dateDays_ = CountSpin();
    dateDays_->setObjectName(QStringLiteral("DaysSpin"));
    form->addRow(QStringLiteral("Relative Date:"), dateRelative_);
    form->addRow(QStringLiteral("Plus or Minus ..."), dateSign_);
    form->addRow(QStringLiteral("Days"), dateDays_);
    auto* explain = new QPlainTextEdit(QStringLiteral(
        "A relative date is worked out on the day the query runs. For example, \"Last Day of Month\", \"Plus\" and 5 days "
        "gives the fifth day of the next month."));
    explain->setReadOnly(true);
    explain->setMaximumHeight(60);
    form->addRow(explain);
    datePanels_->addWidget(special);
    column->addWidget(datePanels_, 1);
    connect(dateDefaultKind_, &QButtonGroup::idClicked, datePanels_, &QStackedWidget::setCurrentIndex);
    // Unlike the text page, this one leaves the enabling to DateMultipleToggled, which also has to
    // reset or restore the default-answer choice.
    connect(dateMultiple_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            Filter.MultipleChoices = on;
        DateMultipleToggled();
    });
    return widget;
}

QWidget* TtvnEditFilterDlg::BuildPickSubPage() {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    auto* label = new QLabel(QStringLiteral("Step 4: Enter List of Choices:"));
    choices_ = new QTableWidget(0, 1);
    choices_->setObjectName(QStringLiteral("ChoiceGrid"));
    choices_->setHorizontalHeaderLabels({QStringLiteral("Choice")});
    choices_->horizontalHeader()->setStretchLastSection(true);
    choices_->setToolTip(QStringLiteral("These choices will appear in a drop-down list. enter one per line. Ctrl INS to insert, CTRL DEL to delete"));
    label->setBuddy(choices_);
    column->addWidget(label);
    column->addWidget(choices_, 1);
    auto* navigator = new QHBoxLayout;
    auto* insert = new QPushButton(QStringLiteral("Insert"));
    insert->setObjectName(QStringLiteral("ChoiceInsert"));
    auto* remove = new QPushButton(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("ChoiceDelete"));
    connect(insert, &QPushButton::clicked, choices_, [this] {
        // A new row goes in above the current one, or at the end when no row is current. With rows
        // A and B and B current, the result is A, new, B.
        const int row = choices_->currentRow() < 0 ? choices_->rowCount() : choices_->currentRow();
        choices_->insertRow(row);
        // A table cell has no item until one is set. The readers of this grid test for a missing
        // item, but the new cell gets one at once.
        choices_->setItem(row, 0, new QTableWidgetItem);
        choices_->setCurrentCell(row, 0);
    });
    connect(remove, &QPushButton::clicked, choices_, [this] {
        if (choices_->currentRow() >= 0)
            choices_->removeRow(choices_->currentRow());
    });
    navigator->addWidget(insert);
    navigator->addWidget(remove);
    navigator->addStretch();
    column->addLayout(navigator);
    pickMultiple_ = new QCheckBox(QStringLiteral("Allow Multiple Choices"));
    pickMultiple_->setObjectName(QStringLiteral("PickMultipleCheck"));
    pickMultiple_->setToolTip(QStringLiteral("Check to allow user to choose multiple values from the list"));
    connect(pickMultiple_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            Filter.MultipleChoices = on;
    });
    column->addWidget(pickMultiple_);
    return widget;
}

// Builds the lookup controls and leaves them empty. The tables and fields come from the database,
// so they are fetched by LoadLookupTables when the page is shown and not when the dialog is built.
QWidget* TtvnEditFilterDlg::BuildLookupSubPage() {
    auto* group = new QGroupBox(QStringLiteral("Step 4: Enter Lookup Table and Fields"));
    auto* form = new QFormLayout(group);
    lookupTable_ = new QComboBox;
    lookupTable_->setObjectName(QStringLiteral("LookupTableCombo"));
    lookupTable_->setToolTip(QStringLiteral("This is the table that contains the lookup list choices."));
    form->addRow(QStringLiteral("Choose Lookup Table:"), lookupTable_);
    auto* show = new QHBoxLayout;
    showTables_ = new QRadioButton(QStringLiteral("Tables"));
    showProcs_ = new QRadioButton(QStringLiteral("Stored Procs"));
    showTables_->setChecked(true);
    show->addWidget(showTables_);
    show->addWidget(showProcs_);
    form->addRow(QStringLiteral("Show:"), show);
    lookupField1_ = new QComboBox;
    lookupField1_->setObjectName(QStringLiteral("FilterFieldCombo"));
    lookupField1_->setToolTip(QStringLiteral("The value of this field is entered into the filter"));
    form->addRow(QStringLiteral("Choose Filter Field:"), lookupField1_);
    lookupField2_ = new QComboBox;
    lookupField2_->setObjectName(QStringLiteral("DescriptionFieldCombo"));
    lookupField2_->setToolTip(QStringLiteral("This field is shown to help the user choose the correct record in the table"));
    form->addRow(QStringLiteral("Optional Description Field:"), lookupField2_);
    lookupWhere_ = new QLineEdit;
    lookupWhere_->setObjectName(QStringLiteral("LookupWhereEdit"));
    lookupWhere_->setToolTip(QStringLiteral("An SQL condition on the lookup table, written without the word WHERE"));
    form->addRow(QStringLiteral("Optional Lookup Filter:"), lookupWhere_);
    lookupOrder_ = new QLineEdit;
    lookupOrder_->setObjectName(QStringLiteral("LookupOrderEdit"));
    lookupOrder_->setToolTip(QStringLiteral("Field names separated by commas, without the words ORDER BY"));
    form->addRow(QStringLiteral("Optional Field Order:"), lookupOrder_);
    lookupMultiple_ = new QCheckBox(QStringLiteral("Allow Multiple Choices"));
    lookupMultiple_->setObjectName(QStringLiteral("LookupMultipleCheck"));
    form->addRow(lookupMultiple_);
    connect(lookupMultiple_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            Filter.MultipleChoices = on;
    });
    // The two radio buttons exclude each other, so the signal of one of them covers a switch in
    // either direction. The list is then refilled with tables or with stored procedures.
    connect(showTables_, &QRadioButton::toggled, this, [this] {
        if (!loading_)
            LoadLookupTables();
    });
    // Using activated means that refilling the list from code does not count as choosing a table.
    // Otherwise LoadLookupTables could clear the stored fields and conditions through
    // LookupTableChosen.
    connect(lookupTable_, &QComboBox::activated, this, [this] { LookupTableChosen(); });
    return group;
}

QWidget* TtvnEditFilterDlg::BuildPeriodSubPage() {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    auto* kinds = new QGroupBox(QStringLiteral("Step 4: Type of Default Answer: "));
    auto* kindRow = new QHBoxLayout(kinds);
    periodDefaultKind_ =
        DefaultChoice(this, kindRow, {QStringLiteral("No Default"), QStringLiteral("One Period"), QStringLiteral("Special Period")});
    column->addWidget(kinds);
    // As on the date page, panel positions equal the ids of the default choices. There is no
    // multiple-values box here, so periodPanels_ follows the radio buttons and ReadPeriodDefault
    // alone.
    periodPanels_ = new QStackedWidget;
    periodPanels_->addWidget(new QWidget);
    auto* one = new QWidget;
    auto* oneRow = new QHBoxLayout(one);
    periodDefault_ = new TtvnDBPeriodSpin;
    periodDefault_->setObjectName(QStringLiteral("DefaultPeriodSpin"));
    auto* oneLabel = new QLabel(QStringLiteral("Enter Default Period:"));
    oneLabel->setBuddy(periodDefault_);
    oneRow->addWidget(oneLabel);
    oneRow->addWidget(periodDefault_);
    oneRow->addStretch();
    periodPanels_->addWidget(one);
    auto* special = new QWidget;
    auto* form = new QFormLayout(special);
    periodRelative_ = MappedList({{"This Period", "@THISPERIOD"}});
    periodRelative_->setObjectName(QStringLiteral("RelativePeriodCombo"));
    periodRelative_->setCurrentIndex(-1);
    periodRelative_->setToolTip(QStringLiteral("This will supply a default period to the user, relative to the period that the report is run on."));
    periodSign_ = SignList("This will add or subtract periods from the relative period. DEL to clear.");
    periodSign_->setObjectName(QStringLiteral("PeriodSignCombo"));
    periodCount_ = CountSpin();
    periodCount_->setObjectName(QStringLiteral("PeriodsSpin"));
    form->addRow(QStringLiteral("Relative to:"), periodRelative_);
    form->addRow(QStringLiteral("Plus or Minus ..."), periodSign_);
    form->addRow(QStringLiteral("Periods"), periodCount_);
    auto* explain = new QPlainTextEdit(QStringLiteral(
        "A relative period is worked out on the day the query runs. For example, \"This Period\", \"Plus\" and 1 on a month "
        "question gives next month."));
    explain->setReadOnly(true);
    explain->setMaximumHeight(60);
    form->addRow(explain);
    periodPanels_->addWidget(special);
    column->addWidget(periodPanels_, 1);
    connect(periodDefaultKind_, &QButtonGroup::idClicked, periodPanels_, &QStackedWidget::setCurrentIndex);
    return widget;
}

void TtvnEditFilterDlg::SetInfoText(const QString& text) { info_->setText(text); }

// Names are offered in capitals to match what the editable box turns typed text into. The call
// also empties the box, so it belongs before FormShow, which puts the stored field name there; a
// later call would wipe that name.
void TtvnEditFilterDlg::SetFieldNames(const QStringList& names) {
    field_->clear();
    for (const QString& name : names)
        field_->addItem(name.toUpper());
    field_->setCurrentIndex(-1);
    field_->setEditText(QString());
}

// With no button checked the id is -1, which is raised to 0 and so reads as fokValue.
TFilterOperandKind TtvnEditFilterDlg::OperandKind() const { return TFilterOperandKind(qMax(0, types_->checkedId())); }

// Checks the button and turns the page together, because the page connection listens to clicks
// alone.
void TtvnEditFilterDlg::SetOperandKind(TFilterOperandKind kind) {
    types_->button(int(kind))->setChecked(true);
    pages_->setCurrentIndex(int(kind));
}

int TtvnEditFilterDlg::KindIndex() const {
    // A letter without an entry ("I", "N", "C") opens as the text box and keeps its letter.
    const int index = int(KindLetters().indexOf(Filter.ControlType));
    return index < 0 ? 0 : index;
}

// Position 2 is the month picker, which sits among the other kinds, and 5 to 11 run from the
// yearly to the semimonthly period. All of them share the one period sub-page. A new type added at
// the end of the lists would count as a period as well.
bool TtvnEditFilterDlg::IsPeriodIndex(int index) const { return index == 2 || index >= 5; }

// Loads the controls from Filter under loading_, so that no handler writes half-loaded values
// back. The sub-page of the question is left to KindChanged at the end, which needs the question
// type and the relative default already in place.
void TtvnEditFilterDlg::FormShow() {
    TMrwScaledForm::FormShow();
    loading_ = true;
    QString shown;
    const TFilterOperandKind kind = ReadFilterOperand(Filter.FilterValue, shown);
    // Just the page of the stored kind is filled. An empty operand reads as fokQuestion, so a
    // completely new filter opens on the question page.
    switch (kind) {
    case fokValue: valueMemo_->setPlainText(shown); break;
    case fokSpecial: SelectByData(special_, shown); break;
    case fokField: field_->setEditText(shown.toUpper()); break;
    case fokLiteral: literalMemo_->setPlainText(shown); break;
    case fokQuestion: break;
    }
    prompt_->setText(Filter.ParamName);
    // A new question takes its letter from the value's type while the list starts on its first entry.
    const bool fresh = kind == fokQuestion && Filter.ControlType.isEmpty();
    // For an integer column a new question gets "I" while the list shows "Text Box". The letter
    // stays in Filter unless the person picks a type.
    if (fresh)
        Filter.ControlType = LetterOfType(ValueDatatype);
    kind_->setCurrentIndex(fresh ? 0 : KindIndex());
    // The grid is always emptied first, but ValueList is read into it just for a pick list ("P").
    // Empty pieces of the list are dropped, so the grid starts without blank rows.
    choices_->setRowCount(0);
    if (Filter.ControlType == u"P")
        for (const QString& choice : SplitChoiceList(Filter.ValueList))
            if (!choice.isEmpty()) {
                const int row = choices_->rowCount();
                choices_->insertRow(row);
                choices_->setItem(row, 0, new QTableWidgetItem(choice));
            }
    // An "@" marks a relative default such as "@TODAY". It goes to the date or period controls
    // through ReadRelative, and the text box stays empty so that it does not show the notation.
    textDefault_->setPlainText(Filter.ParamValue.contains(u'@') ? QString() : Filter.ParamValue);
    if (Filter.ParamValue.contains(u'@'))
        ReadRelative(Filter.ParamValue);
    lookupWhere_->setText(Filter.WhereClause);
    lookupOrder_->setText(Filter.OrderByClause);
    hideShowAll_->setChecked(Filter.HideShowAll);
    showAll_->setChecked(Filter.ShowAll);
    showAll_->setEnabled(!Filter.HideShowAll);
    SetOperandKind(kind);
    // The flag is cleared before the call below, since that step sets and clears it for itself
    // where it needs it.
    loading_ = false;
    KindChanged();
}

// Sets either the date or the period controls from one relative default. "@THISPERIOD_PLUS_2"
// contains THISPERIOD, so periodSign_ gets "_PLUS", periodCount_ gets 2 and periodRelative_ gets
// "@THISPERIOD". A missing sign or number leaves its control as it was.
void TtvnEditFilterDlg::ReadRelative(const QString& paramValue) {
    const TRelativeDefault relative = ReadRelativeDefault(paramValue);
    QComboBox* word = relative.Period ? periodRelative_ : dateRelative_;
    QComboBox* sign = relative.Period ? periodSign_ : dateSign_;
    QSpinBox* count = relative.Period ? periodCount_ : dateDays_;
    if (relative.Number > 0)
        count->setValue(relative.Number);
    if (!relative.Sign.isEmpty())
        SelectByData(sign, relative.Sign);
    SelectByData(word, relative.Word);
}

void TtvnEditFilterDlg::KindChanged() {
    // Nothing is done before the dialog is on screen, which also puts off the database access that
    // showing the lookup page brings.
    if (!isVisible())
        return;
    ShowKindPage();
}

// Chooses the sub-page for the current question type and brings its controls in line with Filter.
// Periods are dealt with first and return early, as the multiple-values rule has no box on their
// page.
void TtvnEditFilterDlg::ShowKindPage() {
    kindPages_->setCurrentIndex(kEmptySub);
    const int index = kind_->currentIndex();
    if (IsPeriodIndex(index)) {
        // The spin box is shared by all period types, so its date is taken out before the type
        // changes and put back afterwards. A person who switches from month to quarter thus gets
        // the quarter around the same date. An empty spin box gives an invalid date, and nothing
        // is put back.
        const QDate remembered = periodDefault_->Value().trimmed().isEmpty() ? QDate() : periodDefault_->PeriodDate();
        periodDefault_->SetPeriodType(PeriodTypeFromString(KindLetters().at(index)));
        if (remembered.isValid())
            periodDefault_->SetPeriodDate(remembered);
        kindPages_->setCurrentIndex(kPeriodSub);
        ReadPeriodDefault();
        return;
    }
    switch (index) {
    case 1: kindPages_->setCurrentIndex(kDateSub); break;
    case 3: kindPages_->setCurrentIndex(kPickSub); break;
    case 4:
        kindPages_->setCurrentIndex(kLookupSub);
        LoadLookupTables();
        break;
    default: kindPages_->setCurrentIndex(kTextSub); break;
    }
    ApplyMultipleRule();
    // The explicit call is needed because setting the box to the state it already has raises no
    // signal. It follows ApplyMultipleRule since it reads the box which that method has just set.
    if (index == 1)
        DateMultipleToggled();
}

// Several values make sense here just for "equal" and "not equal"; with another operator the
// setting is switched off in Filter as well. The four sub-pages have a box each but share the one
// Filter.MultipleChoices, so all boxes are set together and a tick made on one page is there on
// the next.
void TtvnEditFilterDlg::ApplyMultipleRule() {
    const bool allowed = FilterOperator == mpqFilterEqual || FilterOperator == mpqFilterNotEqual;
    if (!allowed)
        Filter.MultipleChoices = false;
    // Without the flag each setChecked could write to Filter.MultipleChoices from inside the loop
    // that is reading it.
    loading_ = true;
    for (QCheckBox* box : {textMultiple_, dateMultiple_, pickMultiple_, lookupMultiple_}) {
        box->setEnabled(allowed);
        box->setChecked(Filter.MultipleChoices);
    }
    loading_ = false;
    textDefault_->setEnabled(!Filter.MultipleChoices);
}

// Several dates and a default date exclude each other. Ticking the box moves the choice to "No
// Default", which makes Compose clear ParamValue, and clearing it reads the choice back from
// Filter.
void TtvnEditFilterDlg::DateMultipleToggled() {
    const bool several = dateMultiple_->isChecked();
    dateDefaultBox_->setEnabled(!several);
    datePanels_->setEnabled(!several);
    if (several) {
        dateDefaultKind_->button(kNoDefault)->setChecked(true);
        datePanels_->setCurrentIndex(kNoDefault);
        return;
    }
    ReadDateDefault();
}

// Derives the kind of default from Filter.ParamValue: empty means none, a text with "@" such as
// "@MONTHEND" a special date, and everything else one date. The stored text is parsed just while
// the editor is still at kNoDate, so a date the person has entered is not overwritten when the
// page is shown again. A text that cannot be read is reported, and "One Date" stays selected with
// an empty editor.
void TtvnEditFilterDlg::ReadDateDefault() {
    int choice = kOneDefault;
    if (Filter.ParamValue.isEmpty())
        choice = kNoDefault;
    else if (Filter.ParamValue.contains(u'@'))
        choice = kSpecialDefault;
    else if (dateDefault_->date() == kNoDate) {
        if (const auto value = TextToDateTime(Filter.ParamValue))
            dateDefault_->setDate(value->date());
        else
            MessageDlgOnTop(QStringLiteral("Default date has illegal format; please enter again."), mtError, TMsgDlgButtons(mbOK));
    }
    // Button and panel are both set here because setChecked does not raise the idClicked signal
    // that links them.
    dateDefaultKind_->button(choice)->setChecked(true);
    datePanels_->setCurrentIndex(choice);
}

// Works as ReadDateDefault does, with an empty spin box in the place of kNoDate. The stored text
// is an ordinary date inside the period, so it goes through the same date reader and SetPeriodDate
// finds the period for it.
void TtvnEditFilterDlg::ReadPeriodDefault() {
    int choice = kOneDefault;
    if (Filter.ParamValue.isEmpty())
        choice = kNoDefault;
    else if (Filter.ParamValue.contains(u'@'))
        choice = kSpecialDefault;
    else if (periodDefault_->Value().trimmed().isEmpty()) {
        if (const auto value = TextToDateTime(Filter.ParamValue))
            periodDefault_->SetPeriodDate(value->date());
        else
            MessageDlgOnTop(QStringLiteral("Default period has illegal format; please enter again."), mtError, TMsgDlgButtons(mbOK));
    }
    periodDefaultKind_->button(choice)->setChecked(true);
    periodPanels_->setCurrentIndex(choice);
}

// Fills the table list for the selected source and selects Filter.TableName without regard to
// case. If the names cannot be fetched the list is simply empty and the dialog stays usable. A
// table that is not found gives index -1, so nothing is selected and LoadLookupFields then offers
// no fields.
void TtvnEditFilterDlg::LoadLookupTables() {
    const bool procs = showProcs_->isChecked();
    QStringList names;
    try {
        names = Session().GetTableNames(DatabaseName, false, procs);
    } catch (const std::exception&) {
        names.clear();
    }
    names.sort(Qt::CaseInsensitive);
    lookupTable_->clear();
    lookupTable_->addItems(names);
    const int found = lookupTable_->findText(Filter.TableName, Qt::MatchFixedString);
    lookupTable_->setCurrentIndex(found);
    LoadLookupFields();
}

// Refills both field lists for the current table and selects the stored names in them. An error
// while reading the fields counts as no fields.
void TtvnEditFilterDlg::LoadLookupFields() {
    const bool procs = showProcs_->isChecked();
    QStringList fields;
    if (!lookupTable_->currentText().isEmpty()) {
        try {
            fields = Session().GetFieldNames(DatabaseName, lookupTable_->currentText());
        } catch (const std::exception&) {
            fields.clear();
        }
    }
    for (auto [list, value] : {std::pair{lookupField1_, Filter.Field1}, std::pair{lookupField2_, Filter.Field2}}) {
        list->clear();
        // For a stored procedure the boxes accept typed names, and a stored name missing from the
        // list is put in as text below. For a table a missing name leaves the box without a
        // choice.
        list->setEditable(procs);
        list->addItems(fields);
        const int found = list->findText(value, Qt::MatchFixedString);
        list->setCurrentIndex(found);
        if (procs && found < 0)
            list->setEditText(value);
    }
}

void TtvnEditFilterDlg::LookupTableChosen() {
    // The fields, condition and order belong to the old table, so a real change of table drops
    // them from Filter and from the edits. Picking the same table again, even in other capitals,
    // keeps them.
    if (lookupTable_->currentText().compare(Filter.TableName, Qt::CaseInsensitive) != 0) {
        Filter.TableName = lookupTable_->currentText();
        Filter.Field1.clear();
        Filter.Field2.clear();
        Filter.WhereClause.clear();
        Filter.OrderByClause.clear();
        lookupWhere_->clear();
        lookupOrder_->clear();
    }
    LoadLookupFields();
}

// Puts the focus on the control to be corrected. An empty message skips the box and just moves the
// focus, which RunChecks uses after a failed trial lookup.
void TtvnEditFilterDlg::FocusFailed(QWidget* control, const QString& message) {
    if (!message.isEmpty())
        MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK));
    control->setFocus();
}

// Checks the question page and stops at the first problem, with the focus on the control
// concerned. Other operand kinds pass at once. It reads the controls and changes nothing in
// Filter, so it can run before Compose.
bool TtvnEditFilterDlg::RunChecks() {
    if (OperandKind() != fokQuestion)
        return true;
    if (prompt_->text().trimmed().isEmpty()) {
        FocusFailed(prompt_, QStringLiteral("You must enter a question prompt."));
        return false;
    }
    const int index = kind_->currentIndex();
    if (index == 3) {
        bool any = false;
        // One choice that is more than blanks is enough; empty rows among the others are allowed
        // here and left out by Compose.
        for (int row = 0; row < choices_->rowCount(); ++row)
            any = any || (choices_->item(row, 0) && !choices_->item(row, 0)->text().trimmed().isEmpty());
        if (!any) {
            FocusFailed(choices_, QStringLiteral("You must enter a list of choices for the user."));
            return false;
        }
    }
    if (index == 4) {
        if (lookupTable_->currentText().isEmpty()) {
            FocusFailed(lookupTable_, QStringLiteral("You must enter a table name for the lookup function."));
            return false;
        }
        if (lookupField1_->currentText().isEmpty()) {
            FocusFailed(lookupField1_, QStringLiteral("You must enter a Filter Field."));
            return false;
        }
        // The lookup is tried with what the controls hold now, since Filter gets these values in
        // Compose, after the checks. A mistyped condition or field order is thus found before the
        // dialog closes.
        TtvnParamStructure lookup;
        lookup.ControlType = QStringLiteral("L");
        lookup.TableName = lookupTable_->currentText();
        lookup.Field1 = lookupField1_->currentText();
        lookup.Field2 = lookupField2_->currentText();
        lookup.WhereClause = lookupWhere_->text();
        lookup.OrderByClause = lookupOrder_->text();
        std::vector<std::pair<QString, QString>> rows;
        if (!OpenParamLookup(lookup, DatabaseName, rows)) {
            // The condition, if there is one, gets the focus first; without one the field order
            // does.
            FocusFailed(lookup.WhereClause.isEmpty() ? lookupOrder_ : lookupWhere_, QString());
            return false;
        }
    }
    return true;
}

// Writes the controls back to Filter, and expects RunChecks to have passed. FilterValue and the
// question fields exclude each other: a question empties FilterValue, and the other kinds empty
// the prompt, default and control type. This is what lets ReadFilterOperand recognise a question
// by its empty operand next time.
void TtvnEditFilterDlg::Compose() {
    const TFilterOperandKind kind = OperandKind();
    const int index = kind_->currentIndex();
    if (kind == fokQuestion) {
        Filter.FilterValue.clear();
        Filter.ParamName = prompt_->text();
        Filter.HideShowAll = hideShowAll_->isChecked();
        Filter.ShowAll = showAll_->isChecked();
        // Index 0 also covers the letters without an entry, such as "I" and "N", so their default
        // comes from the text box too. Several values allow no default, and the stored one is then
        // emptied.
        if (index == 0)
            Filter.ParamValue = Filter.MultipleChoices ? QString() : textDefault_->toPlainText();
        if (index == 4) {
            Filter.TableName = lookupTable_->currentText();
            Filter.Field1 = lookupField1_->currentText();
            Filter.Field2 = lookupField2_->currentText();
            Filter.WhereClause = lookupWhere_->text();
            Filter.OrderByClause = lookupOrder_->text();
        }
    } else {
        Filter.ParamName.clear();
        Filter.ParamValue.clear();
        Filter.ControlType.clear();
    }
    switch (kind) {
    case fokValue: Filter.FilterValue = valueMemo_->toPlainText(); break;
    case fokSpecial: Filter.FilterValue = special_->currentData().toString(); break;
    default: break;
    }
    // The choices are joined by commas in row order and empty cells are skipped: rows A, empty and
    // B give "A,B".
    if (kind == fokQuestion && index == 3) {
        QStringList items;
        for (int row = 0; row < choices_->rowCount(); ++row)
            if (choices_->item(row, 0) && !choices_->item(row, 0)->text().isEmpty())
                items << choices_->item(row, 0)->text();
        Filter.ValueList = items.join(u',');
    }
    const bool dateKind = kind == fokQuestion && index == 1;
    const bool periodKind = kind == fokQuestion && IsPeriodIndex(index);
    // The -1 stands for "does not apply". It equals none of the default choices, so the tests
    // below cannot act on radio buttons of a page that is not in use.
    const int dateChoice = dateKind ? dateDefaultKind_->checkedId() : -1;
    const int periodChoice = periodKind ? periodDefaultKind_->checkedId() : -1;
    // An editor still at kNoDate holds no date, so the placeholder is not written out as a
    // default.
    if (dateChoice == kOneDefault && dateDefault_->date() != kNoDate)
        Filter.ParamValue = DateToText(dateDefault_->date());
    if (periodChoice == kOneDefault && !periodDefault_->Value().trimmed().isEmpty())
        Filter.ParamValue = DateToText(periodDefault_->PeriodDate());
    // "Last Day of Month", "Plus" and 5 give "@MONTHEND_PLUS_5". Without a sign the result is
    // "@MONTHEND" and the number of days is ignored.
    if (dateChoice == kSpecialDefault && dateRelative_->currentIndex() >= 0)
        Filter.ParamValue = ComposeRelativeDefault(dateRelative_->currentData().toString(), dateSign_->currentData().toString(),
                                                   dateDays_->value());
    if (periodChoice == kSpecialDefault && periodRelative_->currentIndex() >= 0)
        Filter.ParamValue = ComposeRelativeDefault(periodRelative_->currentData().toString(),
                                                   periodSign_->currentData().toString(), periodCount_->value());
    // The name is stored in capitals, the form FormShow displays, and ComposeFieldOperand adds the
    // notation and doubles inner quotes.
    if (kind == fokField && !field_->currentText().isEmpty())
        Filter.FilterValue = ComposeFieldOperand(field_->currentText().toUpper());
    if (kind == fokLiteral && !literalMemo_->toPlainText().isEmpty())
        Filter.FilterValue = ComposeLiteralOperand(literalMemo_->toPlainText());
    if (dateChoice == kNoDefault || periodChoice == kNoDefault)
        Filter.ParamValue.clear();
}

// The order matters: the checks need just the controls, Compose then fills Filter, and the type
// check reads the composed result. The base accept(), which closes the dialog, is reached when all
// of them pass; otherwise the dialog stays open and the next OK composes again.
void TtvnEditFilterDlg::accept() {
    if (!RunChecks())
        return;
    Compose();
    if (FilterOperator != mpqFilterCustom) {
        // The operand is checked against the column's type if there is one, and for a question,
        // whose operand is empty, its default answer is checked instead. A custom operator skips
        // this test.
        const bool passed = !Filter.FilterValue.isEmpty() ? CheckFilterValue(Filter.FilterValue, ValueDatatype)
                                                          : CheckFilterValue(Filter.ParamValue, ValueDatatype);
        if (!passed)
            return;
    }
    TMrwScaledForm::accept();
}
