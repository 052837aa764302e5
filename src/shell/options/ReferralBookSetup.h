#pragma once
// The referral books of the option form's set-up page: the book names with their flags, and each
// name's books. A new book name gets its four books at once; the flags are edited by name through
// the flag manager on the book flag list. Changes are kept until the option form writes them, in the
// caller's transaction.
#include "shell/ShellExport.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "shell/flags/FlagSet.h"

class TDatabase;

class OSTRIVO_SHELL_EXPORT TReferralBookSetup {
public:
    explicit TReferralBookSetup(TDatabase& database);
    ~TReferralBookSetup();

    TtvnBatchSQLDataset& BookNames() { return bookNames_; }
    // The books of the current book name (all books are held; those of the other names wait their
    // turn with their changes).
    TtvnBatchSQLDataset& Books() { return books_; }
    TDataSource& BookNameSource() { return bookNameSource_; }
    // The flags of a book name, as the flag manager lists them.
    TClientDataSet& BookFlagList() { return bookFlagList_; }
    static const QList<TFlagDefinition>& BookFlags();

    void Open();
    void Close();
    bool Active() const { return bookNames_.Active(); }

    // The flag manager on the current book name's FLAGS; a user other than the database administrator
    // is asked first. True when a value was stored into the book name.
    bool EditFlags(bool userIsSysdba);

    bool HasPendingRows() const;
    void ApplyRows();

private:
    void AddDefaultBooks();

    TDatabase& database_;
    TtvnBatchSQLDataset bookNames_;
    TtvnBatchSQLDataset books_;
    TDataSource bookNameSource_;
    TClientDataSet bookFlagList_;
    bool insertingName_ = false;
};
