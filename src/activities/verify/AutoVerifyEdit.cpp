/*
 * Builds the controls for one verification definition and keeps them in step with the current
 * record of the detail data source. The constructor creates and connects the controls, FormShow
 * attaches the list's data set, and ShowRecord copies the record into the controls. In the other
 * direction, the handlers of the check boxes, combos and date store changes through WriteField.
 * The flag showing_ separates the two directions: while ShowRecord fills the controls, WriteField
 * does nothing. The query buttons first pass through ApplyQueryRequirements, which tells the query
 * builder what the chosen target needs.
 */
#include "activities/verify/AutoVerifyEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/options/OptionLookup.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

TDBPictureEdit* BoundEdit(QWidget* parent, TDataSource& source, const char* name, const char* field) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(&source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

// Prefixes a field list with its table, keeping the order: MEMBER with ZIP and CITY gives
// MEMBER.ZIP and MEMBER.CITY.
QStringList Qualified(const QString& table, std::initializer_list<const char*> fields) {
    QStringList out;
    for (const char* f : fields)
        out << table + u'.' + QString::fromLatin1(f);
    return out;
}

// Pairs of caption and stored code. "M" has to stay first, because TAutoVerifyEditForm offers just
// the first entry and ShowRecord falls back to index 0 for a code it cannot find.
QList<QPair<QString, QString>> AllTargets() {
    return {{QStringLiteral("Member Current Residence"), QStringLiteral("M")},
            {QStringLiteral("Member Mailing"), QStringLiteral("A")},
            {QStringLiteral("Employer"), QStringLiteral("E")},
            {QStringLiteral("Directory"), QStringLiteral("D")},
            {QStringLiteral("Member from current company info"), QStringLiteral("C")},
            {QStringLiteral("Member from previous company info"), QStringLiteral("O")},
            {QStringLiteral("Member from previous union info"), QStringLiteral("U")}};
}

}  // namespace

TCustomAutoVerifyEditForm::TCustomAutoVerifyEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoVerifyEditForm"));
    setWindowTitle(QStringLiteral("Edit Verification Process"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("SELECT_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_VERIFY_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_VERIFY_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoVerifyFields"));
    auto* form = new QFormLayout(fields);
    CodeEdit = BoundEdit(fields, DetailEditSource(), "CodeEdit", "AUTO_VERIFY_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = BoundEdit(fields, DetailEditSource(), "DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    // The combo stays empty here. Its entries come from the virtual Targets(), and a call from
    // this constructor would not reach an override in a derived form, so ShowRecord fills it.
    TargetCombo = new QComboBox(fields);
    TargetCombo->setObjectName(QStringLiteral("TargetCombo"));
    form->addRow(QStringLiteral("Target"), TargetCombo);
    auto check = [](QWidget* parent, const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    VerifyAddressCheck = check(fields, "VerifyAddressCheck", "Verify Address?");
    form->addRow(VerifyAddressCheck);
    AddressPanel = new QWidget(fields);
    AddressPanel->setObjectName(QStringLiteral("AddressPanel"));
    auto* addressLayout = new QHBoxLayout(AddressPanel);
    NameCheck = check(AddressPanel, "NameCheck", "Name");
    AddressCheck = check(AddressPanel, "AddressCheck", "Address");
    ZipCheck = check(AddressPanel, "ZipCheck", "Zip");
    StandardizeCheck = check(AddressPanel, "StandardizeCheck", "Standardize");
    for (QCheckBox* box : {NameCheck, AddressCheck, ZipCheck, StandardizeCheck})
        addressLayout->addWidget(box);
    form->addRow(AddressPanel);
    VerifyDistrictCheck = check(fields, "VerifyDistrictCheck", "Verify District?");
    form->addRow(VerifyDistrictCheck);
    DistrictPanel = new QWidget(fields);
    DistrictPanel->setObjectName(QStringLiteral("DistrictPanel"));
    auto* districtLayout = new QHBoxLayout(DistrictPanel);
    CongCheck = check(DistrictPanel, "CongCheck", "Cong District");
    LegCheck = check(DistrictPanel, "LegCheck", "Leg District");
    FipsCheck = check(DistrictPanel, "FipsCheck", "FIPS/County");
    PrecinctCheck = check(DistrictPanel, "PrecinctCheck", "Precinct");
    for (QCheckBox* box : {CongCheck, LegCheck, FipsCheck, PrecinctCheck})
        districtLayout->addWidget(box);
    form->addRow(DistrictPanel);
    // Position 0 puts these fields above what the sheet's layout already holds.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    for (QPushButton* button : {NewQueryButton(), EditQueryButton()}) {
        // Drops the click handlers connected so far. Left in place, they would still run on a
        // click next to the one below, without the required tables and fields being set first.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        const bool isNew = button == NewQueryButton();
        // The requirements are worked out at click time, from the target then in the record.
        // Without a target the exception leaves the lambda before either click method is called.
        connect(button, &QPushButton::clicked, this, [this, isNew] {
            ShowingRunErrors([&] {
                ApplyQueryRequirements();
                if (isNew)
                    NewQueryButtonClick();
                else
                    EditQueryButtonClick();
            });
        });
    }
    // ShowRecord has the same pairs of box and column and reads what is written here. A new flag
    // has to go into both lists, or it would be saved but not shown, or the reverse.
    const std::pair<QCheckBox*, const char*> flags[] = {
        {VerifyAddressCheck, "VERIFY_ADDRESS"}, {NameCheck, "NAME_OPTION"},   {AddressCheck, "ADDRESS_OPTION"},
        {ZipCheck, "ZIP_OPTION"},               {StandardizeCheck, "STANDARDIZE_OPTION"},
        {VerifyDistrictCheck, "VERIFY_DISTRICT"}, {CongCheck, "CONG_OPTION"}, {LegCheck, "STATE_LEG_OPTION"},
        {FipsCheck, "FIPS_OPTION"},             {PrecinctCheck, "PRECINCT_OPTION"}};
    for (const auto& [box, field] : flags) {
        const QString name = QString::fromLatin1(field);
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
            WriteField(name, on ? QStringLiteral("T") : QStringLiteral("F"));
            UpdateEnabled();
        });
    }
    // Clearing and refilling the combo fires this as well, with no current data after the clear.
    // Without the test in WriteField, merely displaying a record could blank its TARGET_TYPE.
    connect(TargetCombo, &QComboBox::currentIndexChanged, this, [this] {
        WriteField(QStringLiteral("TARGET_TYPE"), TargetCombo->currentData());
        UpdateEnabled();
    });
    // The reminder controls come from the inherited form; this handler and the three after it
    // store them in the definition's columns.
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_VERIFY_DATE"), date); });
}

QList<QPair<QString, QString>> TCustomAutoVerifyEditForm::Targets() const { return AllTargets(); }

TAutoVerifyEditForm::TAutoVerifyEditForm(QWidget* owner) : TCustomAutoVerifyEditForm(owner) {
    setObjectName(QStringLiteral("AutoVerifyEditForm"));
}

QList<QPair<QString, QString>> TAutoVerifyEditForm::Targets() const { return {AllTargets().first()}; }

// Derives what can be edited from the target, the ticks and two options, and leaves the ticks
// themselves alone. With BatchDivisionEnabled on and the district box ticked, target "M" leaves
// all four district choices usable, "E" leaves FIPS/County, and "C" disables the box and its
// panel. A flag can thus remain "T" behind a disabled box; NormaliseVerifyFlags deals with that
// when the definition is run.
void TCustomAutoVerifyEditForm::UpdateEnabled() {
    const QString target = TargetCombo->currentData().toString();
    VerifyAddressCheck->setEnabled(GetBooleanOption(QStringLiteral("BatchAddressEnabled"), false));
    AddressPanel->setEnabled(VerifyAddressCheck->isChecked());
    VerifyDistrictCheck->setEnabled(GetBooleanOption(QStringLiteral("BatchDivisionEnabled"), false) && target != QLatin1String("C"));
    DistrictPanel->setEnabled(VerifyDistrictCheck->isChecked() && target != QLatin1String("C"));
    const bool member = target == QLatin1String("M");
    CongCheck->setEnabled(member);
    LegCheck->setEnabled(member);
    PrecinctCheck->setEnabled(member);
}

// Reads the target from the record and not from the combo, so it depends on WriteField having
// stored the choice. A missing data set, a missing field and a blank value all end in the same
// exception.
void TCustomAutoVerifyEditForm::ApplyQueryRequirements() {
    TDataSet* record = DetailEditSource().DataSet();
    TField* field = record ? record->FindField(QStringLiteral("TARGET_TYPE")) : nullptr;
    const QString target = field ? field->AsString().trimmed() : QString();
    if (target.isEmpty())
        throw std::runtime_error("You must choose a Target type before building a query");
    // Emptied first, so that a code matched by none of the branches below does not inherit the
    // requirements of a target chosen earlier.
    QueryBuilder.RequiredTables.clear();
    QueryBuilder.RequiredFields.clear();
    auto require = [this](const QString& table, const QStringList& fields) {
        QueryBuilder.RequiredTables = {table};
        QueryBuilder.RequiredFields = fields;
    };
    if (target == QLatin1String("M")) {
        SetQueryRequirements();
    } else if (target == QLatin1String("A")) {
        require(QStringLiteral("MEMBER"),
                Qualified(QStringLiteral("MEMBER"), {"MEMBER_TABLE_ID", "FIRST_NAME", "LAST_NAME", "MI", "MAILING_ADDRESS_1",
                                                     "MAILING_ADDRESS_2", "MAILING_CITY", "MAILING_STATE", "MAILING_ZIP",
                                                     "MAILING_PLUS_4", "MAILING_CARRIER_ROUTE", "MAILING_DELIVERY_POINT",
                                                     "MAILING_FIPS", "MAILING_ADDRESS_STATUS_CODE"}));
    } else if (target == QLatin1String("C")) {
        require(QStringLiteral("IMPORT_MEMBER_UPDATE"),
                Qualified(QStringLiteral("IMPORT_MEMBER_UPDATE"), {"Addr1", "Addr2", "City", "State", "Zip", "PLUS_4", "CARRIER_ROUTE",
                                                                   "DELIVERY_POINT", "FIPS", "ADDRESS_STATUS_CODE", "IMPORTRECNO"}));
    } else if (target == QLatin1String("D")) {
        require(QStringLiteral("DIRECTORY"),
                Qualified(QStringLiteral("DIRECTORY"), {"DIRECTORY_TABLE_ID", "ORGANIZATION", "FIRST_NAME", "LAST_NAME", "MI", "ADDRESS_1",
                                                        "ADDRESS_2", "CITY", "STATE", "ZIP", "PLUS_4", "CARRIER_ROUTE", "DELIVERY_POINT",
                                                        "FIPS", "ADDRESS_STATUS_CODE"}));
    } else if (target == QLatin1String("E")) {
        require(QStringLiteral("EMPLOYER"),
                Qualified(QStringLiteral("EMPLOYER"), {"EMPLOYER_CODE", "DESCRIPTION", "CONTACT_PERSON", "ADDRESS_1", "ADDRESS_2", "CITY",
                                                       "STATE", "ZIP", "PLUS_4", "CARRIER_ROUTE", "DELIVERY_POINT", "FIPS",
                                                       "ADDRESS_STATUS_CODE"}));
    } else if (target == QLatin1String("O") || target == QLatin1String("U")) {
        const QString table = target == QLatin1String("O") ? QStringLiteral("Member_Company_Address") : QStringLiteral("Member_Union_Address");
        // Names are required for "U" but not for "O": "U" ends up with 14 fields, the three names
        // first, and "O" with the 11 that both share.
        QStringList fields = target == QLatin1String("U") ? Qualified(table, {"First_Name", "MI", "Last_Name"}) : QStringList();
        fields << Qualified(table, {"Address_1", "Address_2", "City", "State_Province", "Zip", "Plus_4", "Carrier_Route",
                                    "Delivery_Point", "Member_Table_ID", "FIPS", "Address_Status_Code"});
        require(table, fields);
    }
}

// An override has to set both lists itself, since ApplyQueryRequirements has just emptied them.
void TCustomAutoVerifyEditForm::SetQueryRequirements() {
    QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
    QueryBuilder.RequiredFields = Qualified(QStringLiteral("MEMBER"),
                                            {"MEMBER_TABLE_ID", "FIRST_NAME", "LAST_NAME", "MI", "ADDRESS_1", "ADDRESS_2", "CITY",
                                             "STATE", "ZIP", "PLUS_4", "CARRIER_ROUTE", "DELIVERY_POINT", "FIPS", "COUNTY",
                                             "ADDRESS_STATUS_CODE"});
}

void TCustomAutoVerifyEditForm::FormShow(QObject* sender) {
    // The data set has to be in place before ShowRecord reads it. If the parent is not a list
    // view, the source keeps the data set it has.
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A null field stands for a change of the record as a whole, such as a move to another row. A
    // change of one named field is passed over, because an edit in one control need not reload the
    // others.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    TProcessEntryForm::FormShow(sender);
    ShowRecord();
}

void TCustomAutoVerifyEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    // Besides a missing or closed data set, this stops a nested call: a data change raised during
    // the filling would otherwise start the filling again.
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    TargetCombo->clear();
    for (const auto& [caption, code] : Targets())
        TargetCombo->addItem(caption, code);
    // findData gives -1 for a blank code or one not offered, and max turns that into the first
    // entry. This affects the display alone: showing_ keeps the fallback from being written, so
    // the record holds its old code until another target is picked.
    TargetCombo->setCurrentIndex(std::max(0, TargetCombo->findData(text("TARGET_TYPE"))));
    const std::pair<QCheckBox*, const char*> flags[] = {
        {VerifyAddressCheck, "VERIFY_ADDRESS"}, {NameCheck, "NAME_OPTION"},   {AddressCheck, "ADDRESS_OPTION"},
        {ZipCheck, "ZIP_OPTION"},               {StandardizeCheck, "STANDARDIZE_OPTION"},
        {VerifyDistrictCheck, "VERIFY_DISTRICT"}, {CongCheck, "CONG_OPTION"}, {LegCheck, "STATE_LEG_OPTION"},
        {FipsCheck, "FIPS_OPTION"},             {PrecinctCheck, "PRECINCT_OPTION"}};
    for (const auto& [box, field] : flags)
        box->setChecked(text(field) == QLatin1String("T"));
    ShowSchedule(*record, QStringLiteral("NEXT_VERIFY_DATE"));
    // Called explicitly because setChecked emits no signal when the state stays the same, so the
    // handlers may not have run.
    UpdateEnabled();
    showing_ = false;
}

// The handlers store through here, so this one test of showing_ covers them all.
void TCustomAutoVerifyEditForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
