#pragma once
// The typed-ahead search of the report codes grid: each letter typed is added to the search and the
// rows move to the first code at or after it; 1300 ms after the last letter the search is forgotten,
// so the next letter starts a new one. Enter or space toggles the current row's Is_Present and ends
// the search. Window-free: the timer is injectable, so tests run it without waiting.
#include "records/RecordsExport.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSet;

// A one-shot timer; OnTimeout runs when it expires.
class OSTRIVO_RECORDS_EXPORT ITypeAheadTimer {
public:
    virtual ~ITypeAheadTimer() = default;
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    std::function<void()> OnTimeout;
};

// The Qt timer of the program.
OSTRIVO_RECORDS_EXPORT std::unique_ptr<ITypeAheadTimer> MakeQtTypeAheadTimer();

class OSTRIVO_RECORDS_EXPORT TTypeAheadSearch {
public:
    static constexpr int kForgetMs = 1300;

    // `codeField` is searched; `toggleField` is the Boolean that Enter and space toggle.
    TTypeAheadSearch(TDataSet& rows, QString codeField, QString toggleField, std::unique_ptr<ITypeAheadTimer> timer);

    // A key typed in the grid; true when it was used (a letter, Enter or space).
    bool KeyTyped(QChar key);
    const QString& CurrentSearch() const { return currentSearch_; }
    ITypeAheadTimer& Timer() { return *timer_; }

private:
    void Toggle();
    void MoveToNearest();
    TDataSet& rows_;
    QString codeField_;
    QString toggleField_;
    std::unique_ptr<ITypeAheadTimer> timer_;
    QString currentSearch_;
};
