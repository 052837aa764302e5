/*
 * Builds the edit form for one report batch definition and keeps its controls in step with the
 * current record of the list's edit data set. The text edits are bound to their columns through
 * DetailEditSource, while the check box and the reminder controls are wired by hand: ShowRecord
 * carries the record into them and WriteField carries their changes back. FormShow attaches the
 * data set, so until then the controls have no record to work on. The flag showing_ separates the
 * two directions, so that filling the controls is not taken for input by the person.
 */
#include "activities/reportbatch/AutoReportEdit.h"

#include "activities/definitions/DefinitionFields.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TCustomAutoReportEditForm::TCustomAutoReportEditForm(QWidget* owner) : TProcessEntryForm(owner) {
    setObjectName(QStringLiteral("CustAutoReportEditForm"));
    setWindowTitle(QStringLiteral("Edit Report Batch"));
    DBText1FieldName = QStringLiteral("AUTO_REPORT_CODE");
    DBText2FieldName = QStringLiteral("DESCRIPTION");
    NextReminderDatePicker()->setProperty("DataField", QStringLiteral("NEXT_RUN_DATE"));
    // A report batch has no member query.
    QueryGroup()->setVisible(false);

    auto* fields = new QWidget(BasicSheet());
    fields->setObjectName(QStringLiteral("AutoReportFields"));
    auto* form = new QFormLayout(fields);
    // Makes an edit bound by column name. The source may have no data set yet at this point; the
    // binding goes through the source, which FormShow points at the list's data set later.
    auto bound = [&](const char* name, const char* field) {
        auto* edit = new TDBPictureEdit(fields);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDataSource(&DetailEditSource());
        edit->SetDataField(QString::fromLatin1(field));
        return edit;
    };
    CodeEdit = bound("CodeEdit", "AUTO_REPORT_CODE");
    form->addRow(QStringLiteral("Code"), CodeEdit);
    DescriptionEdit = bound("DescriptionEdit", "DESCRIPTION");
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    auto* fileRow = new QHBoxLayout;
    BatchFileEdit = bound("BatchFileEdit", "BATCH_FILE");
    BrowseButton = new QPushButton(QStringLiteral("Browse"), fields);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    fileRow->addWidget(BatchFileEdit);
    fileRow->addWidget(BrowseButton);
    form->addRow(QStringLiteral("Report Batch File"), fileRow);
    PauseOnRunCheck = new QCheckBox(QStringLiteral("Pause On Run"), fields);
    PauseOnRunCheck->setObjectName(QStringLiteral("PauseOnRunCheck"));
    PauseOnRunCheck->setToolTip(QStringLiteral("Check to stop at report form to allow change in report questions"));
    form->addRow(PauseOnRunCheck);
    // Index 0 puts these fields above whatever the base form has already laid out on the sheet.
    if (auto* sheet = qobject_cast<QVBoxLayout*>(BasicSheet()->layout()))
        sheet->insertWidget(0, fields);

    // Held in a replaceable function so that a caller can choose a file without the dialog. The
    // dialog returns an empty string on cancel, which BrowseClick takes as no choice.
    ChooseBatchFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Load Report Batch File"), folder,
                                            QStringLiteral("Report Batch Files (*.mrb)"));
    };
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
    // The column holds the letters "T" and "F", not a boolean; ShowRecord and the run both compare
    // it with "T".
    connect(PauseOnRunCheck, &QCheckBox::toggled, this, [this](bool on) {
        WriteField(QStringLiteral("PAUSE_ON_RUN"), on ? QStringLiteral("T") : QStringLiteral("F"));
    });
    connect(ReminderMethodCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("METHOD"), ReminderMethod()); });
    connect(ReminderFrequencyCombo(), &QComboBox::currentIndexChanged, this,
            [this] { WriteField(QStringLiteral("FREQUENCY"), ReminderFrequencyCombo()->currentData()); });
    connect(ReminderDayCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteField(QStringLiteral("REMINDER_DAY"), text); });
    connect(NextReminderDatePicker(), &QDateEdit::dateChanged, this,
            [this](const QDate& date) { WriteField(QStringLiteral("NEXT_RUN_DATE"), date); });
}

// Without a main window the choice starts from an empty folder, and an unset ChooseBatchFile
// counts as a cancel; either way an empty result leaves the record as it is. Choosing
// "/reports/custom/monthly.mrb" stores "monthly.mrb".
void TCustomAutoReportEditForm::BrowseClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    const QString chosen = ChooseBatchFile ? ChooseBatchFile(main ? main->CustomReportPath : QString()) : QString();
    if (chosen.isEmpty())
        return;
    // Only the name is kept: the run looks for it in the custom report folder.
    WriteField(QStringLiteral("BATCH_FILE"), QFileInfo(chosen).fileName());
}

void TCustomAutoReportEditForm::FormShow(QObject* sender) {
    if (auto* list = qobject_cast<TtvnDBListView*>(parentWidget()))
        DetailEditSource().SetDataSet(list->EditDataSet);
    // A notice without a field refreshes the unbound controls. One that names a field is passed
    // over, so a single edited column does not reload them all.
    DetailEditSource().OnDataChange = [this](TDataSource&, TField* field) {
        if (!field)
            ShowRecord();
    };
    TProcessEntryForm::FormShow(sender);
    // Fills the controls once more after the base class has finished, so they show the record even
    // when no data change notice arrived.
    ShowRecord();
}

void TCustomAutoReportEditForm::ShowRecord() {
    TDataSet* record = DetailEditSource().DataSet();
    // The showing_ test also stops a nested call, should a notice arrive while the controls are
    // being filled.
    if (!record || !record->Active() || showing_)
        return;
    // setChecked and the schedule controls emit the same signals as a person's input, so the flag
    // has to stay set until ShowSchedule has returned.
    showing_ = true;
    auto text = [record](const char* name) {
        TField* f = record->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    PauseOnRunCheck->setChecked(text("PAUSE_ON_RUN") == QLatin1String("T"));
    ShowSchedule(*record, QStringLiteral("NEXT_RUN_DATE"));
    showing_ = false;
}

// Changes that come from ShowRecord are dropped here; otherwise merely displaying a record would
// write to it.
void TCustomAutoReportEditForm::WriteField(const QString& name, const QVariant& value) {
    if (!showing_)
        WriteDefinitionField(DetailEditSource().DataSet(), name, value);
}
