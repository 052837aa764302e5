/*
 * Builds the modal question about an employer's members and turns the checked button into a
 * number. AskEmployeeDisposition runs the dialog and reads Choice only after OK; nothing is
 * written to the database here.
 */
#include "records/employer/EmployerDeleteDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TEmployerDeleteDlg::TEmployerDeleteDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EmployerDeleteDlg"));
    setWindowTitle(QStringLiteral("Delete Employer with existing employees in Membership data?"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("You have chosen to delete an employer which has employees listed in the membership data.  "
                                           "Please indicate how the existing employee information should be handled:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    BlankRadio = new QRadioButton(QStringLiteral("Change existing employees to show no Employer code (Blank)"), this);
    BlankRadio->setObjectName(QStringLiteral("BlankRadio"));
    BlankRadio->setChecked(true);
    MergeRadio = new QRadioButton(QStringLiteral("Change existing employees to another employer code"), this);
    MergeRadio->setObjectName(QStringLiteral("MergeRadio"));
    LeaveRadio = new QRadioButton(QStringLiteral("Leave existing employees showing this employer code"), this);
    LeaveRadio->setObjectName(QStringLiteral("LeaveRadio"));
    // The buttons share one parent, so Qt keeps them exclusive and exactly one is checked,
    // starting with BlankRadio.
    for (QRadioButton* radio : {BlankRadio, MergeRadio, LeaveRadio})
        layout->addWidget(radio);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The numbers follow the order of TEmployeeDisposition, so reordering that enum means changing
// this too.
int TEmployerDeleteDlg::Choice() const { return MergeRadio->isChecked() ? 1 : LeaveRadio->isChecked() ? 2 : 0; }

int AskEmployeeDisposition(QWidget* parent) {
    TEmployerDeleteDlg dialog(parent);
    // Closing the window also rejects and gives -1, which is no TEmployeeDisposition value and has
    // to be tested before any conversion.
    return dialog.exec() == QDialog::Accepted ? dialog.Choice() : -1;
}
