#pragma once
// What the letter list decides without a window: which "Send" actions a letter offers, the list's
// SQL for the chosen filters, and whether the database holds the letter table as this release needs it.
#include "comms/CommsExport.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>


// What a letter holds that the "Send" actions depend on.
struct OSTRIVO_COMMS_EXPORT TAutoLetterFacts {
    bool HasQuery = false;       // an existing query file or custom SQL
    bool SourceExists = false;   // the source document exists
    bool HasAddressColumn = false;
    bool HasMessage = false;
};

struct OSTRIVO_COMMS_EXPORT TAutoLetterSendState {
    bool DocumentVisible = true, DocumentEnabled = false;      // edit, print, preview
    bool EmailMergeVisible = true, EmailMergeEnabled = false;  // "&Email Merged Documents"
    bool MessageVisible = true, MessageEnabled = false;        // "Email &Message"
};

OSTRIVO_COMMS_EXPORT TAutoLetterSendState AutoLetterSendState(const TAutoLetterFacts& facts, bool hideDocument,
                                                               bool hideEMailMerge, bool hideEmail);

enum class TLetterMergeTypeFilter { Group = 0, Individual = 1, Both = 2 };

struct OSTRIVO_COMMS_EXPORT TAutoLetterListQuery {
    QString Sql;
    std::vector<std::pair<QString, QVariant>> Params;
};

// The type code travels as a parameter, never as SQL text.
OSTRIVO_COMMS_EXPORT TAutoLetterListQuery AutoLetterListQuery(bool oneType, const QString& typeCode,
                                                              TLetterMergeTypeFilter mergeType, bool hideType,
                                                              bool hideMergeType);

// The columns this release reads from the letter table.
OSTRIVO_COMMS_EXPORT const QStringList& AutoLetterColumns();

// Empty when the letter table and every column are there; otherwise the message naming what is
// missing. Only the catalogue is read: adding them is database maintenance's work.
OSTRIVO_COMMS_EXPORT QString MissingAutoLetterSchema(const QString& databaseName);
