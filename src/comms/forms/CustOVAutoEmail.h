#pragma once
// "Set Auto Email Values": the mail settings of the automatic e-mail process and the times of day it
// runs, kept in the AutoEmail administrator options (see AutoEmailOptions.h). The option screen's
// "Auto E-mail Options" "Configure" opens it by class name.
#include "comms/CommsExport.h"
#include "comms/forms/AutoEmailOptions.h"
#include "comms/forms/MailMethodTexts.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TDatabase;
class TRadioGroup;

class OSTRIVO_COMMS_EXPORT TCustomOVAutoEmailForm : public TScaledLibraryForm {
    Q_OBJECT
public:
    // On `database`, or the program's connection when none is given.
    explicit TCustomOVAutoEmailForm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Reads the options into the screen once; a failure is shown in the explanation memo.
    void LoadSettings();
    // Checks the screen, then stores it; false (with the reason in the memo or a message box) when
    // something is missing or the options could not be written.
    bool SaveSettings();
    // The first missing value of the chosen method ("Please enter a Mail Server"), else empty.
    QString CheckScreenSettings() const;

    TRadioGroup* MailMethodGroup;
    QPlainTextEdit* ExplanationMemo;
    QLineEdit* EmailFromEdit;
    QStackedWidget* MethodPages;
    QLineEdit* MailServerEdit;
    QLineEdit* PortEdit;
    QCheckBox* EncryptedCheck;
    QLineEdit* UserNameEdit;
    QLineEdit* PasswordEdit;
    QLineEdit* TriggerTimeEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    void FormShow() override;

private:
    void MethodChosen(int method);
    // The screen's values over the loaded ones; false with the memo set when the port is no number.
    bool ScreenToSettings(TAutoEmailSettings& settings);
    void SettingsToScreen(const TAutoEmailSettings& settings);
    void ShowInMemo(const QString& text);

    TDatabase* database_;
    TAutoEmailSettings settings_;
    bool gotSettings_ = false;
    int method_ = kMailMethodServer;
};
