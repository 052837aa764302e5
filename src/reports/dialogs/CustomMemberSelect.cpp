/*
 * Lets a person switch on and fill in member criteria, checks them on OK and remembers them for
 * the next time. The constructor makes the controls, lays them out in rows and then loads the
 * saved criteria. Toggling a criterion's box recomputes which controls are enabled. OK gathers the
 * controls into one set of values and passes it to the shared check; a problem keeps the dialog
 * open, otherwise the criteria are saved and the dialog accepts. The object names given to the
 * controls serve both as keys of the saved values and to find the control a problem refers to, so
 * they must stay stable.
 */
#include "reports/dialogs/CustomMemberSelect.h"

#include "components/lookup/tvnDBLookupComboDlg.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/periods/Periods.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Save and LoadSaved each make their own saver here, so both use the same company, family and
// application names and find the same stored values. Automatic loading and storing are off: values
// move just when those two methods ask. The saver is destroyed when the calling method ends.
std::unique_ptr<TcsPropertySaver> Saver(QObject& owner) {
    auto saver = std::make_unique<TcsPropertySaver>(&owner);
    saver->setObjectName(QStringLiteral("csPropertySaver1"));
    saver->SetAppCompany(QStringLiteral("TVN"));
    saver->SetAppFamily(QStringLiteral("Ostrivo"));
    saver->SetAppName(QStringLiteral("General"));
    saver->SetAutoLoad(csPropertySaverEnums::alNone);
    saver->SetAutoStore(csPropertySaverEnums::asNone);
    return saver;
}

// Used for both writing and reading the saved date, so the two must change together. It keeps the
// day, which the editor's MM/yyyy display leaves out.
constexpr const char* kDateFormat = "yyyy-MM-dd";

}  // namespace

TCustomMemberSelectForm::TCustomMemberSelectForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustomMemberSelectForm"));
    setWindowTitle(QStringLiteral("Custom Member Select"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Without an application database the lookups get an empty name, so the dialog can still be
    // built.
    const QString database = FindApplicationDatabase() ? FindApplicationDatabase()->DatabaseName : QString();
    // The toggled signal leads to UpdateEnabling, which touches controls made further down. No box
    // may therefore be checked until the constructor has created all of them.
    auto box = [this](const char* name, const char* caption) {
        auto* made = new QCheckBox(QString::fromLatin1(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        connect(made, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
        return made;
    };
    // Takes `database` by reference, which works because the helper is called only inside the
    // constructor. The key field is often named like its table, but not for employers, whose table
    // EMPLOYER has the key EMPLOYER_CODE.
    auto lookup = [this, &database](const char* name, const char* caption, const char* table, const char* key,
                                    const char* description) {
        auto* made = new TtvnDBLookupComboDlg(this);
        made->setObjectName(QString::fromLatin1(name));
        made->Caption = QString::fromLatin1(caption);
        made->SetDatabaseName(database);
        made->SetTableName(QString::fromLatin1(table));
        made->SetKeyFieldName(QString::fromLatin1(key));
        made->SetDescriptionFieldName(QString::fromLatin1(description));
        return made;
    };
    // The hint is also the tooltip, since a placeholder disappears once text is typed.
    auto edit = [this](const char* name, const char* hint) {
        auto* made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setPlaceholderText(QString::fromLatin1(hint));
        made->setToolTip(QString::fromLatin1(hint));
        return made;
    };
    cbStatus = box("cbStatus", "Filter on Member Status");
    StatusComboDlg = lookup("StatusComboDlg", "Member Status", "MEMBER_STATUS_CODE", "MEMBER_STATUS_CODE", "DESCRIPTION");
    cbLocal = box("cbLocal", "Filter on Local Number");
    LocalNumberEdit = edit("LocalNumberEdit", "Local #");
    cbType = box("cbType", "Filter on Member Type");
    TypeComboDlg = lookup("TypeComboDlg", "Member Type", "MEMBER_TYPE_CODE", "MEMBER_TYPE_CODE", "DESCRIPTION");
    cbPTD = box("cbPTD", "Filter on Paid Thru Date");
    PTDTypeCombo = new QComboBox(this);
    PTDTypeCombo->setObjectName(QStringLiteral("PTDTypeCombo"));
    PTDTypeCombo->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    // No operator is chosen at first. Index 0 stands for =, 1 for > and 2 for <; Values passes the
    // index on, with -1 for no choice.
    PTDTypeCombo->setCurrentIndex(-1);
    PTDSpin = new QDateEdit(this);
    PTDSpin->setObjectName(QStringLiteral("PTDSpin"));
    PTDSpin->setDisplayFormat(QStringLiteral("MM/yyyy"));
    PTDSpin->setDate(PeriodEndDate(ptMonthly, QDate::currentDate()));
    cbZip = box("cbZip", "Filter on Zip Code");
    ZipFromEdit = edit("ZipFromEdit", "Zip From");
    cbZipThru = box("cbZipThru", "Thru");
    ZipToEdit = edit("ZipToEdit", "Zip To");
    cbEmployer = box("cbEmployer", "Filter on Employer");
    EmpComboDlg = lookup("EmpComboDlg", "Employer", "EMPLOYER", "EMPLOYER_CODE", "EMPLOYER_NAME");
    cbClass = box("cbClass", "Filter on Class");
    ClassComboDlg = lookup("ClassComboDlg", "Job Classification", "JOB_CLASS_CODE", "JOB_CLASS_CODE", "JOB_CLASS_DESCRIPTION");
    cbReportCode = box("cbReportCode", "Filter on Report Code");
    ReportCodeComboDlg = lookup("ReportCodeComboDlg", "Report Code", "CATEGORY_CODE", "CATEGORY_CODE", "DESCRIPTION");
    // Its condition is asked of the member's codes, "mc" in the report's expression.
    ReportCodeComboDlg->SetWhereAlias(QStringLiteral("mc"));

    int row = 0;
    // Column 0 holds the box and column 1 its value; the optional widgets take columns 2 and 3.
    // The zip row fills all four: its box, the start, the "Thru" box and the end. `row` is
    // captured by reference, so each call moves on to the next grid row.
    auto add = [&](QWidget* check, QWidget* value, QWidget* extra = nullptr, QWidget* more = nullptr) {
        grid->addWidget(check, row, 0);
        grid->addWidget(value, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        if (more)
            grid->addWidget(more, row, 3);
        ++row;
    };
    add(cbStatus, StatusComboDlg);
    add(cbLocal, LocalNumberEdit);
    add(cbType, TypeComboDlg);
    add(cbPTD, PTDTypeCombo, PTDSpin);
    add(cbZip, ZipFromEdit, cbZipThru, ZipToEdit);
    add(cbEmployer, EmpComboDlg);
    add(cbClass, ClassComboDlg);
    add(cbReportCode, ReportCodeComboDlg);
    // Made without the `box` helper because it enables no other control. It is not part of Values
    // or of the saved criteria, so it starts unchecked in a new dialog and a caller reads it
    // directly.
    cbExcludeArchivedRecords = new QCheckBox(QStringLiteral("Exclude Archived Records"), this);
    cbExcludeArchivedRecords->setObjectName(QStringLiteral("cbExcludeArchivedRecords"));
    layout->addWidget(cbExcludeArchivedRecords);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbOK = new QPushButton(QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);
    // A failed check leaves the dialog open with the entries as they are, ready to be corrected.
    connect(bbOK, &QPushButton::clicked, this, [this] {
        if (CheckAndKeep())
            accept();
    });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because restoring the boxes fires their toggled signals, and the handler needs
    // every control to exist.
    LoadSaved();
}

// Recomputes every control from the present state of the boxes instead of following one toggle, so
// it can be called at any time. Disabling a control does not clear it: its text returns to use
// when the box is checked again.
void TCustomMemberSelectForm::UpdateEnabling() {
    StatusComboDlg->setEnabled(cbStatus->isChecked());
    LocalNumberEdit->setEnabled(cbLocal->isChecked());
    TypeComboDlg->setEnabled(cbType->isChecked());
    PTDTypeCombo->setEnabled(cbPTD->isChecked());
    PTDSpin->setEnabled(cbPTD->isChecked());
    ZipFromEdit->setEnabled(cbZip->isChecked());
    cbZipThru->setEnabled(cbZip->isChecked());
    ZipToEdit->setEnabled(cbZipThru->isChecked());
    EmpComboDlg->setEnabled(cbEmployer->isChecked());
    ClassComboDlg->setEnabled(cbClass->isChecked());
    ReportCodeComboDlg->setEnabled(cbReportCode->isChecked());
}

// Copies the texts of unchecked criteria too, so a reader must look at the matching flag before
// using a text.
TMemberSelectValues TCustomMemberSelectForm::Values() const {
    TMemberSelectValues v;
    v.Status = cbStatus->isChecked();
    v.Local = cbLocal->isChecked();
    v.Type = cbType->isChecked();
    v.PaidThru = cbPTD->isChecked();
    v.Zip = cbZip->isChecked();
    v.ZipThru = cbZipThru->isChecked();
    v.Employer = cbEmployer->isChecked();
    v.Class = cbClass->isChecked();
    v.ReportCode = cbReportCode->isChecked();
    v.StatusText = StatusComboDlg->Text();
    v.LocalText = LocalNumberEdit->text();
    v.TypeText = TypeComboDlg->Text();
    v.ZipFrom = ZipFromEdit->text();
    v.ZipTo = ZipToEdit->text();
    v.EmployerText = EmpComboDlg->Text();
    v.ClassText = ClassComboDlg->Text();
    v.ReportCodeText = ReportCodeComboDlg->Text();
    v.PaidThruOperator = PTDTypeCombo->currentIndex();
    // The editor shows a month and year, but its date still carries a day. Taking the end of the
    // monthly period keeps that unseen day out of the criterion.
    v.PaidThruPeriod = PeriodEndDate(ptMonthly, PTDSpin->date());
    return v;
}

bool TCustomMemberSelectForm::CheckAndKeep() {
    // Removes the mark of an earlier failed check, so that a corrected control does not stay red.
    // A control that was never marked has no such property, which reads as false.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->property("marked").toBool()) {
            control->setStyleSheet(QString());
            control->setProperty("marked", false);
        }
    const TMemberSelectProblem problem = CheckMemberSelection(Values(), GetBooleanOption(QStringLiteral("IsCanada"), false));
    if (!problem.Ok()) {
        // The problem names its control by object name. If no child has that name, the message is
        // still shown, without a mark or a change of focus.
        if (auto* control = findChild<QWidget*>(problem.Control)) {
            control->setStyleSheet(QStringLiteral("background-color: red;"));
            control->setProperty("marked", true);
            control->setFocus();
        }
        MessageDlg(problem.Message, mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // Reached only after a passed check, so neither Cancel nor a refused OK changes the saved
    // criteria.
    Save();
    return true;
}

void TCustomMemberSelectForm::Save() {
    auto saver = Saver(*this);
    try {
        saver->OpenRegistry();
        // The form's object name is the section and each key is a control's name plus a property:
        // a checked zip box is stored as cbZip.Checked with the value True. LoadSaved builds the
        // same keys, so a renamed control no longer finds its old value.
        const QString section = objectName();
        for (QCheckBox* check : {cbClass, cbEmployer, cbLocal, cbPTD, cbReportCode, cbStatus, cbType, cbZip, cbZipThru})
            saver->WriteProperty(section, check->objectName() + QStringLiteral(".Checked"),
                                 check->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        for (TtvnDBLookupComboDlg* lookup : {ClassComboDlg, EmpComboDlg, ReportCodeComboDlg, StatusComboDlg, TypeComboDlg})
            saver->WriteProperty(section, lookup->objectName() + QStringLiteral(".Text"), lookup->Text());
        for (QLineEdit* edit : {LocalNumberEdit, ZipFromEdit, ZipToEdit})
            saver->WriteProperty(section, edit->objectName() + QStringLiteral(".Text"), edit->text());
        saver->WriteProperty(section, QStringLiteral("PTDSpin.Value"), PTDSpin->date().toString(QString::fromLatin1(kDateFormat)));
        saver->WriteProperty(section, QStringLiteral("PTDTypeCombo.ItemIndex"), QString::number(PTDTypeCombo->currentIndex()));
        saver->CloseRegistry();
    } catch (const std::exception&) {
        // The criteria are kept for next time only; their use goes on without it.
        saver->CloseRegistry();
    }
}

// When reading fails midway, controls already restored keep their saved values and the rest stay
// as they were; the enabling is brought up to date either way.
void TCustomMemberSelectForm::LoadSaved() {
    auto saver = Saver(*this);
    try {
        saver->OpenRegistry();
        const QString section = objectName();
        QString text;
        for (QCheckBox* check : {cbClass, cbEmployer, cbLocal, cbPTD, cbReportCode, cbStatus, cbType, cbZip, cbZipThru}) {
            saver->ReadProperty(section, check->objectName() + QStringLiteral(".Checked"), text, QStringLiteral("False"));
            // Upper and lower case do not matter here; a stored text other than "True" leaves the
            // box unchecked.
            check->setChecked(text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        }
        for (TtvnDBLookupComboDlg* lookup : {ClassComboDlg, EmpComboDlg, ReportCodeComboDlg, StatusComboDlg, TypeComboDlg}) {
            saver->ReadProperty(section, lookup->objectName() + QStringLiteral(".Text"), text, QString());
            lookup->SetText(text);
        }
        for (QLineEdit* edit : {LocalNumberEdit, ZipFromEdit, ZipToEdit}) {
            saver->ReadProperty(section, edit->objectName() + QStringLiteral(".Text"), text, QString());
            edit->setText(text);
        }
        saver->ReadProperty(section, QStringLiteral("PTDSpin.Value"), text, QString());
        // A missing or malformed text gives an invalid date, and the editor then keeps the date it
        // had.
        const QDate period = QDate::fromString(text, QString::fromLatin1(kDateFormat));
        if (period.isValid())
            PTDSpin->setDate(period);
        saver->ReadProperty(section, QStringLiteral("PTDTypeCombo.ItemIndex"), text, QStringLiteral("-1"));
        PTDTypeCombo->setCurrentIndex(text.toInt());
        saver->CloseRegistry();
    } catch (const std::exception&) {
        saver->CloseRegistry();
    }
    // Needed although the boxes are connected: toggled fires only on a change. If every box is
    // restored as unchecked, none fires, and without this call the criteria controls would all
    // stay enabled.
    UpdateEnabling();
}
