/*
 * Enciphers and deciphers members' SSNs with a key made from the local union's type and number,
 * and fills a transaction's table of deciphered numbers. Initialize must come first: it derives
 * the key and its check value and sends the server session a digest. CoderSetSSN and CoderGetSSN
 * then compare that check value with the one the database keeps before they touch a number.
 * MakeSSNTable sets the deciphering handle, reads, deciphers and stages the rows, has the server
 * load them and clears the handle again. The helper's own statements share the single query
 * FQuery, so results must be copied out before the next statement runs.
 */
#include "db/crypto/SSNUtils.h"

#include "db/crypto/HashUtils.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDESession.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "db/access/TransactionScope.h"
#include "platform/crypto/Crypto.h"
#include "platform/data/Field.h"
#include "platform/settings/SecretSettings.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

const QString kSetKeyHandle =
    QStringLiteral("Select rdb$set_context('USER_SESSION', 'SESSION_HANDLE', :HANDLE) from RDB$Database");
const QString kSetDecipherHandle =
    QStringLiteral("Select rdb$set_context('USER_SESSION', 'SESSION_HANDLE_2', :HANDLE) from RDB$Database");
const QString kAskQuestion = QStringLiteral(
    "Select (Select CURRENT_CONNECTION from RDB$Database) CurrentConnection,"
    "(Select F_Get_Question((Select Current_Connection from RDB$Database)) from RDB$database) Question "
    "from RDB$Database ");
const QString kReadStoredNumbers = QStringLiteral(
    "select MEMBER_TABLE_ID, E_MEMBER_ID from MEMBER where E_MEMBER_ID is not null and E_MEMBER_ID <> ''");
const QString kStageNumber =
    QStringLiteral("insert into MEMBER_GOV_ID_LOAD (MEMBER_TABLE_ID, GOV_ID) values (:MEMBER_TABLE_ID, :GOV_ID)");
const QString kClearStaged = QStringLiteral("delete from MEMBER_GOV_ID_LOAD");
const QString kReadCheckValue = QStringLiteral("select CHECK_VALUE from SSN_KEY_CHECK where ID = 1");
const QString kClaimCheckValue = QStringLiteral("execute procedure SSN_KEY_CLAIM(?)");

QString OtherKeyMessage() {
    return QStringLiteral(
               "The SSNs of this database are enciphered with another key than this workstation's settings give: "
               "this office's settings file is missing here. Copy it from a workstation of the office to \"%1\" "
               "(readable only by its owner) and start the program again.")
        .arg(TSecretSettings::FilePath());
}

// Two workstations claiming at the same moment: the later one meets the first one's row.
bool IsClaimCollision(const EDBEngineError& e) {
    return IsKeyViolation(e) || FbError::Classify({e.GdsCode()}) == FbErrorKind::LockConflict;
}

}  // namespace

TSSNHelper::TSSNHelper() : FQuery(std::make_unique<TLiteQuery>()) {
    // The session must outlive the program's one helper, whose query it serves.
    Session();
}

// Defined here because the header only declares TLiteQuery, and unique_ptr needs the complete type
// to delete it.
TSSNHelper::~TSSNHelper() = default;

void TSSNHelper::Initialize(const QString& LocalType, const QString& LocalNum, TDatabase* aCustomConnection) {
    if (!aCustomConnection)
        throw ESSNHelperError(QStringLiteral("No CustomConnection in SSNHelper.Initialize"));
    if (LocalType.isEmpty())
        throw ESSNHelperError(QStringLiteral("No Local Type specified in SSNHelper.Initialize"));
    if (LocalNum.isEmpty())
        throw ESSNHelperError(QStringLiteral("No Local Number specified in SSNHelper.Initialize"));
    // The arguments are checked before any member changes, so a refused call leaves the earlier
    // binding and key as they were. Blanks around the number are accepted: " 12 " gives 12, while
    // "12A" raises.
    bool isNumber = false;
    const int localNumber = LocalNum.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw ESSNHelperError(QStringLiteral("'%1' is not a valid integer value").arg(LocalNum));

    FQuery->Close();
    FQuery->SetDatabaseName(aCustomConnection->DatabaseName);
    FLocalType = LocalType;
    FLocalNum = LocalNum;
    FInitialized = true;
    FKey = GetLocalCode(FLocalType, localNumber);
    FCheckValue = KeyCheckValue(FKey);
    // The verdict belongs to the previous key and connection; keeping it would let a different key
    // skip the comparison.
    FKeyVerified = false;
    InstallKey();
}

void TSSNHelper::CheckInitialized() const {
    if (!FInitialized)
        throw ESSNHelperError(QStringLiteral("Coding error: SSNHelper not initialized."));
}

// Leaves the query open on the first row; the caller reads it and closes it.
void TSSNHelper::RunSelect(const QString& sql) {
    FQuery->Close();
    FQuery->SetSQLText(sql);
    FQuery->Open();
}

void TSSNHelper::RunStatement(const QString& sql) {
    FQuery->Close();
    FQuery->SetSQLText(sql);
    FQuery->ExecSQL();
}

void TSSNHelper::SetSessionHandle(const QString& statement, const QString& value) {
    FQuery->Close();
    FQuery->SetSQLText(statement);
    FQuery->ParamByName(QStringLiteral("HANDLE")).SetAsString(value);
    // The context is set by a select, so Open runs it and not ExecSQL; its row is of no interest.
    FQuery->Open();
    FQuery->Close();
}

void TSSNHelper::InstallKey() {
    // The server never deciphers, so it needs no key: it is told a digest that stands for it.
    SetSessionHandle(kSetKeyHandle, Sha256Hex(FKey));
}

QString TSSNHelper::DatabaseCheckValue(bool claim) {
    TDatabase* database = FQuery->Database();
    if (!database)
        throw ESSNHelperError(QStringLiteral("The connection of the SSN helper is not open"));
    if (!claim) {
        // A query of its own is needed here: StageNumbers gets to this point through CoderGetSSN
        // while FQuery holds its insert statement, which a read on FQuery would replace.
        TLiteQuery read;
        read.SetDatabaseName(database->DatabaseName);
        read.SetSQLText(kReadCheckValue);
        read.Open();
        const QString stored = read.Eof() ? QString() : read.Fields().Field(0)->AsString();
        read.Close();
        return stored;
    }
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        try {
            QString stored;
            // Each attempt runs the claim in a new RunInTransaction call, so a retry doesn't
            // continue the work that collided. The procedure's first column is taken as the check
            // value the database now has, which may be another workstation's.
            database->RunInTransaction([&](FbTransaction& transaction) {
                FbStatement claimStatement(database->Attachment(), transaction, kClaimCheckValue);
                const std::vector<QVariant> row = claimStatement.ExecuteReturning(transaction, {FCheckValue});
                stored = row.empty() ? QString() : row.front().toString();
            });
            return stored;
        } catch (const EDBEngineError& e) {
            // A fifth collision, or an error of any other kind at any attempt, goes to the caller.
            if (attempt == kTries || !IsClaimCollision(e))
                throw;
            // The waits grow by 20 ms: 20, 40, 60 and 80 ms, 200 ms in all before the fifth
            // attempt.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
        }
    }
}

void TSSNHelper::VerifyKey(bool claim) {
    if (FKeyVerified)
        return;
    const QString stored = DatabaseCheckValue(claim);
    // FKeyVerified stays false here, so the next call asks again; a check value may have been
    // stored meanwhile.
    if (stored.isEmpty())
        return;  // nothing is enciphered in this database yet
    if (stored != FCheckValue)
        throw ESSNHelperError(OtherKeyMessage());
    // A match is remembered until the next Initialize, which spares a query for each further
    // number.
    FKeyVerified = true;
}

QString TSSNHelper::CoderSetSSN(const QString& aString) {
    CheckInitialized();
    // The claim comes before the enciphering, so a workstation with a different key is stopped
    // before it can produce a text the others couldn't read.
    VerifyKey(true);
    return EncryptWithKey(aString, FKey);
}

QString TSSNHelper::CoderGetSSN(const QString& astring) {
    CheckInitialized();
    // An empty text returns before the key is compared, so rows without a number read as empty
    // even under a differing key.
    if (astring.isEmpty())
        return QString();
    // Reading never claims: it must not fix the key of a database that has none yet.
    VerifyKey(false);
    return DecryptWithKey(astring, FKey);
}

// Goes by length alone and doesn't check for digits: "123-45-6789" is cut from position 7 and
// "123456789" from position 5, both giving "6789".
QString TSSNHelper::ConvertRealSSNToLast4(const QString& RealSSN) {
    if (RealSSN.size() == 11)
        return RealSSN.mid(7, 4);
    if (RealSSN.size() == 9)
        return RealSSN.mid(5, 4);
    return QString();
}

void TSSNHelper::PrepareDatabaseForDecryptionQuery() {
    CheckInitialized();
    RunSelect(kAskQuestion);
    const QString connection = FQuery->FieldByName(QStringLiteral("CurrentConnection"))->AsString();
    const QString question = FQuery->FieldByName(QStringLiteral("Question"))->AsString();
    FQuery->Close();
    // The handle combines this connection's number with the server's question, so it has to be
    // made anew for each preparation.
    FDKey = HashPair(connection, question);
    SetSessionHandle(kSetDecipherHandle, FDKey);
}

void TSSNHelper::UnPrepareDatabaseForEncryptionQuery() {
    SetSessionHandle(kSetDecipherHandle, QString());
    // The local copy is dropped after the server's handle is cleared; if that statement raises,
    // FDKey keeps its value.
    FDKey.clear();
}

void TSSNHelper::StageNumbers() {
    // All rows are collected in memory first, because the same query is needed for the inserts
    // that follow.
    std::vector<std::pair<QVariant, QString>> stored;
    RunSelect(kReadStoredNumbers);
    for (; !FQuery->Eof(); FQuery->Next())
        stored.emplace_back(FQuery->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value(),
                            FQuery->FieldByName(QStringLiteral("E_MEMBER_ID"))->AsString());
    FQuery->Close();

    // Removes what an earlier call in the same transaction may have staged, so no member is staged
    // twice.
    RunStatement(kClearStaged);
    FQuery->SetSQLText(kStageNumber);
    for (const auto& [member, enciphered] : stored) {
        QString number;
        try {
            number = CoderGetSSN(enciphered);
        } catch (const ECryptoError& e) {
            // Adds the member to the message so the damaged row can be found. A key mismatch
            // raises ESSNHelperError, which this handler doesn't catch, and passes through
            // unchanged.
            throw ESSNHelperError(QStringLiteral("The stored SSN of member %1 cannot be deciphered: %2")
                                      .arg(member.toString(), e.Message()));
        }
        FQuery->ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(member);
        FQuery->ParamByName(QStringLiteral("GOV_ID")).SetAsString(number);
        FQuery->ExecSQL();
    }
    RunStatement(QStringLiteral("Execute procedure SSN_LOAD"));
}

void TSSNHelper::MakeSSNTable() {
    CheckInitialized();
    TDatabase* database = FQuery->Database();
    if (!database || !database->InTransaction())
        throw ESSNHelperError(QStringLiteral(
            "Full SSN's are kept only for the work of one transaction: start the transaction of the work that "
            "reads them first."));
    PrepareDatabaseForDecryptionQuery();
    try {
        StageNumbers();
    } catch (...) {
        // What was staged before the failure goes; the table keeps what it held.
        try {
            RunStatement(kClearStaged);
        } catch (...) {
        }
        // Tried separately, so a failed delete above doesn't keep the handle from being cleared,
        // and neither failure replaces the error rethrown below.
        try {
            UnPrepareDatabaseForEncryptionQuery();
        } catch (...) {
        }
        throw;
    }
    UnPrepareDatabaseForEncryptionQuery();
}

void TSSNHelper::ClearSSNTable() {
    CheckInitialized();
    RunStatement(QStringLiteral("Delete from Member_GOV_ID"));
}

TSSNHelper& SSNHelper() {
    // Built at the first call, and once even if threads arrive together; Initialize must still be
    // called on it.
    static TSSNHelper helper;
    return helper;
}
