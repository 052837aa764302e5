#pragma once
// Starting programs, copying and moving files, and handing documents to the programs that open and
// print them. Programs always start with a list of arguments, never through a command line that a
// shell would read, so an argument reaches the program exactly as given, blanks and quotes included.
#include "framework/FrameworkExport.h"

#include <QString>
#include <QStringList>

class QWidget;

// The file operations of ShellFileOperation.
enum TShellFileOperation : int { fopCopy = 0, fopMove = 1, fopRename = 2 };

// One file operation on one file, without any confirmation: 0 copies, 1 moves, 2 renames `source`
// to `target` (a target that is an existing folder receives the file under its own name; an
// existing file is replaced; missing folders of the target are made). A copy that takes a while
// shows a progress window titled `progressTitle`, whose Cancel stops it. Other operation numbers do
// nothing. True when the file arrived.
OSTRIVO_FRAMEWORK_EXPORT bool ShellFileOperation(const QString& source, const QString& target, int operation, bool animate,
                        const QString& progressTitle);
// Copies through ShellFileOperation.
OSTRIVO_FRAMEWORK_EXPORT bool CopyFileWithProgress(const QString& source, const QString& target, const QString& progressTitle,
                          bool animate);

// The exit code ShellExecuteAndWait gives for a program still running when the application ends.
inline constexpr int kStillActive = 259;

// Starts the program `file` with `parameters` in `folder` (the current folder when empty). Returns -1
// when it cannot start or `wait` is false; otherwise waits, keeping the application responsive, and
// returns its exit code. A program that crashed has no exit code: that raises std::range_error.
// The owner window and show command are accepted for the callers' sake; programs here choose their
// own windows.
OSTRIVO_FRAMEWORK_EXPORT int ShellExecuteAndWait(QWidget* owner, const QString& file, const QStringList& parameters, const QString& folder,
                        int showCommand, bool wait);

// The shell's result codes of running an action on a document (above 32: success).
enum TShellResultCode : int {
    seOutOfResources = 0,
    seFileNotFound = 2,
    sePathNotFound = 3,
    seAccessDenied = 5,
    seOutOfMemory = 8,
    seBadFormat = 11,
    seAssocIncomplete = 27,
    seNoAssociation = 31,
    seFailed = 32,  // the program ran and reported a failure; `detail` holds its message
    seOK = 42,
};
// Runs `action` on the document: empty opens it with its program, "PRINT" (any case) prints it with
// `lp`, on the printer `printerInfo` names or the default printer. Any other action has no program.
// On seFailed, `detail` receives the printing program's message.
OSTRIVO_FRAMEWORK_EXPORT int ShellRunDocumentAction(const QString& file, const QString& action, const QString& printerInfo,
                           QString* detail = nullptr);
// The message text of a result code below 33; empty for codes without one.
OSTRIVO_FRAMEWORK_EXPORT QString ShellResultText(int code);

// True when a word processor is installed (LibreOffice found on the program path); else shows "To
// use this feature, you must have Microsoft Word installed on your computer." and returns false.
OSTRIVO_FRAMEWORK_EXPORT bool IsWordInstalled();
