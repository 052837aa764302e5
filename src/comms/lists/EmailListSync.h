#pragma once
// The rules of the e-mail list sync, without a window: the local lists (EMAIL_SYNC_LISTS) refreshed
// from the provider's lists, a provider list made for a local row without one, the members a list's
// query returns, and one list (or all) brought in step with its query.
//
// Synchronising a list first loads the provider's contacts, so that contacts of the list whose member
// left the query are removed and members already there are updated, not added again. Each member's
// address and names are read by one prepared statement with the member key as its parameter. Rows
// whose address is empty or no valid address are never sent.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TEmailProvider;

struct OSTRIVO_COMMS_EXPORT TEmailSyncList {
    int TableId = 0;  // 0 for a row not stored yet
    QString Name, ListId, QueryFile;
    // The provider's contact count of a list that a refresh added; -1 for none (not stored).
    int Count = -1;
};

// One row of a list's query, with its member's stored address and names.
struct OSTRIVO_COMMS_EXPORT TEmailQueryMember {
    int MemberTableId = 0;
    QString LastName, FirstName, Email;
};

// One contact the provider holds, on one of its lists.
struct OSTRIVO_COMMS_EXPORT TEmailProviderContact {
    QString Id, Email, ListId, LastName, FirstName;
    int MemberTableId = 0;
};

// One row handed to the provider's UpdateList: a column is filled only when it carries news.
struct OSTRIVO_COMMS_EXPORT TEmailContactUpdate {
    QString EmailSyncID, EmailAddress, LastName, FirstName, ListID, MemberTableID;
    bool operator==(const TEmailContactUpdate&) const = default;
};

struct OSTRIVO_COMMS_EXPORT TEmailSyncDiff {
    // The list's contacts whose member is no longer in the query.
    std::vector<TEmailProviderContact> Removals;
    std::vector<TEmailContactUpdate> Updates;
};

// The comparison of one list's query members with the provider's contacts (of every list).
OSTRIVO_COMMS_EXPORT TEmailSyncDiff CompareEmailList(const QString& listId, const std::vector<TEmailQueryMember>& members,
                                                     const std::vector<TEmailProviderContact>& contacts);

class OSTRIVO_COMMS_EXPORT TEmailListSync {
public:
    // `removeByAddress`: the provider removes list members by address (Constant Contact), else by id.
    TEmailListSync(QString databaseName, TEmailProvider& provider, bool removeByAddress);

    std::function<void(const QString&)> OnLog;
    // The SQL of a query file (a full path); by default the query writer's, with the parameter prompt.
    std::function<QString(const QString& queryFile)> QuerySql;
    // Called between steps of a long run, with the count done and the count to do.
    std::function<void(int done, int total)> OnProgress;
    // The folder the lists' query files are relative to.
    QString QueryFolder;

    // The local lists, ordered by name.
    std::vector<TEmailSyncList> Lists;

    // The provider's lists into the local table: names brought over, new lists added with their
    // count, rows of lists the provider no longer has deleted; then the local lists read again.
    void Refresh();
    // Reads the local lists (the counts of the last refresh are kept).
    void LoadLists();
    // Stores the row (a new one takes the next key); a row without list id gets a provider list of its
    // name first and then the id of the answer. Returns the stored row.
    TEmailSyncList SaveList(TEmailSyncList list);
    // The provider clears (SendGrid: deletes) the list; then Refresh.
    void DeleteList(const TEmailSyncList& list);

    // The query's members of the list (last name, first name, address); a query that cannot be read
    // logs "******* Cannot load Query: <file> *******" and gives none.
    std::vector<TEmailQueryMember> Members(const TEmailSyncList& list);
    // Brings one list in step with its query; raises "No query file exists" without one.
    void Synchronise(const QString& listId, const QString& queryFile);
    // Every list with a query file and a list id, in turn; stops at the first that fails.
    void SynchroniseAll();

    // The full path of a list's query file; empty when it names none or the file does not exist.
    QString QueryPath(const QString& queryFile) const;

private:
    void Log(const QString& line) const;
    // The query's rows with each member's stored address and names.
    std::vector<TEmailQueryMember> QueryMembers(const QString& queryFile);
    std::vector<TEmailProviderContact> ProviderContacts();

    QString databaseName_;
    TEmailProvider& provider_;
    bool removeByAddress_;
};
