/*
 * Edits one AUTO_EXPORT record through two kinds of controls: the picture edits are bound to
 * DetailEditSource, while the combos and the date picker are copied by hand. ShowRecord carries
 * the record into the hand-copied controls, and their change signals carry the user's choices back
 * through WriteField. Both directions share the flag showing_, which keeps a record being
 * displayed from being written back to itself. The query buttons first turn the record's source
 * and format into the designer's required tables and fields, and only then open the designer.
 */
#include "activities/mailing/AutoExportEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The edit keeps a pointer to the source, so its text follows the current record without help from
// ShowRecord.
TDBPictureEdit* BoundEdit(QWidget* parent, TDataSource& source, const char* name, const char* field) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDataSource(&source);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
}

// Puts the table before each name, so "MEMBER" with "ZIP" gives "MEMBER.ZIP".
QStringList Qualified(const QString& table, std::initializer_list<const char*> fields) {
    QStringList out;
    for (const char* f : fields)
        out << table + u'.' + QString::fromLatin1(f);
    return out;
}

}  // namespace

TCustomAutoExportEditForm::TCustomAutoExportEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoExportEditForm"));
    setWindowTitle(QStringLiteral("Edit Export Process"));
    QueryFileFieldName = QStringLiteral("QUERY_FILE");
    CustomQueryFieldName = QStringLiteral("SELECT_QUERY");
    DBText1FieldName = QStringLiteral("AUTO_EXPORT_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_EXPORT_DATE"));

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoExportFields"));
    auto* form = new QFormLayout(fields);
    CodeEdit = BoundEdit(fields, DetailEditSource(), "CodeEdit", "AUTO_EXPORT_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = BoundEdit(fields, DetailEditSource(), "DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    SourceCombo = new QComboBox(fields);
    SourceCombo->setObjectName(QStringLiteral("SourceCombo"));
    // The blank entry at index 0 stands for "not chosen". ShowRecord falls back to it, and its
    // empty data is what ApplyQueryRequirements refuses. The data letters, not the captions, are
    // stored in the record and compared by the export run.
    SourceCombo->addItem(QString(), QString());
    SourceCombo->addItem(QStringLiteral("Member Residence"), QStringLiteral("M"));
    SourceCombo->addItem(QStringLiteral("Member Mailing"), QStringLiteral("A"));
    SourceCombo->addItem(QStringLiteral("Employer"), QStringLiteral("E"));
    SourceCombo->addItem(QStringLiteral("Directory"), QStringLiteral("D"));
    form->addRow(QStringLiteral("Source"), SourceCombo);
    ExportFormatCombo = new QComboBox(fields);
    ExportFormatCombo->setObjectName(QStringLiteral("ExportFormatCombo"));
    ExportFormatCombo->addItem(QString(), QString());
    ExportFormatCombo->addItem(QStringLiteral("Envelope Manager Standard Table"), QStringLiteral("E"));
    ExportFormatCombo->addItem(QStringLiteral("Comma-Delimited"), QStringLiteral("C"));
    ExportFormatCombo->addItem(QStringLiteral("Tab-Delimited"), QStringLiteral("B"));
    ExportFormatCombo->addItem(QStringLiteral("Envelope Manager Extended Table"), QStringLiteral("X"));
    form->addRow(QStringLiteral("Export Format"), ExportFormatCombo);
    UpdateCodeEdit = BoundEdit(fields, DetailEditSource(), "UpdateCodeEdit", "UPDATE_CODE");
    UpdateCodeEdit->setToolTip(QStringLiteral("Choose code to mark changed records in mailing file"));
    form->addRow(QStringLiteral("Update Code"), UpdateCodeEdit);
    // The widget is already a child of the sheet; this places it above what the layout holds.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    // The designer needs the source's table and fields before it opens.
    for (QPushButton* button : {NewQueryButton(), EditQueryButton()}) {
        // Removes every handler of the button's click signal, whoever connected it. A handler left
        // in place would run besides the one below and could open the designer without the
        // requirements.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        const bool isNew = button == NewQueryButton();
        connect(button, &QPushButton::clicked, this, [this, isNew] {
            // ApplyQueryRequirements raises when the format or the source is missing. The
            // exception skips the designer call and reaches ShowingRunErrors.
            ShowingRunErrors([&] {
                ApplyQueryRequirements();
                if (isNew)
                    NewQueryButtonClick();
                else
                    EditQueryButtonClick();
            });
        });
    }
    // Connected only after the entries were added: the first item added to an empty combo becomes
    // the current one and signals a change, which would otherwise be taken for a user's choice.
    connect(SourceCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("SOURCE_TYPE"), SourceCombo->currentData()); });
    connect(ExportFormatCombo, &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("EXPORT_TYPE"), ExportFormatCombo->currentData()); });
    // METHOD, FREQUENCY, REMINDER_DAY and NEXT_EXPORT_DATE together form the schedule from which
    // the export run works out the next date.
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_EXPORT_DATE"), date); });
}

// The old requirements are cleared before the checks, so a refused call leaves none from an
// earlier source. Format is checked before source, so a record with neither reports the format.
void TCustomAutoExportEditForm::ApplyQueryRequirements() {
    QueryBuilder.RequiredTables.clear();
    QueryBuilder.RequiredFields.clear();
    TDataSet* record = DetailEditSource().DataSet();
    // A missing record or column reads as empty text and so ends in the same messages as a blank
    // choice.
    auto text = [record](const char* name) {
        TField* f = record ? record->FindField(QString::fromLatin1(name)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    const QString format = text("EXPORT_TYPE");
    const QString source = text("SOURCE_TYPE");
    if (format.isEmpty())
        throw std::runtime_error("You must choose an Export Format before making a query.");
    if (source.isEmpty())
        throw std::runtime_error("You must choose a Source before making a query.");
    // The two mailing table formats have fixed address fields, so the query must deliver
    // particular columns. The virtual call lets a derived form ask for others.
    if (format == QLatin1String("E") || format == QLatin1String("X")) {
        SetQueryRequirements(source);
        return;
    }
    // A delimited file takes whatever columns the query has, so only the table is required: "D"
    // needs DIRECTORY, "E" needs EMPLOYER, and "M" and "A" both need MEMBER.
    QueryBuilder.RequiredTables = {source == QLatin1String("D")   ? QStringLiteral("DIRECTORY")
                                   : source == QLatin1String("E") ? QStringLiteral("EMPLOYER")
                                                                  : QStringLiteral("MEMBER")};
}

// "A" and "M" read the same table and differ in the address columns: MAILING_CITY for "A", CITY
// for "M". MEMBER_TABLE_ID is required for both because ReadBack finds the member to update by
// that key. A source other than these four leaves the lists as ApplyQueryRequirements cleared
// them.
void TCustomAutoExportEditForm::SetQueryRequirements(const QString& source) {
    if (source == QLatin1String("A")) {
        QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
        QueryBuilder.RequiredFields = Qualified(QStringLiteral("MEMBER"),
                                                {"FIRST_NAME", "LAST_NAME", "MI", "NAME_SUFFIX", "MAILING_ADDRESS_1",
                                                 "MAILING_ADDRESS_2", "MAILING_CITY", "MAILING_STATE", "MAILING_ZIP",
                                                 "MAILING_PLUS_4", "MAILING_CARRIER_ROUTE", "MEMBER_TABLE_ID"});
    } else if (source == QLatin1String("D")) {
        QueryBuilder.RequiredTables = {QStringLiteral("DIRECTORY")};
        QueryBuilder.RequiredFields = Qualified(QStringLiteral("DIRECTORY"),
                                                {"ORGANIZATION", "FIRST_NAME", "LAST_NAME", "MI", "ADDRESS_1", "ADDRESS_2",
                                                 "CITY", "STATE", "ZIP", "PLUS_4", "CARRIER_ROUTE", "DIRECTORY_TABLE_ID"});
    } else if (source == QLatin1String("E")) {
        QueryBuilder.RequiredTables = {QStringLiteral("EMPLOYER")};
        QueryBuilder.RequiredFields = Qualified(QStringLiteral("EMPLOYER"),
                                                {"DESCRIPTION", "CONTACT_PERSON", "ADDRESS_1", "ADDRESS_2", "CITY", "STATE",
                                                 "ZIP", "PLUS_4", "CARRIER_ROUTE", "EMPLOYER_CODE"});
    } else if (source == QLatin1String("M")) {
        QueryBuilder.RequiredTables = {QStringLiteral("MEMBER")};
        QueryBuilder.RequiredFields = Qualified(QStringLiteral("MEMBER"),
                                                {"FIRST_NAME", "LAST_NAME", "MI", "NAME_SUFFIX", "ADDRESS_1", "ADDRESS_2", "CITY",
                                                 "STATE", "ZIP", "PLUS_4", "CARRIER_ROUTE", "MEMBER_TABLE_ID"});
    }
}

// The data set is taken from the list view that is this form's parent, and before the base class
// shows the form, so that the source already has its record then. With another kind of parent the
// source keeps the data set it has.
void TCustomAutoExportEditForm::FormShow(QObject* sender) {
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A null field means that the record as a whole changed, for instance by moving to another
    // one. Changes of a single field are passed over, as they include those the combos have just
    // written.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    TProcessEntryForm::FormShow(sender);
    ShowRecord();
}

// Does nothing without an open data set or while a call is already under way. The flag must be set
// before the first control is changed: setCurrentIndex fires the change signal at once, and
// WriteField would otherwise write during display.
void TCustomAutoExportEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    if (!record || !record->Active() || showing_)
        return;
    showing_ = true;
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    // findData gives -1 for a value that is not in the combo, and max turns that into 0, the blank
    // entry. A record with an unknown letter is shown as not chosen, and the letter stays in the
    // record until the user picks another.
    SourceCombo->setCurrentIndex(std::max(0, SourceCombo->findData(text("SOURCE_TYPE"))));
    ExportFormatCombo->setCurrentIndex(std::max(0, ExportFormatCombo->findData(text("EXPORT_TYPE"))));
    // Called while the flag is still set, because the schedule controls are connected to
    // WriteField as well.
    ShowSchedule(*record, QStringLiteral("NEXT_EXPORT_DATE"));
    showing_ = false;
}

void TCustomAutoExportEditForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
