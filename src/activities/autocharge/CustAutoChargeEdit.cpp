/*
 * Edits one automatic charge definition through the data set lent by the list that opened the
 * screen. Data goes two ways: a change of record runs ShowScheduling, which fills the controls,
 * and a change in a control runs WriteField, which stores the value in the record. The flag
 * showing_ stands between them: while the code itself fills controls, their signals write nothing.
 * FormShow has to bind the data set and fill the charge codes before the record can be shown
 * properly.
 */
#include "activities/autocharge/CustAutoChargeEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>
#include <algorithm>

TCustomAutoChargeEntryForm::TCustomAutoChargeEntryForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoChargeEntryForm"));
    setWindowTitle(QStringLiteral("Edit Automatic Charge"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("CHARGE_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_CHARGE_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_CHARGE_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoChargeFields"));
    auto* form = new QFormLayout(fields);
    AutoChargeCodeEdit = new TDBPictureEdit(fields);
    AutoChargeCodeEdit->setObjectName(QStringLiteral("AutoChargeCodeEdit"));
    AutoChargeCodeEdit->SetDataSource(&DetailEditSource());
    AutoChargeCodeEdit->SetDataField(QStringLiteral("AUTO_CHARGE_CODE"));
    form->addRow(QStringLiteral("Auto Charge Code"), AutoChargeCodeEdit);
    DescriptionEdit = new TDBPictureEdit(fields);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    DescriptionEdit->SetDataSource(&DetailEditSource());
    DescriptionEdit->SetDataField(QStringLiteral("DESCRIPTION"));
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    ChargeCodeCombo = new QComboBox(fields);
    ChargeCodeCombo->setObjectName(QStringLiteral("ChargeCodeCombo"));
    form->addRow(QStringLiteral("Charge Code"), ChargeCodeCombo);
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    connect(ChargeCodeCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("CHARGE_CODE"), ChargeCodeCombo->currentData()); });
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_CHARGE_DATE"), date); });
}

void TCustomAutoChargeEntryForm::FillChargeCodes() {
    if (ChargeCodeCombo->count() > 0)
        return;
    // The first addItem moves the current index from -1 to 0 and signals it; without the flag that
    // would write the blank item's null into CHARGE_CODE.
    showing_ = true;
    ChargeCodeCombo->addItem(QString(), QVariant());
    ShowingRunErrors([this] {
        TLiteQuery q;
        q.SetDatabaseName(RunScreenData().Database().DatabaseName);
        q.SetSQLText(QStringLiteral("Select Charge_code, Description, Date_Variable_type from Charge_Type ORDER BY CHARGE_CODE"));
        q.Open();
        // Each item shows code and description but carries the code alone, which is what gets
        // stored and what findData looks for.
        for (; !q.Eof(); q.Next())
            ChargeCodeCombo->addItem(q.Fields().Field(0)->AsString() + QStringLiteral(" - ") + q.Fields().Field(1)->AsString(),
                                     q.Fields().Field(0)->AsString());
        q.Close();
    });
    showing_ = false;
}

void TCustomAutoChargeEntryForm::FormShow(QObject* sender) {
    // The record is the list's definition data set.
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A null field means the record as a whole changed. A change of one field, such as
    // WriteField's own, is passed over so that an edit does not refill the controls.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowScheduling();
    };
    TProcessEntryForm::FormShow(sender);
    // The codes have to be in the combo before ShowScheduling looks for the record's one;
    // otherwise it would find none.
    FillChargeCodes();
    ShowScheduling();
}

void TCustomAutoChargeEntryForm::ShowScheduling() {
    TDataSet* record = DetailEditSource().DataSet();
    // Nothing can be shown without an open record; showing_ also stops a second call made while
    // the controls are being filled.
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    // A code that is not in the list gives -1, which becomes 0, the blank item. The record keeps
    // its code, as showing_ stops the write.
    ChargeCodeCombo->setCurrentIndex(std::max(0, ChargeCodeCombo->findData(text("CHARGE_CODE"))));
    ShowSchedule(*record, QStringLiteral("NEXT_CHARGE_DATE"));
    showing_ = false;
}

void TCustomAutoChargeEntryForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
