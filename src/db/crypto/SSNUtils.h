#pragma once
// TSSNHelper: the stored form of members' social-security numbers when the office keeps them
// enciphered. The key comes from the local union's type and number and the key material of the
// office's settings file; the helper also fills and empties the table MEMBER_GOV_ID of deciphered
// numbers that reports read.
//
// One database has one SSN key. The first time a workstation enciphers a number, the database keeps
// the check value of its key (SSN_KEY_CHECK, never the key); a workstation whose settings give another
// key refuses to encipher or decipher, saying that this office's settings file is missing there.
//
// The server cannot decipher (its procedures have no ciphers), so the program deciphers: MakeSSNTable
// puts the deciphered numbers into the transaction's own staging table MEMBER_GOV_ID_LOAD and runs
// SSN_LOAD in the same transaction, which moves them into MEMBER_GOV_ID while the session handles are
// set. Both tables are global temporary tables private to the attachment and the transaction: the
// numbers exist only for the work of the caller's transaction and are gone when it ends. The handles
// the server is given are digests; the cipher key itself never leaves the program.
#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class TDatabase;
class TLiteQuery;

class OSTRIVO_DB_EXPORT ESSNHelperError : public std::runtime_error {
public:
    explicit ESSNHelperError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_DB_EXPORT TSSNHelper {
public:
    TSSNHelper();
    ~TSSNHelper();
    TSSNHelper(const TSSNHelper&) = delete;
    TSSNHelper& operator=(const TSSNHelper&) = delete;

    // Binds the helper to the connection, keeps the local type and number and installs the key
    // (GetLocalCode of the type and the number), telling the server's session its handle.
    void Initialize(const QString& LocalType, const QString& LocalNum, TDatabase* aCustomConnection);
    bool Initialized() const { return FInitialized; }

    // The stored (enciphered) form of a number, and back; CoderGetSSN of an empty text is empty. Both
    // raise ESSNHelperError when the database's SSNs belong to another key; the first CoderSetSSN on a
    // database without a key check value stores this key's.
    QString CoderSetSSN(const QString& aString);
    QString CoderGetSSN(const QString& astring);
    // The last four digits of a number of 11 (ddd-dd-dddd) or 9 characters; otherwise empty.
    static QString ConvertRealSSNToLast4(const QString& RealSSN);

    // Sets and clears the session's deciphering handle, around work that reads deciphered numbers.
    void PrepareDatabaseForDecryptionQuery();
    void UnPrepareDatabaseForEncryptionQuery();
    // Fills MEMBER_GOV_ID with every member's deciphered number, inside the caller's transaction (the
    // report's, which then reads them); without an open transaction it raises ESSNHelperError, since
    // the numbers would be gone before anyone read them. ClearSSNTable empties it at once.
    void MakeSSNTable();
    void ClearSSNTable();

    QStringList DebugStringList;

private:
    void CheckInitialized() const;
    // Runs a statement on the helper's query, closed first.
    void RunSelect(const QString& sql);
    void RunStatement(const QString& sql);
    // Deciphers every stored number into MEMBER_GOV_ID_LOAD and moves them with SSN_LOAD.
    void StageNumbers();
    // Runs one of the set-context statements with the value as its HANDLE parameter.
    void SetSessionHandle(const QString& statement, const QString& value);
    void InstallKey();
    // Refuses a key other than the database's; with `claim`, a database without a check value gets
    // this key's.
    void VerifyKey(bool claim);
    // The database's check value, or empty when it has none; with `claim` stores ours when none.
    QString DatabaseCheckValue(bool claim);

    QString FLocalType;
    QString FLocalNum;
    bool FInitialized = false;
    std::unique_ptr<TLiteQuery> FQuery;
    QString FKey;
    QString FDKey;
    QString FCheckValue;
    bool FKeyVerified = false;
};

// The program's one helper, for the whole run.
OSTRIVO_DB_EXPORT TSSNHelper& SSNHelper();
