/*
 * Builds a small form dialog that its caller fills row by row: the constructor sets up an empty
 * form above the buttons, and the Add functions append rows in call order and hand back the input
 * widgets for reading later. Confirming goes through accept(), where the stored check can veto
 * closing.
 */
#include "shell/users/UserPasswordDialog.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TUserPasswordDialog::TUserPasswordDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    layout->addLayout(form_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this connection to the base member still reaches the override below
    // and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QLineEdit* TUserPasswordDialog::AddEntry(const QString& label, bool masked) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(label);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    form_->addRow(new QLabel(label, this), edit);
    return edit;
}

QComboBox* TUserPasswordDialog::AddUserChoice(const QString& label, const QStringList& users) {
    auto* choice = new QComboBox(this);
    choice->setObjectName(label);
    choice->setEditable(true);
    choice->addItems(users);
    // Adding items to an empty combo box selects the first one; -1 clears that, so no user is
    // preselected.
    choice->setCurrentIndex(-1);
    form_->addRow(new QLabel(label, this), choice);
    return choice;
}

void TUserPasswordDialog::accept() {
    if (check_) {
        const QString refusal = check_();
        if (!refusal.isEmpty()) {
            MessageDlg(refusal, mtError, mbOK);
            return;
        }
    }
    QDialog::accept();
}
