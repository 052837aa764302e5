// The political districts of an address, asked of a local https responder standing in for the
// civic-information service: what each division kind fills, the service's refusals, malformed
// replies, the address's encoding, and that the API key shows in no message and no log line.
#include "records/districts/GoogleDistrictInfo.h"

#include "platform/http/HttpClient.h"
#include "support/LocalResponder.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <QStringList>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("AIzaTestKey-0123456789secret");
const QString kAddress = QStringLiteral("12 Main St Apt 4,Raleigh, NC 27601");

// Every message Qt logs while a test runs.
QStringList& LoggedLines() {
    // The list is a function-local static because Collect, a plain function with no fixture at
    // hand, must reach it as well as the tests. It outlives a single test, so SetUp empties it.
    static QStringList lines;
    return lines;
}
// Qt takes a bare function pointer here, so nothing can be captured and the text goes into the
// shared list. While this handler is installed Qt's messages are kept there and not printed.
void Collect(QtMsgType, const QMessageLogContext&, const QString& message) { LoggedLines() << message; }

// Each test gets its own certificate, responder and service addresses. The certificate authority,
// the current endpoints and the message handler are process-wide, so SetUp changes them and
// TearDown puts them back for the tests that follow.
class DistrictLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, but TearDown still runs, so responder_ must still
        // be null at this point.
        if (!certificate_.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate_.Error().toStdString();
        // Made only after the check above, so a non-null responder_ also tells TearDown that the
        // process-wide settings were changed.
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        // No public authority vouches for a self-signed certificate, so the client is given the
        // certificate itself as an authority before the first lookup.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.CivicInformationRoot = responder_->Root() + QStringLiteral("/");
        // The address of a fixture member is handed over, so TearDown has to pass nullptr before
        // endpoints_ is destroyed.
        TServiceEndpoints::SetCurrent(&endpoints_);
        // Emptied before the handler goes in, so the search for the key covers the lines of this
        // test alone.
        LoggedLines().clear();
        previous_ = qInstallMessageHandler(&Collect);
    }
    void TearDown() override {
        // After a skipped SetUp there is nothing to undo. Going on would install the null
        // previous_, which selects Qt's default handler in place of the one in use.
        if (!responder_)
            return;
        qInstallMessageHandler(previous_);
        TServiceEndpoints::SetCurrent(nullptr);
        THttpClient::SetDefaultCertificateAuthorities(QString());
    }
    // Builds a reply whose divisions stand in the order of the list: {"a", "b"} gives "divisions":
    // {"a": {"name": "x"},"b": {"name": "x"}}. The identifiers are inserted unescaped, so they
    // must hold no quote or backslash.
    static QByteArray Divisions(const QStringList& identifiers) {
        QStringList members;
        for (const QString& id : identifiers)
            members << QStringLiteral("\"%1\": {\"name\": \"x\"}").arg(id);
        return (QStringLiteral("{\"kind\": \"civicinfo#representativeInfoResponse\", \"divisions\": {") + members.join(u',') +
                QStringLiteral("}}"))
            .toUtf8();
    }
    // The failure's text of a lookup that must fail.
    QString FailureOf(const TScriptedReply& reply) {
        responder_->Reply(reply);
        // Only the lookup's own error type is caught. Any other exception leaves the helper and
        // fails the test, so a returned text is known to come from an EDistrictLookupError.
        try {
            GetGoogleDistrictInfo(kAddress, kKey);
        } catch (const EDistrictLookupError& e) {
            return e.Message();
        }
        // ADD_FAILURE does not end the test, and it is usable in a function that returns a value,
        // which the ASSERT macros are not. The caller goes on with an empty text.
        ADD_FAILURE() << "the lookup did not fail";
        return {};
    }

    TSelfSignedCertificate certificate_;
    // Held by pointer so that it can be made late. Declared after certificate_, it is destroyed
    // first, before the certificate whose address it was given.
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(DistrictLookup, TheSixKindsOfAReplyFillTheirFieldsAndTheRequestCarriesTheAddressAndKey) {
    // The last pair of an identifier decides: country:us/state:nc/cd:4 has to give CongDist the
    // value 4, while country and state get theirs from the two shorter identifiers.
    responder_->Reply(TScriptedReply{200, QStringLiteral("application/json"),
                                     Divisions({"ocd-division/country:us", "ocd-division/country:us/state:nc",
                                                "ocd-division/country:us/state:nc/cd:4",
                                                "ocd-division/country:us/state:nc/county:wake",
                                                "ocd-division/country:us/state:nc/sldu:14",
                                                "ocd-division/country:us/state:nc/sldl:35"})});
    const std::unique_ptr<TGoogleDistrictInfo> info = GetGoogleDistrictInfo(kAddress, kKey);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Country, "us");
    EXPECT_EQ(info->State, "nc");
    EXPECT_EQ(info->CongDist, "4");
    EXPECT_EQ(info->County, "wake");
    EXPECT_EQ(info->Senate, "14");
    EXPECT_EQ(info->House, "35");
    // No identifier in the reply ends in one of these kinds, so the fields keep their empty value.
    EXPECT_TRUE(info->Council.isEmpty() && info->School.isEmpty() && info->Place.isEmpty() && info->KeyFieldID.isEmpty());

    const auto requests = responder_->Requests();
    // One lookup is one request. This is an ASSERT because the next lines index the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The path is compared whole, so the order of the parameters counts too. Spaces travel as +
    // and commas as %2c with lower-case hex digits; the key consists of letters, digits and a
    // hyphen and appears unchanged.
    EXPECT_EQ(requests[0].path.toStdString(),
              "/civicinfo/v2/representatives?address=12+Main+St+Apt+4%2cRaleigh%2c+NC+27601&key=" + kKey.toStdString() +
                  "&includeOffices=False");
}

TEST_F(DistrictLookup, APlaceAndUnknownKindsFillNothingAndTheServicesSchoolKeyFillsTheSchool) {
    // The identifiers contain country:us and state:nc, yet Country and State must stay empty,
    // because the leading pairs only say where a division lies. The key school_distrct lacks a
    // letter of school_district and so matches no kind.
    responder_->Reply(TScriptedReply{200, QStringLiteral("application/json"),
                                     Divisions({"ocd-division/country:us/state:nc/place:raleigh",
                                                "ocd-division/country:us/state:nc/school_distrct:7",
                                                "ocd-division/country:us/state:nc/ward:2"})});
    std::unique_ptr<TGoogleDistrictInfo> info = GetGoogleDistrictInfo(kAddress, kKey);
    for (TDivisionKind kind : {dkCountry, dkState, dkCongDist, dkCounty, dkCouncil, dkSchool, dkPlace, dkSenate, dkHouse})
        EXPECT_TRUE(DistrictOfKind(*info, kind).isEmpty()) << kind;

    // Here the council district lies below a place. Its own last pair fills Council with c, and
    // place:raleigh in the middle is passed over.
    responder_->Reply(TScriptedReply{200, QStringLiteral("application/json"),
                                     Divisions({"ocd-division/country:us/state:nc/school_district:wake_county",
                                                "ocd-division/country:us/state:nc/place:raleigh/council_district:c"})});
    info = GetGoogleDistrictInfo(kAddress, kKey);
    EXPECT_EQ(info->School, "wake_county");
    EXPECT_EQ(info->Council, "c");
}

TEST_F(DistrictLookup, RefusalsAndMalformedRepliesRaiseTheirTextsWithoutTheKey) {
    // A refusal gives the status line's reason alone as its message, without the prefix of the
    // malformed replies and without the JSON body.
    EXPECT_EQ(FailureOf(TScriptedReply{400, QStringLiteral("application/json"), R"({"error":{"code":400}})", "Bad Request"}),
              "Bad Request");
    // This reply is valid JSON but has no divisions member, which counts as malformed and not as
    // an address without districts.
    const QString noDivisions = FailureOf(TScriptedReply{200, QStringLiteral("application/json"), R"({"kind":"x"})"});
    EXPECT_TRUE(noDivisions.startsWith("Invalid data returned from Google: ")) << noDivisions.toStdString();
    // The text must be longer than its prefix, so that some detail of what was wrong follows it.
    EXPECT_GT(noDivisions.size(), QStringLiteral("Invalid data returned from Google: ").size());
    // Status 200 does not make a reply acceptable: an HTML page is refused by its content.
    const QString notJson = FailureOf(TScriptedReply{200, QStringLiteral("text/html"), "<html>maintenance</html>"});
    EXPECT_TRUE(notJson.startsWith("Invalid data returned from Google: ")) << notJson.toStdString();
    // The identifier is well formed, but its value is the number 3 and not an object, and that is
    // enough to refuse the reply.
    const QString badMember = FailureOf(TScriptedReply{200, QStringLiteral("application/json"), R"({"divisions":{"a/b:c":3}})"});
    EXPECT_TRUE(badMember.startsWith("Invalid data returned from Google: ")) << badMember.toStdString();

    // A transfer that fails names the address without its query.
    endpoints_.CivicInformationRoot = QStringLiteral("https://127.0.0.1:1/");
    TServiceEndpoints::SetCurrent(&endpoints_);
    // Declared outside the try block because the text is searched for the key further down,
    // together with the other three.
    QString transfer;
    try {
        GetGoogleDistrictInfo(kAddress, kKey);
    } catch (const EDistrictLookupError& e) {
        transfer = e.Message();
    }
    EXPECT_FALSE(transfer.isEmpty());
    // The key is part of the request's query, so a message that quoted the full address would show
    // it.
    for (const QString& text : {noDivisions, notJson, badMember, transfer})
        EXPECT_FALSE(text.contains(kKey)) << text.toStdString();
    // Without this check the loop below would also pass on an empty list and prove nothing about
    // the log.
    EXPECT_FALSE(LoggedLines().isEmpty()) << "failures are logged";
    for (const QString& line : LoggedLines())
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
}

TEST_F(DistrictLookup, WithoutAServiceAddressNothingIsAskedAndTheMessageNamesTheSetting) {
    endpoints_.CivicInformationRoot.clear();
    TServiceEndpoints::SetCurrent(&endpoints_);
    try {
        GetGoogleDistrictInfo(kAddress, kKey);
        ADD_FAILURE() << "looked up without an address";
    } catch (const EDistrictLookupError& e) {
        EXPECT_TRUE(e.Message().contains("CivicInformationRoot")) << e.Message().toStdString();
    }
    // The responder is still listening, so a request sent to it despite the cleared setting would
    // be counted here.
    EXPECT_TRUE(responder_->Requests().empty());
}

// The address travels as the UTF-8 bytes of its characters, form-encoded.
TEST(DistrictAddressEncoding, KeepsTheMarkedCharactersAndEncodesTheRestAsUtf8) {
    // A slash becomes %2f, and ü, two bytes in UTF-8, becomes %c3%bc. A literal plus has to become
    // %2b, since a bare + already stands for a space.
    const struct {
        const char* address;
        const char* encoded;
    } cases[] = {
        {"1 Main St", "1+Main+St"},
        {"O'Neil (rear) *-.@_!$", "O'Neil+(rear)+*-.@_!$"},
        {"5/7 Elm #3,Dover, DE", "5%2f7+Elm+%233%2cDover%2c+DE"},
        {"Rue Müller & Söhne", "Rue+M%c3%bcller+%26+S%c3%b6hne"},
        {"a+b=c?d", "a%2bb%3dc%3fd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeDistrictAddress(QString::fromUtf8(c.address)).toStdString(), c.encoded) << c.address;
}

// Divisions are taken in the order the service sent them: of two of one kind the later counts, also
// when Qt's sorted JSON objects would put them the other way round.
TEST(DistrictReply, ALaterDivisionOfAKindReplacesAnEarlierOne) {
    // Sorted by key, cd:13 comes before cd:4 because '1' is less than '4', and taking the sorted
    // order would leave 4 as the result. The escaped quotes, the nested array and the members
    // around divisions check that reading in sent order copes with a full reply.
    const TGoogleDistrictInfo info = ParseDistrictReply(
        R"({"normalizedInput": {"line1": "1 Main", "zip": "27601"}, "divisions": {)"
        R"("ocd-division/country:us/state:nc/cd:4": {"name": "NC 4", "officeIndices": [0, 1]},)"
        R"("ocd-division/country:us/state:nc/county:wake": {"name": "Wake \"County\", NC"},)"
        R"("ocd-division/country:us/state:nc/cd:13": {"name": "NC 13"}}, "offices": [{"name": "x"}]})");
    EXPECT_EQ(info.CongDist, "13");
    EXPECT_EQ(info.County, "wake");
}

TEST(DistrictKinds, EachKeyHasItsKindAndKeysCompareExactly) {
    // Case counts, so CD has no kind while cd does. The key place maps to dkNone although dkPlace
    // exists, which is why a place identifier leaves Place empty.
    const std::pair<const char*, TDivisionKind> cases[] = {
        {"country", dkCountry}, {"state", dkState},       {"cd", dkCongDist},         {"county", dkCounty},
        {"council_district", dkCouncil}, {"school_district", dkSchool}, {"sldu", dkSenate}, {"sldl", dkHouse},
        {"school_distrct", dkNone}, {"place", dkNone},   {"CD", dkNone},             {"", dkNone},
    };
    for (const auto& [key, kind] : cases)
        EXPECT_EQ(DivisionKindOfKey(QString::fromLatin1(key)), kind) << key;
}

}  // namespace
