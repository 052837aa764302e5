/*
 * Builds the screen for one automatic check definition and keeps its controls and the record in
 * step. The text edits are bound to DetailEditSource() by field name. The radio buttons, check
 * box, combos and dates are carried by hand: ShowRecord copies the record into them, and their
 * change signals send new values back through WriteField. The flag showing_ keeps the two
 * directions apart, so that filling the controls does not write to the record. FormShow has to
 * attach the data set before any of this can show a record.
 */
#include "activities/checks/AutoCheckEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The new edit belongs to its Qt parent, so the form keeps plain pointers and deletes none of
// them.
TDBPictureEdit* BoundEdit(QWidget* parent, TDataSource& source, const char* name, const char* field) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(&source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

}  // namespace

TCustomAutoCheckEditForm::TCustomAutoCheckEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoCheckEditForm"));
    setWindowTitle(QStringLiteral("Edit Automatic Check Setup"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("CHECK_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_CHECK_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
    QueryBuilder.RequiredFields = {QStringLiteral("MEMBER.MEMBER_TABLE_ID")};
    // The property notes the field name on the picker. In this class the date itself is moved by
    // ShowRecord and by the dateChanged connection below.
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_CHECK_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoCheckFields"));
    auto* form = new QFormLayout(fields);
    CodeEdit = BoundEdit(fields, DetailEditSource(), "CodeEdit", "AUTO_CHECK_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = BoundEdit(fields, DetailEditSource(), "DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    CheckingAccountEdit = BoundEdit(fields, DetailEditSource(), "CheckingAccountEdit", "CHECKING_ACCOUNT");
    form->addRow(QStringLiteral("Checking Account Name"), CheckingAccountEdit);
    ExpenseAccountEdit = BoundEdit(fields, DetailEditSource(), "ExpenseAccountEdit", "EXPENSE_ACCOUNT");
    form->addRow(QStringLiteral("Expense Account Name"), ExpenseAccountEdit);

    auto* amountGroup = new QGroupBox(QStringLiteral("Check Amount:"), fields);
    amountGroup->setObjectName(QStringLiteral("CheckAmountGroup"));
    auto* amountLayout = new QFormLayout(amountGroup);
    FlatAmountRadio = new QRadioButton(QStringLiteral("Flat Amount:"), amountGroup);
    FlatAmountRadio->setObjectName(QStringLiteral("FlatAmountRadio"));
    FromFieldRadio = new QRadioButton(QStringLiteral("From Field:"), amountGroup);
    FromFieldRadio->setObjectName(QStringLiteral("FromFieldRadio"));
    // The group makes the two buttons exclusive, so one toggled connection on FlatAmountRadio is
    // enough to notice a change in either direction.
    auto* amountChoice = new QButtonGroup(amountGroup);
    amountChoice->addButton(FlatAmountRadio);
    amountChoice->addButton(FromFieldRadio);
    AmountEdit = BoundEdit(amountGroup, DetailEditSource(), "AmountEdit", "CHECK_AMOUNT");
    FieldNameEdit = BoundEdit(amountGroup, DetailEditSource(), "FieldNameEdit", "FIELD_NAME");
    amountLayout->addRow(FlatAmountRadio, AmountEdit);
    amountLayout->addRow(FromFieldRadio, FieldNameEdit);
    // Checked before the signals are connected, so the starting choice does not reach the record.
    FlatAmountRadio->setChecked(true);
    form->addRow(amountGroup);
    UseMemberAddressCheck = new QCheckBox(QStringLiteral("Use Member table Address"), fields);
    UseMemberAddressCheck->setObjectName(QStringLiteral("UseMemberAddressCheck"));
    form->addRow(UseMemberAddressCheck);

    ExportReminderGroup = new QGroupBox(QStringLiteral("Reminder: Check Export"), BasicSheet());
    ExportReminderGroup->setObjectName(QStringLiteral("ExportReminderGroup"));
    auto* exportLayout = new QVBoxLayout(ExportReminderGroup);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral("Reminder Type"), ExportReminderGroup));
    ExportMethodCombo = new QComboBox(ExportReminderGroup);
    ExportMethodCombo->setObjectName(QStringLiteral("ExportMethodCombo"));
    // Text and data are both copied from the creation schedule's combo, so the two schedules offer
    // the same choices and store the same codes. The inherited combo must already be filled when
    // this loop runs; items added to it later do not appear here.
    for (int i = 0; i < ReminderMethodCombo()->count(); ++i)
        ExportMethodCombo->addItem(ReminderMethodCombo()->itemText(i), ReminderMethodCombo()->itemData(i));
    methodRow->addWidget(ExportMethodCombo);
    exportLayout->addLayout(methodRow);
    ExportFrequencyPanel = new QWidget(ExportReminderGroup);
    ExportFrequencyPanel->setObjectName(QStringLiteral("ExportFrequencyPanel"));
    auto* frequencyForm = new QFormLayout(ExportFrequencyPanel);
    ExportFrequencyCombo = new QComboBox(ExportFrequencyPanel);
    ExportFrequencyCombo->setObjectName(QStringLiteral("ExportFrequencyCombo"));
    for (int i = 0; i < ReminderFrequencyCombo()->count(); ++i)
        ExportFrequencyCombo->addItem(ReminderFrequencyCombo()->itemText(i), ReminderFrequencyCombo()->itemData(i));
    frequencyForm->addRow(QStringLiteral("Frequency"), ExportFrequencyCombo);
    ExportDayCombo = new QComboBox(ExportFrequencyPanel);
    ExportDayCombo->setObjectName(QStringLiteral("ExportDayCombo"));
    // Editable because a day number may be typed as well as chosen. The text itself is stored in
    // DAY_EXPORT, not an index.
    ExportDayCombo->setEditable(true);
    ExportDayCombo->addItems({QStringLiteral("First"), QStringLiteral("Last")});
    ExportDayCombo->setToolTip(QStringLiteral("First, Last, or a specific number"));
    frequencyForm->addRow(QStringLiteral("Day"), ExportDayCombo);
    ExportNextDatePicker = new QDateEdit(ExportFrequencyPanel);
    ExportNextDatePicker->setObjectName(QStringLiteral("ExportNextDatePicker"));
    ExportNextDatePicker->setCalendarPopup(true);
    ExportNextDatePicker->setMinimumDate(QDate(1950, 1, 1));
    frequencyForm->addRow(QStringLiteral("Next Date"), ExportNextDatePicker);
    exportLayout->addWidget(ExportFrequencyPanel);

    // The position of the reminder group is looked up after the fields were inserted at 0, since
    // that insertion shifts it down by one. If the group is not found in this layout, indexOf
    // gives -1 and the export group lands at 0, above the fields.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout())) {
        sheet->insertWidget(0, fields);
        sheet->insertWidget(sheet->indexOf(ReminderGroup()) + 1, ExportReminderGroup);
    }

    // "F" stands for the flat amount and "D" for the amount from a field. While ShowRecord runs
    // the write is dropped, but UpdateEnabled still runs.
    connect(FlatAmountRadio, &QRadioButton::toggled, this, [this](bool flat) {
        WriteField(QStringLiteral("CHECK_AMOUNT_TYPE"), flat ? QStringLiteral("F") : QStringLiteral("D"));
        UpdateEnabled();
    });
    connect(UseMemberAddressCheck, &QCheckBox::toggled, this, [this](bool on) {
        WriteField(QStringLiteral("USE_MEMBER_ADDRESS"), on ? QStringLiteral("T") : QStringLiteral("F"));
    });
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_CHECK_DATE"), date); });
    // Connected after the combo was filled: the first addItem moves the index from -1 to 0, which
    // would otherwise run this handler during construction.
    connect(ExportMethodCombo, &QComboBox::currentIndexChanged, this, [this] {
        WriteField(QStringLiteral("METHOD_EXPORT"), ExportMethodCombo->currentData());
        UpdateEnabled();
    });
    connect(ExportFrequencyCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY_EXPORT"), ExportFrequencyCombo->currentData()); });
    connect(ExportDayCombo, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("DAY_EXPORT"), text); });
    connect(ExportNextDatePicker, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_CHECK_DATE_EXPORT"), date); });
    UpdateEnabled();
}

// Works from the controls and not from the record, so it gives the right state during a fill as
// well as after a click. The frequency, day and next date share one panel and appear together for
// method "R" or "A"; with "N", for example, they are hidden.
void TCustomAutoCheckEditForm::UpdateEnabled() {
    AmountEdit->setEnabled(FlatAmountRadio->isChecked());
    FieldNameEdit->setEnabled(FromFieldRadio->isChecked());
    const QString method = ExportMethodCombo->currentData().toString();
    ExportFrequencyPanel->setVisible(method == QLatin1String("R") || method == QLatin1String("A"));
}

// Expects the list view as parent widget. With another parent the source keeps the data set it
// already has.
void TCustomAutoCheckEditForm::FormShow(QObject* sender) {
    // The record is the list's definition data set.
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A null field is taken as a change of the whole record and refills the controls. An event
    // that names one field is passed over, so a single edit does not reload the whole screen.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    TProcessEntryForm::FormShow(sender);
    // Called directly so that the first fill does not depend on a data change event having
    // arrived.
    ShowRecord();
}

// Does nothing without an active data set. The test of showing_ also stops a nested call, should a
// data change arrive while the controls are being filled.
void TCustomAutoCheckEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    // A field that the data set lacks reads as empty text, so the defaults below cover both a
    // missing field and an empty value.
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    // A missing or null date is shown as today. It is not stored by this, because the dateChanged
    // handlers are held back by showing_.
    auto date = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsDate() : QDate::currentDate();
    };
    // A new definition pays a flat amount from the query's addresses.
    const bool fromField = text("CHECK_AMOUNT_TYPE").left(1).toUpper() == QLatin1String("D");
    // Just the first letter counts, in either case: "d" selects From Field, while "F" or an empty
    // value selects Flat Amount.
    FlatAmountRadio->setChecked(!fromField);
    FromFieldRadio->setChecked(fromField);
    UseMemberAddressCheck->setChecked(text("USE_MEMBER_ADDRESS") == QLatin1String("T"));
    SetReminderMethod(text("METHOD").isEmpty() ? QStringLiteral("N") : text("METHOD"));
    // findData gives -1 for a code that is not in the list, and max turns that into item 0. The
    // record keeps its own code until the person picks another item.
    ReminderFrequencyCombo()->setCurrentIndex(std::max(0, ReminderFrequencyCombo()->findData(text("FREQUENCY"))));
    ReminderDayCombo()->setCurrentText(text("REMINDER_DAY").isEmpty() ? QStringLiteral("First") : text("REMINDER_DAY"));
    NextReminderDatePicker()->setDate(date("NEXT_CHECK_DATE"));
    ExportMethodCombo->setCurrentIndex(
        std::max(0, ExportMethodCombo->findData(text("METHOD_EXPORT").isEmpty() ? QStringLiteral("N") : text("METHOD_EXPORT"))));
    ExportFrequencyCombo->setCurrentIndex(std::max(0, ExportFrequencyCombo->findData(text("FREQUENCY_EXPORT"))));
    ExportDayCombo->setCurrentText(text("DAY_EXPORT").isEmpty() ? QStringLiteral("First") : text("DAY_EXPORT"));
    ExportNextDatePicker->setDate(date("NEXT_CHECK_DATE_EXPORT"));
    // Setting a control to the value it already has emits no signal, so the parts that depend on
    // the two methods are refreshed explicitly.
    ReminderMethodComboChange();
    UpdateEnabled();
    // The defaults of a new definition belong in its row.
    showing_ = false;
    // showing_ has to be false by now, or WriteField would drop these two defaults. A value
    // already stored is left alone.
    if (text("CHECK_AMOUNT_TYPE").isEmpty())
        WriteField(QStringLiteral("CHECK_AMOUNT_TYPE"), QStringLiteral("F"));
    if (text("USE_MEMBER_ADDRESS").isEmpty())
        WriteField(QStringLiteral("USE_MEMBER_ADDRESS"), QStringLiteral("F"));
}

// The one way from the unbound controls to the record. Handlers for new controls should write
// through it too, or ShowRecord would send what it has just read straight back.
void TCustomAutoCheckEditForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
