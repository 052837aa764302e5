#pragma once
// The password prompt: a caption, a prompt, the password twice (the second under "Please re-enter
// password"), OK and Cancel. OK is enabled only while both entries are equal and the second fits the
// picture mask (when one is given).
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

class QLabel;
class QPushButton;
class TPictureMaskEdit;

class OSTRIVO_SHELL_EXPORT TGetMeAPasswordStringDlg : public TScaledForm {
    Q_OBJECT
public:
    TGetMeAPasswordStringDlg(const QString& caption, const QString& prompt, const QString& pictureMask, bool upperCase,
                             QWidget* parent = nullptr);

    TPictureMaskEdit* FirstEntry() const { return first_; }
    TPictureMaskEdit* SecondEntry() const { return second_; }
    QPushButton* OKButton() const { return ok_; }
    QString Password() const;

private:
    void EntriesChanged();

    TPictureMaskEdit* first_;
    TPictureMaskEdit* second_;
    QPushButton* ok_;
    bool upperCase_;
    bool changing_ = false;
};

// Shows the prompt; true (and the password) when the user pressed OK.
OSTRIVO_SHELL_EXPORT bool GetMeAPasswordString(const QString& caption, const QString& prompt, QString& password,
                          const QString& pictureMask = {}, bool upperCase = false);
