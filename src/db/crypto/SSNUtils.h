#pragma once
// TSSNHelper: the stored form of members' social-security numbers when the office keeps them
// enciphered. The key comes from the local union's type and number; the helper also fills and
// empties the server-side table MEMBER_GOV_ID of deciphered numbers that reports read.
//
// The server cannot decipher (its procedures have no ciphers), so the program deciphers: MakeSSNTable
// puts the deciphered numbers into the transaction's own staging table MEMBER_GOV_ID_LOAD and runs
// SSN_LOAD in the same transaction, which moves them into MEMBER_GOV_ID while the session handles are
// set. The handles the server is given are digests; the cipher key itself never leaves the program.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class TDatabase;
class TLiteQuery;

class ESSNHelperError : public std::runtime_error {
public:
    explicit ESSNHelperError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TSSNHelper {
public:
    TSSNHelper();
    ~TSSNHelper();
    TSSNHelper(const TSSNHelper&) = delete;
    TSSNHelper& operator=(const TSSNHelper&) = delete;

    // Binds the helper to the connection, keeps the local type and number and installs the key
    // (GetLocalCode of the type and the number), telling the server's session its handle.
    void Initialize(const QString& LocalType, const QString& LocalNum, TDatabase* aCustomConnection);
    bool Initialized() const { return FInitialized; }

    // The stored (enciphered) form of a number, and back; CoderGetSSN of an empty text is empty.
    QString CoderSetSSN(const QString& aString);
    QString CoderGetSSN(const QString& astring);
    // The last four digits of a number of 11 (ddd-dd-dddd) or 9 characters; otherwise empty.
    static QString ConvertRealSSNToLast4(const QString& RealSSN);

    // Sets and clears the session's deciphering handle, around work that reads deciphered numbers.
    void PrepareDatabaseForDecryptionQuery();
    void UnPrepareDatabaseForEncryptionQuery();
    // Fills MEMBER_GOV_ID with every member's deciphered number, in one transaction (the caller's
    // when one is open); ClearSSNTable empties it.
    void MakeSSNTable();
    void ClearSSNTable();

    QStringList DebugStringList;

private:
    void CheckInitialized() const;
    // Runs a statement on the helper's query, closed first.
    void RunSelect(const QString& sql);
    // Runs one of the set-context statements with the value as its HANDLE parameter.
    void SetSessionHandle(const QString& statement, const QString& value);
    void InstallKey();
    // Runs work in the connection's user transaction when one is open, else in one of its own.
    void InTransaction(const std::function<void()>& work);

    QString FLocalType;
    QString FLocalNum;
    bool FInitialized = false;
    std::unique_ptr<TLiteQuery> FQuery;
    QString FKey;
    QString FDKey;
};

// The program's one helper, for the whole run.
TSSNHelper& SSNHelper();
