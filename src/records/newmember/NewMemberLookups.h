#pragma once
// The look-ups of the new-member entry: the exact SSN, the key-and-prefix checks that find a person
// who may already be on the roll under a partial number (the key is the SSN's last four digits, in
// Canada the SIN's last five with spaces removed), and the card number. Every value travels as a
// parameter; the key's offset in MEMBER_ID is the program's own constant, written into the statement
// so that the expression index on the key serves it.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDatabase;
class TQuery;

struct OSTRIVO_RECORDS_EXPORT TFoundMember {
    int MemberTableID = 0;
    QString LastName;
    QString FirstName;
    QString MI;
    QString MemberID;
    QDate BirthDate;
    QString CardNumber;
    QString Address;
};

class OSTRIVO_RECORDS_EXPORT TNewMemberLookups {
public:
    explicit TNewMemberLookups(TDatabase& database, bool canada = false) : database_(database), canada_(canada) {}

    void SetCanada(bool canada) { canada_ = canada; }
    // The member whose MEMBER_ID (or, enciphered, E_MEMBER_ID) is the value; `exceptMember` is left out.
    std::optional<TFoundMember> ExactSSN(const QString& value, bool enciphered, int exceptMember = 0);
    // The key of an SSN: its last four characters (Canada: the last five, spaces removed).
    QString SSNKey(const QString& ssn) const;
    // "SMI%": the first three letters of a name, upper-cased.
    static QString NamePrefix(const QString& name);

    std::optional<TFoundMember> ByKey(const QString& key);
    std::optional<TFoundMember> ByKeyAndLastName(const QString& key, const QString& lastName);
    std::optional<TFoundMember> ByKeyAndFirstName(const QString& key, const QString& firstName);
    std::optional<TFoundMember> ByKeyAndBirthDate(const QString& key, const QDate& birthDate);
    // The member holding the card; `exceptMember` is left out.
    std::optional<TFoundMember> CardOwner(const QString& cardNumber, int exceptMember = 0);

    // The statements, for the benchmark beside bare client calls.
    QString KeyStatement() const;
    QString LastNameStatement() const;
    QString BirthDateStatement() const;

private:
    std::optional<TFoundMember> Run(const QString& sql, const std::function<void(TQuery&)>& bind);
    std::optional<TFoundMember> First(const QString& sql, const QString& key, const QString& name,
                                      const QVariant& value);
    QString KeyExpression() const;
    TDatabase& database_;
    bool canada_;
};
