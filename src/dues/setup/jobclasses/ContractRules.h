#pragma once
// The rules of the collective-bargaining contracts, without a window: the contract list by search
// mode, a contract's notes, job classes and signatory employers, saving a contract, the typed-"YES"
// delete of a contract with its notes and signatory rows (all or nothing), and the cascade of the
// common expiration dates to the signatories.
#include "dues/DuesExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class TDatabase;

struct OSTRIVO_DUES_EXPORT TContract {
    QString Code, Description, BondRequired, Inactive;
    QDate StartDate, EndDate;
};
// A class variant of a contract with its own dates; SingleExpiration "T" ("One Expire Date") makes its
// dates those of the variant's signatories.
struct OSTRIVO_DUES_EXPORT TContractVariant {
    int Key = 0;  // 0 for a variant not yet written
    QString ContractCode, VariantCode, Description, SingleExpiration;
    QDate ExpireDate, NotifyDate;
};
struct OSTRIVO_DUES_EXPORT TContractNote {
    int Key = 0;
    QDate Date;
    QString Note;
};
struct OSTRIVO_DUES_EXPORT TContractJobClass {
    QString Code, Description, Description2, WageRateCode;
};
struct OSTRIVO_DUES_EXPORT TContractSignatory {
    QString EmployerCode, EmployerName, Inactive;
    QDate LoaDate;
};

class OSTRIVO_DUES_EXPORT TContractRules {
public:
    explicit TContractRules(TDatabase& database);

    static const QString kDeleteWarning;
    static const QString kConfirmAnswer;
    static const QString kCascadeQuestion;
    static const QString kCascadeDone;
    static const QString kCascadeFailed;

    // "ALL" every contract, "NONE" none, any other mode the one contract of that code.
    std::vector<TContract> Contracts(const QString& mode) const;
    std::vector<TContractNote> Notes(const QString& contract) const;
    // Every job class of the contract.
    std::vector<TContractJobClass> JobClasses(const QString& contract) const;
    // The job classes of one variant: those without a variant code for a variant without one.
    std::vector<TContractJobClass> JobClassesOfVariant(const QString& contract, const QString& variant) const;
    std::vector<TContractSignatory> Signatories(const QString& contract) const;
    std::vector<TContractVariant> Variants(const QString& contract) const;
    // Writes the variant (a new one gets a random key and "F" for one expire date); returns its key.
    int SaveVariant(const TContractVariant& variant);
    void DeleteVariant(int key);

    // Inserts or updates the contract; a blank code is refused.
    void Save(const TContract& contract);
    // A note dated `date` with a random key; returns the key.
    int AddNote(const QString& contract, const QString& text, const QDate& date);
    // Deletes the contract, its notes, variants and signatory rows in one transaction when `answer` is
    // exactly "YES"; false (nothing deleted) for any other answer. The debug log gets who deleted it.
    bool Delete(const QString& contract, const QString& answer, const QString& userName);
    // Runs CASCADE_EXPIRE_DATES in a transaction of its own.
    void CascadeDates();

    // The debug log of the program (the screen installs it); none by default.
    std::function<void(const QString& line)> LogDebug;
    // Called between the deletes of Delete, after the notes (for tests that fail a delete midway).
    std::function<void()> AfterNotesDeleted;

private:
    std::vector<TContractJobClass> ReadJobClasses(const QString& sql, const QString& contract, const QString& variant) const;
    TDatabase& database_;
};
