#include "db/access/NoBDEDatabase.h"

#include "db/access/KeptQueries.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ServerProbe.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/StringListValues.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& DataFilePathOverride() {
    static QString path;
    return path;
}

QString& UserDataFilePathOverride() {
    static QString path;
    return path;
}

QString AliasIn(const QString& file, const QString& section, const QString& alias) {
    return file.isEmpty() ? QString() : TIniFile(file).ReadString(section, alias, QString()).trimmed();
}

QStringList StockParams() {
    return {
        QStringLiteral("NOTE=These connection defaults are set by the program; they are not stored with the form"),
        QStringLiteral("GetDriverFunc=getSQLDriverINTERBASE"),
        QStringLiteral("LibraryName=dbxfb.dll"),
        QStringLiteral("VendorLib=fbclient.DLL"),
        QStringLiteral("MaxBlobSize=-1"),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("CommitRetain=False"),
        QStringLiteral("Database=not_found_in_inifile.fdb"),
        QStringLiteral("ErrorResourceFile="),
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("Password="),
        QStringLiteral("RoleName=RoleName"),
        QStringLiteral("ServerCharSet="),
        QStringLiteral("SQLDialect=1"),
        QStringLiteral("IsolationLevel=ReadCommitted"),
        QStringLiteral("User_Name=sysdba"),
        QStringLiteral("WaitOnLocks=False"),
        QStringLiteral("Trim Char=True"),
    };
}

bool IsTrueText(const QString& text) {
    QString t = text.trimmed();
    return t.compare(u"True", Qt::CaseInsensitive) == 0 || t.compare(u"T", Qt::CaseInsensitive) == 0 ||
           t == u"1";
}

template <class Work>
auto Translated(Work&& work, uint16_t errorCode = 0) {
    try {
        return work();
    } catch (const FbError& e) {
        throw EDBEngineError::FromDriver(e, errorCode);
    }
}

}  // namespace

TDatabase::TDatabase()
    : attachment_(std::make_unique<FbAttachment>()), keptQueries_(std::make_unique<TKeptQueries>()) {
    ResetParams();
    Session().AddDatabase(this);
}

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
        // A connection that cannot close cleanly is released by the driver.
    }
    keptQueries_->Clear();
    Session().RemoveDatabase(this);
}

void TDatabase::ResetParams() {
    Params = StockParams();
    DriverName = QStringLiteral("Firebird");
    GetDriverFunc = QStringLiteral("getSQLDriverINTERBASE");
    LibraryName = QStringLiteral("dbxfb.dll");
    VendorLib = QStringLiteral("fbclient.DLL");
}

void TDatabase::LoadStoredParams(const QStringList& stored) {
    BDEParams = stored;
    ResetParams();
    SetValueOfName(Params, QStringLiteral("Password"), ValueOfName(stored, QStringLiteral("PASSWORD")));
    SetValueOfName(Params, QStringLiteral("User_Name"), ValueOfName(stored, QStringLiteral("USER NAME")));
}

QString TDatabase::DataFilePath() {
    if (!DataFilePathOverride().isEmpty())
        return DataFilePathOverride();
    QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral("_data.ini");
}

void TDatabase::SetDataFilePath(const QString& path) { DataFilePathOverride() = path; }

QString TDatabase::UserDataFilePath() {
    if (!UserDataFilePathOverride().isEmpty())
        return UserDataFilePathOverride();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + QFileInfo(DataFilePath()).fileName();
}

void TDatabase::SetUserDataFilePath(const QString& path) { UserDataFilePathOverride() = path; }

QString TDatabase::AliasConnectionString(const QString& alias) {
    const QString section = QStringLiteral("Aliases");
    for (const QString& file : {UserDataFilePath(), DataFilePath(), DesignAliasFilePath()})
        if (const QString connection = AliasIn(file, section, alias); !connection.isEmpty())
            return connection;
    return {};
}

QString TDatabase::DesignAliasFilePath() {
    QString dir = qEnvironmentVariable("OSTRIVO_ALIAS_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/_Aliases.ini");
}

bool TDatabase::Connected() const { return attachment_->IsOpen(); }

void TDatabase::SetConnected(bool connected) {
    if (connected == Connected())
        return;
    if (connected) {
        DoConnect();
    } else {
        // Kept statements are freed while their attachment is still there.
        keptQueries_->Clear();
        DoDisconnect();
    }
}

void TDatabase::ResolveAlias(QString& connectionString) {
    QString dataFile = DataFilePath();
    TIniFile data(dataFile);
    // The user's own aliases come first; the "DevartDriver" switch is read from the file that names
    // the connection.
    connectionString.clear();
    QString devart;
    for (const QString& file : {UserDataFilePath(), dataFile, DesignAliasFilePath()}) {
        connectionString = AliasIn(file, QStringLiteral("Aliases"), AliasName);
        if (!connectionString.isEmpty()) {
            devart = TIniFile(file).ReadString(QStringLiteral("DevartDriver"), AliasName, QString());
            break;
        }
    }
    if (connectionString.isEmpty())
        throw EAliasError::CreateAlias(
            QStringLiteral("Unable to determine the database connection string\r\nPlease add a the following to "
                           "the \"Aliases\" section of your \"%1\" file:\r\n%2=<path to your firebird database>")
                .arg(dataFile, AliasName),
            AliasName);
    if (IsTrueText(devart))
        UseDevartDriver = true;
    SetValueOfName(Params, QStringLiteral("SQLDialect"),
                   data.ReadString(QStringLiteral("Dialect"), AliasName, QStringLiteral("1")));
    SetValueOfName(Params, QStringLiteral("UseUnicode"),
                   data.ReadString(QStringLiteral("Unicode"), AliasName, QStringLiteral("False")));
    SetValueOfName(Params, QStringLiteral("Database"), connectionString);
}

void TDatabase::CheckServerReachable(const QString& connectionString) {
    if (!QuickConnectCheck || basicConnectionCheck_)
        return;
    std::optional<TServerAddress> server = ServerAddressOf(connectionString);
    if (!server)
        return;
    try {
        ProbeServer(*server);
    } catch (const std::exception& e) {
        throw EDatabaseError(QString::fromLocal8Bit(e.what()) + u'\r' +
                             ServerUnreachableText(*server, connectionString));
    }
    PreConnect();
    basicConnectionCheck_ = true;
}

void TDatabase::DoConnect() {
    QString connectionString;
    ResolveAlias(connectionString);
    if (UseDevartDriver)
        throw EDatabaseError(QStringLiteral(
            "The alternative InterBase and Firebird driver that the alias \"%1\" asks for (DevartDriver) is not "
            "available on this system. Remove the DevartDriver setting of the alias to use the Firebird driver.")
                                 .arg(AliasName));
    CheckServerReachable(connectionString);

    FbConnectParams params;
    params.userName = ValueOfName(Params, QStringLiteral("User_Name"));
    params.password = ValueOfName(Params, QStringLiteral("Password"));
    params.roleName = ValueOfName(Params, QStringLiteral("RoleName"));
    QString charSet = ValueOfName(Params, QStringLiteral("ServerCharSet"));
    if (!charSet.isEmpty())
        params.charSet = charSet;
    params.sqlDialect = ValueOfName(Params, QStringLiteral("SQLDialect")).toInt();
    if (params.sqlDialect <= 0)
        params.sqlDialect = 1;
    params.trimFixedChar = IsTrueText(ValueOfName(Params, QStringLiteral("Trim Char")));
    try {
        attachment_->Open(connectionString, params);
    } catch (const FbError& e) {
        bool login = e.Kind() == FbErrorKind::LoginFailed || e.Message().contains(QStringLiteral("user name and password"));
        throw EDBEngineError::FromDriver(e, login ? EDBEngineError::LoginFailedCode : 0);
    }
    FBVersion();
    Session().DBNotification(TDBEvent::dbOpen, this);
}

void TDatabase::DoDisconnect() {
    // Closing is not a decision to keep half-done work: an open user transaction is rolled back.
    if (userTransaction_) {
        NotifyTransactionEnd();
        try {
            userTransaction_->Rollback();
        } catch (const FbError&) {
            // The connection is going away; the server discards the transaction.
        }
        userTransaction_.reset();
    }
    readTransaction_.reset();
    attachment_->Close();
    primaryKeys_.clear();
}

int TDatabase::FBVersion() {
    if (fbVersion_ >= 0)
        return fbVersion_;
    try {
        FbAttachment& attachment = Attachment();
        FbTransaction transaction(attachment, FbTransactionOptions{FbIsolation::ReadCommitted, false, true});
        FbStatement statement(attachment, transaction,
                              QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database"));
        FbCursor cursor = statement.OpenCursor(transaction);
        std::vector<QVariant> row;
        QString text;
        if (cursor.Fetch(row) && !row.empty())
            text = row[0].toString().remove(u'.').trimmed();
        bool ok = false;
        int version = text.toInt(&ok);
        fbVersion_ = ok ? version : 150;
    } catch (const std::exception&) {
        fbVersion_ = 150;
    }
    return fbVersion_;
}

FbAttachment& TDatabase::Attachment() {
    if (!Connected())
        Open();
    return *attachment_;
}

FbTransaction* TDatabase::UserTransaction() { return userTransaction_ ? userTransaction_.get() : nullptr; }

int TDatabase::SqlDialect() const {
    int dialect = ValueOfName(Params, QStringLiteral("SQLDialect")).toInt();
    return dialect > 0 ? dialect : 1;
}

bool TDatabase::InTransaction() const { return userTransaction_ && userTransaction_->IsActive(); }

void TDatabase::StartTransaction() {
    if (InTransaction())
        throw EDBEngineError(QStringLiteral("A user transaction is already in progress."),
                             EDBEngineError::TransactionInProgressCode);
    FbAttachment& attachment = Attachment();
    bool wait = IsTrueText(ValueOfName(Params, QStringLiteral("WaitOnLocks")));
    Translated(
        [&] {
            userTransaction_ = std::make_shared<FbTransaction>(
                attachment, FbTransactionOptions{FbIsolation::ReadCommitted, wait, false});
        },
        EDBEngineError::TransactionErrorCode);
}

void TDatabase::Commit() { EndUserTransaction(true); }
void TDatabase::Rollback() { EndUserTransaction(false); }

void TDatabase::EndUserTransaction(bool commit) {
    if (!userTransaction_)
        return;
    NotifyTransactionEnd();
    std::shared_ptr<FbTransaction> transaction = std::move(userTransaction_);
    Translated(
        [&] {
            if (commit)
                transaction->Commit();
            else
                transaction->Rollback();
        },
        EDBEngineError::TransactionErrorCode);
}

void TDatabase::NotifyTransactionEnd() {
    auto listeners = transactionEndListeners_;
    for (auto& [token, listener] : listeners)
        listener();
}

int TDatabase::AddTransactionEndListener(std::function<void()> listener) {
    int token = nextListenerToken_++;
    transactionEndListeners_.emplace_back(token, std::move(listener));
    return token;
}

void TDatabase::RemoveTransactionEndListener(int token) {
    std::erase_if(transactionEndListeners_, [token](const auto& entry) { return entry.first == token; });
}

void TDatabase::RunInTransaction(const std::function<void(FbTransaction&)>& work) {
    if (InTransaction()) {
        Translated([&] { work(*userTransaction_); });
        return;
    }
    FbAttachment& attachment = Attachment();
    bool wait = IsTrueText(ValueOfName(Params, QStringLiteral("WaitOnLocks")));
    Translated([&] {
        FbTransaction transaction(attachment, FbTransactionOptions{FbIsolation::ReadCommitted, wait, false});
        work(transaction);  // an exception leaves the transaction to roll back as it goes out of scope
        transaction.Commit();
    });
}

std::shared_ptr<FbTransaction> TDatabase::ReadTransaction() {
    if (InTransaction())
        return userTransaction_;
    FbAttachment& attachment = Attachment();
    // One serves every read: each statement in a read-committed transaction sees what is committed
    // when it runs, as in a fresh one, and a read-only one holds back no garbage collection.
    if (readTransaction_ && readTransaction_->IsActive() && readTransactionOn_.lock() == attachment.Core())
        return readTransaction_;
    readTransaction_ = Translated([&] {
        return std::make_shared<FbTransaction>(attachment,
                                               FbTransactionOptions{FbIsolation::ReadCommitted, false, true});
    });
    readTransactionOn_ = attachment.Core();
    return readTransaction_;
}

namespace {

QStringList NamesOf(TDatabase& db, const QString& sql, const QVariant& param = QVariant()) {
    QStringList names;
    auto transaction = db.ReadTransaction();
    Translated([&] {
        FbStatement statement(db.Attachment(), *transaction, sql);
        std::vector<QVariant> params;
        if (param.isValid())
            params.push_back(param);
        FbCursor cursor = statement.OpenCursor(*transaction, params);
        std::vector<QVariant> row;
        while (cursor.Fetch(row))
            names.append(row[0].toString().trimmed());
    });
    return names;
}

}  // namespace

QStringList TDatabase::TableNames(bool systemTables) {
    return NamesOf(*this, systemTables
                              ? QStringLiteral("select rdb$relation_name from rdb$relations order by 1")
                              : QStringLiteral("select rdb$relation_name from rdb$relations "
                                               "where coalesce(rdb$system_flag, 0) = 0 order by 1"));
}

QStringList TDatabase::FieldNames(const QString& tableName) {
    return NamesOf(*this,
                   QStringLiteral("select rdb$field_name from rdb$relation_fields where rdb$relation_name = ? "
                                  "order by rdb$field_position"),
                   tableName.trimmed().toUpper());
}

QStringList TDatabase::ProcedureNames() {
    return NamesOf(*this, QStringLiteral("select rdb$procedure_name from rdb$procedures "
                                         "where coalesce(rdb$system_flag, 0) = 0 order by 1"));
}

QStringList TDatabase::PrimaryKeyFields(const QString& tableName) {
    QString table = tableName.trimmed().toUpper();
    auto found = primaryKeys_.find(table);
    if (found != primaryKeys_.end())
        return found->second;
    QStringList keys = NamesOf(*this,
                               QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c "
                                              "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                                              "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                                              "order by s.rdb$field_position"),
                               table);
    primaryKeys_[table] = keys;
    return keys;
}
