#pragma once
// Finding member transactions by member and payment criteria, without a window: the statement of the
// transaction search, its batch limits by the user's display preferences, and what a search's rows
// lead to (chosen at once, asked about, listed). Every typed value travels as a parameter; the
// wildcards a person types into a name or card number ("%", "_") are matched as themselves.
//
// The batches searched are those the user may see: with "my batches only" the ones he owns or that a
// sharing row (USER_TRANSACTION_BATCH) names him in, otherwise all of them. Batches without any
// sharing row, such as every batch the program makes, are searched like the others.
#include "entry/EntryExport.h"
#include "shell/options/BatchPermissions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

enum TQuickSearchType { qsNone, qsName, qsCard, qsSSN, qsTransNum, qsReceiptNum, qsCustom, qsEmployeeID, qsCheckNo };

// What the person typed; empty fields take no part.
struct OSTRIVO_ENTRY_EXPORT TTransSearchCriteria {
    QString QuickEdit, LastName, FirstName, MemberID, CardNumber, EmployeeID, TransactionNumber, ReceiptNumber,
        CheckNumber;
    // A receipt, transaction or check number searches by the number only: the quick field and the
    // first name are emptied (the last name stays, as the search has always done).
    void DropNamesForNumbers();
    bool Empty() const;
};

// Where to search: the caller's batch, or all the batches the preferences let the user see.
struct OSTRIVO_ENTRY_EXPORT TTransSearchScope {
    bool InCallersBatch = true;
    int OriginalBatchID = 0;
    TPermissionRecord Preferences;
    QString User;
    QDate WorkingPeriod, FirstOpenPeriod, LastOpenPeriod;
    // The stored form of a government number when the office keeps them enciphered; empty: plain.
    std::function<QString(const QString&)> EncodeMemberID;
};

// One found transaction (one row of the result grid).
struct OSTRIVO_ENTRY_EXPORT TFoundTransaction {
    int TransactionID = 0, BatchID = 0, MemberTableID = 0;
    QDate TransactionDate;
    QString ActivityCode, DisplayCode, TransactionNumber, MemberID, LastName, FirstName, MI, CardNumber, EmployeeID,
        ReceiptNumber, Amount, BatchCode, CheckNumber;
};

// What a search's rows lead to.
enum class TTransSearchOutcome {
    NoneFound,      // "No matching Transactions"
    ChooseOne,      // the one row is chosen
    AskOneElsewhere,  // the only row lies in another batch: ask before choosing it
    AskManyElsewhere,  // rows only in other batches: ask before listing them all
    ShowList,       // several rows to choose from
};

class OSTRIVO_ENTRY_EXPORT TTransactionSearch {
public:
    explicit TTransactionSearch(TDatabase& database) : database_(database) {}

    // The classification of the generic quick field (the leaf form searches field by field instead).
    static TQuickSearchType QuickSearchType(const TTransSearchCriteria& criteria);
    // Escapes LIKE's wildcards and its escape character, so that the text matches itself.
    static QString LikeEscaped(const QString& text);

    // The transactions matching the criteria within the scope, ordered by batch and date.
    QList<TFoundTransaction> Search(const TTransSearchCriteria& criteria, const TTransSearchScope& scope);

    // The outcome of `rows` for a search in the caller's batch or all batches; `rows` is limited to the
    // caller's batch where only those count (one or more there), and `chosen` is set for ChooseOne.
    static TTransSearchOutcome Decide(QList<TFoundTransaction>& rows, bool allBatches, int callersBatchID,
                                      int& chosen);

    static QString OneElsewhereQuestion();
    static QString ManyElsewhereQuestion();

private:
    TDatabase& database_;
};
