#pragma once
// The leaf of the global data module, "DataForm": its database component "DatabaseOV" as designed
// (the application alias "OVORVU", the new login with user name and password, custom login and
// security, the dues application) and the one instance of the running program.
#include "shell/ShellExport.h"
#include "shell/datamodule/OVEXPdata.h"

class OSTRIVO_SHELL_EXPORT TDataForm : public TOVEXPDataform {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDataForm(QWidget* parent = nullptr);
    ~TDataForm() override;

    // The program's data module while it exists; null before and after.
    static TDataForm* Instance();
};

// The program's data module (TDataForm::Instance()).
inline TDataForm* DataForm() { return TDataForm::Instance(); }
