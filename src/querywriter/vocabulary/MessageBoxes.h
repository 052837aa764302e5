#pragma once
// The writer's message boxes and input box, kept above other windows, and its "System Messages"
// window that shows a document's collected validation messages together.
#include "querywriter/QuerywriterExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QFont;

// A message box kept on top, shown modally; its modal result.
OSTRIVO_QUERYWRITER_EXPORT TModalResult MessageDlgOnTop(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
// Asks for a line of at most 255 characters in a box kept on top; true on OK, `value` then holds it.
OSTRIVO_QUERYWRITER_EXPORT bool InputQueryOnTop(const QString& caption, const QString& prompt, QString& value);
// The average width of the 52 letters A-Z and a-z in the font, and their height.
OSTRIVO_QUERYWRITER_EXPORT QSize AverageCharSize(const QFont& font);

// With lines: shows them in the one messages window (made on first use) captioned title +
// " Messages", empties `lines` and returns true. With none: hides the window when it exists; false.
OSTRIVO_QUERYWRITER_EXPORT bool ShowSystemMessages(QStringList& lines, const QString& title);

class TfrmMpqError;
// The messages window when it was made, else null (for tests and the main window's shut-down).
OSTRIVO_QUERYWRITER_EXPORT TfrmMpqError* SystemMessagesWindow();
