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
#include <QRandomGenerator>
#include <stdexcept>

namespace activities {

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QString TextOf(const TDataSet& ds, const QString& column) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

TMoney MoneyOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return v.value<TMoney>();
    return v.isValid() ? TMoney::Parse(v.toString()).value_or(TMoney()) : TMoney();
}

// The bytes are the rows themselves, not the name of the file that holds them.
bool HoldsRows(const QByteArray& data) {
    TClientDataSet probe;
    try {
        LoadDataSetPacket(data, probe);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

}  // namespace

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

TQueryPromptAnswers IAutoActivityPrepareHost::MemberQuery(const QString& activityQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(activityQuery, queryFile);
}

QString IAutoActivityPrepareHost::AskOpenInUse(const QString&) { return QString(); }

TAutoActivityPreparation::TAutoActivityPreparation(TDatabase& database, IAutoActivityPrepareHost& host)
    : database_(database), host_(host) {}

TMoney TAutoActivityPreparation::NewChargesAmount(dues::TTransMakerForm& engine, int memberTableID,
                                                  const QString& chargeCode, int quantity) {
    engine.MemberTableID = memberTableID;
    engine.GetMemberInfoFromTableID();
    engine.ChargeCode = chargeCode;
    engine.GetMemberPaymentDateInfo();
    TMoney amount;
    if (engine.MakeCharge(&engine.Member_SW, &engine.Member_Work_SW, quantity, TMoney(), TMoney(), QDate(), nullptr,
                          nullptr, true))
        amount = engine.Charge_SW.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    engine.CleanupCharges();
    return amount;
}

void TAutoActivityPreparation::Prepare(const QString& autoActivityCode, TClientDataSet& rows) {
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
    const TQueryPromptAnswers answers = host_.MemberQuery(definition.FieldByName(QStringLiteral("ACTIVITY_QUERY"))->AsString(),
                                                          definition.FieldByName(QStringLiteral("QUERY_FILE"))->AsString());
    definition.Close();
    if (includePayment && method == pmNewCharges && (chargeCode.trimmed().isEmpty() || quantity == 0))
        Fail(QStringLiteral("This method for calculation of payment amount needs a valid charge code and non-zero quantity"));

    // The definition's own SELECT runs in a read-only transaction: it can change nothing.
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.OwnReadOnlyTransaction = true;
    query.SetSQLText(answers.parameterSql);
    BindPromptAnswers(answers.params, query.Params());
    query.Open();
    TField* key = query.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    if (!key)
        Fail(QStringLiteral("Query is missing Member_Table_ID"));
    rows.Close();
    rows.FieldDefs().Clear();
    for (int i = 0; i < query.FieldCount(); ++i) {
        TField* f = query.Fields().Field(i);
        if (includePayment && f->FieldName().compare(QLatin1String("AMOUNT"), Qt::CaseInsensitive) == 0)
            continue;
        rows.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    }
    if (includePayment)
        rows.FieldDefs().Add(QStringLiteral("AMOUNT"), TFieldType::ftCurrency);
    rows.CreateDataSet();

    std::unique_ptr<dues::TTransMakerForm> engine;
    if (includePayment && method == pmNewCharges) {
        engine = std::make_unique<dues::TTransMakerForm>(database_);
        engine->InitializeChargeCalc();
        if (PrepareEngine)
            PrepareEngine(*engine);
        engine->ChargeDate = QDateTime(Today(), QTime());
        engine->InitializeCharges();
    }
    // No unpaid charge leaves the amount empty, as the sum of none is.
    auto unpaid = [&](int member, const QString* code) {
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
                if (given && !given->IsNull())
                    amount->SetAsCurrency(MoneyOf(given->Value()));
                break;
            case pmRefundBalance: amount->SetAsCurrency(-MoneyOf(credit ? credit->Value() : QVariant())); break;
            case pmCustom: amount->SetAsCurrency(TMoney()); break;
            case pmNone: break;
            }
        }
        rows.Post();
    }
    query.Close();
    rows.First();
}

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

QString TAutoActivityPreparation::FileOf(const QByteArray& data) const {
    const QString name = QString::fromUtf8(data).trimmed();
    // Only a bare name in the save folder: a stored path could read or delete any file.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        Fail(QStringLiteral("The prepared batch's file \"") + name + QStringLiteral("\" is not a file name of the folder ") +
             SaveDirectory + QStringLiteral("."));
    return QDir(SaveDirectory).filePath(name);
}

QDateTime TAutoActivityPreparation::Save(TPreparedBatch& batch, TClientDataSet& rows) {
    const QByteArray packet = SaveDataSetPacket(rows);
    QByteArray data = packet;
    QString fileName;
    if (Storage == 1) {
        fileName = QStringLiteral("AUTO_%1_%2_%3")
                       .arg(UserID, Today().toString(QStringLiteral("MMddyy")))
                       .arg(QRandomGenerator::global()->bounded(100000));
        QFile file(QDir(SaveDirectory).filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(packet) != packet.size())
            Fail(QStringLiteral("The prepared rows could not be written to ") + file.fileName() + QStringLiteral("."));
        data = fileName.toUtf8();
    }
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
                                     "CHECK_NUMBER, INDEX_FIELD_NAMES, CHARGE_QUANTITY, DATA) values (:C, :S, :B, :N, :I, "
                                     ":Q, :D)"));
    insert.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
    insert.ParamByName(QStringLiteral("S")).SetAsDateTime(batch.SaveDate);
    insert.ParamByName(QStringLiteral("B")).SetAsString(batch.BatchName);
    insert.ParamByName(QStringLiteral("N")).SetAsString(batch.CheckNumber);
    insert.ParamByName(QStringLiteral("I")).SetAsString(rows.IndexFieldNames());
    insert.ParamByName(QStringLiteral("Q")).SetAsInteger(batch.ChargeQuantity);
    insert.ParamByName(QStringLiteral("D")).SetAsBlob(data);
    insert.ExecSQL();
    scope.Commit();
    return batch.SaveDate;
}

bool TAutoActivityPreparation::Open(TPreparedBatch& batch, TClientDataSet& rows) {
    TLiteQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    q.SetSQLText(QStringLiteral("select BATCH_NAME, CHECK_NUMBER, INDEX_FIELD_NAMES, CHARGE_QUANTITY, DATA from "
                                "AUTO_ACTIVITY_PREPARE where AUTO_ACTIVITY_CODE = :C and SAVE_DATE = :S"));
    q.ParamByName(QStringLiteral("C")).SetAsString(batch.Code);
    q.ParamByName(QStringLiteral("S")).SetAsDateTime(batch.SaveDate);
    q.Open();
    if (q.Eof())
        Fail(QStringLiteral("Record missing"));
    batch.BatchName = q.Fields().Field(0)->AsString();
    batch.CheckNumber = q.Fields().Field(1)->AsString();
    const QString sort = q.Fields().Field(2)->AsString();
    batch.ChargeQuantity = q.Fields().Field(3)->AsInteger();
    const QByteArray data = q.Fields().Field(4)->AsBytes();
    q.Close();
    if (sort == QLatin1String("T") &&
        host_.AskOpenInUse(QStringLiteral("This batch is in use or was not closed properly.  Type YES to open it anyway.")) !=
            QLatin1String("YES"))
        return false;
    if (HoldsRows(data)) {
        LoadDataSetPacket(data, rows);
    } else {
        QFile file(FileOf(data));
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("File ") + file.fileName() + QStringLiteral(" does not exist or cannot be read."));
        LoadDataSetPacket(file.readAll(), rows);
    }
    rows.SetIndexFieldNames(sort == QLatin1String("T") ? QString() : sort);
    rows.First();
    TTransactionScope scope(database_);
    ExecOne(database_,
            QStringLiteral("update AUTO_ACTIVITY_PREPARE set INDEX_FIELD_NAMES = 'T' where AUTO_ACTIVITY_CODE = :C and "
                           "SAVE_DATE = :S"),
            {{QStringLiteral("C"), batch.Code}, {QStringLiteral("S"), batch.SaveDate}});
    scope.Commit();
    return true;
}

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
    if (!file.isEmpty() && QFile::exists(file) && !QFile::remove(file))
        Fail(QStringLiteral("File ") + file + QStringLiteral("does not exist or cannot be deleted."));
}

}  // namespace activities
