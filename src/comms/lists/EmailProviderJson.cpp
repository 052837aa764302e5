#include "comms/lists/EmailProviderJson.h"

#include "comms/lists/ExternalEmailProvider.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QJsonArray>

TJsonEmailProviderRecords::TJsonEmailProviderRecords(TClientDataSet& dataSet, const QString& className)
    : TBaseJsonDataSet(&dataSet, className) {
    if (!dataSet.Active())
        dataSet.Open();
    dataSet.EmptyDataSet();
    SetKeyFields(QStringLiteral("id"));
}

void TJsonEmailProviderRecords::Store(const QJsonArray& objects) {
    const QString answer = SaveArrayObject(objects);
    if (JsonResultIsFalse(answer))
        throw EEmailProviderError(QStringLiteral("The provider's %1 records could not be stored: %2").arg(JavaScriptClassName(), answer));
}

QString TJsonEmailProviderRecords::InsertObject(const QJsonObject& jo) {
    OpenDataSet();
    TDataSet& ds = *DataSet();
    try {
        ds.Append();
        SetFieldsForInsert(jo);
        ds.CheckBrowseMode();
    } catch (...) {
        if (ds.IsEditing())
            ds.Cancel();
        throw;
    }
    return JsonResult(true);
}

bool SetContactFieldFromJson(const QJsonObject& jo, TField& field) {
    const QString name = field.FieldName();
    if (name == QLatin1String("email_addresses")) {
        const QJsonArray addresses = jo.value(name).toArray();
        if (addresses.isEmpty())
            field.Clear();
        else
            field.SetValue(GetJsonPairText(addresses.first().toObject(), QStringLiteral("email_address")));
        return true;
    }
    if (name == QLatin1String("custom_fields")) {
        const QJsonArray custom = jo.value(name).toArray();
        if (custom.isEmpty())
            field.Clear();
        else
            field.SetValue(GetJsonPairText(custom.first().toObject(), QStringLiteral("value")).remove(u'"'));
        return true;
    }
    return false;
}

void TJsonSendGridContacts::SetFieldFromJson(const QJsonObject& jo, TField& field, bool isUpdate) {
    if (!SetContactFieldFromJson(jo, field))
        TJsonEmailProviderContacts::SetFieldFromJson(jo, field, isUpdate);
}

void TJsonConstantContactContacts::SetFieldFromJson(const QJsonObject& jo, TField& field, bool isUpdate) {
    if (!SetContactFieldFromJson(jo, field))
        TJsonEmailProviderRecords::SetFieldFromJson(jo, field, isUpdate);
}
