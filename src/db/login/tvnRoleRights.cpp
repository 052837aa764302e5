/*
 * Loads the rights rows of a role into a hash and answers look-ups from memory, so the database is
 * asked once per Load and not once per look-up. Load drops the old state, runs the statement and
 * fills the hash that Find reads. The free functions work on single bits of an int such as the
 * FLAGS value Find returns.
 */
#include "db/login/tvnRoleRights.h"

#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

// Bit 1 gives 17 and bit 7 gives 23, while 29 and 30 come back unchanged.
unsigned RightTagBit(unsigned rightBit) {
    // Bits 0 to 7 are remembered sixteen bits higher; the tab bits remember themselves.
    return rightBit <= 7 ? rightBit + 16 : rightBit;
}

bool IsFlagSet(int flags, unsigned bit) {
    // The guard also keeps the shift below the width of the type, past which its result is
    // undefined.
    if (bit >= 31)
        return false;
    return (static_cast<unsigned>(flags) & (1u << bit)) != 0;
}

void SetFlag(int& flags, unsigned bit) {
    if (bit < 31)
        flags = static_cast<int>(static_cast<unsigned>(flags) | (1u << bit));
}

// The separator keeps name pairs apart: without it "AB" with "C" and "A" with "BC" would share one
// key.
QString TtvnRoleRightRows::Key(const QString& objectName, const QString& subObjectName) {
    return objectName.toUpper() + QChar(u'\x1f') + subObjectName.toUpper();
}

void TtvnRoleRightRows::Clear() {
    flags_.clear();
    firstRow_.clear();
    rowCount_ = 0;
    loaded_ = false;
}

void TtvnRoleRightRows::Load(const QString& databaseName, const QString& sql, const QVariantMap& params) {
    Clear();
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        query.ParamByName(it.key()).SetValue(it.value());
    query.Open();
    TField* object = query.FindField(QStringLiteral("OBJECT_NAME"));
    TField* subObject = query.FindField(QStringLiteral("SUBOBJECT_NAME"));
    TField* flags = query.FindField(QStringLiteral("FLAGS"));
    for (; !query.Eof(); query.Next()) {
        if (rowCount_ == 0)
            for (int i = 0; i < query.FieldCount(); ++i)
                firstRow_.insert(query.Fields()[i]->FieldName().toUpper(), query.Fields()[i]->AsString());
        ++rowCount_;
        if (object && subObject && flags) {
            QString key = Key(object->AsString(), subObject->AsString());
            // The first row wins, so the statement's row order decides between duplicates;
            // rowCount_ counts them all.
            if (!flags_.contains(key))
                flags_.insert(key, flags->IsNull() ? 0 : flags->AsInteger());
        }
    }
    query.Close();
    loaded_ = true;
}

std::optional<int> TtvnRoleRightRows::Find(const QString& objectName, const QString& subObjectName) const {
    auto it = flags_.constFind(Key(objectName, subObjectName));
    if (it == flags_.constEnd())
        return std::nullopt;
    return *it;
}

QString TtvnRoleRightRows::FirstRowValue(const QString& column) const { return firstRow_.value(column.toUpper()); }
