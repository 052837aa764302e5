#pragma once
// The one way the main window says that what was chosen cannot run here: a screen or command that a
// later part of the program brings ("… is not in this build yet."), or a feature that needs a program
// or device this system does not have ("… is not available on this system."). Both are raised as
// exceptions carrying the text, so that a caller deep inside a command ends it at once and the main
// window's error handling shows the one message.
#include "shell/ShellExport.h"

#include <QString>
#include <stdexcept>

// The caption of a menu item as a person reads it: without its "&" marks and its trailing "...".
OSTRIVO_SHELL_EXPORT QString PlainCaption(const QString& caption);

// "The screen "Committees" (TCommitteeChoiceForm) is not in this build yet."
OSTRIVO_SHELL_EXPORT QString ScreenNotInThisBuildText(const QString& caption, const QString& className);
// A command of the menus: ""Add User" is not in this build yet."
OSTRIVO_SHELL_EXPORT QString CommandNotInThisBuildText(const QString& caption);
// Anything else: what + " is not in this build yet." ("The query and report writer is not in this
// build yet.").
OSTRIVO_SHELL_EXPORT QString NotInThisBuildText(const QString& what);
// what + " not available on this system." ("Advanced reports are not available on this system.").
OSTRIVO_SHELL_EXPORT QString NotAvailableText(const QString& whatIsOrAre);

class OSTRIVO_SHELL_EXPORT ENotInThisBuild : public std::runtime_error {
public:
    explicit ENotInThisBuild(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_SHELL_EXPORT ENotAvailableHere : public std::runtime_error {
public:
    explicit ENotAvailableHere(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Raises ENotInThisBuild for a screen class that no subsystem of this build has registered with the
// form registry; returns quietly when it is registered.
OSTRIVO_SHELL_EXPORT void RequireScreenClass(const QString& className, const QString& caption);
