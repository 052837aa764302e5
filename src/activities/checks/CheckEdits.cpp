/*
 * Writes the pending edits of a check list to MEMBER_CHECK and builds new, unsaved checks for a
 * chosen member. Deletions, changes and additions run in that order within one transaction scope,
 * and the commit comes last. A check built here touches no table: it reaches the database when it
 * is passed back among the added ones.
 */
#include "activities/checks/CheckEdits.h"

#include "activities/checks/AutoCheckCreation.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <stdexcept>

namespace activities {

std::vector<int> SaveCheckEdits(TDatabase& database, const TCheckEdits& edits) {
    TTransactionScope scope(database);
    TLiteQuery remove;
    remove.SetDatabaseName(database.DatabaseName);
    remove.SetSQLText(QStringLiteral("delete from MEMBER_CHECK where CHECK_TABLE_ID = :ID"));
    // One query serves each key by binding ID anew. A key that matches no row deletes nothing and
    // raises no error, unlike a change below.
    for (int key : edits.Deleted) {
        remove.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        remove.ExecSQL();
    }
    TLiteQuery change;
    change.SetDatabaseName(database.DatabaseName);
    change.SetSQLText(QStringLiteral("update MEMBER_CHECK set CHECK_AMOUNT = :AMT, CHECK_DATE = :KD where CHECK_TABLE_ID = :ID"));
    for (const TMemberCheck& check : edits.Changed) {
        change.ParamByName(QStringLiteral("AMT")).SetAsCurrency(check.CheckAmount);
        change.ParamByName(QStringLiteral("KD")).SetAsDateTime(check.CheckDate);
        change.ParamByName(QStringLiteral("ID")).SetAsInteger(check.CheckTableID);
        // The update goes by key, so a count of 0 means the row is gone. The throw leaves before
        // Commit, which gives up the deletions and earlier changes as well.
        if (change.ExecSQL() != 1)
            throw std::runtime_error("A check being changed is no longer in the database; nothing was saved.");
    }
    const std::vector<int> keys = InsertMemberChecks(database, edits.Added);
    scope.Commit();
    return keys;
}

TExportCheck NewCheckForMember(TDatabase& database, int memberTableID, const QString& code, const QDate& checkDate) {
    TLiteQuery member;
    member.SetDatabaseName(database.DatabaseName);
    member.SetSQLText(QStringLiteral("select LAST_NAME, FIRST_NAME, MI, NAME_SUFFIX, ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, "
                                     "PLUS_4 from MEMBER where MEMBER_TABLE_ID = :M"));
    member.ParamByName(QStringLiteral("M")).SetAsInteger(memberTableID);
    member.Open();
    if (member.Eof())
        throw std::runtime_error("The member chosen is not in the database.");
    auto text = [&member](const char* name) { return member.FieldByName(QString::fromLatin1(name))->AsString(); };
    // Fields not set here keep their defaults: key 0, not exported, no transaction, amount unset.
    // The two accounts stay empty even with a code, since LoadChecks takes them from AUTO_CHECK.
    TExportCheck c;
    c.MemberTableID = memberTableID;
    c.AutoCheckCode = code;
    // A null QTime beside a valid date gives midnight, the same form as the day bounds that
    // LoadChecks compares with.
    c.CreationDate = QDateTime(QDate::currentDate(), QTime());
    c.CheckDate = QDateTime(checkDate, QTime());
    c.LastName = text("LAST_NAME");
    c.FirstName = text("FIRST_NAME");
    c.MI = text("MI");
    c.NameSuffix = text("NAME_SUFFIX");
    c.Address1 = text("ADDRESS_1");
    c.Address2 = text("ADDRESS_2");
    c.City = text("CITY");
    c.State = text("STATE");
    c.Zip = text("ZIP");
    c.Plus4 = text("PLUS_4");
    return c;
}

}  // namespace activities
