#pragma once
// What the file imports ask of a person: a message, a Yes/No question and opening a file with the
// desktop. The defaults answer a batch caller: nothing is shown, every question is answered No and
// nothing is opened.
#include "integrations/IntegrationsExport.h"

#include <QString>

class OSTRIVO_INTEGRATIONS_EXPORT IFileImportHost {
public:
    virtual ~IFileImportHost() = default;
    virtual void ShowMessage(const QString& /*text*/) {}
    virtual bool Confirm(const QString& /*question*/) { return false; }
    virtual void OpenDocument(const QString& /*path*/) {}
};

// The host of the screens: message dialogs and the desktop's open action.
OSTRIVO_INTEGRATIONS_EXPORT IFileImportHost& InteractiveFileImportHost();
