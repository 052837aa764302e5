#pragma once
// The rights rows of one role, read from TVN_ROLE_DATA and looked up by object and sub-object
// without regard to case, and the flag routines that read a right's bits.
//
// A right's FLAGS is a bit set (see TRoleRightBit). Bit 31 is the sign of the integer and never
// counts as set. GetRoleProps answers -1 when no right was found.
#include "db/DbExport.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

// The bits of a right's FLAGS, each naming the property it restricts.
enum TRoleRightBit : unsigned {
    rbHidden = 0,        // Visible false
    rbReadOnly = 1,      // ReadOnly true
    rbNoSelect = 2,      // AllowSelect true
    rbNoUpdates = 3,     // AllowUpdates false
    rbNoInserts = 4,     // AllowInserts false
    rbNoDeletes = 5,     // AllowDeletes false
    rbDisabled = 7,      // Enabled false
    rbTabHidden = 29,    // TabVisible false
    rbTabDisabled = 30,  // TabEnabled false
};

// The Tag bit that remembers that a right changed the property of bit `rightBit`.
OSTRIVO_DB_EXPORT unsigned RightTagBit(unsigned rightBit);
// The Tag bit that remembers that UsePictureMask went off because a right made the control read-only.
constexpr unsigned PictureMaskTagBit = 25;

// True when the bit is set in flags; never for bit 31 (or above).
OSTRIVO_DB_EXPORT bool IsFlagSet(int flags, unsigned bit);
OSTRIVO_DB_EXPORT void SetFlag(int& flags, unsigned bit);

class OSTRIVO_DB_EXPORT TtvnRoleRightRows {
public:
    // Reads the rows of one statement (its parameters by name); earlier rows are dropped. Errors of
    // the statement propagate, leaving the rows unloaded.
    void Load(const QString& databaseName, const QString& sql, const QVariantMap& params);
    void Clear();
    bool Loaded() const { return loaded_; }
    int RowCount() const { return rowCount_; }
    // The FLAGS of the first row for the object and sub-object; none when there is no such row.
    // A row whose FLAGS is NULL reads as 0.
    std::optional<int> Find(const QString& objectName, const QString& subObjectName) const;
    // The text of a column of the first row read (for the master role of a sub-role).
    QString FirstRowValue(const QString& column) const;

private:
    static QString Key(const QString& objectName, const QString& subObjectName);
    QHash<QString, int> flags_;
    QHash<QString, QString> firstRow_;
    int rowCount_ = 0;
    bool loaded_ = false;
};
