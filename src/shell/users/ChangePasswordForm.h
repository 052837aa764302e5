#pragma once
// "Change Password": a staff user replaces the own password of the program's login (STAFF).
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

class QLineEdit;
class TAdministrationContext;

// Stores the password of the staff row whose USERNAME is `userName`, enciphered with the application
// key; raises EDatabaseError when there is no such row.
OSTRIVO_SHELL_EXPORT void SaveOwnStaffPassword(class TDatabase& database, const QString& userName, const QString& password);

class OSTRIVO_SHELL_EXPORT TChangePasswordForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TChangePasswordForm(TAdministrationContext& context, QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return password_; }
    QLineEdit* ConfirmEdit() const { return confirm_; }
    // OK: a refusal is shown and the form stays open; otherwise the password is saved and the form
    // closes.
    void OKClick();

private:
    TAdministrationContext& context_;
    QLineEdit* password_;
    QLineEdit* confirm_;
};
