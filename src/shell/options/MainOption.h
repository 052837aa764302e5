#pragma once
// The program's option screen: the leaf of the option form chain, with the "Gateways" button. Its one
// instance is the global option store that every screen reads options from (OptionAccessor.h).
#include "shell/ShellExport.h"
#include "shell/options/OVXMainOption.h"

class OSTRIVO_SHELL_EXPORT TMainOptionForm : public TOVXMainOptionForm {
    Q_OBJECT
public:
    explicit TMainOptionForm(TDatabase& database, QWidget* parent = nullptr);

    QPushButton* GatewaysButton;
    // Opens the communications channel configuration modally.
    void GatewaysButtonClick();
};
