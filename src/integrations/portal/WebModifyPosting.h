#pragma once
// Writes the office's decisions on the changes portal users proposed (WEB_MODIFY): an accepted change
// goes into its table, and every decided row (accepted or discarded) gets its status and time.
//
// Only the tables the portal edits are written (MEMBER, MEMBER_OTHER, MEMBER_UNION, EMPLOYER,
// EMPLOYER_OFFICE), each row found by that table's primary key as the database's metadata gives it,
// into a column that exists and is not part of the key. Names must be plain identifiers; the new value
// is a parameter, converted by the column's type. A change refused or whose update fails stays
// undecided and is counted; a column missing from its table stops the whole apply, nothing written.
// All decisions of one apply are one transaction.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class TDatabase;

class OSTRIVO_INTEGRATIONS_EXPORT EWebModifyError : public std::runtime_error {
public:
    explicit EWebModifyError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum TWebModifyStatus : int { wmsUndecided = 0, wmsAccept = 1, wmsDiscard = 2 };

struct OSTRIVO_INTEGRATIONS_EXPORT TWebModifyDecision {
    int webModifyTableID = 0;
    QString tableName;
    QString keyFieldName;   // names separated by "|"
    QString keyFieldValue;  // values separated by "|", in the names' order
    QString fieldName;
    QString newValue;  // as edited at the screen
    int postStatus = wmsUndecided;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TWebModifyApplyResult {
    int applied = 0;    // accepted rows written
    int discarded = 0;  // discarded rows stamped
    // One line per change left undecided: its row key and why.
    QStringList problems;
    bool UpdateErrorOccurred() const { return !problems.isEmpty(); }
};

inline const char* const kWebModifyUnposted =
    "At least one of these records could not be updated and remains unposted. Reasons for this include 1) Data is bigger "
    "than the field meant to hold it. 2) Date is in a bad format. 3) Text is written where a number is expected. Please "
    "review the remaining new values for these kinds of errors.";

// The tables the portal may change.
OSTRIVO_INTEGRATIONS_EXPORT const QStringList& WebModifyTables();

class OSTRIVO_INTEGRATIONS_EXPORT TWebModifyPoster {
public:
    explicit TWebModifyPoster(TDatabase& database) : database_(database) {}
    // Applies the decided rows (undecided ones are skipped) ordered by table. Raises EWebModifyError
    // "Could not find field <column> in table named <table>" (nothing written) for a missing column.
    TWebModifyApplyResult Apply(std::vector<TWebModifyDecision> decisions);

private:
    TDatabase& database_;
};
