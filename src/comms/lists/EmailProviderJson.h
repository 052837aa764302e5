#pragma once
// The record sets that turn a list provider's replies into rows of a caller's client data set: each
// empties the data set when made, keys its rows on "id", and leaves the data set open when freed. A
// member fills the field of its own name; the contact record sets also take a contact's first
// "email_addresses" element's "email_address" into the field "email_addresses" and its first
// "custom_fields" element's "value" (without double quotes) into "custom_fields", leaving either
// empty when the array is.
#include "comms/CommsExport.h"
#include "components/json/BaseJsonDataSet.h"

class TClientDataSet;

class OSTRIVO_COMMS_EXPORT TJsonEmailProviderRecords : public TBaseJsonDataSet {
public:
    TJsonEmailProviderRecords(TClientDataSet& dataSet, const QString& className);
    // Stores the array's objects; raises EEmailProviderError when one is refused.
    void Store(const QJsonArray& objects);

protected:
    // New rows go after the last one, so the rows keep the provider's order.
    QString InsertObject(const QJsonObject& jo) override;
};

class OSTRIVO_COMMS_EXPORT TJsonEmailProviderContacts : public TJsonEmailProviderRecords {
public:
    explicit TJsonEmailProviderContacts(TClientDataSet& dataSet, const QString& className = QStringLiteral("Contact"))
        : TJsonEmailProviderRecords(dataSet, className) {}
};

class OSTRIVO_COMMS_EXPORT TJsonSendGridLists : public TJsonEmailProviderRecords {
public:
    explicit TJsonSendGridLists(TClientDataSet& dataSet) : TJsonEmailProviderRecords(dataSet, QStringLiteral("List")) {}
};

class OSTRIVO_COMMS_EXPORT TJsonSendGridContacts : public TJsonEmailProviderContacts {
public:
    explicit TJsonSendGridContacts(TClientDataSet& dataSet) : TJsonEmailProviderContacts(dataSet) {}

protected:
    void SetFieldFromJson(const QJsonObject& jo, TField& field, bool isUpdate) override;
};

class OSTRIVO_COMMS_EXPORT TJsonConstantContactLists : public TJsonEmailProviderRecords {
public:
    explicit TJsonConstantContactLists(TClientDataSet& dataSet) : TJsonEmailProviderRecords(dataSet, QStringLiteral("List")) {}
};

class OSTRIVO_COMMS_EXPORT TJsonConstantContactContacts : public TJsonEmailProviderRecords {
public:
    explicit TJsonConstantContactContacts(TClientDataSet& dataSet)
        : TJsonEmailProviderRecords(dataSet, QStringLiteral("Contact")) {}

protected:
    void SetFieldFromJson(const QJsonObject& jo, TField& field, bool isUpdate) override;
};

// The contact override shared by both providers' contact record sets: true when it handled the field.
OSTRIVO_COMMS_EXPORT bool SetContactFieldFromJson(const QJsonObject& jo, TField& field);
