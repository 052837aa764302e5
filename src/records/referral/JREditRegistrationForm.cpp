/*
 * Fills editors from a registration row and hands their contents back as a TRegistrationEdit. The
 * row is only read in the constructor and no reference to it is kept, so the form cannot alter it.
 * Cancelling does not restore the widgets, so the caller should use Values() only after the dialog
 * was accepted.
 */
#include "records/referral/JREditRegistrationForm.h"

#include "records/referral/DialogButtonRow.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>
#include <limits>

TJREditRegistrationForm::TJREditRegistrationForm(const TRegistrationRow& registration, bool mayReactivate, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("JREditRegistrationForm"));
    setWindowTitle(QStringLiteral("Edit Existing Registration"));
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout();
    rows->addRow(QStringLiteral("Book"), new QLabel(registration.BookTitle(), this));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Active"), this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    // Only "T" ticks the box. A value that is neither "T" nor "F" starts unticked but can be
    // edited even without mayReactivate.
    DBCheckBox1->setChecked(registration.Active == QLatin1String("T"));
    // With one active registration per member, another active one keeps this inactive one so.
    DBCheckBox1->setEnabled(mayReactivate || registration.Active != QLatin1String("F"));
    rows->addRow(QString(), DBCheckBox1);
    RegDateEdit = new QDateTimeEdit(registration.RegistrationDate, this);
    RegDateEdit->setObjectName(QStringLiteral("RegDateEdit"));
    RegDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    // The date is shown and returned in UTC rather than in the computer's local time.
    RegDateEdit->setTimeSpec(Qt::UTC);
    rows->addRow(QStringLiteral("Registration Date"), RegDateEdit);
    RegNumberEdit = new QSpinBox(this);
    RegNumberEdit->setObjectName(QStringLiteral("RegNumberEdit"));
    // The range must be widened before the value is set: a spin box stops at 99 by default, so
    // number 1250 would become 99.
    RegNumberEdit->setRange(0, std::numeric_limits<int>::max());
    RegNumberEdit->setValue(registration.RegistrationNumber);
    rows->addRow(QStringLiteral("Registration #"), RegNumberEdit);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);  // the activity's comment column
    rows->addRow(QStringLiteral("Comment"), Edit1);
    layout->addLayout(rows);
    std::tie(OKBtn, CancelBtn) = AddDialogButtonRow(*this, *layout);
}

TRegistrationEdit TJREditRegistrationForm::Values() const {
    TRegistrationEdit edit;
    // The flag is always written as "T" or "F", so any other stored value comes back as one of
    // these.
    edit.Active = DBCheckBox1->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    edit.RegistrationDate = RegDateEdit->dateTime();
    edit.RegistrationNumber = RegNumberEdit->value();
    edit.Comment = Edit1->text();
    return edit;
}
