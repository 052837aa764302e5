/*
 * Edits one work-hours row through controls tied to the caller's data set. The edits reach the row
 * through a shared data source, while the two combo boxes are filled from lookup tables and write
 * their choice through Choose. The dialog itself neither posts nor cancels: EnterHandHours appends
 * the row, runs the dialog and then does one or the other.
 */
#include "records/dialogs/HoursWorkedDetailDlg.h"

#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "records/features/MemberFormFeatures.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {
// Each item carries its code as data and its plain text as the tool tip, which Choose later copies
// into the row. Columns are read by position, code first and text second; further columns are
// ignored. Code "A1" with text "Welder" shows as "A1 - Welder".
void FillLookup(QComboBox* combo, TDatabase& database, const QString& sql) {
    // The blank first item stands for no code; the constructor falls back to it as index 0.
    combo->addItem(QString(), QString());
    TQuery lookup;
    lookup.SetDatabaseName(database.DatabaseName);
    lookup.SetSQLText(sql);
    lookup.Open();
    for (lookup.First(); !lookup.Eof(); lookup.Next()) {
        const QString code = lookup.Fields()[0]->AsString();
        const QString text = lookup.Fields()[1]->AsString();
        combo->addItem(code + QStringLiteral(" - ") + text, code);
        combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
    }
    lookup.Close();
}
}  // namespace

// The database is used only while the lists are filled, but the hours data set is kept by
// reference and must outlive the dialog.
THoursWorkedDetailDlg::THoursWorkedDetailDlg(TDatabase& database, TDataSet& hours, QWidget* parent)
    : QDialog(parent), MemberHoursSourceDetail(&hours), hours_(hours) {
    setObjectName(QStringLiteral("HoursWorkedDetailDlg"));
    setWindowTitle(QStringLiteral("Hours Worked Detail Record"));
    auto* form = new QFormLayout(this);
    auto edit = [&](const char* name, const char* caption, const char* field) {
        auto* e = new TDBPictureEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(&MemberHoursSourceDetail);
        e->SetDataField(QString::fromLatin1(field));
        form->addRow(QString::fromLatin1(caption), e);
    };
    edit("DateEnteredEdit", "Date Entered", "CHARGE_DATE");
    edit("WorkPeriodEdit", "Work Period", "PAID_THRU_DATE");
    // Wages, rate and hours are optional columns: each gets an edit only when the data set has the
    // field.
    if (hours.FindField(QStringLiteral("GROSS")))
        edit("GrossEdit", "Gross Wages", "GROSS");
    if (hours.FindField(QStringLiteral("RATE")))
        edit("RateEdit", "Pay Rate", "RATE");
    if (hours.FindField(QStringLiteral("HOURS")))
        edit("HoursEdit", "Hours Worked", "HOURS");
    JobClassCombo = new QComboBox(this);
    JobClassCombo->setObjectName(QStringLiteral("JobClassCombo"));
    // COALESCE counts a null inactive flag as 'F', so such classes are still offered.
    FillLookup(JobClassCombo, database,
               QStringLiteral("Select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION \nfrom JOB_CLASS_CODE\n"
                              "where COALESCE(INACTIVE_CLASS,'F') = 'F'"));
    form->addRow(QStringLiteral("Job Classification"), JobClassCombo);
    EmployerCombo = new QComboBox(this);
    EmployerCombo->setObjectName(QStringLiteral("EmployerCombo"));
    FillLookup(EmployerCombo, database,
               QStringLiteral("SELECT EMPLOYER_CODE,EMPLOYER_NAME,INACTIVE_RECORD FROM EMPLOYER\n"
                              "WHERE COALESCE(INACTIVE_RECORD,'F') = 'F'\nORDER BY EMPLOYER_CODE"));
    form->addRow(QStringLiteral("Employer"), EmployerCombo);
    // findData gives -1 for a code that is not in the list, for example an inactive one, and max
    // turns that into the blank item. The row keeps its code all the same, because activated fires
    // only when the user picks an item.
    for (auto [combo, field] : {std::pair{JobClassCombo, "JOB_CLASS_CODE"}, std::pair{EmployerCombo, "EMPLOYER_CODE"}})
        if (TField* f = hours.FindField(QString::fromLatin1(field)))
            combo->setCurrentIndex(std::max(0, combo->findData(f->AsString())));
    connect(JobClassCombo, &QComboBox::activated, this,
            [this] { Choose(JobClassCombo, "JOB_CLASS_CODE", "JOB_CLASS_DESCRIPTION"); });
    connect(EmployerCombo, &QComboBox::activated, this, [this] { Choose(EmployerCombo, "EMPLOYER_CODE", "EMPLOYER_NAME"); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void THoursWorkedDetailDlg::Choose(QComboBox* combo, const char* codeField, const char* textField) {
    // A row already in insert or edit is left in that state; only a browsed row has to be put into
    // edit before its fields can be set.
    if (hours_.State() == dsBrowse)
        hours_.Edit();
    if (TField* code = hours_.FindField(QString::fromLatin1(codeField)))
        code->SetAsString(combo->currentData().toString());
    // The blank item has no tool tip, so picking it writes empty text here as well as an empty
    // code.
    if (TField* text = hours_.FindField(QString::fromLatin1(textField)))
        text->SetAsString(combo->currentData(Qt::ToolTipRole).toString());
}

bool EnterHandHours(TDatabase& database, TDataSet& hours, int memberTableID, const QString& hoursChargeCode,
                    const QString& jobClassCode, const QDateTime& now, QWidget* parent) {
    hours.Append();
    // The new row is filled before the dialog is built, since the constructor reads the row's
    // codes to preselect the combo boxes.
    TMemberHoursRules::InitializeNewRow(hours, memberTableID, hoursChargeCode, jobClassCode, now);
    THoursWorkedDetailDlg dialog(database, hours, parent);
    if (dialog.exec() != QDialog::Accepted) {
        // Drops the appended row, so that a cancelled entry leaves nothing behind in the data set.
        hours.Cancel();
        return false;
    }
    hours.Post();
    return true;
}
