/*
 * Turns the rows of a data set into JSON text and writes JSON objects and arrays back into its
 * rows. Reading goes through RecordToJson, which the single-row, array, packet and new-row calls
 * share. Saving goes from SaveArrayObject through UnguardedSaveArray to SaveObject, which picks
 * insert, update or delete by the object's destroy mark and key values. The string versions parse
 * their text and hand over to the object versions. All of them work on the one data set and move
 * its current row, so a caller must not count on the position afterwards. The key fields must be
 * set before anything is located, updated or deleted.
 */
#include "components/json/BaseJsonDataSet.h"

#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Money.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// Decides which values are written without quotes; GetEmptyJsonValue uses the same test to give an
// empty number as null rather than as an empty string.
bool IsNumericField(const TField& field) {
    const TFieldType t = field.DataType();
    return IsIntegerType(t) || IsBcdType(t) || t == TFieldType::ftFloat;
}

QString NumberText(const TField& field) {
    const QVariant v = field.Value();
    const TFieldType t = field.DataType();
    if (IsIntegerType(t))
        return QString::number(field.AsLargeInt());
    if (IsBcdType(t)) {
        // Four decimals are written and the trailing zeros cut again: 12.5000 becomes 12.5. The
        // text has a decimal point at this stage, so the loop stops there and 100.0000 ends as
        // 100, not as 1.
        QString text = field.AsCurrency().ToString(4);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    const double d = field.AsFloat();
    // JSON has no notation for infinity or NaN, so these become null.
    if (!std::isfinite(d))
        return QStringLiteral("null");
    // Always the C locale's form: a decimal point, no grouping.
    return QString::number(d, 'g', 17);
}

// Makes the elements of one array stick together: a save point of the client data set (its change
// log switched on for the while when it was off) and, for a data set that writes every post to the
// database, one transaction, or a save point inside the caller's.
class TAllOrNothing {
public:
    // The log must be on before the save point is taken, as the rows are undone through it. The
    // data set must already be open; a closed client data set gets no save point here.
    explicit TAllOrNothing(TDataSet* dataSet) {
        auto* cds = dynamic_cast<TClientDataSet*>(dataSet);
        if (cds && cds->Active()) {
            cds_ = cds;
            logWasOn_ = cds->LogChanges();
            cds->SetLogChanges(true);
            savePoint_ = cds->SavePoint();
        }
        if (auto* sql = dynamic_cast<TtvnSQLDataSet*>(dataSet))
            scope_.emplace(*sql->Database(), TTransactionScope::Mode::SavePoint);
    }
    // Runs Undo when neither Commit nor Undo has finished, which is how an exception in the middle
    // of an array takes back the elements already saved.
    ~TAllOrNothing() {
        if (!finished_)
            Undo();
    }
    TAllOrNothing(const TAllOrNothing&) = delete;
    TAllOrNothing& operator=(const TAllOrNothing&) = delete;

    void Commit() {
        // The database commits first: if that raises, finished_ is still false and the destructor
        // takes back the rows in memory too.
        if (scope_)
            scope_->Commit();
        finished_ = true;
        // A log that was off before is merged and switched off again, so the rows stay without
        // leaving pending changes. A log that was on keeps its entries for the owner.
        if (cds_ && !logWasOn_) {
            cds_->MergeChangeLog();
            cds_->SetLogChanges(false);
        }
    }

    void Undo() {
        finished_ = true;
        scope_.reset();  // back to the save point, or the own transaction rolled back
        // The save point is restored while the log is still on; the old log setting comes back
        // after that.
        if (cds_) {
            if (cds_->Active())
                cds_->SetSavePoint(savePoint_);
            cds_->SetLogChanges(logWasOn_);
        }
    }

private:
    TClientDataSet* cds_ = nullptr;
    // The log setting found at the start, put back by both Commit and Undo.
    bool logWasOn_ = true;
    int savePoint_ = 0;
    // Filled for a TtvnSQLDataSet; otherwise empty, and the client data set's save point, if there
    // is one, does the work alone.
    std::optional<TTransactionScope> scope_;
    bool finished_ = false;
};

}  // namespace

TBaseJsonDataSet::TBaseJsonDataSet(TDataSet* dataSet, const QString& jsClassName)
    : dataSet_(dataSet), jsClassName_(jsClassName) {}

TBaseJsonDataSet::~TBaseJsonDataSet() {
    if (CloseOnFree && dataSet_) {
        // An exception leaving a destructor would end the program, so a failing Close is
        // swallowed.
        try {
            dataSet_->Close();
        } catch (const std::exception&) {
        }
    }
}

// A name that is already listed in another case is ignored; the list is kept sorted without regard
// to case.
void TBaseJsonDataSet::AddServerField(const QString& fieldName) {
    for (const QString& name : serverFields_)
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return;
    serverFields_ << fieldName;
    std::sort(serverFields_.begin(), serverFields_.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Accepts commas or semicolons and drops white space: "Id, Line_No" is kept as "ID;LINE_NO" for
// Locate and as the list ID, LINE_NO for reading single keys. IsKeyField relies on the upper case.
void TBaseJsonDataSet::SetKeyFields(const QString& keyFields) {
    QString text = keyFields;
    text.replace(u',', u';');
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    keyFields_ = text.toUpper();
    keyList_ = keyFields_.isEmpty() ? QStringList() : keyFields_.split(u';', Qt::KeepEmptyParts);
}

bool TBaseJsonDataSet::IsKeyField(const TField& field) const {
    return keyList_.contains(field.FieldName().toUpper());
}

// DoAfterOpen runs when this call did the opening, not when the data set was already active.
void TBaseJsonDataSet::OpenDataSet() {
    if (!dataSet_->Active()) {
        dataSet_->Open();
        DoAfterOpen();
    }
}

// --- rows to JSON ----------------------------------------------------------------------------------

QString TBaseJsonDataSet::GetJsonName(const TField& field) { return field.FieldName(); }

QString TBaseJsonDataSet::FieldToJsonValue(TField& field) {
    if (field.IsNull())
        return QStringLiteral("null");
    if (IsNumericField(field))
        return NumberText(field);
    if (field.DataType() == TFieldType::ftBoolean)
        return BoolToJson(field.AsBoolean());
    // Key text keeps its blanks so that the value sent back still matches the row; other text is
    // trimmed.
    const QString text = IsKeyField(field) ? field.AsString() : field.AsString().trimmed();
    return u'"' + JsonEscape(text) + u'"';
}

QString TBaseJsonDataSet::GetAdditionalJson(TDataSet&) { return QString(); }

QString TBaseJsonDataSet::RecordToJson(TDataSet& ds) {
    // A row being inserted is not yet counted, so the state is tested first; NewJsonInstance
    // depends on this to get its unposted row written.
    if (ds.State() != dsInsert && ds.IsEmpty())
        return QStringLiteral("null");
    QStringList members;
    for (TField* field : ds.Fields()) {
        if (!field->Visible())
            continue;
        // Name and value go into one arg call, which replaces both marks in a single pass. With
        // chained calls a "%2" inside a field name would be taken for a mark.
        members << QStringLiteral("\"%1\": %2").arg(JsonEscape(GetJsonName(*field)), FieldToJsonValue(*field));
    }
    const QString extra = GetAdditionalJson(ds);
    if (!extra.isEmpty())
        members << extra;
    const QString body = members.join(QStringLiteral(", "));
    return IncludeDestroy ? QStringLiteral("{ %1, \"_destroy\": false }").arg(body) : QStringLiteral("{ %1 }").arg(body);
}

QString TBaseJsonDataSet::GetJsonInstance() {
    OpenDataSet();
    return RecordToJson(*dataSet_);
}

QJsonObject TBaseJsonDataSet::JsonObject() {
    // toObject gives an empty object for a value that is not an object, such as the null written
    // for an empty data set.
    const QJsonValue value = StrToJsonValue(JsonInstance());
    return value.toObject();
}

// Exactly MaxRecords rows still pass. JsonPacket calls this too, so the limit applies to the whole
// data set and not to one packet.
void TBaseJsonDataSet::CheckRecordLimit() {
    OpenDataSet();
    if (GetRecordCount() > MaxRecords)
        throw EJsonTooManyRecords();
}

// Writes rows from firstRow, counted from 1. maxRows limits the rows visited, not the rows
// written, so rows refused by IncludeRecord use it up as well. The data set stays where the walk
// ended.
QString TBaseJsonDataSet::RowsToArray(int firstRow, int maxRows, bool consultIncludeRecord) {
    TControlsDisabled quiet(dataSet_);
    dataSet_->First();
    // MoveBy answers how many rows it really moved; fewer than asked for means that the start lies
    // past the end.
    if (firstRow > 1 && dataSet_->MoveBy(firstRow - 1) < firstRow - 1)
        return QStringLiteral("[  ]");  // the packet starts beyond the last row
    QStringList rows;
    int written = 0;
    while (!dataSet_->Eof() && written < maxRows) {
        if (!consultIncludeRecord || IncludeRecord()) {
            // A data set that fetches on demand may hold fewer rows than it delivers.
            if (rows.size() >= MaxRecords)
                throw EJsonTooManyRecords();
            rows << RecordToJson(*dataSet_);
        }
        ++written;
        dataSet_->Next();
    }
    if (rows.isEmpty())
        return QStringLiteral("[  ]");
    return QStringLiteral("[ %1 ]").arg(rows.join(QStringLiteral(" , ")));
}

QString TBaseJsonDataSet::GetJsonInstances() {
    CheckRecordLimit();
    return RowsToArray(1, INT_MAX, true);
}

QJsonArray TBaseJsonDataSet::JsonArray() { return StrToJsonArray(JsonInstances()); }

QString TBaseJsonDataSet::JsonPacket(int packetNumber) {
    CheckRecordLimit();
    // With 50 rows a packet, packet 3 starts at row 2 * 50 + 1 = 101. Packet numbers below 1 count
    // as 1 and a packet size below 1 as 1. The 64-bit product keeps a huge packet number from
    // overflowing before it is compared with INT_MAX.
    const qint64 first = qint64(qMax(packetNumber, 1) - 1) * qMax(PacketRecords, 1) + 1;
    if (first > INT_MAX)
        return QStringLiteral("[  ]");
    return RowsToArray(int(first), qMax(PacketRecords, 1), false);
}

int TBaseJsonDataSet::NumPackets() {
    OpenDataSet();
    const int count = GetRecordCount();
    const int per = qMax(PacketRecords, 1);
    if (count <= 0)
        return 0;
    // A partly filled last packet counts: 101 rows at 50 a packet give 2 + 1 = 3.
    return count / per + (count % per ? 1 : 0);
}

QString TBaseJsonDataSet::JsonPacketNumbers() {
    QStringList numbers;
    const int packets = NumPackets();
    for (int i = 1; i <= packets; ++i)
        numbers << QString::number(i);
    return u'[' + numbers.join(QStringLiteral(", ")) + u']';
}

// Describes a fresh row without touching the real data set: a client data set in memory gets the
// same fields, and one row is appended, filled by InitNewInstance, written out and cancelled, so
// it is never posted.
QString TBaseJsonDataSet::NewJsonInstance() {
    OpenDataSet();
    TClientDataSet blank;
    blank.SetName(dataSet_->Name());
    for (TField* field : dataSet_->Fields())
        blank.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size());
    BeforeNewInstance();
    blank.CreateDataSet();
    // RecordToJson leaves out invisible fields, so the visibility has to be copied for a new row
    // to have the same members as a stored one.
    for (TField* field : dataSet_->Fields())
        blank.FieldByName(field->FieldName())->SetVisible(field->Visible());
    blank.Append();
    try {
        InitNewInstance(blank);
        const QString text = RecordToJson(blank);
        blank.Cancel();
        return text;
    } catch (...) {
        blank.Cancel();
        throw;
    }
}

int TBaseJsonDataSet::GetRecordCount() { return dataSet_->RecordCount(); }

QVariant TBaseJsonDataSet::GetFieldValue(const QString& fieldName) {
    return dataSet_->FieldByName(fieldName)->Value();
}

// GetEmptyValueText may settle the text first. Otherwise the field called fieldName and the
// numeric fields give null, a boolean gives false and the rest an empty string.
void TBaseJsonDataSet::GetEmptyJsonValue(TField& field, const QString& fieldName, QString& text) {
    if (GetEmptyValueText(field, text))
        return;
    if (field.FieldName().compare(fieldName, Qt::CaseInsensitive) == 0 || IsNumericField(field))
        text = QStringLiteral("null");
    else if (field.DataType() == TFieldType::ftBoolean)
        text = QStringLiteral("false");
    else
        text = QStringLiteral("\"\"");
}

bool TBaseJsonDataSet::GetEmptyValueText(TField&, QString&) { return false; }

// --- JSON to rows ----------------------------------------------------------------------------------

void TBaseJsonDataSet::JsonToFieldValue(const QJsonObject& jo, const QString& name, QVariant& value, TFieldType type) {
    value = GetJsonPairValue(jo, name, type);
}

// A field whose type has no JSON mapping is left as it is, while an invalid value clears the
// field. The last argument, false for insert and true for update, makes no difference here.
void TBaseJsonDataSet::SetFieldFromJson(const QJsonObject& jo, TField& field, bool) {
    if (!JsonFieldTypeIsMapped(field.DataType()))
        return;
    QVariant value;
    JsonToFieldValue(jo, GetJsonName(field), value, field.DataType());
    if (value.isValid())
        field.SetValue(value);
    else
        field.Clear();
}

// Invisible fields are filled too if the object has them, unlike in an update. A server field
// comes to the second branch when it is read-only or its member is absent.
void TBaseJsonDataSet::SetFieldsForInsert(const QJsonObject& jo) {
    for (TField* field : dataSet_->Fields()) {
        if (!field->ReadOnly() && jo.contains(GetJsonName(*field))) {
            SetFieldFromJson(jo, *field, false);
        } else if (serverFields_.contains(field->FieldName(), Qt::CaseInsensitive)) {
            // The server's value is written even into a field the person may not edit.
            const bool readOnly = field->ReadOnly();
            field->SetReadOnly(false);
            try {
                SetFieldFromJson(jo, *field, false);
            } catch (...) {
                // The read-only flag is restored on the failing path as well, or the field would
                // stay editable for later use.
                field->SetReadOnly(readOnly);
                throw;
            }
            field->SetReadOnly(readOnly);
        }
    }
}

// A member the object lacks leaves its field unchanged, so a partial object is enough for an
// update.
void TBaseJsonDataSet::SetFieldsForUpdate(const QJsonObject& jo) {
    for (TField* field : dataSet_->Fields()) {
        if (field->Visible() && !field->ReadOnly() && jo.contains(GetJsonName(*field)))
            SetFieldFromJson(jo, *field, true);
    }
}

void TBaseJsonDataSet::GetKeyValue(const QJsonObject& jo, const QString& keyFieldName, QVariant& value) {
    OpenDataSet();
    TField* key = dataSet_->FindField(keyFieldName);
    if (!key)
        throw EJsonError(QStringLiteral("Unable to locate %1, key field %2 not in dataset").arg(jsClassName_, keyFieldName));
    // The value is looked up under the field's JSON name, the one RecordToJson writes, which need
    // not be the key field's own name.
    JsonToFieldValue(jo, GetJsonName(*key), value, key->DataType());
}

// Moves to the row with the object's key values, ignoring case, and answers whether there is one.
// Raises when no key fields are set or a key is not in the data set.
bool TBaseJsonDataSet::LocateObject(const QJsonObject& jo) {
    OpenDataSet();
    if (keyList_.isEmpty())
        throw EJsonError(QStringLiteral("Unable to locate %1, no key fields specified").arg(jsClassName_));
    QVariant keyValues;
    // Locate gets a plain value for one key and a list for several, in the order of keyFields_.
    if (keyList_.size() == 1) {
        GetKeyValue(jo, keyList_.first(), keyValues);
    } else {
        QVariantList values;
        for (const QString& key : keyList_) {
            QVariant v;
            GetKeyValue(jo, key, v);
            values << v;
        }
        keyValues = values;
    }
    dataSet_->First();
    return dataSet_->Locate(keyFields_, keyValues, {loCaseInsensitive});
}

// Counts from 0, so the row with RecNo 1 gives 0; -1 means not found. A hit leaves the data set on
// that row.
int TBaseJsonDataSet::IndexOfKey(const QVariant& keyValue) {
    OpenDataSet();
    if (!dataSet_->Locate(keyFields_, keyValue))
        return -1;
    return dataSet_->RecNo() - 1;
}

// A key without a row is passed over silently.
void TBaseJsonDataSet::DeleteByKey(const QVariant& keyValue) {
    OpenDataSet();
    QString fields = keyFields_;
    fields.replace(u',', u';');
    dataSet_->First();
    if (dataSet_->Locate(fields, keyValue))
        dataSet_->Delete();
}

QVariant TBaseJsonDataSet::Lookup(const QString& lookupKey, const QVariant& lookupValue, const QString& resultFields) {
    OpenDataSet();
    dataSet_->First();
    return dataSet_->Lookup(lookupKey, lookupValue, resultFields);
}

// RecordToJson writes "_destroy": false when IncludeDestroy is set, so the presence of the member
// is not enough: its text must be true.
bool TBaseJsonDataSet::IsDestroyRequest(const QJsonObject& jo) {
    return jo.contains(QStringLiteral("_destroy")) && GetJsonPairText(jo, QStringLiteral("_destroy")) == u"true";
}

// Leaves the action as the caller set it unless the object asks to be destroyed; SaveObject starts
// with jsaSave.
void TBaseJsonDataSet::GetSaveAction(const QJsonObject& jo, TJsonSaveAction& action) {
    OpenDataSet();
    if (IsDestroyRequest(jo))
        action = jsaDelete;
}

// Errors are raised to the caller, whereas a failed edit in UpdateObject comes back as a false
// result.
QString TBaseJsonDataSet::InsertObject(const QJsonObject& jo) {
    OpenDataSet();
    try {
        dataSet_->Insert();
        SetFieldsForInsert(jo);
        // Posts the pending row; until then its values are just in the edit buffer.
        dataSet_->CheckBrowseMode();
    } catch (...) {
        // A half-filled row must never be posted by the next operation's browse check.
        if (dataSet_->IsEditing())
            dataSet_->Cancel();
        throw;
    }
    QString extra;
    AfterPostRecord(jo, false, extra);
    return JsonResult(true, QString(), extra);
}

// An object whose key matches no row is inserted instead.
QString TBaseJsonDataSet::UpdateObject(const QJsonObject& jo) {
    try {
        if (!LocateObject(jo))
            return InsertObject(jo);
    } catch (const std::exception& e) {
        if (dataSet_->IsEditing())
            dataSet_->Cancel();
        throw EJsonError(QStringLiteral("Unable to locate %1 for update, reason: %2").arg(jsClassName_, ExceptionMessage(e)));
    }
    try {
        dataSet_->Edit();
        SetFieldsForUpdate(jo);
        dataSet_->CheckBrowseMode();
        QString extra;
        AfterPostRecord(jo, true, extra);
        return JsonResult(true, QString(), extra);
    } catch (const std::exception& e) {
        if (dataSet_->IsEditing())
            dataSet_->Cancel();
        return JsonResult(false, ExceptionMessage(e));
    }
}

// With ignoreLocate a missing row counts as success, so deleting the same object twice through a
// save does no harm; Delete passes false and reports it.
QString TBaseJsonDataSet::DeleteObject(const QJsonObject& jo, bool ignoreLocate) {
    try {
        if (LocateObject(jo)) {
            BeforeDeleteRecord(jo);
            dataSet_->Delete();
            return JsonResult(true);
        }
        if (ignoreLocate)
            return JsonResult(true);
        return JsonResult(false, QStringLiteral("Unable to locate %1 for deletion").arg(jsClassName_));
    } catch (const std::exception& e) {
        return JsonResult(false, QStringLiteral("Unable to delete %1, reason: %2").arg(jsClassName_, ExceptionMessage(e)));
    }
}

QString TBaseJsonDataSet::SaveObject(const QJsonObject& jo) {
    TJsonSaveAction action = jsaSave;
    GetSaveAction(jo, action);
    if (action == jsaDelete)
        return DeleteObject(jo, true);
    if (action == jsaSkip)
        return JsonResult(true);
    bool isNew = false;
    // One empty key is enough to make the object new: order 7 with an empty line number is
    // inserted. A key of 0 has the text "0" and goes to UpdateObject. Without key fields the loop
    // finds nothing, and LocateObject then raises.
    for (const QString& key : keyList_) {
        QVariant value;
        GetKeyValue(jo, key, value);
        if (!value.isValid() || value.toString().isEmpty())
            isNew = true;
    }
    const QString answer = isNew ? InsertObject(jo) : UpdateObject(jo);
    AfterSaveObject(jo, action);
    return answer;
}

// Stops at the first false answer, without calling AfterSaveArray; the elements already saved are
// left for the caller to undo. On success the answer is that of the last element, or a plain true
// result for an empty array.
QString TBaseJsonDataSet::UnguardedSaveArray(const QJsonArray& ja) {
    QString answer = JsonResult(true);
    BeforeSaveArray(ja);
    for (const QJsonValue& element : ja) {
        if (!element.isObject())
            throw EJsonError(QStringLiteral("Json Array member is not a Json Object"));
        const QJsonObject jo = element.toObject();
        answer = IsDestroyRequest(jo) ? DeleteObject(jo, true) : SaveObject(jo);
        if (JsonResultIsFalse(answer))
            return answer;
    }
    AfterSaveArray(ja);
    return answer;
}

QString TBaseJsonDataSet::SaveArrayObject(const QJsonArray& ja) {
    // Must come before the guard, which takes its save point on an open data set.
    OpenDataSet();
    TAllOrNothing unit(dataSet_);
    const QString answer = UnguardedSaveArray(ja);
    if (JsonResultIsFalse(answer)) {
        unit.Undo();
        return answer;
    }
    unit.Commit();
    return answer;
}

QString TBaseJsonDataSet::Insert(const QString& json) { return InsertObject(StrToJsonObject(json)); }
QString TBaseJsonDataSet::Update(const QString& json) { return UpdateObject(StrToJsonObject(json)); }
QString TBaseJsonDataSet::Delete(const QString& json) { return DeleteObject(StrToJsonObject(json), false); }
QString TBaseJsonDataSet::Save(const QString& json) { return SaveObject(StrToJsonObject(json)); }
QString TBaseJsonDataSet::SaveArray(const QString& json) { return SaveArrayObject(StrToJsonArray(json)); }
bool TBaseJsonDataSet::Locate(const QString& json) { return LocateObject(StrToJsonObject(json)); }

// Reopening runs DoAfterOpen again; the former current row is not looked up.
void TBaseJsonDataSet::Refresh() {
    dataSet_->Close();
    OpenDataSet();
}

// --- answers ---------------------------------------------------------------------------------------

QString TBaseJsonDataSet::JsonResult(bool value, const QString& msg) { return MakeJsonResult(value, msg); }

QString TBaseJsonDataSet::JsonResult(bool value, const QString& msg, const QString& additionalJson) {
    return MakeJsonResult(value, msg, additionalJson);
}

// Puts the row's JSON under the class name beside the result, and adds a message member if there
// is a text.
QString TBaseJsonDataSet::JsonResult(bool value, TDataSet& ds, const QString& msg) {
    const QString row = RecordToJson(ds);
    if (msg.isEmpty())
        return QStringLiteral("{ \"result\":%1 , \"%2\":%3 }").arg(BoolToJson(value), JsonEscape(jsClassName_), row);
    return QStringLiteral("{ \"result\":%1 , \"%2\":%3, \"message\":\"%4\" }")
        .arg(BoolToJson(value), JsonEscape(jsClassName_), row, JsonEscape(msg));
}

QString TBaseJsonDataSet::JsonException(const std::exception& error) { return JsonExceptionResult(error); }
