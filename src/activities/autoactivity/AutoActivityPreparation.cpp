/*
 * Builds, stores and reopens the prepared rows of an automatic activity batch. PrepareNewBatch
 * collects and checks the answers, then Prepare runs the definition's member query, copies each
 * row into the caller's data set and works out its AMOUNT. Save writes those rows to
 * AUTO_ACTIVITY_PREPARE or to a file named there, Open reads them back, and Delete removes them. A
 * stored batch is found by its code and save date together. The field INDEX_FIELD_NAMES does
 * double duty, holding either the sort order or the open mark "T", so Save, Open and MarkOpen
 * depend on each other.
 */
#include "activities/autoactivity/AutoActivityPreparation.h"

#include "activities/autocharge/AutoChargeHost.h"
#include "components/process/DataSetPacket.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/posting/TransMakerForm.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

namespace activities {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

// A value that already is a TMoney passes through unchanged, and anything else goes through its
// text. An invalid variant or text that does not parse gives zero rather than an error.
TMoney MoneyOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return v.value<TMoney>();
    return v.isValid() ? TMoney::Parse(v.toString()).value_or(TMoney()) : TMoney();
}

// The bytes are the rows themselves, not the name of the file that holds them.
bool HoldsRows(const QByteArray& data) {
    // Tells the two uses of DATA apart by trying to load it into a throwaway data set. Only
    // EDatabaseError means "not rows"; another exception leaves the function, so a different
    // failure is not mistaken for a file name.
    TClientDataSet probe;
    try {
        LoadDataSetPacket(data, probe);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

}  // namespace

// Blanks and case do not matter, so " u " gives pmUnpaid. An empty or unknown letter gives pmNone,
// which in Prepare leaves AMOUNT empty instead of failing.
TPaymentMethod PaymentMethodOf(const QString& letter) {
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("U"))
        return pmUnpaid;
    if (l == QLatin1String("T"))
        return pmOneTypeUnpaid;
    if (l == QLatin1String("C"))
        return pmNewCharges;
    if (l == QLatin1String("P"))
        return pmUpToPeriod;
    if (l == QLatin1String("B"))
        return pmRefundBalance;
    if (l == QLatin1String("X"))
        return pmCustom;
    return pmNone;
}

IAutoActivityPrepareHost::~IAutoActivityPrepareHost() = default;

TQueryPromptAnswers IAutoActivityPrepareHost::MemberQuery(const QString& activityQuery, const QString& queryFile,
                                                          const TGivenPromptAnswers& given) {
    return AnswerlessMemberQuery(activityQuery, queryFile, given);
}

// The empty answer differs from "YES", so with this default Open returns false for a batch that
// carries the open mark.
QString IAutoActivityPrepareHost::AskOpenInUse(const QString&) { return QString(); }

// Accepts the proposals without calling the check. The base proposal has an empty batch name, so
// PrepareNewBatch then fails with "Batch name is required." unless an override proposes one.
bool IAutoActivityPrepareHost::AskPrepareQuestions(TAutoActivityPrepareQuestions&,
                                                   const std::function<QString(const TAutoActivityPrepareQuestions&)>&) {
    return true;
}

bool IAutoActivityPrepareHost::Confirm(const QString&) { return true; }

// Both arguments are kept as references, so the database and the host must outlive this object.
TAutoActivityPreparation::TAutoActivityPreparation(TDatabase& database, IAutoActivityPrepareHost& host)
    : database_(database), host_(host) {}

TAutoActivityPreparation::~TAutoActivityPreparation() = default;

void TAutoActivityPreparation::AddPrepareQuestions(TAutoActivityPrepareQuestions& questions) {
    questions.Caption = QStringLiteral("Auto Activity Preparation for New Batch:");
    questions.AskBatchName = true;
    questions.BatchName.clear();
}

// Gives the first problem found, or an empty text. Length is measured after trimming: a name of 50
// characters followed by two blanks passes, one of 51 characters does not.
QString TAutoActivityPreparation::CheckPrepareAnswers(const TAutoActivityPrepareQuestions& questions) const {
    if (!questions.AskBatchName)
        return QString();
    if (questions.BatchName.trimmed().isEmpty())
        return QStringLiteral("Batch name is required.");
    // The name is also the transaction batch's: a longer one is refused, never cut.
    if (questions.BatchName.trimmed().size() > 50)
        return QStringLiteral("The batch name is longer than 50 characters.");
    return QString();
}

// Trims again because the check measured the trimmed text but left the answer itself untouched.
void TAutoActivityPreparation::ReadPrepareAnswers(const TAutoActivityPrepareQuestions& questions, TPreparedBatch& batch) {
    batch.BatchName = questions.BatchName.trimmed().toUpper();
}

// The column is added after the query's own. Prepare has by then left out an AMOUNT of the query,
// so the name is defined once.
void TAutoActivityPreparation::AddPrepareFieldDefs(TFieldDefs& defs, bool includePayment) {
    if (includePayment)
        defs.Add(QStringLiteral("AMOUNT"), TFieldType::ftCurrency);
}

// The check number is added only when there is one: description "Dues", batch "MAY" and check
// "1001" give "Prepare Automatic Activities: Dues/MAY/1001".
QString TAutoActivityPreparation::PrepareCaption(const QString& description, const TPreparedBatch& batch) const {
    QString caption = QStringLiteral("Prepare Automatic Activities: ") + description + u'/' + batch.BatchName;
    if (!batch.CheckNumber.isEmpty())
        caption += u'/' + batch.CheckNumber;
    return caption;
}

// Widths count characters, and the review grid turns them into pixels. Dates and times get the
// most room, and types not named here, such as integers, get 10. ColumnList later stores these
// widths with the batch.
void TAutoActivityPreparation::SetupFieldObjects(TDataSet& rows) {
    for (TField* f : rows.Fields()) {
        const TFieldType t = f->DataType();
        if (IsTextType(t))
            f->SetDisplayWidth(12);
        else if (t == TFieldType::ftFloat || IsBcdType(t))
            f->SetDisplayWidth(8);
        else if (t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime ||
                 t == TFieldType::ftTimeStamp)
            f->SetDisplayWidth(18);
        else
            f->SetDisplayWidth(10);
    }
    if (TField* amount = rows.FindField(QStringLiteral("AMOUNT")))
        amount->SetDisplayLabel(QStringLiteral("Amount"));
}

// Runs both for new rows and for reopened ones. On reopening it matters when the stored column
// list is empty, because ApplyColumnList then changes nothing and the key would otherwise stay
// visible.
void TAutoActivityPreparation::SetupFieldFormats(TDataSet& rows) {
    if (TField* key = rows.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        key->SetVisible(false);
}

bool TAutoActivityPreparation::PrepareNewBatch(const QString& autoActivityCode, TPreparedBatch& batch, TClientDataSet& rows) {
    // Set before the questions are built, so that an override of AddPrepareQuestions can already
    // ask Code().
    code_ = autoActivityCode;
    TAutoActivityPrepareQuestions questions;
    AddPrepareQuestions(questions);
    if (!host_.AskPrepareQuestions(questions, [this](const TAutoActivityPrepareQuestions& q) { return CheckPrepareAnswers(q); }))
        return false;
    // A batch caller's answers are checked as a person's are.
    if (const QString problem = CheckPrepareAnswers(questions); !problem.isEmpty())
        Fail(problem);
    // The batch is filled in before the rows are prepared. When the count is then refused, the
    // result is false but the batch keeps its code and name.
    batch.Code = autoActivityCode;
    ReadPrepareAnswers(questions, batch);
    return Prepare(autoActivityCode, rows);
}

TMoney TAutoActivityPreparation::NewChargesAmount(dues::TTransMakerForm& engine, int memberTableID,
                                                  const QString& chargeCode, int quantity) {
    // The member and the charge code are given to the engine before the calls that look them up,
    // and MakeCharge comes after both lookups. The engine is shared by all members of a run, so
    // each call sets these afresh.
    engine.MemberTableID = memberTableID;
    engine.GetMemberInfoFromTableID();
    engine.ChargeCode = chargeCode;
    engine.GetMemberPaymentDateInfo();
    // Stays zero when MakeCharge returns false, so such a member gets an amount of 0 and not an
    // empty one.
    TMoney amount;
    if (engine.MakeCharge(&engine.Member_SW, &engine.Member_Work_SW, quantity, TMoney(), TMoney(), QDate(), nullptr,
                          nullptr, true))
        amount = engine.Charge_SW.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    // Runs whether or not a charge was made, and after the amount has been read, so that the next
    // member does not start with this one's charges.
    engine.CleanupCharges();
    return amount;
}

// Reads the definition, runs its member query, lays out the rows, asks for confirmation of the
// count and only then fills the rows. It throws when the definition, the key column or the pricing
// data is missing. A false result means the person declined, and rows is then closed.
bool TAutoActivityPreparation::Prepare(const QString& autoActivityCode, TClientDataSet& rows) {
    code_ = autoActivityCode;
    TLiteQuery definition;
    definition.SetDatabaseName(database_.DatabaseName);
    definition.SetSQLText(QStringLiteral("select * from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"));
    definition.ParamByName(QStringLiteral("C")).SetAsString(autoActivityCode);
    definition.Open();
    if (definition.Eof())
        Fail(QStringLiteral("Record missing"));
    const bool includePayment = definition.FieldByName(QStringLiteral("INCLUDE_PAYMENT"))->AsString() == QLatin1String("T");
    const TPaymentMethod method = PaymentMethodOf(definition.FieldByName(QStringLiteral("PAYMENT_METHOD"))->AsString());
    const QString chargeCode = definition.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    const int quantity = definition.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
    // The query text and file are fields of the definition, so the host is asked while the
    // definition is still open.
    const TQueryPromptAnswers answers = host_.MemberQuery(definition.FieldByName(QStringLiteral("ACTIVITY_QUERY"))->AsString(),
                                                          definition.FieldByName(QStringLiteral("QUERY_FILE"))->AsString(),
                                                          GivenQueryAnswers());
    definition.Close();
    // Checked before the member query runs, so a definition that cannot be priced stops early. The
    // other payment methods do not need a quantity, and only pmOneTypeUnpaid also uses the charge
    // code.
    if (includePayment && method == pmNewCharges && (chargeCode.trimmed().isEmpty() || quantity == 0))
        Fail(QStringLiteral("This method for calculation of payment amount needs a valid charge code and non-zero quantity"));

    // The definition's own SELECT runs in a read-only transaction: it can change nothing.
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.OwnReadOnlyTransaction = true;
    // This one text serves both the rows and the count below. An adjustment made by an override
    // therefore applies to both, and the confirmed number matches what is prepared.
    const QString memberSql = AdjustActivitySql(answers.parameterSql);
    query.SetSQLText(memberSql);
    BindPromptAnswers(answers.params, query.Params());
    query.Open();
    // Without the member's key no row could be priced or tied to a member, so a query lacking it
    // is refused before rows is touched.
    TField* key = query.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    if (!key)
        Fail(QStringLiteral("Query is missing Member_Table_ID"));
    rows.Close();
    rows.FieldDefs().Clear();
    // The layout follows the query's columns with two exceptions. The query's own AMOUNT is left
    // out when a payment is included, because the computed column takes its place, and a name that
    // occurs twice is defined once, with the first column's type and size.
    for (int i = 0; i < query.FieldCount(); ++i) {
        TField* f = query.Fields().Field(i);
        if (includePayment && f->FieldName().compare(QLatin1String("AMOUNT"), Qt::CaseInsensitive) == 0)
            continue;
        if (rows.FieldDefs().IndexOf(f->FieldName()) < 0)
            rows.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    }
    AddPrepareFieldDefs(rows.FieldDefs(), includePayment);
    rows.CreateDataSet();

    // The count, by SQL when the statement allows it, else by fetching.
    int count = 0;
    try {
        TLiteQuery counter;
        counter.SetDatabaseName(database_.DatabaseName);
        counter.OwnReadOnlyTransaction = true;
        // The line break before the closing parenthesis matters: if the member SQL ends in a "--"
        // comment, the parenthesis would otherwise become part of that comment.
        counter.SetSQLText(QStringLiteral("select count(*) from (") + memberSql + QStringLiteral("\n)"));
        BindPromptAnswers(answers.params, counter.Params());
        counter.Open();
        count = counter.Fields().Field(0)->AsInteger();
        counter.Close();
    } catch (const std::exception&) {
        // Reached when the statement cannot be wrapped in a count, or when the count fails for
        // another reason. The count starts again from zero and the open query is walked to its
        // end.
        count = 0;
        for (; !query.Eof(); query.Next())
            ++count;
        // Counting has used up the query, so it is opened again for the copying below. The key
        // field is looked up again too, since the earlier pointer may not survive the reopening.
        query.Close();
        query.Open();
        key = query.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    }
    // English number format groups the thousands, so 1234 is shown as "1,234 member records will
    // be prepared." The question is asked for a count of 0 as well.
    if (!host_.Confirm(QLocale(QLocale::English).toString(count) +
                       QStringLiteral(" member records will be prepared.  Continue?"))) {
        query.Close();
        rows.Close();
        return false;
    }

    // Exists only for pmNewCharges; for the other methods the pointer stays null and is not used.
    // One engine serves the whole run.
    std::unique_ptr<dues::TTransMakerForm> engine;
    if (includePayment && method == pmNewCharges) {
        engine = std::make_unique<dues::TTransMakerForm>(database_);
        engine->InitializeChargeCalc();
        // The hook sits between the two initializations: it may rely on InitializeChargeCalc
        // having run, and what it sets is in place before InitializeCharges.
        if (PrepareEngine)
            PrepareEngine(*engine);
        engine->ChargeDate = QDateTime(Today(), QTime());
        engine->InitializeCharges();
    }
    // No unpaid charge leaves the amount empty, as the sum of none is.
    auto unpaid = [&](int member, const QString* code) {
        // A null code sums every unapplied charge of the member; otherwise only charges of that
        // code count. The parameter list follows the same choice, so :C is bound only when the
        // statement has it.
        return SelectOne(database_,
                                 code ? QStringLiteral("select sum(Charge_amount) from charge where (Member_Table_ID=:M) "
                                                       "and (Applied='F') and (Charge_Code=:C)")
                                      : QStringLiteral("select sum(Charge_amount) from charge where (Member_Table_ID=:M) "
                                                       "and (Applied='F')"),
                                 code ? TSqlParamValues{{QStringLiteral("M"), member}, {QStringLiteral("C"), *code}}
                                      : TSqlParamValues{{QStringLiteral("M"), member}});
    };
    auto setUnpaid = [](TField* amount, const QVariant& sum) {
        if (sum.isValid())
            amount->SetAsCurrency(MoneyOf(sum));
    };
    for (; !query.Eof(); query.Next()) {
        rows.Append();
        // Values are matched by name and not by position, because the prepared layout can have
        // fewer columns than the query. AMOUNT is passed over here and set by the payment method
        // below.
        for (int i = 0; i < query.FieldCount(); ++i)
            if (TField* into = rows.FindField(query.Fields().Field(i)->FieldName());
                into && !(includePayment && into->FieldName() == QLatin1String("AMOUNT")))
                into->SetValue(query.Fields().Field(i)->Value());
        if (includePayment) {
            const int member = key->AsInteger();
            TField* amount = rows.FieldByName(QStringLiteral("AMOUNT"));
            TField* given = query.FindField(QStringLiteral("AMOUNT"));
            TField* credit = query.FindField(QStringLiteral("CREDIT_BALANCE"));
            switch (method) {
            case pmUnpaid: setUnpaid(amount, unpaid(member, nullptr)); break;
            case pmOneTypeUnpaid: setUnpaid(amount, unpaid(member, &chargeCode)); break;
            case pmNewCharges: amount->SetAsCurrency(NewChargesAmount(*engine, member, chargeCode, quantity)); break;
            case pmUpToPeriod:
                // This method takes the amount that the query itself returns. A missing or null
                // value leaves the prepared AMOUNT empty.
                if (given && !given->IsNull())
                    amount->SetAsCurrency(MoneyOf(given->Value()));
                break;
            // A credit balance of 25.00 becomes an amount of -25.00. When the query has no
            // CREDIT_BALANCE column the amount is zero.
            case pmRefundBalance: amount->SetAsCurrency(-MoneyOf(credit ? credit->Value() : QVariant())); break;
            // Starts at zero, unlike pmNone, which leaves the amount empty.
            case pmCustom: amount->SetAsCurrency(TMoney()); break;
            case pmNone: break;
            }
        }
        // The hook sees the row with its amount already set and still unposted, so an override can
        // change any field of it.
        PrepareRowStored(rows);
        rows.Post();
    }
    query.Close();
    if (!includePayment)
        PrepareWithoutPayment(rows);
    SetupFieldObjects(rows);
    SetupFieldFormats(rows);
    // A refund's amount is the negated balance: the balance itself is not shown.
    if (TField* credit = rows.FindField(QStringLiteral("CREDIT_BALANCE")); credit && includePayment && method == pmRefundBalance)
        credit->SetVisible(false);
    rows.First();
    return true;
}

// The presence of AMOUNT stands for "includes a payment". Only the expression is returned; nothing
// is added up here.
std::vector<TDataSetPacketAggregate> TAutoActivityPreparation::PrepareAggregates(TDataSet& rows) {
    if (!rows.FindField(QStringLiteral("AMOUNT")))
        return {};
    return {{QStringLiteral("Total Amount"), QStringLiteral("Sum(Amount)"), false}};
}

// Empty amounts are skipped, so 10.00, empty and -2.50 give 7.50, and rows without an AMOUNT
// column give zero. The walk moves the cursor and leaves it on the first row, so a caller that
// needs its position must keep it.
TMoney TAutoActivityPreparation::TotalAmount(TClientDataSet& rows) {
    TMoney total;
    TField* amount = rows.FindField(QStringLiteral("AMOUNT"));
    if (!amount)
        return total;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!amount->IsNull())
            total += amount->AsCurrency();
    rows.First();
    return total;
}

// Expects DATA that HoldsRows has already rejected as rows, and reads it as a UTF-8 file name.
// Refusing the colon also keeps out drive letters.
QString TAutoActivityPreparation::FileOf(const QByteArray& data) const {
    const QString name = QString::fromUtf8(data).trimmed();
    // Only a bare name in the save folder: a stored path could read or delete any file.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        Fail(QStringLiteral("The prepared batch's file \"") + name + QStringLiteral("\" is not a file name of the folder ") +
             SaveDirectory + QStringLiteral("."));
    return QDir(SaveDirectory).filePath(name);
}

// Saving again does not update the old record. It deletes that record and inserts a new one under
// a new save date, which the batch carries from then on and which the caller needs for Open,
// MarkOpen and Delete.
QDateTime TAutoActivityPreparation::Save(TPreparedBatch& batch, TClientDataSet& rows) {
    batch.Selected = ColumnList(rows);
    const QByteArray packet = SaveDataSetPacket(rows, PrepareAggregates(rows));
    QByteArray data = packet;
    QString fileName;
    if (Storage == 1) {
        // The name joins the user, the day and a random number from 0 to 99999, which tells apart
        // several saves by one user on one day.
        fileName = QStringLiteral("AUTO_%1_%2_%3")
                       .arg(UserID, Today().toString(QStringLiteral("MMddyy")))
                       .arg(QRandomGenerator::global()->bounded(100000));
        QFile file(QDir(SaveDirectory).filePath(fileName));
        // The file is written before the stored record is touched, so a write that fails here
        // throws while the earlier save is still in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(packet) != packet.size())
            Fail(QStringLiteral("The prepared rows could not be written to ") + file.fileName() + QStringLiteral("."));
        data = fileName.toUtf8();
    }
    // The old date must be kept aside, because it is the key of the record to replace and the next
    // line overwrites it. An invalid date means the batch has not been stored before.
    const QDateTime previous = batch.SaveDate;
    batch.SaveDate = Now();
    TTransactionScope scope(database_);
    if (previous.isValid()) {
        TLiteQuery old;
        old.SetDatabaseName(database_.DatabaseName);
        old.SetSQLText(QStringLiteral("select DATA from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"));
        old.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
        old.ParamByName(QStringLiteral("S")).SetAsDateTime(previous);
        old.Open();
        // DATA is read before the delete, because it is the only place that names the old file.
        const QByteArray stored = old.Eof() ? QByteArray() : old.Fields().Field(0)->AsBytes();
        old.Close();
        ExecOne(database_, QStringLiteral("delete from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"),
                {{QStringLiteral("C"), batch.Code}, {QStringLiteral("S"), previous}});
        if (!stored.isEmpty() && !HoldsRows(stored))
            QFile::remove(FileOf(stored));
    }
    TLiteQuery insert;
    insert.SetDatabaseName(database_.DatabaseName);
    insert.SetSQLText(QStringLiteral("insert into AUTO_ACTIVITY_PREPARE (AUTO_ACTIVITY_CODE, SAVE_DATE, BATCH_NAME, "
                                     "CHECK_NUMBER, INDEX_FIELD_NAMES, CHARGE_QUANTITY, SELECTED, DATA) values (:C, :S, :B, "
                                     ":N, :I, :Q, :SEL, :D)"));
    insert.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
    insert.ParamByName(QStringLiteral("S")).SetAsDateTime(batch.SaveDate);
    insert.ParamByName(QStringLiteral("B")).SetAsString(batch.BatchName);
    insert.ParamByName(QStringLiteral("N")).SetAsString(batch.CheckNumber);
    // Writes the real sort order, for example "LAST_NAME;FIRST_NAME", so a save also clears the
    // open mark. A batch that stays on a screen must be marked again with MarkOpen.
    insert.ParamByName(QStringLiteral("I")).SetAsString(rows.IndexFieldNames());
    insert.ParamByName(QStringLiteral("Q")).SetAsInteger(batch.ChargeQuantity);
    insert.ParamByName(QStringLiteral("SEL")).SetAsString(batch.Selected);
    insert.ParamByName(QStringLiteral("D")).SetAsBlob(data);
    insert.ExecSQL();
    scope.Commit();
    return batch.SaveDate;
}

bool TAutoActivityPreparation::Open(TPreparedBatch& batch, TClientDataSet& rows) {
    code_ = batch.Code;
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select BATCH_NAME, CHECK_NUMBER, INDEX_FIELD_NAMES, CHARGE_QUANTITY, DATA, SELECTED "
                                "from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"));
    q.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
    q.ParamByName(QStringLiteral("S")).SetAsDateTime(batch.SaveDate);
    q.Open();
    if (q.Eof())
        Fail(QStringLiteral("Record missing"));
    batch.BatchName = q.Fields().Field(0)->AsString();
    batch.CheckNumber = q.Fields().Field(1)->AsString();
    // Either a list of field names or the open mark "T"; both uses are sorted out below.
    const QString sort = q.Fields().Field(2)->AsString();
    batch.ChargeQuantity = q.Fields().Field(3)->AsInteger();
    const QByteArray data = q.Fields().Field(4)->AsBytes();
    batch.Selected = q.Fields().Field(5)->AsString();
    q.Close();
    // The comparison is exact, so "yes" does not open the batch. On refusal rows is untouched and
    // no mark is written, though the batch's descriptive fields have already been read.
    if (sort == QLatin1String("T") &&
        host_.AskOpenInUse(QStringLiteral("This batch is in use or was not closed properly.  Type YES to open it anyway.")) !=
            QLatin1String("YES"))
        return false;
    // Which form DATA has is decided by its content and not by the Storage option, so batches
    // saved under either setting can be opened after the option changes.
    if (HoldsRows(data)) {
        LoadDataSetPacket(data, rows, &batch.Aggregates);
    } else {
        QFile file(FileOf(data));
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("File ") + file.fileName() + QStringLiteral(" does not exist or cannot be read."));
        // A loading error is thrown again with the file's name added, which the loader's own
        // message need not contain.
        try {
            LoadDataSetPacket(file.readAll(), rows, &batch.Aggregates);
        } catch (const std::exception& e) {
            Fail(QStringLiteral("File ") + file.fileName() + QStringLiteral(" cannot be loaded. Error: ") +
                 QString::fromUtf8(e.what()));
        }
    }
    // The sort order stored with the batch, unless it is the open mark (then the rows' own).
    if (sort != QLatin1String("T"))
        rows.SetIndexFieldNames(sort);
    // The stored column list comes after the standard formats, so its widths, labels and order
    // have the last word.
    SetupFieldFormats(rows);
    rows.First();
    ApplyColumnList(rows, batch.Selected);
    // Done last: when loading fails, the batch is not left marked as open.
    MarkOpen(batch);
    return true;
}

// The mark overwrites the stored sort order, which comes back only with the next Save. A batch
// that is not saved again therefore keeps its mark, and the next Open asks for YES.
void TAutoActivityPreparation::MarkOpen(const TPreparedBatch& batch) {
    TTransactionScope scope(database_);
    ExecOne(database_,
            QStringLiteral("update AUTO_ACTIVITY_PREPARE set INDEX_FIELD_NAMES = 'T' where AUTO_ACTIVITY_CODE = :C and "
                           "SAVE_DATE = :S"),
            {{QStringLiteral("C"), batch.Code}, {QStringLiteral("S"), batch.SaveDate}});
    scope.Commit();
}

// The key is tested by name as well as by visibility, so it stays out of the list even if
// something has made it visible.
QString TAutoActivityPreparation::ColumnList(TDataSet& rows) {
    QStringList lines;
    for (TField* f : rows.Fields())
        if (f->Visible() && f->FieldName().compare(QLatin1String("MEMBER_TABLE_ID"), Qt::CaseInsensitive) != 0)
            lines << f->FieldName() + u'\t' + QString::number(f->DisplayWidth()) + u'\t' + f->DisplayLabel();
    return lines.join(u'\n');
}

void TAutoActivityPreparation::ApplyColumnList(TDataSet& rows, const QString& list) {
    if (list.trimmed().isEmpty())
        return;
    std::vector<TField*> shown;
    // A stored name that the rows no longer have is skipped, so an old list still works after the
    // query has changed. A width that is missing, not a number or not positive leaves the field's
    // own width.
    for (const QString& line : list.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        TField* f = rows.FindField(parts.value(0).trimmed());
        if (!f)
            continue;
        bool ok = false;
        const int width = parts.value(1).toInt(&ok);
        if (ok && width > 0)
            f->SetDisplayWidth(width);
        if (parts.size() > 2 && !parts[2].isEmpty())
            f->SetDisplayLabel(parts[2]);
        shown.push_back(f);
    }
    for (TField* f : rows.Fields())
        f->SetVisible(std::find(shown.begin(), shown.end(), f) != shown.end());
    // The positions are given from 0 upward in list order, so placing a later column does not push
    // an earlier one out of place.
    for (int i = 0; i < int(shown.size()); ++i)
        shown[size_t(i)]->SetIndex(i);
}

// Looks up the file's name first, since the name is gone once the record is deleted. A batch
// without a record has empty data, names no file, and the delete then affects nothing.
void TAutoActivityPreparation::Delete(const TPreparedBatch& batch) {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select DATA from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"));
    q.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
    q.ParamByName(QStringLiteral("S")).SetAsDateTime(batch.SaveDate);
    q.Open();
    const QByteArray data = q.Eof() ? QByteArray() : q.Fields().Field(0)->AsBytes();
    q.Close();
    // The file's name is checked before anything is deleted.
    const QString file = !data.isEmpty() && !HoldsRows(data) ? FileOf(data) : QString();
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"),
            {{QStringLiteral("C"), batch.Code}, {QStringLiteral("S"), batch.SaveDate}});
    scope.Commit();
    // The file goes only after the commit, so a failed database delete leaves the batch whole. A
    // file that is already gone is no error; one that cannot be removed is reported, with the
    // record already deleted.
    if (!file.isEmpty() && QFile::exists(file) && !QFile::remove(file))
        Fail(QStringLiteral("File ") + file + QStringLiteral("does not exist or cannot be deleted."));
}

}  // namespace activities
