#pragma once
// Texts that must become part of a statement because the statement takes no parameters there (the
// password of CREATE USER and ALTER USER, the text of COMMENT ON): a single-quoted literal with every
// quote inside doubled, so that no value can end the literal early. Anything that the server would
// read as more than the literal's text (a NUL ends the statement for the client) is refused.
#include "db/DbExport.h"

#include <QString>

// True when the text may stand in a literal: no control characters (NUL, line breaks, tabs ...).
OSTRIVO_DB_EXPORT bool IsLiteralSafeText(const QString& text);

// "'" + text with every "'" doubled + "'". Raises EDatabaseError for a text that IsLiteralSafeText
// refuses; the message never contains the text.
OSTRIVO_DB_EXPORT QString QuotedSqlLiteral(const QString& text);
