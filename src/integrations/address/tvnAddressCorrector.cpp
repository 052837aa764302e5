/*
 * Verifies postal addresses with the label service, writes the corrections back and looks up
 * districts and counties. VerifyDatasetAddress copies the bound record into InputAddress, lets
 * VerifyAddress replace it with the service's version, then compares and writes field by field
 * through Put. Put edits the data set or, in batch mode, collects values that WriteBatchRow sends
 * as one update by key, in one transaction with the audit rows. Districts come from a ZIP table or
 * from the web lookup, whose answer is kept per record key. Options must be set before SetActive,
 * which checks the account and binds the fields.
 */
#include "integrations/address/tvnAddressCorrector.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "records/districts/GoogleDistrictInfo.h"

#include <QDateTime>
#include <QThread>
#include <stdexcept>

namespace {

const QString kNotActive = QStringLiteral("Endicia account is not active.  Please contact TVR Support.");
const QString kCountyNeedsWeb = QStringLiteral("County field requires Google API subscription.  Please contact TVR Support.");
const QString kAuditUser = QStringLiteral("Address Verification");

// Columns compared without regard to case and stored in upper case. The names are matched exactly,
// in upper case.
bool IsCaselessField(const QString& name) {
    return name == QLatin1String("CITY") || name == QLatin1String("ADDRESS_1") || name == QLatin1String("ADDRESS_2");
}

}  // namespace

// Both database aliases start as the program's own and can be changed separately. LabelService and
// WebPause are replaceable functions, so another port can be put in or the pause before a web
// request dropped without touching the lookups.
TtvnAddressCorrector::TtvnAddressCorrector(TDataSource* source) : DataSource(source) {
    DistrictDatabaseName = ProgramDatabaseName();
    UpdateDatabaseName = ProgramDatabaseName();
    LabelService = [] { return GetEwsLabelServiceSoap(); };
    WebPause = [] { QThread::msleep(750); };
}

TtvnAddressCorrector::~TtvnAddressCorrector() {
    if (active_) active_ = false;
}

void TtvnAddressCorrector::SetProcessOptions(int options) { ProcessOptionSet = options; }
int TtvnAddressCorrector::ProcessOptions() const { return ProcessOptionSet; }
void TtvnAddressCorrector::SetUseGoogleAPI(bool use) { UseGoogleAPI = use; }
void TtvnAddressCorrector::SetGoogleAPIKey(const QString& key) { GoogleAPIKey = key; }
void TtvnAddressCorrector::SetEndiciaPassphrase(const QString& passphrase) { EndiciaPassphrase = passphrase; }
void TtvnAddressCorrector::SetLibraryFolder(const QString& folder) { DLLDirectory = folder; }

// Without a handler the message is dropped, so callers have to go by the state, such as Active(),
// and not by the message.
void TtvnAddressCorrector::Notify(const QString& message) const {
    if (ShowMessage) ShowMessage(message);
}

// DistrictOptions holds one bit per kind, at the position of the enum value: value 2 is tested
// with the mask 4.
bool TtvnAddressCorrector::DistrictOption(TtvnDistrictOption option) const { return (DistrictOptions & (1 << option)) != 0; }

// Switching on checks the account only when address verification is among the options, and a
// refusal does not raise: the object stays inactive, EndiciaStatus_ is esFailed and the message
// goes to Notify. Exceptions from the settings or the transfer do reach the caller, with active_
// still false. Switching on twice is harmless, since the second call returns before the account
// check.
void TtvnAddressCorrector::SetActive(bool active) {
    if (!active) {
        active_ = false;
        fieldsBound_ = false;
        return;
    }
    if (active_) return;
    if (ProcessOptionSet & voAddress) {
        // Without a pass phrase the account check could not succeed, so nothing is sent.
        if (EndiciaPassphrase.isEmpty()) {
            EndiciaStatus_ = esFailed;
            Notify(kNotActive);
            return;
        }
        AccountStatusRequest request;
        request.RequestID = QStringLiteral("x");
        request.RequesterID = LabelServiceRequesterID();
        request.Intermediary = LabelServiceIntermediary(EndiciaPassphrase);
        const AccountStatusResponse2 answer = LabelService()->GetAccountStatus(request);
        status_ = answer.Status;
        if (answer.Status != 0) {
            EndiciaStatus_ = esFailed;
            Notify(kNotActive);
            return;
        }
        verificationAvailable_ = true;
        EndiciaStatus_ = esOK;
        // Only a notice: activation goes on, and just the county lookup is unavailable.
        if (!SourceCountyFieldName.isEmpty() && !UseGoogleAPI && !UseCountyLookupFromZip) Notify(kCountyNeedsWeb);
        SetupAddressFields();
    }
    // Reached with the fields unbound when verification is not among the options; a table lookup
    // by the record's ZIP still needs them.
    if ((ProcessOptionSet & voDistrict) && !fieldsBound_) SetupAddressFields();
    active_ = true;
}

// Binding is no more than a flag saying that a data set is attached. Fields are looked up by name
// at each use, so no field pointer goes stale when the data set is rebuilt with other columns.
bool TtvnAddressCorrector::SetupAddressFields() {
    fieldsBound_ = DataSource && DataSource->DataSet();
    return fieldsBound_;
}

// Null stands for "not taking part": unbound, no name configured, or no such column. Text, Differs
// and Put build on this, so a column that is not configured is read as blank and skipped on
// writing.
TField* TtvnAddressCorrector::Bound(const QString& name) const {
    if (!fieldsBound_ || name.isEmpty() || !DataSource || !DataSource->DataSet()) return nullptr;
    return DataSource->DataSet()->FindField(name);
}

QString TtvnAddressCorrector::Text(const QString& fieldName) const {
    const TField* field = Bound(fieldName);
    return field ? field->AsString() : QString();
}

// Sends InputAddress and, on a match, replaces it with the service's version. Returns the return
// code (31 or 32 for a verified address), while status_ keeps the service's overall status. A
// result of 0 means that the account check has not succeeded or that the answer had no code.
int TtvnAddressCorrector::VerifyAddress() {
    if (!verificationAvailable_) return 0;
    ValidateAddressInfoRequest request;
    request.RequesterID = LabelServiceRequesterID();
    request.Intermediary = LabelServiceIntermediary(EndiciaPassphrase);
    ValidateAddressInfo address;
    address.Name = InputAddress.FirstName + QLatin1Char(' ') + InputAddress.LastName;
    // These are plain strings and therefore always set: a blank part goes out as an empty element,
    // not as a missing one.
    address.Address1 = InputAddress.Address1;
    address.Address2 = InputAddress.Address2;
    address.City = InputAddress.City;
    address.State = InputAddress.State;
    address.PostalCode = InputAddress.ZipCode;
    address.Zip4 = InputAddress.Plus4;
    request.Address = address;
    const ValidateAddressInfoResponse2 answer = LabelService()->ValidateAddress(request);
    status_ = answer.Status;
    const int code = answer.ReturnCode();
    if (answer.AddressMatch) {
        const ValidateAddressInfo returned = answer.Address.value_or(ValidateAddressInfo{});
        // Starts blank, so parts the service does not return end up blank instead of keeping the
        // input's text. The first and last name are among them.
        TtvnAddress corrected;
        corrected.Organization = returned.Company.value_or(QString());
        corrected.Address1 = returned.Address1.value_or(QString());
        corrected.Address2 = returned.Address2.value_or(QString());
        corrected.City = returned.City.value_or(QString());
        corrected.State = returned.State.value_or(QString());
        corrected.ZipCode = returned.PostalCode.value_or(QString());
        corrected.Plus4 = returned.Zip4.value_or(QString());
        corrected.Country = returned.CountryCode.value_or(QString());
        corrected.ReturnCode = QString::number(code);
        if (!SourceCountyFieldName.isEmpty()) corrected.County = GetCounty();
        InputAddress = corrected;
    }
    return code;
}

// An unbound column counts as equal and so triggers neither a write nor a date. City and address
// lines ignore case, so "Springfield" equals "SPRINGFIELD"; other columns ignore surrounding
// blanks, so "12345 " equals "12345".
bool TtvnAddressCorrector::Differs(const QString& fieldName, const QString& value) const {
    const TField* field = Bound(fieldName);
    if (!field) return false;
    if (IsCaselessField(field->FieldName())) return field->AsString().compare(value, Qt::CaseInsensitive) != 0;
    return field->AsString().trimmed() != value.trimmed();
}

// Writes one value if it differs and tells whether it did. Only changed columns therefore reach
// the audit list and the batch update.
bool TtvnAddressCorrector::Put(const QString& fieldName, QString value) {
    TField* field = Bound(fieldName);
    if (!field || !Differs(fieldName, value)) return false;
    if (IsCaselessField(field->FieldName())) value = value.toUpper();
    // Noted before the field is set, while it still holds the old value.
    if (ProcessOptionSet & voAudit) audit_.push_back({field->FieldName().toUpper(), field->AsString(), value});
    // In batch mode the data set stays as it was; the value waits for WriteBatchRow.
    if (AddressMode == amBatch) {
        batchValues_.emplace_back(field->FieldName(), value);
    } else {
        TDataSet* dataSet = field->DataSet();
        // A record already being edited or inserted is written as it is; only a browsing data set
        // has to be put into edit first.
        if (dataSet->State() == dsBrowse) dataSet->Edit();
        field->SetAsString(value);
    }
    return true;
}

// Verifies the current record and writes what changed. Raises when the data set is not bound or
// not open, and returns 0 without doing anything when the account check has not succeeded. In
// manual mode the edited record is left unposted for the caller.
int TtvnAddressCorrector::VerifyDatasetAddress() {
    if (!verificationAvailable_) return 0;
    if (!fieldsBound_ || !DataSource->DataSet()->Active()) throw std::runtime_error("Address dataset is not ready.");
    TtvnAddress input;
    input.FirstName = Text(SourceFirstNameFieldName);
    input.MI = Text(SourceMIFieldName);
    input.LastName = Text(SourceLastNameFieldName);
    input.Organization = Text(SourceOrganizationFieldName);
    input.Address1 = Text(SourceAddress1FieldName);
    input.Address2 = Text(SourceAddress2FieldName);
    input.City = Text(SourceCityFieldName);
    input.State = Text(SourceStateFieldName);
    input.ZipCode = Text(SourceZipFieldName);
    input.Plus4 = Text(SourcePlus4Field);
    input.County = Text(SourceCountyFieldName);
    bool combinedZip = false;
    // A ten-character ZIP with a blank ZIP+4 column holds both parts: "12345-6789" becomes "12345"
    // and "6789". The flag makes the comparison and the writing below join them again, so the
    // column keeps its combined form.
    if (input.ZipCode.size() == 10 && input.Plus4.isEmpty()) {
        input.Plus4 = input.ZipCode.mid(6, 4);
        input.ZipCode = input.ZipCode.left(5);
        combinedZip = true;
    }
    InputAddress = input;
    const int code = VerifyAddress();
    // Any other code leaves the record, the update table and the audit untouched.
    if (code != 31 && code != 32) return code;

    // Cleared here as well as at the end, because an exception while writing skips the clearing
    // there and would leave a former record's values in the lists.
    audit_.clear();
    batchValues_.clear();
    const TtvnAddress& c = InputAddress;
    const QString joinedZip = c.ZipCode + QLatin1Char('-') + c.Plus4;
    // Decided before anything is written: an organization change alone stamps no date.
    const bool addressDiffers =
        (combinedZip ? Differs(SourceZipFieldName, joinedZip)
                     : Differs(SourceZipFieldName, c.ZipCode) || Differs(SourcePlus4Field, c.Plus4)) ||
        Differs(SourceAddress1FieldName, c.Address1) || Differs(SourceAddress2FieldName, c.Address2) ||
        Differs(SourceCityFieldName, c.City) || Differs(SourceStateFieldName, c.State) ||
        Differs(SourceCountyFieldName, c.County);

    if (AddressMode == amManual && DataSource->DataSet()->State() == dsBrowse) DataSource->DataSet()->Edit();
    if (AddressOptions & aoName) Put(SourceOrganizationFieldName, c.Organization);
    // The date bypasses Put, so it is stamped without an audit entry of its own.
    if (TField* dateField = Bound(SourceDateFieldName); addressDiffers && dateField) {
        if (AddressMode == amBatch) {
            // The batch value is bound as text in ISO form, year first.
            batchValues_.emplace_back(dateField->FieldName(), QDate::currentDate().toString(Qt::ISODate));
        } else {
            if (dateField->DataSet()->State() == dsBrowse) dateField->DataSet()->Edit();
            dateField->SetAsDate(QDate::currentDate());
        }
    }
    if (AddressOptions & aoAddress) {
        Put(SourceAddress1FieldName, c.Address1);
        Put(SourceAddress2FieldName, c.Address2);
        Put(SourceCityFieldName, c.City);
        Put(SourceStateFieldName, c.State);
        Put(SourceCountyFieldName, c.County);
    }
    if (AddressOptions & aoZipCode) {
        // Has to follow the same choice as the comparison above; writing the bare ZIP into a
        // combined column would lose its last four digits.
        if (combinedZip) {
            Put(SourceZipFieldName, joinedZip);
        } else {
            Put(SourceZipFieldName, c.ZipCode);
            Put(SourcePlus4Field, c.Plus4);
        }
        Put(SourceCRFieldName, c.CarrierRoute);
        Put(SourceDPFieldName, c.DPCode);
    }
    // Written whichever address options are set, and not part of the comparison that decides on
    // the date.
    Put(SourceStatusFieldName, c.ReturnCode);

    // Audit rows refer to a member by number, so they are written only when the record's key is
    // the member key.
    const bool memberRow = SourceKeyFieldName.compare(QLatin1String("MEMBER_TABLE_ID"), Qt::CaseInsensitive) == 0;
    if (AddressMode == amBatch || ((ProcessOptionSet & voAudit) && memberRow && !audit_.empty())) {
        // The row update and its audit share one transaction, and the commit is reached only after
        // both have gone through. In manual mode the transaction serves the audit alone.
        TTransactionScope scope(Database(UpdateDatabaseName));
        if (AddressMode == amBatch && !batchValues_.empty()) WriteBatchRow();
        if ((ProcessOptionSet & voAudit) && memberRow && !audit_.empty()) WriteAudit(Text(SourceKeyFieldName).toInt());
        scope.Commit();
    }
    audit_.clear();
    batchValues_.clear();
    return code;
}

// Turns a missing connection into an exception that names the alias, so callers can use the
// reference without a null check.
TDatabase& TtvnAddressCorrector::Database(const QString& alias) const {
    TDatabase* database = Session().FindDatabase(alias);
    if (!database) throw std::runtime_error(QStringLiteral("No open connection %1").arg(alias).toStdString());
    return *database;
}

// Builds one UPDATE from the collected values. Table and column names cannot be bound as
// parameters and go into the text, so each must pass the plain-identifier check; the values are
// all bound. With CITY and STATE changed the SET part reads "CITY = :V0, STATE = :V1". The caller
// makes sure the list is not empty, since a SET without columns is no valid statement.
void TtvnAddressCorrector::WriteBatchRow() {
    if (!IsPlainSqlIdentifier(UpdateTableName) || !IsPlainSqlIdentifier(SourceKeyFieldName))
        throw std::runtime_error("The batch writer's table or key is no plain name");
    QStringList assignments;
    TSqlParamValues values;
    int n = 0;
    for (const auto& [column, value] : batchValues_) {
        if (!IsPlainSqlIdentifier(column)) throw std::runtime_error("A batch column is no plain name");
        // Numbered names keep the parameters apart from one another and from KEYVALUE, whatever
        // the columns are called.
        const QString parameter = QStringLiteral("V%1").arg(n++);
        assignments << column + QStringLiteral(" = :") + parameter;
        values.emplace_back(parameter, value);
    }
    values.emplace_back(QStringLiteral("KEYVALUE"), Text(SourceKeyFieldName));
    ExecOne(Database(UpdateDatabaseName),
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :KEYVALUE").arg(UpdateTableName, assignments.join(QStringLiteral(", ")), SourceKeyFieldName),
            values);
}

// Asks the Firebird system tables whether AUTO_AUDIT has a USER_CODE column, and keeps the answer
// for the object's lifetime: below 0 means not asked yet, then 0 or 1.
bool TtvnAddressCorrector::AuditHasUserCode() {
    if (auditUserCode_ < 0) {
        const QVariant count = SelectOne(Database(DistrictDatabaseName),
                                         QStringLiteral("Select COUNT(*) FROM RDB$RELATION_FIELDS  WHERE (upper(RDB$RELATION_NAME) = 'AUTO_AUDIT') "
                                                        "and  (upper(RDB$FIELD_NAME) = 'USER_CODE')"));
        auditUserCode_ = count.toInt() != 0 ? 1 : 0;
    }
    return auditUserCode_ == 1;
}

// Writes one AUTO_AUDIT row per changed field and one MEMBER_TRANSACTION row, all under the same
// key, which ties the old and new values to the member and the activity. It opens no transaction
// itself and relies on the caller's.
void TtvnAddressCorrector::WriteAudit(int memberTableID) {
    TDatabase& database = Database(UpdateDatabaseName);
    // One key at a time from the shared generator: two workstations never draw the same one.
    int key = 0;
    try {
        key = SelectOne(database, QStringLiteral("SELECT GEN_ID(TRANSACTION_TABLE_ID, 1) FROM RDB$DATABASE")).toInt();
    } catch (const std::exception&) {
        throw std::runtime_error("unable to generate transaction table id");
    }
    const bool userCode = AuditHasUserCode();
    for (const TAuditValue& value : audit_) {
        // Blank old or new values are stored as NULL, not as empty text.
        TSqlParamValues params{{QStringLiteral("TRANSACTION_TABLE_ID"), key},
                               {QStringLiteral("FIELD_NAME"), value.FieldName},
                               {QStringLiteral("TABLE_NAME"), QStringLiteral("MEMBER")},
                               {QStringLiteral("NEW_VALUE"), value.NewValue.isEmpty() ? QVariant() : QVariant(value.NewValue)},
                               {QStringLiteral("OLD_VALUE"), value.OldValue.isEmpty() ? QVariant() : QVariant(value.OldValue)}};
        // The statement matches on key, field and table, so a field noted twice in one run ends as
        // one row with the later values. The two placeholders take the optional USER_CODE column
        // and its parameter.
        QString sql = QStringLiteral("UPDATE OR INSERT INTO AUTO_AUDIT (TRANSACTION_TABLE_ID, FIELD_NAME, TABLE_NAME, NEW_VALUE, OLD_VALUE%1) "
                                     "VALUES (:TRANSACTION_TABLE_ID, :FIELD_NAME, :TABLE_NAME, :NEW_VALUE, :OLD_VALUE%2) "
                                     "MATCHING (TRANSACTION_TABLE_ID, FIELD_NAME, TABLE_NAME)");
        if (userCode) {
            sql = sql.arg(QStringLiteral(", USER_CODE"), QStringLiteral(", :USER_CODE"));
            params.emplace_back(QStringLiteral("USER_CODE"), kAuditUser);
        } else {
            // Filled with nothing, so that the placeholders do not stay in the statement.
            sql = sql.arg(QString(), QString());
        }
        try {
            ExecOne(database, sql, params);
        } catch (const std::exception& error) {
            // The message shows the statement with its parameter names, not the bound values.
            throw std::runtime_error(("unable to make audit record: \r" + sql + "\r" + QString::fromUtf8(error.what())).toStdString());
        }
    }
    // The header row follows the field rows. A failure in either raises, so the caller does not
    // get to its commit.
    try {
        ExecOne(database,
                QStringLiteral("INSERT INTO MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                               "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_DATE, USER_CODE) VALUES (:TRANSACTION_TABLE_ID, "
                               ":MEMBER_TABLE_ID, :ACTIVITY_CODE, -1, :TRANSACTION_DATE, :USER_CODE)"),
                {{QStringLiteral("TRANSACTION_TABLE_ID"), key},
                 {QStringLiteral("MEMBER_TABLE_ID"), memberTableID},
                 {QStringLiteral("ACTIVITY_CODE"), AuditActivityCode.isEmpty() ? QVariant() : QVariant(AuditActivityCode)},
                 {QStringLiteral("TRANSACTION_DATE"), QDateTime::currentDateTime()},
                 {QStringLiteral("USER_CODE"), kAuditUser}});
    } catch (const std::exception& error) {
        throw std::runtime_error(("unable to make audit transaction: " + QString::fromUtf8(error.what())).toStdString());
    }
}

// Codes 31 and 32 are the successes; 0 and any unlisted code fall to the general text.
QString TtvnAddressCorrector::GetReturnDescription(int code) const {
    switch (code) {
    case 10: return QStringLiteral("Invalid input address");
    case 11: return QStringLiteral("Invalid input 5-digit ZIP Code");
    case 12: return QStringLiteral("Invalid input state abbreviation code");
    case 13: return QStringLiteral("Invalid input city name");
    case 21: return QStringLiteral("No match found using input address");
    case 22: return QStringLiteral("Multiple responses were found and more specific information is required to select a single or default response");
    case 31: return QStringLiteral("Address successfully verified");
    case 32: return QStringLiteral("Address successfully verified but a more specific address could be found with more information");
    default: return QStringLiteral("Address verification unsuccessful");
    }
}

// Compares the values before the edit with the current ones, as text. Outside edit state the
// answer is false, also for a record being inserted. The county is not among the compared columns.
bool TtvnAddressCorrector::DatasetAddressIsChanged() const {
    if (!fieldsBound_ || !DataSource->DataSet()->Active() || DataSource->DataSet()->State() != dsEdit) return false;
    for (const QString& name : {SourceOrganizationFieldName, SourceAddress1FieldName, SourceAddress2FieldName, SourceCityFieldName,
                                SourceStateFieldName, SourceZipFieldName, SourcePlus4Field}) {
        const TField* field = Bound(name);
        if (field && field->OldValue().toString() != field->AsString()) return true;
    }
    return false;
}

// Looks the district up in the ZIP table. A ZIP longer than five characters overrides the ZIP+4
// passed in: "12345-6789" is split into "12345" and "6789". The result is blank when district
// lookup is off, the web lookup is in use, the object is inactive, or no row fits.
QString TtvnAddressCorrector::GetDistrictFromZip(const QString& officeCode, QString zip, QString plus4) {
    if (zip.size() > 5) {
        plus4 = zip.mid(6, 4);
        zip = zip.left(5);
    }
    if (!(ProcessOptionSet & voDistrict) || UseGoogleAPI || !active_ || !IsPlainSqlIdentifier(DistrictTableName)) return QString();
    // Both ends of the range are inclusive: a row from 0100 to 0199 covers 0150 as well as 0100
    // and 0199. The table name stands in the text and was checked above; the rest is bound.
    const QVariant district = SelectOne(Database(DistrictDatabaseName),
                                        QStringLiteral("SELECT District FROM %1 Where (OFFICE=:OFFICE) AND (ZIP=:Zip) and "
                                                       " (PLUS4_LOW<=:PLUS4_LOW) AND (PLUS4_HIGH>=:PLUS4_HIGH) ").arg(DistrictTableName),
                                        {{QStringLiteral("OFFICE"), officeCode},
                                         {QStringLiteral("Zip"), zip},
                                         {QStringLiteral("PLUS4_LOW"), plus4},
                                         {QStringLiteral("PLUS4_HIGH"), plus4}});
    return district.isValid() ? district.toString().trimmed() : QString();
}

// Both ZIP columns have to exist even for the web lookup, which builds its question from the
// record's address and ZIP but not the ZIP+4.
QString TtvnAddressCorrector::GetDistrictFromDatasetZip(const QString& kind) {
    if (!Bound(SourceZipFieldName) || !Bound(SourcePlus4Field)) return QString();
    if (UseGoogleAPI) return WebDistrict(kind, false);
    return GetDistrictFromZip(kind, Text(SourceZipFieldName), Text(SourcePlus4Field));
}

// Answers one kind of district from a result that holds all of them, so asking for "C", "H" and
// "S" in turn for one record costs one request. The address comes from InputAddress or from the
// record's fields, as the flag says. An unknown kind gives a blank.
QString TtvnAddressCorrector::WebDistrict(const QString& officeCode, bool internalAddress) const {
    const QString key = Text(SourceKeyFieldName);
    // Without a bound key column every record would have the same blank key and get the first
    // one's answer, so the kept result is not used then.
    if (!webCached_ || key != webKey_ || !Bound(SourceKeyFieldName)) {
        TtvnAddress a;
        if (internalAddress) {
            a = InputAddress;
        } else {
            a.Address1 = Text(SourceAddress1FieldName);
            a.Address2 = Text(SourceAddress2FieldName);
            a.City = Text(SourceCityFieldName);
            a.State = Text(SourceStateFieldName);
            a.ZipCode = Text(SourceZipFieldName);
        }
        const QString text = a.Address1 + QLatin1Char(' ') + a.Address2 + QLatin1Char(',') + a.City + QStringLiteral(", ") +
                             a.State + QLatin1Char(' ') + a.ZipCode;
        // The service is asked at most once per record; the pause comes only before a real request.
        if (WebPause) WebPause();
        std::unique_ptr<TGoogleDistrictInfo> info;
        try {
            info = GoogleDistrictLookup()(text, GoogleAPIKey);
        } catch (const EDistrictLookupError& error) {
            // This one error is about the address, so it gets its own type and callers can treat
            // it as a matter of the single record; other lookup errors point to the connection or
            // the API key.
            if (error.Message() == QLatin1String("Bad Request")) throw EInvalidAddress(QStringLiteral("Invalid Address: ") + text);
            throw std::runtime_error("Unable to connect to Google. Check API key and/or call TVN Support.");
        }
        // No result counts as an answer with blank districts and is kept like any other, so the
        // record is not asked for again.
        if (!info) info = std::make_unique<TGoogleDistrictInfo>();
        webDistricts_[0] = info->CongDist;
        webDistricts_[1] = info->House;
        webDistricts_[2] = info->Senate;
        webDistricts_[3] = info->County;
        webDistricts_[4] = info->Place;
        // Set only after a successful lookup: an exception above leaves the former key in place,
        // and the next call for this record asks again.
        webKey_ = key;
        webCached_ = true;
    }
    if (officeCode == QLatin1String("C")) return webDistricts_[0];
    if (officeCode == QLatin1String("H")) return webDistricts_[1];
    if (officeCode == QLatin1String("S")) return webDistricts_[2];
    // Works on a copy, because replace changes the string in place and the kept value should stay
    // as received.
    if (officeCode == QLatin1String("COUNTY")) return QString(webDistricts_[3]).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (officeCode == QLatin1String("CITY")) return webDistricts_[4];
    return QString();
}

// Blank without the web lookup. Once the account check has succeeded the address comes from
// InputAddress, otherwise from the record's fields. The result is in upper case.
QString TtvnAddressCorrector::GetCounty() const {
    if (!UseGoogleAPI) return QString();
    return WebDistrict(QStringLiteral("COUNTY"), verificationAvailable_).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

std::unique_ptr<ItvnAddressCorrector> NewAddressCorrector(TDataSource* source) {
    return std::make_unique<TtvnAddressCorrector>(source);
}
