// The address corrector over a fixture database, with a local https responder standing in for the
// label service: activation, what each return code writes back, the field rules of the write-back,
// the batch writer, and the audit rows with their one member transaction.
#include "integrations/address/tvnAddressCorrector.h"

#include "db/access/TransactionScope.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/http/HttpClient.h"
#include "records/districts/GoogleDistrictInfo.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <QXmlStreamReader>

namespace {

// The scripted reply of the label service. Its defaults repeat the plain address that Member fills
// in, so a test sees an address change only where it alters one of the two sides.
struct TServiceAnswer {
    int accountStatus = 0;
    // 31 is one of the two codes that write back, so a test that leaves it alone exercises the
    // write-back.
    int returnCode = 31;
    bool match = true;
    QString company, address1 = "12 MAIN ST", address2, city = "RALEIGH", state = "NC", zip = "27601", zip4 = "5678";
};

// The body is inserted as it stands, so callers must pass well-formed XML with its values already
// escaped.
QByteArray Envelope(const QString& body) {
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
            "<soap:Body>" + body + "</soap:Body></soap:Envelope>").toUtf8();
}

// Tells the two calls apart by the request text. Whatever does not mention GetAccountStatus is
// answered as an address validation.
QByteArray AnswerTo(const TRecordedRequest& request, const TServiceAnswer& a) {
    if (request.body.contains("GetAccountStatus"))
        return Envelope(QStringLiteral("<GetAccountStatusResponse><AccountStatusResponse><Status>%1</Status>"
                                       "</AccountStatusResponse></GetAccountStatusResponse>").arg(a.accountStatus));
    // Both values are replaced in a single arg call, so a "%1" or "%2" inside an address is not
    // taken for a placeholder. Escaping keeps characters such as "&" from breaking the XML.
    const auto element = [](const char* name, const QString& value) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toHtmlEscaped());
    };
    // The trailing arg calls bind only to the last literal, not to the whole sum. The address
    // elements are therefore never searched for placeholders.
    return Envelope(QStringLiteral("<ValidateAddressResponse2><ValidateAddressResponse><Status>0</Status><Address>") +
                    element("Company", a.company) + element("Address1", a.address1) + element("Address2", a.address2) +
                    element("City", a.city) + element("State", a.state) + element("PostalCode", a.zip) +
                    element("Zip4", a.zip4) + QStringLiteral("</Address><AddressMatch>%1</AddressMatch>"
                                                             "<StatusCodes><ReturnCode>%2</ReturnCode></StatusCodes>"
                                                             "</ValidateAddressResponse></ValidateAddressResponse2>")
                                                     .arg(a.match ? "true" : "false")
                                                     .arg(a.returnCode));
}

// The text of the first element of that name in a body.
QString ElementText(const QByteArray& xml, const QString& name) {
    // The reader's name() is the local name, so an element is found whatever namespace prefix the
    // request uses.
    QXmlStreamReader reader(xml);
    // atEnd also becomes true after a parse error, so a malformed body ends the loop.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) return reader.readElementText();
    // The marker differs from the empty string, so a missing element cannot pass for an empty one.
    return QStringLiteral("<none>");
}

// Runs the corrector against a local responder and an in-memory member record. The responder reads
// answer_ anew for each request, so a test can change the reply between calls without setting up
// again.
class AddressCorrector : public NoBDEFixture {
protected:
    void SetUp() override {
        // The skip returns before the base class is set up. responder_ is then still null, and
        // TearDown uses that to leave the base class alone too.
        if (!certificate_.Made() || !QSslSocket::supportsSsl()) GTEST_SKIP() << "no certificate or TLS backend";
        NoBDEFixture::SetUp();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        responder_->Reply([this](const TRecordedRequest& request) {
            return TScriptedReply{200, QStringLiteral("application/soap+xml"), AnswerTo(request, answer_)};
        });
        // The responder's certificate is self-signed, so the client would reject the connection
        // unless that certificate is named as an authority.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.LabelServiceRoot = responder_->Root();
        endpoints_.LabelServiceNamespace = QStringLiteral("urn:test:label-service");
        // The endpoints are registered by address, so endpoints_ must stay alive until TearDown
        // clears the pointer.
        TServiceEndpoints::SetCurrent(&endpoints_);

        // The source record is a client data set, separate from the MEMBER table. Tests that look
        // at the table insert their own rows with Exec.
        for (const char* name : {"FIRST_NAME", "LAST_NAME", "ORGANIZATION", "ADDRESS_1", "ADDRESS_2", "CITY", "STATE",
                                 "ZIP", "PLUS_4", "CARRIER_ROUTE", "DELIVERY_POINT", "ADDRESS_STATUS_CODE"})
            member_.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 50);
        member_.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger, 0);
        member_.FieldDefs().Add(QStringLiteral("ADDRESS_CHANGE_DATE"), TFieldType::ftDate, 0);
        // The field definitions must be complete before this call, which builds the data set from
        // them.
        member_.CreateDataSet();
        source_ = std::make_unique<TDataSource>(&member_);
    }
    void TearDown() override {
        if (!responder_) return;
        // The corrector goes first, while the data source, the endpoints and the database it was
        // given still exist.
        corrector_.reset();
        TServiceEndpoints::SetCurrent(nullptr);
        // The authority and the endpoints are process-wide settings and would otherwise carry over
        // into the next test.
        THttpClient::SetDefaultCertificateAuthorities(QString());
        NoBDEFixture::TearDown();
    }

    // One member row in the data set (browsing), with the values given over a plain address.
    void Member(std::initializer_list<std::pair<const char*, const char*>> values, int memberTableID = 1) {
        // Emptying first leaves exactly one record, so the new row is also the current one.
        member_.EmptyDataSet();
        member_.Append();
        member_.FieldByName("MEMBER_TABLE_ID")->SetAsInteger(memberTableID);
        const std::pair<const char*, const char*> plain[] = {
            {"FIRST_NAME", "Ada"}, {"LAST_NAME", "Hall"}, {"ADDRESS_1", "12 MAIN ST"}, {"CITY", "RALEIGH"},
            {"STATE", "NC"}, {"ZIP", "27601"}, {"PLUS_4", "5678"}, {"ADDRESS_STATUS_CODE", "old"}};
        // The plain values are set first and the given ones second, so a given value wins. For
        // example, {"ZIP", "27601-1234"} replaces 27601 and leaves the other fields plain.
        for (const auto& [name, value] : plain) member_.FieldByName(name)->SetAsString(QString::fromLatin1(value));
        for (const auto& [name, value] : values) member_.FieldByName(name)->SetAsString(QString::fromLatin1(value));
        // Posting returns the data set to browsing. Tests rely on this to recognise a write-back
        // by the change to dsEdit.
        member_.Post();
    }
    QString Field(const char* name) { return member_.FieldByName(name)->AsString(); }

    // Builds a configured but inactive corrector, so a test can still alter its settings before
    // activating it. Every call destroys the previous corrector, so a reference from an earlier
    // call must not be used afterwards.
    TtvnAddressCorrector& Corrector(int options = voAddress) {
        corrector_ = std::make_unique<TtvnAddressCorrector>(source_.get());
        corrector_->DistrictDatabaseName = TestDatabaseName();
        corrector_->UpdateDatabaseName = TestDatabaseName();
        corrector_->SourceOrganizationFieldName = QStringLiteral("ORGANIZATION");
        corrector_->SourceStatusFieldName = QStringLiteral("ADDRESS_STATUS_CODE");
        corrector_->SourceDateFieldName = QStringLiteral("ADDRESS_CHANGE_DATE");
        corrector_->SourceCRFieldName = QStringLiteral("CARRIER_ROUTE");
        corrector_->SourceDPFieldName = QStringLiteral("DELIVERY_POINT");
        corrector_->AuditActivityCode = QStringLiteral("CN");
        corrector_->SetProcessOptions(options);
        corrector_->SetEndiciaPassphrase(QStringLiteral("pass phrase"));
        // Messages are collected instead of shown, so no dialog can block the test.
        corrector_->ShowMessage = [this](const QString& message) { messages_ << message; };
        // Counts the pause instead of waiting, which keeps the test fast and lets it check how
        // many pauses were asked for.
        corrector_->WebPause = [this] { ++pauses_; };
        return *corrector_;
    }
    // Activation sends an account request of its own, ahead of any validation. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    TtvnAddressCorrector& ActiveCorrector(int options = voAddress) {
        TtvnAddressCorrector& corrector = Corrector(options);
        corrector.SetActive(true);
        EXPECT_TRUE(corrector.Active());
        return corrector;
    }
    // Gives the body of the latest request of any kind, or an empty array when there was none. It
    // is a validation only if the corrector has verified an address since it was activated.
    QByteArray LastValidation() {
        const auto requests = responder_->Requests();
        return requests.empty() ? QByteArray() : requests.back().body;
    }

    // Members are destroyed in reverse order. The data source therefore goes before the data set
    // it points to, and the responder before its certificate.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
    TServiceAnswer answer_;
    TClientDataSet member_;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TtvnAddressCorrector> corrector_;
    QStringList messages_;
    int pauses_ = 0;
};

// Covers both ways activation can fail, then shows that a later corrector with a good account
// becomes active in the same process.
TEST_F(AddressCorrector, AnEmptyPassPhraseOrARefusedAccountLeavesItInactive) {
    const QString notActive = QStringLiteral("Endicia account is not active.  Please contact TVR Support.");
    for (int refused : {0, 1}) {
        SCOPED_TRACE(refused ? "refused account" : "empty pass phrase");
        messages_.clear();
        answer_.accountStatus = refused ? 1 : 0;
        TtvnAddressCorrector& corrector = Corrector();
        // Corrector has already set a pass phrase, so it is cleared here, before activation reads
        // it.
        if (!refused) corrector.SetEndiciaPassphrase(QString());
        corrector.SetActive(true);
        EXPECT_FALSE(corrector.Active());
        EXPECT_EQ(corrector.EndiciaStatus(), esFailed);
        EXPECT_TRUE(corrector.LastServiceFailed());
        EXPECT_EQ(messages_, QStringList{notActive});
        member_.Close();
        EXPECT_EQ(corrector.VerifyDatasetAddress(), 0);  // closed, and still no error
        // The second round and the activation after the loop need the data set open again.
        member_.Open();
    }
    EXPECT_EQ(responder_->Requests().size(), 1u);  // the empty pass phrase asked nothing

    answer_.accountStatus = 0;
    TtvnAddressCorrector& corrector = ActiveCorrector();
    EXPECT_EQ(corrector.EndiciaStatus(), esOK);
    // Nothing has been verified yet, so the last request is the account query that carried the
    // pass phrase.
    EXPECT_EQ(ElementText(responder_->Requests().back().body, "PassPhrase"), "pass phrase");
}

// The reply carries a different street for every code, so an unchanged record shows that the code
// held the write back and not that there was nothing to write.
TEST_F(AddressCorrector, OnlyCodes31And32WriteBackAndOtherCodesWriteNothing) {
    for (int code : {0, 10, 11, 12, 13, 21, 22, 31, 32}) {
        SCOPED_TRACE(code);
        answer_.returnCode = code;
        answer_.address1 = "12 MAIN STREET";
        Member({{"CARRIER_ROUTE", "C001"}});
        TtvnAddressCorrector& corrector = ActiveCorrector();
        EXPECT_EQ(corrector.VerifyDatasetAddress(), code);
        const bool written = code == 31 || code == 32;
        EXPECT_EQ(Field("ADDRESS_1"), written ? "12 MAIN STREET" : "12 MAIN ST");
        EXPECT_EQ(Field("ADDRESS_STATUS_CODE"), written ? QString::number(code) : QStringLiteral("old"));
        // The reply has no carrier route, so a write-back empties the old one, which would no
        // longer be known to fit the address.
        EXPECT_EQ(Field("CARRIER_ROUTE"), written ? "" : "C001");
        // After a write-back the record is left in edit state. Posting it is up to the caller.
        EXPECT_EQ(member_.State(), written ? dsEdit : dsBrowse);
        EXPECT_EQ(corrector.GetReturnDescription(code).isEmpty(), false);
    }
    EXPECT_EQ(Corrector().GetReturnDescription(31), "Address successfully verified");
    EXPECT_EQ(Corrector().GetReturnDescription(0), "Address verification unsuccessful");
}

TEST_F(AddressCorrector, TheFieldRulesOfTheWriteBack) {
    // Each case checks both directions: field and expected for what lands in the record, sentZip
    // and sentPlus4 for what went to the service.
    struct Case {
        const char* name;
        // The array behind the list lives as long as cases, because cases is initialised directly
        // from braces. A copy of a Case would not extend that lifetime.
        std::initializer_list<std::pair<const char*, const char*>> record;
        TServiceAnswer answer;
        const char* field;
        const char* expected;
        const char* sentZip;
        const char* sentPlus4;
    };
    TServiceAnswer durham;
    durham.city = "Durham";
    TServiceAnswer lowerState;
    lowerState.state = "NC";
    // A joined ZIP is split only when PLUS_4 is empty. "27601-1234" with no plus-4 is sent as
    // 27601 and 1234, and the returned 5678 is written back as "27601-5678". With 9999 in PLUS_4
    // the ZIP is sent whole, and 5678 goes to PLUS_4.
    const Case cases[] = {
        {"city differing in case only", {{"CITY", "raleigh"}}, TServiceAnswer{}, "CITY", "raleigh", "27601", "5678"},
        {"another city in capitals", {}, durham, "CITY", "DURHAM", "27601", "5678"},
        {"state differing by blanks", {{"STATE", "NC "}}, TServiceAnswer{}, "STATE", "NC ", "27601", "5678"},
        {"state differing in case", {{"STATE", "nc"}}, lowerState, "STATE", "NC", "27601", "5678"},
        {"combined ZIP sent split, written joined", {{"ZIP", "27601-1234"}, {"PLUS_4", ""}}, TServiceAnswer{}, "ZIP",
         "27601-5678", "27601", "1234"},
        {"ten characters with a plus-4 sent as they are", {{"ZIP", "27601-1234"}, {"PLUS_4", "9999"}}, TServiceAnswer{},
         "PLUS_4", "5678", "27601-1234", "9999"},
        {"carrier route emptied", {{"CARRIER_ROUTE", "C001"}}, TServiceAnswer{}, "CARRIER_ROUTE", "", "27601", "5678"},
        {"delivery point emptied", {{"DELIVERY_POINT", "12"}}, TServiceAnswer{}, "DELIVERY_POINT", "", "27601", "5678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer_ = c.answer;
        Member(c.record);
        // The new corrector's account request comes before the validation, so LastValidation below
        // does see the validation.
        ActiveCorrector().VerifyDatasetAddress();
        EXPECT_EQ(Field(c.field), QString::fromLatin1(c.expected));
        EXPECT_EQ(ElementText(LastValidation(), "PostalCode"), QString::fromLatin1(c.sentZip));
        EXPECT_EQ(ElementText(LastValidation(), "Zip4"), QString::fromLatin1(c.sentPlus4));
        EXPECT_EQ(ElementText(LastValidation(), "Name"), "Ada Hall");
    }
}

// An organization that changes is written without touching the date. The status code does not
// count either, as it goes from "old" to "31" in the first half.
TEST_F(AddressCorrector, TheDateIsStampedOnlyWhenAnAddressValueDiffers) {
    answer_.company = "Hall Local";
    Member({});
    ActiveCorrector().VerifyDatasetAddress();
    EXPECT_EQ(Field("ORGANIZATION"), "Hall Local");  // the organization alone changed
    EXPECT_TRUE(member_.FieldByName("ADDRESS_CHANGE_DATE")->IsNull());

    // "12 Main Street" differs from the returned "12 MAIN ST" in more than case, so this run must
    // set the date.
    Member({{"ADDRESS_1", "12 Main Street"}});
    ActiveCorrector().VerifyDatasetAddress();
    EXPECT_EQ(member_.FieldByName("ADDRESS_CHANGE_DATE")->AsDate(), QDate::currentDate());
}

TEST_F(AddressCorrector, BatchModeWritesOneUpdateByKeyAndLeavesTheSourceRecord) {
    Exec("INSERT INTO MEMBER (MEMBER_TABLE_ID, ADDRESS_1, CITY, STATE, ZIP, PLUS_4) VALUES (7, '12 Main St', 'RALEIGH', 'NC', '27601', '5678')");
    // Row 8 starts with the same street as row 7. It would change too if the update matched on the
    // address or had no key condition.
    Exec("INSERT INTO MEMBER (MEMBER_TABLE_ID, ADDRESS_1) VALUES (8, '12 Main St')");
    answer_.address1 = "12 MAIN ST APT 4";
    Member({{"ADDRESS_1", "12 Main St"}}, 7);
    // The mode and the table name are set before activation, so ActiveCorrector cannot be used
    // here.
    TtvnAddressCorrector& corrector = Corrector();
    corrector.AddressMode = amBatch;
    corrector.UpdateTableName = QStringLiteral("MEMBER");
    corrector.SetActive(true);
    EXPECT_EQ(corrector.VerifyDatasetAddress(), 31);
    // In batch mode the result goes to the table alone. The source record keeps its street and
    // stays in browse state.
    EXPECT_EQ(Field("ADDRESS_1"), "12 Main St");
    EXPECT_EQ(member_.State(), dsBrowse);
    EXPECT_EQ(Scalar("SELECT ADDRESS_1 FROM MEMBER WHERE MEMBER_TABLE_ID = 7").toString(), "12 MAIN ST APT 4");
    EXPECT_EQ(Scalar("SELECT ADDRESS_STATUS_CODE FROM MEMBER WHERE MEMBER_TABLE_ID = 7").toString(), "31");
    EXPECT_EQ(Scalar("SELECT ADDRESS_1 FROM MEMBER WHERE MEMBER_TABLE_ID = 8").toString(), "12 Main St");
}

TEST_F(AddressCorrector, AuditRowsAndOneMemberTransactionWithAndWithoutTheUserColumn) {
    // The round without the column must come first, since the ALTER TABLE stays in force for the
    // rest of the test.
    for (bool userColumn : {false, true}) {
        SCOPED_TRACE(userColumn ? "with USER_CODE" : "without USER_CODE");
        if (userColumn) Exec("ALTER TABLE AUTO_AUDIT ADD USER_CODE VARCHAR(35)");
        // Each round uses its own member, so the count of one transaction is not disturbed by the
        // row of the round before.
        const int memberTableID = userColumn ? 2 : 1;
        answer_.address1 = "12 MAIN STREET";
        answer_.city = "CARY";
        Member({}, memberTableID);
        EXPECT_EQ(ActiveCorrector(voAddress | voAudit).VerifyDatasetAddress(), 31);

        // The transaction key leads to the audit rows. Without a transaction row the value is
        // invalid, and the ASSERT stops the test before key is used.
        const auto key = Scalar(QStringLiteral("SELECT TRANSACTION_TABLE_ID FROM MEMBER_TRANSACTION WHERE MEMBER_TABLE_ID = %1").arg(memberTableID));
        ASSERT_TRUE(key.isValid());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM MEMBER_TRANSACTION WHERE MEMBER_TABLE_ID = %1").arg(memberTableID)).toInt(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRANSACTION_BATCH_TABLE_ID FROM MEMBER_TRANSACTION WHERE MEMBER_TABLE_ID = %1").arg(memberTableID)).toInt(), -1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT USER_CODE FROM MEMBER_TRANSACTION WHERE MEMBER_TABLE_ID = %1").arg(memberTableID)).toString(), "Address Verification");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ACTIVITY_CODE FROM MEMBER_TRANSACTION WHERE MEMBER_TABLE_ID = %1").arg(memberTableID)).toString(), "CN");
        // Address 1, city and the status changed.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM AUTO_AUDIT WHERE TRANSACTION_TABLE_ID = %1").arg(key.toInt())).toInt(), 3);
        // Joining with || gives null if either side is null, so the comparison also shows that
        // both the old and the new value were recorded.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT OLD_VALUE || '>' || NEW_VALUE FROM AUTO_AUDIT WHERE TRANSACTION_TABLE_ID = %1 "
                                        "AND FIELD_NAME = 'CITY' AND TABLE_NAME = 'MEMBER'").arg(key.toInt())).toString(),
                  "RALEIGH>CARY");
        if (userColumn) {
            // MIN reduces the three audit rows to the single value that Scalar reads.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT MIN(USER_CODE) FROM AUTO_AUDIT WHERE TRANSACTION_TABLE_ID = %1").arg(key.toInt())).toString(),
                      "Address Verification");
        }
    }
}

// Audit rows are tied to a member transaction, so a record with another key field gets neither.
// The verification itself still returns 31.
TEST_F(AddressCorrector, RowsKeyedByAnotherFieldAreNotAudited) {
    Member({{"ADDRESS_1", "12 Main Street"}});
    TtvnAddressCorrector& corrector = Corrector(voAddress | voAudit);
    corrector.SourceKeyFieldName = QStringLiteral("EMPLOYER_CODE");
    corrector.SetActive(true);
    EXPECT_EQ(corrector.VerifyDatasetAddress(), 31);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AUTO_AUDIT").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MEMBER_TRANSACTION").toInt(), 0);
}

TEST_F(AddressCorrector, ARefusedAuditRowLeavesNoMemberTransaction) {
    Exec("CREATE EXCEPTION TEST_NO_AUDIT 'audit refused'");
    // The trigger raises on every insert into AUTO_AUDIT, which makes the audit step fail after
    // the address has been answered normally.
    Exec("CREATE TRIGGER TEST_REFUSE_AUDIT FOR AUTO_AUDIT BEFORE INSERT AS BEGIN EXCEPTION TEST_NO_AUDIT; END");
    Member({{"ADDRESS_1", "12 Main Street"}});
    try {
        ActiveCorrector(voAddress | voAudit).VerifyDatasetAddress();
        FAIL() << "the refused audit row must raise";
    } catch (const std::exception& error) {
        // Only the prefix is compared, because the rest of the message is not fixed by this test.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("unable to make audit record: ")) << error.what();
    }
    // The member transaction and its audit rows stand or fall together. A transaction row left
    // behind would record a change without its details.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MEMBER_TRANSACTION").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AUTO_AUDIT").toInt(), 0);
}

TEST_F(AddressCorrector, TwoWorkstationsAuditingAtOnceNeverShareATransactionKey) {
    // A second connection to the same database file plays the other workstation, with transactions
    // of its own.
    SecondAttachment other(db_->Path());
    Member({{"ADDRESS_1", "12 Main Street"}}, 1);
    TtvnAddressCorrector& corrector = ActiveCorrector(voAddress | voAudit);
    {
        // This workstation's record is verified inside a transaction still open when the other
        // workstation writes its own audit transaction and commits.
        TTransactionScope scope(*database_);
        EXPECT_EQ(corrector.VerifyDatasetAddress(), 31);
        // GEN_ID steps the generator outside transaction control, so the other connection gets a
        // fresh key even while the first transaction is uncommitted. A key taken from the highest
        // visible row could collide here.
        other.ExecuteHeld("INSERT INTO MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) "
                          "VALUES (GEN_ID(TRANSACTION_TABLE_ID, 1), 2, -1)");
        // The other workstation commits first, so both transactions overlap and finish in the
        // opposite order to their start.
        other.CommitHeld();
        scope.Commit();
    }
    Member({{"ADDRESS_1", "12 Main Street"}}, 3);
    EXPECT_EQ(corrector.VerifyDatasetAddress(), 31);
    // One row each for members 1, 2 and 3. Equal total and distinct counts show that no key was
    // used twice.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MEMBER_TRANSACTION").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT TRANSACTION_TABLE_ID) FROM MEMBER_TRANSACTION").toInt(), 3);
}

TEST_F(AddressCorrector, DistrictsFromTheZipTableAndFromTheWebServiceOncePerRecord) {
    // The plus-4 range includes both ends: 1000 and 1999 are found and 2000 is not. A joined
    // "27601-1999" is split before the lookup, and an office without a row gives an empty
    // district.
    Exec("INSERT INTO DISTRICT_LOOKUP (OFFICE, ZIP, PLUS4_LOW, PLUS4_HIGH, DISTRICT) VALUES ('C', '27601', '1000', '1999', '4')");
    TtvnAddressCorrector& corrector = ActiveCorrector(voAddress | voDistrict);
    EXPECT_EQ(corrector.GetDistrictFromZip("C", "27601", "1500"), "4");
    EXPECT_EQ(corrector.GetDistrictFromZip("C", "27601", "1000"), "4");
    EXPECT_EQ(corrector.GetDistrictFromZip("C", "27601", "2000"), "");
    EXPECT_EQ(corrector.GetDistrictFromZip("C", "27601-1999", ""), "4");
    EXPECT_EQ(corrector.GetDistrictFromZip("H", "27601", "1500"), "");

    int requests = 0;
    // The lookup is a replaceable process-wide function. The previous one is kept for the end of
    // the test, because the replacement refers to this test's local counter.
    const TGoogleDistrictLookup previous = GoogleDistrictLookup();
    GoogleDistrictLookup() = [&](const QString& address, const QString&) {
        ++requests;
        // The start of the address chooses the outcome, so the record alone decides whether the
        // lookup succeeds, rejects the address or cannot connect.
        if (address.startsWith("BAD")) throw EDistrictLookupError("Bad Request");
        if (address.startsWith("DOWN")) throw EDistrictLookupError("connection refused");
        auto info = std::make_unique<TGoogleDistrictInfo>();
        info->CongDist = "4";
        info->Senate = "14";
        info->County = "wake_county";
        return info;
    };
    // Switched on only now, so the checks above were answered from the ZIP table.
    corrector.UseGoogleAPI = true;
    Member({{"PLUS_4", "1500"}}, 5);
    EXPECT_EQ(corrector.GetDistrictFromDatasetZip("C"), "4");
    // District 14 can come only from the web reply, as the table holds a row for office C alone.
    EXPECT_EQ(corrector.GetDistrictFromDatasetZip("S"), "14");
    EXPECT_EQ(corrector.GetDistrictFromDatasetZip("Q"), "");
    // Three offices were asked for but one request was sent, so the reply is kept for the current
    // record. GetCounty then reads the same reply and turns "wake_county" into "WAKE COUNTY".
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(pauses_, 1);
    EXPECT_EQ(corrector.GetCounty(), "WAKE COUNTY");

    // A record with another key makes the corrector ask again instead of reusing the reply for
    // member 5.
    Member({{"ADDRESS_1", "BAD"}}, 6);
    EXPECT_THROW(corrector.GetDistrictFromDatasetZip("C"), EInvalidAddress);
    // The two failures stay distinct: "Bad Request" becomes EInvalidAddress, while a refused
    // connection becomes the message about reaching the service.
    Member({{"ADDRESS_1", "DOWN"}}, 7);
    try {
        corrector.GetDistrictFromDatasetZip("C");
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Unable to connect to Google. Check API key and/or call TVN Support.");
    }
    GoogleDistrictLookup() = previous;
}

}  // namespace
