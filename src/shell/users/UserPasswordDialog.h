#pragma once
// The small dialogs of the database user commands: a column of labelled entries (passwords hidden as
// "*"), an optional choice of an existing user, and OK and Cancel. OK runs the dialog's check first:
// a refusal is shown and the dialog stays open.
#include "shell/ShellExport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QFormLayout;
class QLineEdit;

class OSTRIVO_SHELL_EXPORT TUserPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit TUserPasswordDialog(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* AddEntry(const QString& label, bool masked);
    // An editable choice over `users`; what is typed or chosen is its text.
    QComboBox* AddUserChoice(const QString& label, const QStringList& users);
    // Returns the refusal to show, or empty to accept.
    void SetCheck(std::function<QString()> check) { check_ = std::move(check); }

    void accept() override;

private:
    QFormLayout* form_;
    std::function<QString()> check_;
};
