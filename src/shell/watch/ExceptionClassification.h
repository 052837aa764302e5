#pragma once
// The sorting of an unhandled error by its message: what the person is told, which buttons they get
// and whether "Yes" ends the program. The first matching row wins. A message that mentions missing
// permissions is told as such; it never switches the connection to the administrator by itself.
#include "shell/ShellExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QString>

enum class TExceptionKind {
    NoPermission,
    ConnectionLost,
    ObjectNotFound,
    Shutdown,
    NetworkRequest,
    ClosedDataset,
    AccessViolation,
    ZeroTimestamp,   // swallowed without a message
    Other,
};

struct OSTRIVO_SHELL_EXPORT TExceptionClassification {
    TExceptionKind kind = TExceptionKind::Other;
    QString text;                 // empty for ZeroTimestamp
    TMsgDlgType type = mtError;
    TMsgDlgButtons buttons;
    // Answering Yes ends the program.
    bool yesEndsProgram = false;
};

OSTRIVO_SHELL_EXPORT TExceptionClassification ClassifyException(const QString& message);

// Shows the classification's message; returns true when the person chose to end the program.
OSTRIVO_SHELL_EXPORT bool ShowClassifiedException(const TExceptionClassification& classification);
