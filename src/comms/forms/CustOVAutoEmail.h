#pragma once
// "Set Auto Email Values": the mail settings of the automatic e-mail process and the times of day it
// runs, kept in the AutoEmail administrator options (see AutoEmailOptions.h). The same screen as the
// e-mail form, without Bcc mode, Reply-To and the TLS switch, plus the trigger times. The option
// screen's "Auto E-mail Options" "Configure" opens it by class name.
#include "comms/CommsExport.h"
#include "comms/forms/AutoEmailOptions.h"
#include "comms/forms/CusttvnEmail.h"

class TDatabase;

class OSTRIVO_COMMS_EXPORT TCustomOVAutoEmailForm : public TCusttvnEmailForm {
    Q_OBJECT
public:
    // On `database`, or the program's connection when none is given.
    explicit TCustomOVAutoEmailForm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // The options into the mail component and the trigger-time field, once until saved; raises.
    void LoadSettings() override;
    // Stores the screen in one transaction. A failure is shown and ends in EAbort: nothing was saved.
    void SaveSettings() override;
    void SettingsToScreen() override;

    QLineEdit* TriggerTimeEdit;

protected:
    QString LoadFailureText() const override {
        return QStringLiteral("The automatic e-mail settings could not be read: ");
    }

private:
    TDatabase* database_;
    TAutoEmailSettings settings_;
    QString passwordProblem_;
};
