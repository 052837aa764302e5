/*
 * Edits card-number ranges and their recycled numbers while holding back the generator moves until
 * the caller writes them. Open reads each range's generator into a map keyed by RANGE_ID,
 * SetNextCardNumber changes only that map, and WriteGenerators carries the differences to the
 * database. Writing has to follow the order Check, ApplyRows, WriteGenerators inside the caller's
 * transaction. The cursor of the ranges dataset decides which range the next-number methods work
 * on.
 */
#include "shell/options/CardRangeSetup.h"

#include "db/writing/tvnNumberGenerator.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/options/SetupColumns.h"

#include <QDateTime>

namespace {
const QString kCardCode = QStringLiteral("CNUM");

void Prepare(TtvnBatchSQLDataset& data, const QString& alias, const QStringList& sql) {
    data.Close();
    data.SetDatabaseName(alias);
    data.SetSQL(sql);
}
}  // namespace

TCardRangeSetup::TCardRangeSetup(TDatabase& database) : database_(database) {
    // Runs at each post of a range row. A bound left null passes, and equal bounds are accepted as
    // a range of one number; throwing here stops the post.
    ranges_.BeforePost = [](TDataSet& data) {
        TField* first = data.FieldByName(QStringLiteral("FIRST"));
        TField* last = data.FieldByName(QStringLiteral("LAST"));
        if (!first->IsNull() && !last->IsNull() && first->AsLargeInt() > last->AsLargeInt())
            throw EDatabaseError(QStringLiteral("First number in range must be less than or equal to last number in range"));
    };
    // A range the administrator adds belongs to the card numbers shown here.
    ranges_.OnNewRecord = [](TDataSet& data) {
        data.FieldByName(QStringLiteral("GENERATOR_CODE"))->SetAsString(kCardCode);
        data.FieldByName(QStringLiteral("ACTIVE_RANGE"))->SetAsString(QStringLiteral("T"));
    };
    // Every row here is of the card numbers: the code stays out of the grids.
    ranges_.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"RANGE_ID", "Range"},
                                {"ACTIVE_RANGE", "Active"},
                                {"FIRST", "First"},
                                {"LAST", "Last"},
                                {"PATTERN", "Pattern"},
                                {"INTERVAL", "Interval"},
                                {"RESTART_AT_BLOCK_END", "Restart at End"},
                                {"DISABLE_DATE", "Disable Date"},
                                {"GENERATOR_NAME", "Generator"},
                                {"GENERATOR_PROC", "Procedure"}});
    };
    recycled_.AfterOpen = [](TDataSet& data) {
        ShowSetupColumns(data, {{"CANCELLED_VALUE", "Card Number"}, {"TIME_CANCELLED", "Time Cancelled"}});
    };
    // A recycled number added by hand gets the current time and the card code; without the code,
    // the WHERE clause in Open would not find the row again.
    recycled_.OnNewRecord = [](TDataSet& data) {
        data.FieldByName(QStringLiteral("TIME_CANCELLED"))
            ->SetAsString(QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy hh:mm:ss")));
        data.FieldByName(QStringLiteral("GENERATOR_CODE"))->SetAsString(kCardCode);
    };
}

void TCardRangeSetup::Open() {
    const QString alias = database_.DatabaseName;
    Prepare(ranges_, alias,
            {QStringLiteral("SELECT * FROM GENERATOR_RANGE"), QStringLiteral("WHERE GENERATOR_CODE = 'CNUM'"),
             QStringLiteral("ORDER BY RANGE_ID")});
    Prepare(recycled_, alias, {QStringLiteral("SELECT * FROM GENERATOR_REUSE"), QStringLiteral("WHERE GENERATOR_CODE = 'CNUM'")});
    ranges_.Open();
    recycled_.Open();
    // Figures from an earlier opening are dropped, because they would otherwise serve as the
    // starting values for later checks.
    next_.clear();
    CardNumberChangeMade = false;
    // CurrentNext works on the cursor's row, so the walk reads every generator now. The values
    // then date from the opening rather than from the moment a range is first selected.
    for (ranges_.First(); !ranges_.Eof(); ranges_.Next())
        CurrentNext();
    ranges_.First();
}

void TCardRangeSetup::Close() {
    ranges_.Close();
    recycled_.Close();
    next_.clear();
}

// Returns the map entry for the cursor's range, or null when there is no row, no RANGE_ID yet or
// no readable generator. A failed read is not remembered, so the next call tries again. The
// pointer stays valid while other ranges are added, because std::map does not move its entries.
TCardRangeSetup::TNext* TCardRangeSetup::CurrentNext() {
    if (!ranges_.Active() || ranges_.IsEmpty())
        return nullptr;
    TField* id = ranges_.FieldByName(QStringLiteral("RANGE_ID"));
    if (id->IsNull())
        return nullptr;
    const int key = id->AsInteger();
    if (auto found = next_.find(key); found != next_.end())
        return &found->second;
    const QString generator = ranges_.FieldByName(QStringLiteral("GENERATOR_NAME"))->AsString().trimmed();
    try {
        TNext next;
        next.Generator = generator;
        next.ValueRead = TNumberGenerator(database_).CurrentValue(generator);
        // A generator at 41 has 42 as its next number. Original keeps that 42 so that a later
        // change can be told from an untouched range.
        next.Original = next.ValueRead + 1;
        next.Next = next.Original;
        return &next_.emplace(key, next).first->second;
    } catch (const EDatabaseError&) {
        // A range without a generator of that name has no next number to show.
        return nullptr;
    }
}

std::optional<qint64> TCardRangeSetup::NextCardNumber() {
    TNext* next = CurrentNext();
    if (!next)
        return std::nullopt;
    return next->Next;
}

void TCardRangeSetup::SetNextCardNumber(qint64 number) {
    TNext* next = CurrentNext();
    if (!next)
        throw EDatabaseError(QStringLiteral("The generator of this range cannot be read."));
    // Comes before the range checks, so a next number that already lies outside the range can be
    // left as it is without an error.
    if (number == next->Next)
        return;
    TField* first = ranges_.FieldByName(QStringLiteral("FIRST"));
    TField* last = ranges_.FieldByName(QStringLiteral("LAST"));
    // Both bounds are inclusive: with a range of 1000 to 1999, 1000 and 1999 are accepted and 2000
    // is refused. A null bound leaves its side open.
    if (!first->IsNull() && number < first->AsLargeInt())
        throw EDatabaseError(QStringLiteral("Next assigned number must be greater than or equal to first number in range"));
    if (!last->IsNull() && number > last->AsLargeInt())
        throw EDatabaseError(QStringLiteral("Next assigned number must be less than or equal to last number in range"));
    next->Next = number;
    CardNumberChangeMade = true;
}

// Covers edited rows only; a moved next number shows in CardNumberChangeMade instead.
bool TCardRangeSetup::HasPendingRows() const {
    auto pending = [](const TtvnBatchSQLDataset& data) {
        return data.Active() && (data.ChangeCount() > 0 || data.State() == dsEdit || data.State() == dsInsert);
    };
    return pending(ranges_) || pending(recycled_);
}

void TCardRangeSetup::Check() {
    if (!CardNumberChangeMade)
        return;
    TNumberGenerator generators(database_);
    // The flag stays set when a number is changed and then changed back, so each range is compared
    // again and only real differences are checked.
    for (const auto& [key, next] : next_)
        if (next.Next != next.Original)
            generators.CheckNextNumber(next.Generator, next.ValueRead, next.Next);
}

void TCardRangeSetup::ApplyRows() {
    for (TtvnBatchSQLDataset* data : {&ranges_, &recycled_}) {
        if (!data->Active())
            continue;
        // A row still being edited is posted first, so that it joins the changes applied below and
        // passes the BeforePost check.
        if (data->State() == dsEdit || data->State() == dsInsert)
            data->Post();
        data->ApplyChanges(0, false);
    }
}

void TCardRangeSetup::WriteGenerators() {
    if (!CardNumberChangeMade)
        return;
    TNumberGenerator generators(database_);
    for (auto& [key, next] : next_) {
        if (next.Next == next.Original)
            continue;
        generators.SetNextNumber(next.Generator, next.ValueRead, next.Next);
        // The written state becomes the new starting point: after moving the next number to 50,
        // ValueRead is 49 and Original is 50, so a second write without further changes skips this
        // range.
        next.ValueRead = next.Next - 1;
        next.Original = next.Next;
    }
    CardNumberChangeMade = false;
}
