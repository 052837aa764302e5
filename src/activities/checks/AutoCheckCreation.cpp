/*
 * Builds a batch of member checks in memory from an AUTO_CHECK definition and later writes it to
 * MEMBER_CHECK. Prepare turns each row of the definition's query into a TMemberCheck and appends
 * the rows to pending_ once the host confirms; Post hands pending_ to InsertMemberChecks inside
 * one transaction and empties it after the commit. The host answers the query's questions,
 * confirms and shows messages, so the same steps run with or without screens. The state tells
 * Prepare whether unposted checks are already waiting.
 */
#include "activities/checks/AutoCheckCreation.h"

#include "activities/autocharge/AutoChargeHost.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/Field.h"

#include <QSet>
#include <stdexcept>

namespace activities {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Gives empty text for a column the dataset lacks, so a check query may leave out optional columns
// such as MAIL or the address fields.
QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.FindField(column);
    return f ? f->AsString() : QString();
}

const QStringList kNameColumns = {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("MI"),
                                  QStringLiteral("NAME_SUFFIX")};
const QStringList kAddressColumns = {QStringLiteral("ADDRESS_1"), QStringLiteral("ADDRESS_2"), QStringLiteral("CITY"),
                                     QStringLiteral("STATE"),     QStringLiteral("ZIP"),       QStringLiteral("PLUS_4")};

// Works for the MEMBER row and the check query's row alike, as both are read by the same column
// names. Columns missing from the source leave blank address parts.
void SetAddress(TMemberCheck& check, const TDataSet& from) {
    check.Address1 = TextOf(from, QStringLiteral("ADDRESS_1"));
    check.Address2 = TextOf(from, QStringLiteral("ADDRESS_2"));
    check.City = TextOf(from, QStringLiteral("CITY"));
    check.State = TextOf(from, QStringLiteral("STATE"));
    check.Zip = TextOf(from, QStringLiteral("ZIP"));
    check.Plus4 = TextOf(from, QStringLiteral("PLUS_4"));
}

}  // namespace

IAutoCheckHost::~IAutoCheckHost() = default;
TQueryPromptAnswers IAutoCheckHost::MemberQuery(const QString& checkQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(checkQuery, queryFile);
}
// By default every question is answered with yes, so a host that overrides nothing lets Prepare
// and Post run through.
bool IAutoCheckHost::Confirm(const QString&) { return true; }
void IAutoCheckHost::ShowInformation(const QString&) {}
void IAutoCheckHost::ShowError(const QString&) {}

// Only references are kept, so the database and the host must outlive this object.
TAutoCheckCreation::TAutoCheckCreation(TDatabase& database, IAutoCheckHost& host) : database_(database), host_(host) {}
TAutoCheckCreation::~TAutoCheckCreation() = default;

// Collects the new checks in a local list first. An exception or a refused confirmation therefore
// leaves pending_ and state_ as they were.
bool TAutoCheckCreation::Prepare() {
    TLiteQuery definition;
    definition.SetDatabaseName(database_.DatabaseName);
    definition.SetSQLText(QStringLiteral("select * from AUTO_CHECK where AUTO_CHECK_CODE = :C"));
    definition.ParamByName(QStringLiteral("C")).SetAsString(Code);
    definition.Open();
    if (definition.Eof())
        Fail(QStringLiteral("Record missing"));
    const QString checkQuery = TextOf(definition, QStringLiteral("CHECK_QUERY"));
    const QString queryFile = TextOf(definition, QStringLiteral("QUERY_FILE"));
    // Only the first letter counts, in either case: "D" or "d" takes the amount from the query
    // field named by FIELD_NAME; anything else, empty included, uses the flat CHECK_AMOUNT.
    const bool fromField = TextOf(definition, QStringLiteral("CHECK_AMOUNT_TYPE")).left(1).toUpper() == QLatin1String("D");
    const TMoney flatAmount = definition.FieldByName(QStringLiteral("CHECK_AMOUNT"))->AsCurrency();
    const QString amountField = TextOf(definition, QStringLiteral("FIELD_NAME")).trimmed();
    const bool memberAddress = TextOf(definition, QStringLiteral("USE_MEMBER_ADDRESS")) == QLatin1String("T");
    definition.Close();
    if (checkQuery.trimmed().isEmpty() && queryFile.trimmed().isEmpty())
        Fail(QStringLiteral("This item has no query. Edit the item in the Automatic Checks form and set up a query to "
                            "choose records."));

    // The questions are asked once and the query run once, so that the count confirmed is the number
    // of checks made.
    const TQueryPromptAnswers answers = host_.MemberQuery(checkQuery, queryFile);
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.OwnReadOnlyTransaction = true;
    // AdjustCheckQuery sees the SQL after the questions are answered, and the answers are bound to
    // what it returns. An override must keep the parameters those answers belong to.
    query.SetSQLText(AdjustCheckQuery(answers.parameterSql));
    BindPromptAnswers(answers.params, query.Params());
    query.Open();
    // Checked before the loop, so a query without the column is refused even when it returns no
    // rows.
    if (!query.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        Fail(QStringLiteral("The check query should include the Member_Table_ID field.\r\rYou need to change the check "
                            "query in Financial/Batch Processing/Automatic Checks."));
    // Stays null for a flat amount, which is how the loop tells the two cases apart. Otherwise the
    // field is looked up once and read again for each row.
    TField* amount = nullptr;
    if (fromField) {
        amount = query.FindField(amountField);
        if (!amount)
            Fail(QStringLiteral("Field '") + amountField + QStringLiteral("' not found"));
    }

    // One statement serves all rows: the loop sets :M, opens, reads and closes it for each check.
    TLiteQuery member;
    member.SetDatabaseName(database_.DatabaseName);
    member.SetSQLText(QStringLiteral("select MEMBER_ID, ") + kNameColumns.join(u',') + u',' + kAddressColumns.join(u',') +
                      QStringLiteral(" from MEMBER where MEMBER_TABLE_ID = :M"));

    std::vector<TMemberCheck> made;
    // Makes one check per row, not per member: a member returned on two rows gets two checks.
    for (; !query.Eof(); query.Next()) {
        TMemberCheck check;
        check.MemberTableID = query.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        check.AutoCheckCode = Code;
        check.CreationDate = BatchDate;
        check.CheckDate = CheckDate;
        check.CheckAmount = amount ? amount->AsCurrency() : flatAmount;
        check.Exported = QStringLiteral("F");
        check.Mail = TextOf(query, QStringLiteral("MAIL"));
        // A missing or null TRANSACTION_TABLE_ID leaves the check's own default in place;
        // InsertMemberChecks stores 0 as NULL.
        if (TField* t = query.FindField(QStringLiteral("TRANSACTION_TABLE_ID")); t && !t->IsNull())
            check.TransactionTableID = t->AsInteger();
        member.ParamByName(QStringLiteral("M")).SetAsInteger(check.MemberTableID);
        member.Open();
        check.LastName = TextOf(member, QStringLiteral("LAST_NAME"));
        check.FirstName = TextOf(member, QStringLiteral("FIRST_NAME"));
        check.MI = TextOf(member, QStringLiteral("MI"));
        check.NameSuffix = TextOf(member, QStringLiteral("NAME_SUFFIX"));
        // The name parts come from MEMBER in either case; only the address follows
        // USE_MEMBER_ADDRESS, where "T" selects MEMBER and other values the check query's row.
        SetAddress(check, memberAddress ? static_cast<const TDataSet&>(member) : static_cast<const TDataSet&>(query));
        member.Close();
        made.push_back(std::move(check));
    }
    query.Close();

    const QString count = QString::number(made.size());
    // The count covers only this run's checks. With 12 pending and 3 new ones, the question speaks
    // of 3 additional checks, and Post later asks about 15.
    const QString question =
        state_ == csPrepared
            ? QStringLiteral("Prepared check transactions have not been posted.\r\r Prepare ") + count +
                  QStringLiteral(" additional checks?")
            : QStringLiteral("You are about to create ") + count + QStringLiteral(" check records. Continue?");
    if (!host_.Confirm(question))
        return false;
    for (TMemberCheck& check : made)
        pending_.push_back(std::move(check));
    host_.ShowInformation(QStringLiteral("Check records created."));
    state_ = csPrepared;
    return true;
}

// The result runs parallel to the input: keys[i] is the key of checks[i]. A failure partway raises
// with earlier rows already inserted, so the caller's transaction has to undo them.
std::vector<int> InsertMemberChecks(TDatabase& database, const std::vector<TMemberCheck>& checks) {
    TLiteQuery insert;
    insert.SetDatabaseName(database.DatabaseName);
    insert.SetSQLText(QStringLiteral(
        "insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, AUTO_CHECK_CODE, CREATION_DATE, CHECK_DATE, "
        "CHECK_AMOUNT, EXPORTED, TRANSACTION_TABLE_ID, LAST_NAME, FIRST_NAME, MI, NAME_SUFFIX, ADDRESS_1, ADDRESS_2, "
        "CITY, STATE, ZIP, PLUS_4, MAIL, NOTES) values (:ID, :M, :CODE, :CD, :KD, :AMT, :EXP, :T, :LN, :FN, :MI, :SFX, "
        ":A1, :A2, :CITY, :ST, :ZIP, :P4, :MAIL, :NOTES)"));
    TLiteQuery taken;
    taken.SetDatabaseName(database.DatabaseName);
    taken.SetSQLText(QStringLiteral("select 1 from MEMBER_CHECK where CHECK_TABLE_ID = :ID"));
    // Keys given out during this call; a repeat is turned down without asking the database.
    QSet<int> drawn;
    std::vector<int> keys;
    for (const TMemberCheck& check : checks) {
        int key = 0;
        // Each check gets up to 20 draws, tries 0 to 19. A zero, a repeat and a key found in the
        // table each use one up, because continue also runs ++tries; the next pass raises.
        for (int tries = 0;; ++tries) {
            if (tries == 20)
                Fail(QStringLiteral("Random key error in MEMBER_CHECK"));
            key = RandomKey();
            if (key == 0 || drawn.contains(key))
                continue;
            taken.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
            taken.Open();
            const bool used = !taken.Eof();
            taken.Close();
            if (!used)
                break;
        }
        drawn.insert(key);
        keys.push_back(key);
        // Empty text is stored as NULL. Since one insert statement is reused, clearing the
        // parameter also keeps the previous check's value out of this row.
        auto text = [&](const char* name, const QString& v) {
            if (v.isEmpty())
                insert.ParamByName(QString::fromLatin1(name)).Clear();
            else
                insert.ParamByName(QString::fromLatin1(name)).SetAsString(v);
        };
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        insert.ParamByName(QStringLiteral("M")).SetAsInteger(check.MemberTableID);
        text("CODE", check.AutoCheckCode);
        insert.ParamByName(QStringLiteral("CD")).SetAsDateTime(check.CreationDate);
        insert.ParamByName(QStringLiteral("KD")).SetAsDateTime(check.CheckDate);
        insert.ParamByName(QStringLiteral("AMT")).SetAsCurrency(check.CheckAmount);
        text("EXP", check.Exported);
        // Zero means the check has no transaction, so NULL is written instead of 0.
        if (check.TransactionTableID)
            insert.ParamByName(QStringLiteral("T")).SetAsInteger(check.TransactionTableID);
        else
            insert.ParamByName(QStringLiteral("T")).Clear();
        text("LN", check.LastName);
        text("FN", check.FirstName);
        text("MI", check.MI);
        text("SFX", check.NameSuffix);
        text("A1", check.Address1);
        text("A2", check.Address2);
        text("CITY", check.City);
        text("ST", check.State);
        text("ZIP", check.Zip);
        text("P4", check.Plus4);
        text("MAIL", check.Mail);
        text("NOTES", check.Notes);
        insert.ExecSQL();
    }
    return keys;
}

// Asks first, then writes all pending checks or none. Cancelling changes neither the batch nor the
// state.
bool TAutoCheckCreation::Post() {
    if (!host_.Confirm(QStringLiteral("You are about to post ") + QString::number(pending_.size()) +
                       QStringLiteral(" check records. Continue?")))
        return false;
    try {
        TTransactionScope scope(database_);
        const std::vector<int> keys = InsertMemberChecks(database_, pending_);
        // Reached only when every insert succeeded; an exception before it skips the commit for
        // the whole batch.
        scope.Commit();
        for (std::size_t i = 0; i < pending_.size(); ++i)
            pending_[i].CheckTableID = keys[i];
    } catch (...) {
        // The host shows the message before the exception goes on to the caller. The lines that
        // empty pending_ and change the state come after the try block, so the batch is still
        // there for another Post.
        host_.ShowError(QStringLiteral("Check records have not been posted."));
        throw;
    }
    // Emptied once the rows are committed, so that another Post can't insert the same checks
    // twice.
    pending_.clear();
    host_.ShowInformation(QStringLiteral("Check records have been posted."));
    state_ = csPosted;
    return true;
}

// Going back to csNothing matters as well as emptying the list: the next Prepare then asks its
// first-batch question, not the one about additional checks. Rows already posted stay in
// MEMBER_CHECK.
void TAutoCheckCreation::Reset() {
    pending_.clear();
    state_ = csNothing;
}

}  // namespace activities
