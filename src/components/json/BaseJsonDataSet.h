#pragma once
// The bridge between one data set and JSON texts: rows become objects (one per row, an array for all
// rows or for one packet of rows), and objects sent back are applied by key (insert, update, delete,
// or "save": insert or update). Operations answer with a small result text ({ "result":true } and its
// variants) instead of raising, except where a comment says otherwise.
//
// The record set does not own its data set, opens it when an operation first needs it, and closes it
// when destroyed only with CloseOnFree. Descendants usually override SetFieldFromJson only.
//
// Saving an array is all or nothing: the elements are applied under a save point of the client data
// set and, for a data set that writes each post to the database, inside one database transaction
// (joined to the caller's under an SQL save point); the first refused element undoes every element
// before it.
#include "components/ComponentsExport.h"
#include "components/json/JsonUtils.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <climits>
#include <exception>
#include <map>

class TDataSet;
class TField;

// More rows would be written than MaxRecords allows.
class OSTRIVO_COMPONENTS_EXPORT EJsonTooManyRecords : public EJsonError {
public:
    EJsonTooManyRecords()
        : EJsonError(QStringLiteral("Too many matches found.  Please provide a more specific request.")) {}
};

enum TJsonSaveAction { jsaSave, jsaSkip, jsaDelete };

class OSTRIVO_COMPONENTS_EXPORT TBaseJsonDataSet {
public:
    // `jsClassName` names the record kind in answers and messages.
    TBaseJsonDataSet(TDataSet* dataSet, const QString& jsClassName);
    virtual ~TBaseJsonDataSet();
    TBaseJsonDataSet(const TBaseJsonDataSet&) = delete;
    TBaseJsonDataSet& operator=(const TBaseJsonDataSet&) = delete;

    bool CloseOnFree = false;
    // Every object written carries "_destroy": false.
    bool IncludeDestroy = false;
    // The most rows one text may hold; packets of PacketRecords rows.
    int MaxRecords = INT_MAX;
    int PacketRecords = INT_MAX;
    // Fields whose value always comes from the object on insert, even when read-only; kept sorted,
    // without regard to case, without duplicates.
    void AddServerField(const QString& fieldName);
    const QStringList& ServerFields() const { return serverFields_; }
    // Kept for descendants; no operation of the base reads it.
    std::map<QString, QVariant> PreExistingKeys;

    TDataSet* DataSet() const { return dataSet_; }
    const QString& JavaScriptClassName() const { return jsClassName_; }
    // "A, b;c" is kept as "A;B;C".
    void SetKeyFields(const QString& keyFields);
    const QString& KeyFields() const { return keyFields_; }
    const QStringList& KeyList() const { return keyList_; }

    // --- rows as JSON
    QString JsonInstance() { return GetJsonInstance(); }
    QJsonObject JsonObject();
    // Raises EJsonTooManyRecords when the open data set has more rows than MaxRecords.
    QString JsonInstances() { return GetJsonInstances(); }
    QJsonArray JsonArray();
    // The object of a blank new row.
    QString NewJsonInstance();
    int NumPackets();
    int RecordCount() { return GetRecordCount(); }

    // --- applying JSON
    void OpenDataSet();
    // Each parses the text (EJsonParseError reaches the caller) and answers.
    QString Insert(const QString& json);
    QString Update(const QString& json);
    QString Delete(const QString& json);
    QString Save(const QString& json);
    QString SaveArray(const QString& json);
    bool Locate(const QString& json);

    // Raises whatever inserting raises (the insert is cancelled first).
    virtual QString InsertObject(const QJsonObject& jo);
    // Not found: inserts. A refused field or post answers false; a failed search raises
    // "Unable to locate %s for update, reason: %s".
    virtual QString UpdateObject(const QJsonObject& jo);
    QString SaveObject(const QJsonObject& jo);
    virtual QString DeleteObject(const QJsonObject& jo, bool ignoreLocate);
    QString SaveArrayObject(const QJsonArray& ja);
    // Positions on the object's row by its key values (without regard to case). Raises
    // "Unable to locate %s, no key fields specified" without key fields.
    bool LocateObject(const QJsonObject& jo);
    QVariant Lookup(const QString& lookupKey, const QVariant& lookupValue, const QString& resultFields);

    virtual QString JsonPacket(int packetNumber);
    virtual QString JsonPacketNumbers();
    virtual void Refresh();

    // --- answers
    QString JsonResult(bool value, const QString& msg = QString());
    QString JsonResult(bool value, const QString& msg, const QString& additionalJson);
    // { "result":..., "<kind>":<the data set's current row> } with , "message":"..." when given.
    QString JsonResult(bool value, TDataSet& ds, const QString& msg);
    QString JsonException(const std::exception& error);
    bool JsonResultIsTrue(const QString& jsonResult) const { return JsonTextResultIsTrue(jsonResult); }
    bool JsonResultIsFalse(const QString& jsonResult) const { return JsonTextResultIsFalse(jsonResult); }

protected:
    // Further members ("name": value, ...) appended to every object written for that data set.
    virtual QString GetAdditionalJson(TDataSet& ds);
    virtual void DoAfterOpen() {}
    // The member "_destroy" reads exactly "true".
    virtual bool IsDestroyRequest(const QJsonObject& jo);
    virtual void AfterSaveArray(const QJsonArray&) {}
    virtual void AfterSaveObject(const QJsonObject&, TJsonSaveAction) {}
    virtual void BeforeNewInstance() {}
    virtual void BeforeSaveArray(const QJsonArray&) { OpenDataSet(); }
    virtual void GetSaveAction(const QJsonObject& jo, TJsonSaveAction& action);
    virtual void BeforeDeleteRecord(const QJsonObject&) {}
    virtual void DeleteByKey(const QVariant& keyValue);
    virtual void SetFieldsForInsert(const QJsonObject& jo);
    // A descendant's own text for an empty value of the field; false for none.
    virtual bool GetEmptyValueText(TField& field, QString& text);
    // The row number less one of the key value's row; -1 when none.
    virtual int IndexOfKey(const QVariant& keyValue);
    virtual void InitNewInstance(TDataSet&) {}
    virtual void SetFieldsForUpdate(const QJsonObject& jo);
    virtual QString GetJsonName(const TField& field);
    virtual QString FieldToJsonValue(TField& field);
    // "null" for a data set without rows.
    virtual QString RecordToJson(TDataSet& ds);
    virtual QString GetJsonInstance();
    virtual QString GetJsonInstances();
    virtual QVariant GetFieldValue(const QString& fieldName);
    // The member of the key field's JSON name, read by the key field's type. Raises
    // "Unable to locate %s, key field %s not in dataset".
    virtual void GetKeyValue(const QJsonObject& jo, const QString& keyFieldName, QVariant& value);
    virtual int GetRecordCount();
    // Rows for which it is false are left out of JsonInstances.
    virtual bool IncludeRecord() { return true; }
    virtual void JsonToFieldValue(const QJsonObject& jo, const QString& name, QVariant& value, TFieldType type);
    // "null" (for the named field or a numeric one), "false" (Boolean) or "\"\"".
    virtual void GetEmptyJsonValue(TField& field, const QString& fieldName, QString& text);
    // Extra members for the success answer of an insert or update.
    virtual void AfterPostRecord(const QJsonObject&, bool /*isUpdate*/, QString& additionalJson) {
        additionalJson.clear();
    }
    // Copies the member of the field's JSON name into the field; Null clears it. A member of a type
    // that has no JSON reader (blobs) leaves the field as it is.
    virtual void SetFieldFromJson(const QJsonObject& jo, TField& field, bool isUpdate);

private:
    bool IsKeyField(const TField& field) const;
    QString RowsToArray(int firstRow, int maxRows, bool consultIncludeRecord);
    void CheckRecordLimit();
    QString UnguardedSaveArray(const QJsonArray& ja);

    TDataSet* dataSet_;
    QString jsClassName_;
    QString keyFields_;
    QStringList keyList_;
    QStringList serverFields_;
};
