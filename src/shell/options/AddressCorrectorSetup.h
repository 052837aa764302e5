#pragma once
// The settings of the address corrector that the option accessor applies (the corrector itself
// belongs to the integrations and implements this).
#include "shell/ShellExport.h"

#include <QString>

class OSTRIVO_SHELL_EXPORT TtvnAddressCorrectorSetup {
public:
    virtual ~TtvnAddressCorrectorSetup() = default;
    // Bits: 1 address verification, 2 district lookup.
    virtual void SetProcessOptions(int options) = 0;
    virtual int ProcessOptions() const = 0;
    virtual void SetUseGoogleAPI(bool use) = 0;
    virtual void SetGoogleAPIKey(const QString& key) = 0;
    // The pass phrase in clear (the option keeps it enciphered).
    virtual void SetEndiciaPassphrase(const QString& passphrase) = 0;
    virtual void SetLibraryFolder(const QString& folder) = 0;
};
