#pragma once
// The card-number ranges of the option form's set-up page (generator code CNUM) and their recycled
// numbers. Each range shows the next card number its generator will give; the administrator may move
// it within the range. Changes are kept until the option form writes them: the rows in the caller's
// transaction, the generators through the number generator's locks, so a card number another
// workstation drew since the page opened is never given out again.
#include "shell/ShellExport.h"
#include "db/datasets/tvnSQLDataset.h"

#include <QString>
#include <map>
#include <optional>

class TDatabase;

class OSTRIVO_SHELL_EXPORT TCardRangeSetup {
public:
    explicit TCardRangeSetup(TDatabase& database);

    TtvnBatchSQLDataset& Ranges() { return ranges_; }
    TtvnBatchSQLDataset& Recycled() { return recycled_; }

    // Opens both lists; every range's next number is its generator's value plus one.
    void Open();
    void Close();
    bool Active() const { return ranges_.Active(); }

    // A next card number was changed since the lists opened.
    bool CardNumberChangeMade = false;
    // The current range's next number; none when its generator cannot be read.
    std::optional<qint64> NextCardNumber();
    // Gives the current range a new next number: unchanged does nothing; one outside FIRST..LAST is
    // refused with the range's message.
    void SetNextCardNumber(qint64 number);

    bool HasPendingRows() const;
    // Inside the caller's transaction: the changed next numbers are locked and checked, the rows are
    // written, and the generators moved, in that order.
    void Check();
    void ApplyRows();
    void WriteGenerators();

private:
    struct TNext {
        QString Generator;
        qint64 ValueRead = 0;
        qint64 Original = 0;
        qint64 Next = 0;
    };
    // The next number of the current range, read from its generator the first time it is asked.
    TNext* CurrentNext();

    TDatabase& database_;
    TtvnBatchSQLDataset ranges_;
    TtvnBatchSQLDataset recycled_;
    std::map<int, TNext> next_;
};
