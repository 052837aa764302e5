#pragma once
// The one-line text prompt: a caption, a prompt text and an edit, with an optional picture mask,
// password masking, upper-case input and required input. When a test has queued answers in the dialog
// test hook, the prompt takes the next one instead of showing itself.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledForm.h"

class QLabel;
class QPushButton;
class TPictureMaskEdit;

class OSTRIVO_COMPONENTS_EXPORT TGetMeAStringDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TGetMeAStringDlg(QWidget* parent = nullptr);

    QLabel* PromptLabel;
    TPictureMaskEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    // OK with an empty edit shows "Please entered required information" and keeps the prompt open.
    bool ForceInputString = false;

    void done(int result) override;
};

// True on OK; `value` then holds the text entered (and stays as it was otherwise).
OSTRIVO_COMPONENTS_EXPORT bool GetMeAString(const QString& caption, const QString& prompt, QString& value, bool forceInput = false,
                  bool upperCase = false, bool password = false, const QString& pictureMask = QString());
