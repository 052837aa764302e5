#include "comms/lists/EmailListSync.h"

#include "comms/lists/ExternalEmailProvider.h"
#include "comms/mail/EmailAddress.h"
#include "components/json/JsonUtils.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

TDatabase& DatabaseOf(const QString& databaseName) {
    TDatabase* database = Session().FindDatabase(databaseName);
    if (!database)
        throw EEmailProviderError(QStringLiteral("The database \"%1\" cannot be reached.").arg(databaseName));
    return *database;
}

QString FieldText(TDataSet& ds, const char* name) {
    TField* field = ds.FindField(QString::fromLatin1(name));
    return field ? field->AsString().trimmed() : QString();
}

std::unique_ptr<TClientDataSet> ProviderListTable() {
    auto ds = std::make_unique<TClientDataSet>();
    auto& d = ds->FieldDefs();
    d.Add(QStringLiteral("id"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("name"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("created_date"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("modified_date"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("contact_count"), TFieldType::ftInteger);
    ds->CreateDataSet();
    return ds;
}

}  // namespace

TEmailSyncDiff CompareEmailList(const QString& listId, const std::vector<TEmailQueryMember>& members,
                                const std::vector<TEmailProviderContact>& contacts) {
    TEmailSyncDiff diff;
    QSet<int> inQuery;
    for (const auto& member : members)
        inQuery.insert(member.MemberTableId);
    for (const auto& contact : contacts)
        if (contact.ListId == listId && !inQuery.contains(contact.MemberTableId))
            diff.Removals.push_back(contact);

    std::map<int, std::vector<const TEmailProviderContact*>> byMember;
    for (const auto& contact : contacts)
        byMember[contact.MemberTableId].push_back(&contact);
    for (const auto& member : members) {
        if (member.Email.trimmed().isEmpty() || !EmailAddressIsValid(member.Email.trimmed()))
            continue;
        const QString key = QString::number(member.MemberTableId);
        auto found = byMember.find(member.MemberTableId);
        if (found == byMember.end()) {
            diff.Updates.push_back({QString(), member.Email, member.LastName, member.FirstName, listId, key});
            continue;
        }
        const TEmailProviderContact& first = *found->second.front();
        const TEmailProviderContact* inList = nullptr;
        for (const auto* contact : found->second)
            if (contact->ListId == listId && !inList)
                inList = contact;
        const bool newEmail = member.Email != first.Email;
        const bool newLast = member.LastName != first.LastName;
        const bool newFirst = member.FirstName != first.FirstName;
        if (!newEmail && !newLast && !newFirst && inList)
            continue;
        diff.Updates.push_back({(inList ? inList : &first)->Id, newEmail ? member.Email : QString(),
                                newLast ? member.LastName : QString(), newFirst ? member.FirstName : QString(),
                                inList ? QString() : listId, key});
    }
    return diff;
}

TEmailListSync::TEmailListSync(QString databaseName, TEmailProvider& provider, bool removeByAddress)
    : QuerySql([](const QString& file) { return ReportWriter().SQLFromQueryFields(QString(), file, true); }),
      databaseName_(std::move(databaseName)),
      provider_(provider),
      removeByAddress_(removeByAddress) {}

void TEmailListSync::Log(const QString& line) const {
    if (OnLog)
        OnLog(line);
}

void TEmailListSync::LoadLists() {
    std::map<QString, int> counts;
    for (const auto& list : Lists)
        if (list.Count >= 0)
            counts[list.ListId] = list.Count;
    Lists.clear();
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("select EMAIL_SYNC_LISTS_TABLE_ID, EMAIL_SYNC_NAME, EMAIL_SYNC_LIST_ID, QUERY_FILE "
                                    "from EMAIL_SYNC_LISTS order by EMAIL_SYNC_NAME, EMAIL_SYNC_LISTS_TABLE_ID"));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        TEmailSyncList list;
        list.TableId = query.Fields()[0]->AsInteger();
        list.Name = query.Fields()[1]->AsString().trimmed();
        list.ListId = query.Fields()[2]->AsString().trimmed();
        list.QueryFile = query.Fields()[3]->AsString().trimmed();
        auto count = counts.find(list.ListId);
        if (count != counts.end() && !list.ListId.isEmpty())
            list.Count = count->second;
        Lists.push_back(list);
    }
    query.Close();
}

void TEmailListSync::Refresh() {
    auto lists = ProviderListTable();
    provider_.GetContactLists(*lists);
    std::map<QString, int> counts;
    TDatabase& database = DatabaseOf(databaseName_);
    {
        TTransactionScope scope(database);
        QStringList kept;
        for (lists->First(); !lists->Eof(); lists->Next()) {
            const QString id = FieldText(*lists, "id");
            const QString name = FieldText(*lists, "name");
            if (id.isEmpty())
                continue;
            kept << id;
            // Each step is one statement, so a row another workstation added or renamed meanwhile is
            // neither added twice nor renamed back by a stale read.
            ExecOne(database,
                    QStringLiteral("update EMAIL_SYNC_LISTS set EMAIL_SYNC_NAME = :NAME where EMAIL_SYNC_LIST_ID = :ID and "
                                   "EMAIL_SYNC_NAME is distinct from :NAME"),
                    {{QStringLiteral("NAME"), name}, {QStringLiteral("ID"), id}});
            const int added = ExecOne(
                    database,
                    QStringLiteral("insert into EMAIL_SYNC_LISTS (EMAIL_SYNC_LISTS_TABLE_ID, EMAIL_SYNC_NAME, EMAIL_SYNC_LIST_ID) "
                                   "select gen_id(EMAIL_SYNC_LISTS_TABLE_ID, 1), :NAME, :ID from RDB$DATABASE where not exists "
                                   "(select 1 from EMAIL_SYNC_LISTS where EMAIL_SYNC_LIST_ID = :ID)"),
                    {{QStringLiteral("NAME"), name}, {QStringLiteral("ID"), id}});
            if (added > 0)
                counts[id] = lists->FieldByName(QStringLiteral("contact_count"))->AsInteger();
        }
        TLiteQuery local;
        local.SetDatabaseName(databaseName_);
        local.SetSQLText(QStringLiteral("select EMAIL_SYNC_LISTS_TABLE_ID, EMAIL_SYNC_LIST_ID from EMAIL_SYNC_LISTS "
                                        "order by EMAIL_SYNC_LISTS_TABLE_ID desc"));
        local.Open();
        std::vector<int> gone;
        for (; !local.Eof(); local.Next())
            if (!kept.contains(local.Fields()[1]->AsString().trimmed()))
                gone.push_back(local.Fields()[0]->AsInteger());
        local.Close();
        for (const int key : gone)
            ExecOne(database, QStringLiteral("delete from EMAIL_SYNC_LISTS where EMAIL_SYNC_LISTS_TABLE_ID = :KEY"),
                    {{QStringLiteral("KEY"), key}});
        scope.Commit();
    }
    LoadLists();
    for (auto& list : Lists) {
        auto count = counts.find(list.ListId);
        if (count != counts.end())
            list.Count = count->second;
    }
}

TEmailSyncList TEmailListSync::SaveList(TEmailSyncList list) {
    list.Name = list.Name.trimmed();
    list.QueryFile = list.QueryFile.trimmed();
    list.ListId = list.ListId.trimmed();
    if (list.Name.isEmpty())
        throw EEmailProviderError(QStringLiteral("A list needs a name."));
    if (list.Name.size() > 35)
        throw EEmailProviderError(QStringLiteral("The list name \"%1\" is longer than the 35 characters of List.").arg(list.Name));
    if (list.QueryFile.size() > 64)
        throw EEmailProviderError(
                QStringLiteral("The query file \"%1\" is longer than the 64 characters of Query File.").arg(list.QueryFile));
    if (list.ListId.isEmpty()) {
        // The provider makes the list first, so that no row is stored that the provider lacks.
        const QJsonObject answer = provider_.CreateList(list.Name);
        list.ListId = GetJsonPairText(answer, QStringLiteral("id")).trimmed();
        if (list.ListId.isEmpty())
            throw EEmailProviderError(QStringLiteral("The provider made the list \"%1\" but gave no id for it.").arg(list.Name));
        if (list.ListId.size() > 100)
            throw EEmailProviderError(QStringLiteral("The provider's list id \"%1\" is longer than 100 characters.").arg(list.ListId));
    }
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    if (list.TableId <= 0)
        list.TableId = SelectOne(database, QStringLiteral("select gen_id(EMAIL_SYNC_LISTS_TABLE_ID, 1) from RDB$DATABASE")).toInt();
    const TSqlParamValues values = {{QStringLiteral("KEY"), list.TableId},
                                    {QStringLiteral("NAME"), list.Name},
                                    {QStringLiteral("ID"), list.ListId},
                                    {QStringLiteral("QUERY"), list.QueryFile}};
    ExecOne(database,
            QStringLiteral("update or insert into EMAIL_SYNC_LISTS (EMAIL_SYNC_LISTS_TABLE_ID, EMAIL_SYNC_NAME, EMAIL_SYNC_LIST_ID, "
                           "QUERY_FILE) values (:KEY, :NAME, :ID, :QUERY) matching (EMAIL_SYNC_LISTS_TABLE_ID)"),
            values);
    scope.Commit();
    return list;
}

void TEmailListSync::DeleteList(const TEmailSyncList& list) {
    provider_.ClearList(list.ListId);
    Refresh();
}

QString TEmailListSync::QueryPath(const QString& queryFile) const {
    const QString name = queryFile.trimmed();
    if (name.isEmpty())
        return {};
    const QString full = QFileInfo(name).isAbsolute() ? name : QDir(QueryFolder).filePath(name);
    return QFileInfo::exists(full) ? full : QString();
}

std::vector<TEmailQueryMember> TEmailListSync::Members(const TEmailSyncList& list) {
    std::vector<TEmailQueryMember> members;
    const QString path = QueryPath(list.QueryFile);
    try {
        if (path.isEmpty())
            throw EEmailProviderError(QStringLiteral("no such file"));
        const QString sql = QuerySql ? QuerySql(path).trimmed() : QString();
        if (sql.isEmpty())
            throw EEmailProviderError(QStringLiteral("no SQL"));
        TLiteQuery query;
        query.SetDatabaseName(databaseName_);
        query.SetSQLText(sql);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            TEmailQueryMember member;
            if (TField* key = query.FindField(QStringLiteral("MEMBER_TABLE_ID")))
                member.MemberTableId = key->AsInteger();
            member.LastName = FieldText(query, "LAST_NAME");
            member.FirstName = FieldText(query, "FIRST_NAME");
            member.Email = FieldText(query, "HOME_E_MAIL");
            members.push_back(member);
        }
        query.Close();
    } catch (const std::exception&) {
        Log(QStringLiteral("******* Cannot load Query: ") + list.QueryFile + QStringLiteral(" *******"));
        members.clear();
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const TEmailQueryMember& a, const TEmailQueryMember& b) { return a.LastName < b.LastName; });
    return members;
}

std::vector<TEmailQueryMember> TEmailListSync::QueryMembers(const QString& queryFile) {
    QString sql;
    try {
        const QString path = QueryPath(queryFile);
        if (path.isEmpty())
            throw EEmailProviderError(QStringLiteral("no such file"));
        sql = QuerySql ? QuerySql(path).trimmed() : QString();
    } catch (const std::exception&) {
        sql.clear();
    }
    if (sql.isEmpty())
        throw EEmailProviderError(QStringLiteral("Cannot load Query ") + queryFile);
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(sql);
    query.Open();
    TField* key = query.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    if (!key)
        throw EEmailProviderError(QStringLiteral("Cannot load Query ") + queryFile + QStringLiteral(": it has no MEMBER_TABLE_ID."));
    // One statement for every row's member, with the key as its parameter.
    TLiteQuery member;
    member.SetDatabaseName(databaseName_);
    member.SetSQLText(QStringLiteral("select home_e_mail, last_name_mixed, first_name_mixed from member "
                                     "where Member_Table_ID = :KEY"));
    member.Prepare();
    std::vector<TEmailQueryMember> rows;
    for (; !query.Eof(); query.Next()) {
        TEmailQueryMember row;
        row.MemberTableId = key->AsInteger();
        member.ParamByName(QStringLiteral("KEY")).SetAsInteger(row.MemberTableId);
        member.Open();
        if (!member.Eof()) {
            row.Email = member.Fields()[0]->AsString().trimmed();
            row.LastName = member.Fields()[1]->AsString().trimmed();
            row.FirstName = member.Fields()[2]->AsString().trimmed();
        }
        member.Close();
        rows.push_back(row);
    }
    query.Close();
    return rows;
}

std::vector<TEmailProviderContact> TEmailListSync::ProviderContacts() {
    TClientDataSet table;
    auto& d = table.FieldDefs();
    d.Add(QStringLiteral("id"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    d.Add(QStringLiteral("LIST_ID"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("EMAIL_ADDRESS"), TFieldType::ftString, 254);
    d.Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("FIRST_NAME"), TFieldType::ftString, 100);
    table.CreateDataSet();
    provider_.GetAllMembers(table, {});
    std::vector<TEmailProviderContact> contacts;
    for (table.First(); !table.Eof(); table.Next())
        contacts.push_back({FieldText(table, "id"), FieldText(table, "EMAIL_ADDRESS"), FieldText(table, "LIST_ID"),
                            FieldText(table, "LAST_NAME"), FieldText(table, "FIRST_NAME"),
                            table.FieldByName(QStringLiteral("Member_Table_ID"))->AsInteger()});
    return contacts;
}

void TEmailListSync::Synchronise(const QString& listId, const QString& queryFile) {
    if (queryFile.trimmed().isEmpty())
        throw EEmailProviderError(QStringLiteral("No query file exists"));
    const std::vector<TEmailQueryMember> members = QueryMembers(queryFile);
    const TEmailSyncDiff diff = CompareEmailList(listId, members, ProviderContacts());

    if (!diff.Removals.empty()) {
        QStringList entries;
        for (const auto& contact : diff.Removals)
            entries << (removeByAddress_ ? contact.Email : contact.Id);
        int done = 0;
        const int total = int(entries.size());
        if (OnProgress)
            OnProgress(0, total);
        provider_.RemoveFromList(listId, entries, [&] {
            if (OnProgress)
                OnProgress(++done, total);
        });
    }
    if (diff.Updates.empty())
        return;
    // The provider takes whole contacts: each row that carries news goes with the member's address and
    // names, whichever of them changed.
    std::map<int, const TEmailQueryMember*> byKey;
    for (const auto& member : members)
        byKey[member.MemberTableId] = &member;
    TClientDataSet updates;
    auto& d = updates.FieldDefs();
    for (const char* name : {"EmailSyncID", "EmailAddress", "LastName", "FirstName", "ListID", "MemberTableID"})
        d.Add(QString::fromLatin1(name), TFieldType::ftString, 254);
    updates.CreateDataSet();
    int done = 0;
    for (const auto& update : diff.Updates) {
        const TEmailQueryMember& member = *byKey.at(update.MemberTableID.toInt());
        updates.AppendRecord({update.EmailSyncID, member.Email, member.LastName, member.FirstName, listId, update.MemberTableID});
        if (OnProgress)
            OnProgress(++done, int(diff.Updates.size()));
    }
    provider_.UpdateList(listId, updates);
}

void TEmailListSync::SynchroniseAll() {
    const std::vector<TEmailSyncList> lists = Lists;
    for (const auto& list : lists)
        if (!list.QueryFile.isEmpty() && !list.ListId.isEmpty())
            Synchronise(list.ListId, list.QueryFile);
}
