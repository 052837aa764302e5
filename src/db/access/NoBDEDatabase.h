#pragma once
// The connection to the shared database. Data sets never hold one: they name it (`DatabaseName`) and
// find it through the global session. The connection string comes from the alias files, so the same
// program runs on the embedded practice database (a bare file path) and on the office server
// ("host:path" or "host/port:path").
#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The driver's classes stay inside the db library: its headers are not on the include path above it.
class FbAttachment;
class FbTransaction;
class TKeptQueries;

class OSTRIVO_DB_EXPORT TDatabase {
public:
    TDatabase();
    virtual ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    QString AliasName;
    QString DatabaseName;
    QString SessionName;
    QString DriverName;
    QString GetDriverFunc;
    QString LibraryName;
    QString VendorLib;
    // The driver parameters ("Name=Value" lines); reset to the stock block on construction.
    QStringList Params;
    // The parameters as a stored form keeps them, under the older key names ("USER NAME", "PASSWORD").
    QStringList BDEParams;
    bool QuickConnectCheck = true;
    bool UseDevartDriver = false;
    QStringList FloatFields;
    bool IsSQLBased() const { return true; }

    bool Connected() const;
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // The server's engine version as a number (3.0.11 gives 3011); 150 when it cannot be read.
    int FBVersion();

    // The single user transaction of this connection.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Replaces Params with the stock block and the connection's driver properties with the stock ones.
    void ResetParams();
    // Takes a stored parameter list: kept as BDEParams, Params reset, then the stored "PASSWORD" and
    // "USER NAME" put into Password and User_Name.
    void LoadStoredParams(const QStringList& stored);

    // Table, column and stored-procedure names of the open database, in name order.
    QStringList TableNames(bool systemTables = false);
    QStringList FieldNames(const QString& tableName);
    QStringList ProcedureNames();
    // The primary-key columns of a table, in key order (read once per table while connected).
    QStringList PrimaryKeyFields(const QString& tableName);

    // For the layer's data sets: the open attachment (opens the connection first when closed) and the
    // user transaction when one is open.
    FbAttachment& Attachment();
    FbTransaction* UserTransaction();
    int SqlDialect() const;
    // Statements the layer keeps prepared on this connection (freed when it closes).
    TKeptQueries& KeptQueries() { return *keptQueries_; }

    // Runs work in the user transaction when one is open (neither committing nor rolling it back),
    // otherwise in a transaction of its own that commits when the work returns and rolls back when it
    // throws. Driver failures come out as EDBEngineError.
    void RunInTransaction(const std::function<void(FbTransaction&)>& work);
    // A transaction for reading: the user transaction when one is open, otherwise a read-only
    // read-committed one of its own, shared by whoever holds it.
    std::shared_ptr<FbTransaction> ReadTransaction();

    // Called before the user transaction commits or rolls back, so that open cursors in it can fetch
    // what they still need. Returns a token to pass to RemoveTransactionEndListener.
    int AddTransactionEndListener(std::function<void()> listener);
    void RemoveTransactionEndListener(int token);

    // Where the alias files are: the user's own data file (the data file's name in the user's
    // settings folder: the aliases of this user alone, such as the practice database's path), the
    // data file beside the program (the program file's name with "_data.ini": what the office
    // shares), and the fallback alias file "_Aliases.ini" in the folder that OSTRIVO_ALIAS_DIR
    // names. Tests point them elsewhere.
    static QString DataFilePath();
    static void SetDataFilePath(const QString& path);
    static QString UserDataFilePath();
    static void SetUserDataFilePath(const QString& path);
    static QString DesignAliasFilePath();
    // The connection string of an alias: the user's data file's, else the shared data file's, else
    // the design-time file's; empty when none names it.
    static QString AliasConnectionString(const QString& alias);

protected:
    // Runs after the reachability check has passed, before the connection opens.
    virtual void PreConnect() {}
    virtual void DoConnect();
    virtual void DoDisconnect();

private:
    void ResolveAlias(QString& connectionString);
    void CheckServerReachable(const QString& connectionString);
    void EndUserTransaction(bool commit);
    void NotifyTransactionEnd();

    std::unique_ptr<FbAttachment> attachment_;
    std::unique_ptr<TKeptQueries> keptQueries_;
    std::shared_ptr<FbTransaction> userTransaction_;
    // The read-only read-committed transaction the reads outside a user transaction share.
    std::shared_ptr<FbTransaction> readTransaction_;
    std::weak_ptr<void> readTransactionOn_;  // the attachment it was started on
    int fbVersion_ = -1;
    bool basicConnectionCheck_ = false;
    std::vector<std::pair<int, std::function<void()>>> transactionEndListeners_;
    std::map<QString, QStringList> primaryKeys_;
    int nextListenerToken_ = 1;
};
