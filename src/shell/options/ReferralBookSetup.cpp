/*
 * Keeps two linked data sets, the book names and the books under them, plus an in-memory list of
 * the flags a name can carry. The constructor wires the events, Open loads both sets and then
 * links the books to the current name, and Close undoes the link first. Posting a newly inserted
 * name adds its four books through the post events. Edits stay in the data sets until ApplyRows
 * posts the open rows and applies the changes.
 */
#include "shell/options/ReferralBookSetup.h"

#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/flags/FlagManager.h"
#include "shell/options/SetupColumns.h"

// The values are distinct powers of two, so a single integer can hold a combination of them: 5 can
// only be 1 and 4. The list is built at the first call and shared from then on.
const QList<TFlagDefinition>& TReferralBookSetup::BookFlags() {
    static const QList<TFlagDefinition> flags = {
        {"1", "Short Calls Only", ""},
        {"2", "Apprentices Only", ""},
        {"4", "Does not Affect Re-Sign", ""},
        {"16", "Dont Show on Web", ""},
        {"32", "Issue Strike on Shortcall", ""},
        {"64", "Do not Reactivate After Shortcall", ""},
        {"128", "Local Specific Flag", ""},
    };
    return flags;
}

TReferralBookSetup::TReferralBookSetup(TDatabase& database) : database_(database), bookNameSource_(&bookNames_) {
    bookFlagList_.FieldDefs().Add(QStringLiteral("FlagValue"), TFieldType::ftString, 20);
    bookFlagList_.FieldDefs().Add(QStringLiteral("Description"), TFieldType::ftString, 100);
    bookFlagList_.FieldDefs().Add(QStringLiteral("FlagTypeCode"), TFieldType::ftString, 35);
    // The field definitions must be in place before this call, since it creates the set that the
    // loop then fills from BookFlags.
    bookFlagList_.CreateDataSet();
    for (const TFlagDefinition& flag : BookFlags()) {
        bookFlagList_.Append();
        bookFlagList_.FieldByName(QStringLiteral("FlagValue"))->SetAsString(flag.FlagValue);
        bookFlagList_.FieldByName(QStringLiteral("Description"))->SetAsString(flag.Description);
        bookFlagList_.Post();
    }
    // A new name is active: the grid writes every column, so the row carries the column's default.
    bookNames_.OnNewRecord = [](TDataSet& data) {
        data.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F"));
    };
    // The state has to be noted before the post, because afterwards the set has left dsInsert and
    // a new name looks like a changed one.
    bookNames_.BeforePost = [this](TDataSet& data) { insertingName_ = data.State() == dsInsert; };
    bookNames_.AfterPost = [this](TDataSet&) {
        if (insertingName_)
            AddDefaultBooks();
        // Cleared after the books are added, so a later post of an edited name adds none.
        insertingName_ = false;
    };
    bookNames_.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"BOOK_NAME", "Book Name"},
                                {"BOOK_DESCRIPTION", "Description"},
                                {"INACTIVE_RECORD", "Inactive"},
                                {"RESIGN_EXEMPT", "Re-sign Exempt"},
                                {"FLAGS", "Flags"}});
    };
    // The books of the book name chosen beside them: its name stays out of their grid.
    books_.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"BOOK_PRIORITY_NUMBER", "Book"},
                                {"BOOK_PRIORITY_DESCRIPTION", "Description"},
                                {"REGISTRATION_RANGE_BEGIN", "First Registration"},
                                {"REGISTRATION_RANGE_END", "Last Registration"},
                                {"LAST_NUMBER_ASSIGNED", "Last Assigned"},
                                {"RULESET_CODE", "Rule Set"},
                                {"WEB_RESIGN_ENABLED", "Web Re-sign"},
                                {"WEB_REGISTER_ENABLED", "Web Register"},
                                {"WEB_BID_ENABLED", "Web Bid"},
                                {"LAST_CHECKMARK_DISPATCH_DATE", "Last Checkmark Dispatch"}});
    };
    // The books follow the book name: an insert takes its name.
    books_.SetMasterFields(QStringLiteral("BOOK_NAME"));
}

TReferralBookSetup::~TReferralBookSetup() {
    // Members are destroyed in reverse order, so bookNameSource_ goes before books_; without this
    // step books_ would still point to a destroyed source.
    books_.SetMasterSource(nullptr);
}

// Can be called again to reload: both sets are closed before their SQL is set. The master link is
// made last, when names and books are both open.
void TReferralBookSetup::Open() {
    bookNames_.Close();
    books_.Close();
    bookNames_.SetDatabaseName(database_.DatabaseName);
    books_.SetDatabaseName(database_.DatabaseName);
    bookNames_.SetSQL({QStringLiteral("Select * From Book_Name"), QStringLiteral("Order by Book_Name")});
    books_.SetSQL({QStringLiteral("Select * From Book"), QStringLiteral("Order by Book_Name, Book_Priority_Number")});
    bookNames_.Open();
    books_.Open();
    books_.SetMasterSource(&bookNameSource_);
}

void TReferralBookSetup::Close() {
    books_.SetMasterSource(nullptr);
    books_.Close();
    bookNames_.Close();
}

// Runs from the AfterPost event of bookNames_, while the new name is the current one, so the
// appended books take that name through the master link. They are posted to books_ but reach the
// database with ApplyRows.
void TReferralBookSetup::AddDefaultBooks() {
    const char* const descriptions[] = {"Journeyman", "Travlers", "Book 3", "Permit"};
    for (int number = 1; number <= 4; ++number) {
        books_.Append();
        books_.FieldByName(QStringLiteral("BOOK_PRIORITY_NUMBER"))->SetAsInteger(number);
        books_.FieldByName(QStringLiteral("BOOK_PRIORITY_DESCRIPTION"))->SetAsString(QString::fromLatin1(descriptions[number - 1]));
        books_.FieldByName(QStringLiteral("REGISTRATION_RANGE_BEGIN"))->SetAsInteger(0);
        books_.FieldByName(QStringLiteral("REGISTRATION_RANGE_END"))->SetAsInteger(999999);
        books_.FieldByName(QStringLiteral("LAST_NUMBER_ASSIGNED"))->SetAsInteger(0);
        for (const char* web : {"WEB_RESIGN_ENABLED", "WEB_REGISTER_ENABLED", "WEB_BID_ENABLED"})
            books_.FieldByName(QString::fromLatin1(web))->SetAsString(QStringLiteral("F"));
        books_.Post();
    }
    // Goes back to book 1, since the loop leaves the set on book 4.
    books_.First();
}

// Returns false with nothing changed when there is no current name, when the user declines the
// question, or when the flag manager is cancelled.
bool TReferralBookSetup::EditFlags(bool userIsSysdba) {
    if (!bookNames_.Active() || bookNames_.IsEmpty())
        return false;
    if (!userIsSysdba &&
        MessageDlg(QStringLiteral("Flags should normally be edited by an administrator or Support.  Please do not change any "
                                  "values unless you know exactly what they effect.  Proceed?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return false;
    TField* flags = bookNames_.FieldByName(QStringLiteral("FLAGS"));
    // A name without flags holds NULL, which is edited as 0.
    int value = flags->IsNull() ? 0 : flags->AsInteger();
    if (!ShowFlagManager(value, QString(), &bookFlagList_))
        return false;
    // A row already being edited or inserted keeps its state. The new value is not posted here;
    // HasPendingRows counts the open row and ApplyRows posts it.
    if (bookNames_.State() != dsEdit && bookNames_.State() != dsInsert)
        bookNames_.Edit();
    flags->SetAsInteger(value);
    return true;
}

// A row still open in an edit or insert counts as pending even before it is posted; a closed set
// has nothing pending.
bool TReferralBookSetup::HasPendingRows() const {
    auto pending = [](const TtvnBatchSQLDataset& data) {
        return data.Active() && (data.ChangeCount() > 0 || data.State() == dsEdit || data.State() == dsInsert);
    };
    return pending(bookNames_) || pending(books_);
}

void TReferralBookSetup::ApplyRows() {
    // The name first: a new name's books come with its post.
    for (TtvnBatchSQLDataset* data : {&bookNames_, &books_}) {
        if (!data->Active())
            continue;
        if (data->State() == dsEdit || data->State() == dsInsert)
            data->Post();
    }
    // A second loop, because posting a new name in the first one can still add rows to books_.
    // Names are applied before the books that refer to them.
    for (TtvnBatchSQLDataset* data : {&bookNames_, &books_})
        if (data->Active())
            data->ApplyChanges(0, false);
}
