/*
 * Builds the detail screen of a definition and keeps its controls and the record in step. The text
 * edits are bound to the form's data source, while the combos, the check box, the spin box and the
 * schedule are carried by hand. ShowRecord copies the record into these controls, and their change
 * signals send the user's choices back through WriteField. The showing_ flag keeps the two
 * directions apart. FormShow attaches the list's editing data set, so nothing can be shown before
 * it has run.
 */
#include "activities/autoactivity/CustAutoActivityEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The parent widget owns the new edit, so callers keep a plain pointer and must not delete it.
TDBPictureEdit* BoundEdit(const char* name, const char* field, TDataSource& source, QWidget* parent) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(&source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

}  // namespace

// Only a payment by method "C" is checked. With a payment included, code "D" and quantity 0 are
// refused, as are a code of blanks and quantity 1; code "D" with quantity 1 passes. Without a
// payment the same values pass, because nothing has to be priced.
QString TCustomAutoActivityEditForm::PaymentProblem(bool includePayment, const QString& paymentMethod,
                                                    const QString& chargeCode, int chargeQuantity) {
    if (includePayment && paymentMethod == QLatin1String("C") && (chargeCode.trimmed().isEmpty() || chargeQuantity == 0))
        return QStringLiteral("This method for calculation of payment amount needs a valid charge code and non-zero quantity");
    return QString();
}

TCustomAutoActivityEditForm::TCustomAutoActivityEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoActivityEditForm"));
    setWindowTitle(QStringLiteral("Edit Automatic Activity"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("ACTIVITY_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_ACTIVITY_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_ACTIVITY_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoActivityFields"));
    auto* form = new QFormLayout(fields);
    AutoActivityCodeEdit = BoundEdit("AutoActivityCodeEdit", "AUTO_ACTIVITY_CODE", DetailEditSource(), fields);
    form->addRow(QStringLiteral("Auto Activity Code"), AutoActivityCodeEdit);
    DescriptionEdit = BoundEdit("DescriptionEdit", "DESCRIPTION", DetailEditSource(), fields);
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    ActivityCodeCombo = new QComboBox(fields);
    ActivityCodeCombo->setObjectName(QStringLiteral("ActivityCodeCombo"));
    // The first text is shown and the second is kept as item data, which is what goes into the
    // record. The first entry also serves as the fallback in ShowRecord, so a new entry belongs
    // further down.
    const std::pair<const char*, const char*> activities[] = {
        {"Withdrawals", "H"},          {"Batch Payments", "X"},        {"Initiations", "I"},
        {"Set Record Inactive", "CN-IR"}, {"Set Status Inactive", "CN-IS"}, {"Trans Out to Inactive", "T-I"},
        {"Rate Change", "RC"}};
    for (const auto& [text, code] : activities)
        ActivityCodeCombo->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
    form->addRow(QStringLiteral("Activity"), ActivityCodeCombo);
    IncludePaymentCheck = new QCheckBox(QStringLiteral("Include a payment?"), fields);
    IncludePaymentCheck->setObjectName(QStringLiteral("IncludePaymentCheck"));
    form->addRow(IncludePaymentCheck);
    PaymentMethodCombo = new QComboBox(fields);
    PaymentMethodCombo->setObjectName(QStringLiteral("PaymentMethodCombo"));
    // "C" is the code that PaymentProblem tests, so the two places have to change together.
    const std::pair<const char*, const char*> payments[] = {
        {"None (Zero)", "N"},          {"Total of All Unpaid Charges", "U"}, {"Total of Unpaid Charges for one Code", "T"},
        {"Charge Code and Quantity", "C"}, {"Charges up to Current Period", "P"}, {"Refund of Balance", "B"},
        {"Custom", "X"}};
    for (const auto& [text, code] : payments)
        PaymentMethodCombo->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
    form->addRow(QStringLiteral("Payment amount"), PaymentMethodCombo);
    ChargeMethodCombo = new QComboBox(fields);
    ChargeMethodCombo->setObjectName(QStringLiteral("ChargeMethodCombo"));
    const std::pair<const char*, const char*> charges[] = {
        {"None", "N"}, {"Charge Code and Quantity", "C"}, {"Charges up to Current Period", "P"},
        {"Split the Amount", "A"}, {"Custom", "X"}};
    for (const auto& [text, code] : charges)
        ChargeMethodCombo->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
    form->addRow(QStringLiteral("Charges"), ChargeMethodCombo);
    ChargeCodeEdit = BoundEdit("ChargeCodeEdit", "CHARGE_CODE", DetailEditSource(), fields);
    form->addRow(QStringLiteral("Charge Code"), ChargeCodeEdit);
    ChargeQuantitySpin = new QSpinBox(fields);
    ChargeQuantitySpin->setObjectName(QStringLiteral("ChargeQuantitySpin"));
    // The spin box holds its value within this range: a stored quantity of 1200 is shown as 999.
    // Showing it does not alter the record, since WriteField is silent during ShowRecord.
    ChargeQuantitySpin->setRange(0, 999);
    form->addRow(QStringLiteral("Charge Quantity"), ChargeQuantitySpin);
    // The fields go above what the base form has put on the sheet. With another kind of layout
    // they stay children of the sheet but are not placed by it.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    // The signals are connected after the combos are filled. Adding the first item moves the index
    // from -1 to 0 and emits a change, which would otherwise be taken for a choice by the user.
    connect(ActivityCodeCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("ACTIVITY_CODE"), ActivityCodeCombo->currentData()); });
    // The flag is stored as the text "T" or "F"; ShowRecord and the list's check before posting
    // both compare with "T".
    connect(IncludePaymentCheck, &QCheckBox::toggled, this, [this](bool on) {
        WriteField(QStringLiteral("INCLUDE_PAYMENT"), on ? QStringLiteral("T") : QStringLiteral("F"));
    });
    connect(PaymentMethodCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("PAYMENT_METHOD"), PaymentMethodCombo->currentData()); });
    connect(ChargeMethodCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("CHARGE_METHOD"), ChargeMethodCombo->currentData()); });
    connect(ChargeQuantitySpin, &QSpinBox::valueChanged, this,
            [this](int value) { WriteField(QStringLiteral("CHARGE_QUANTITY"), value); });
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_ACTIVITY_DATE"), date); });
}

void TCustomAutoActivityEditForm::FormShow(QObject* sender) {
    // The data set is taken over only when the direct parent widget is the list itself; with
    // another parent the source keeps the data set it already has.
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A notice without a field concerns the whole record and reloads the controls. A notice that
    // names a field is passed over, so a value written by one control does not reload the rest.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    TProcessEntryForm::FormShow(sender);
    ShowRecord();
}

void TCustomAutoActivityEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    // Leaves when there is no open record, and also when a notice arrives while the controls are
    // still being filled.
    if (!record || !record->Active() || showing_)
        return;
    // Setting a control emits the same signal as a user's change. Without the flag, merely looking
    // at a record would write values back to it, fallback choices included.
    showing_ = true;
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    // findData gives -1 for a code that is not in the combo, and max turns that into entry 0. An
    // unknown activity code is thus shown as "Withdrawals", while the record keeps its own code
    // until the user picks another entry.
    ActivityCodeCombo->setCurrentIndex(std::max(0, ActivityCodeCombo->findData(text("ACTIVITY_CODE"))));
    IncludePaymentCheck->setChecked(text("INCLUDE_PAYMENT") == QLatin1String("T"));
    PaymentMethodCombo->setCurrentIndex(std::max(0, PaymentMethodCombo->findData(text("PAYMENT_METHOD"))));
    ChargeMethodCombo->setCurrentIndex(std::max(0, ChargeMethodCombo->findData(text("CHARGE_METHOD"))));
    // Empty or non-numeric text converts to 0.
    ChargeQuantitySpin->setValue(text("CHARGE_QUANTITY").toInt());
    ShowSchedule(*record, QStringLiteral("NEXT_ACTIVITY_DATE"));
    showing_ = false;
}

// All hand-carried controls write through here, so this one test is enough to hold back writes
// while a record is being shown.
void TCustomAutoActivityEditForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
