/*
 * Turns a postal address into one record of political districts. GetGoogleDistrictInfo builds the
 * URL, sends the request and hands the body to ParseDistrictReply, which checks the JSON with Qt's
 * parser and then walks the raw bytes again to learn the order of the divisions. Each division
 * identifier is cut down to a type key and a value, and the key picks the field that takes the
 * value. A failed transfer, status or parse inside GetGoogleDistrictInfo goes through one helper
 * that logs the text and throws it as EDistrictLookupError.
 */
#include "records/districts/GoogleDistrictInfo.h"

#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(districtLog, "ostrivo.records.districts")

const QString kInvalidReply = QStringLiteral("Invalid data returned from Google: ");

// The text of a failure as messages and the log carry it: the key never, whatever the source put in.
QString WithoutKey(QString text, const QString& apiKey) {
    // An empty search text matches at every position, so replacing it would scatter the marker
    // through the whole message.
    if (!apiKey.isEmpty())
        text.replace(apiKey, QStringLiteral("(key)"));
    return text;
}

// Logs and throws the same text. Because it cannot return, callers need no return value after it,
// and a call from a catch block replaces the caught exception with this one.
[[noreturn]] void Fail(const QString& message, const QString& apiKey) {
    const QString text = WithoutKey(message, apiKey);
    qCWarning(districtLog).noquote() << "District lookup failed:" << text;
    throw EDistrictLookupError(text);
}

// The result points into the caller's record and lasts only as long as that record. dkNone gives
// null, so callers test the pointer before using it.
QString* FieldOfKind(TGoogleDistrictInfo& info, TDivisionKind kind) {
    switch (kind) {
    case dkCountry: return &info.Country;
    case dkState: return &info.State;
    case dkCongDist: return &info.CongDist;
    case dkCounty: return &info.County;
    case dkCouncil: return &info.Council;
    case dkSchool: return &info.School;
    case dkPlace: return &info.Place;
    case dkSenate: return &info.Senate;
    case dkHouse: return &info.House;
    case dkNone: break;
    }
    return nullptr;
}

// The member names of the reply's "divisions" object in the order the service sent them (Qt's JSON
// objects keep their members sorted, and a later division of a kind replaces an earlier one). The
// body has been parsed as a JSON object with that member already, so the walk trusts its syntax.
class TDivisionOrder {
public:
    explicit TDivisionOrder(const QByteArray& body) : text_(body) {}

    // Walks the top-level members and collects the names inside "divisions". For
    // {"a":1,"divisions":{"y":{},"x":{}}} the result is y, x, where Qt's own object would list x,
    // y.
    QStringList Names() {
        QStringList names;
        SkipBlanks();
        if (!Take('{'))
            return names;
        while (true) {
            SkipBlanks();
            if (Peek() != '"')
                return names;
            const QString key = ReadString();
            SkipBlanks();
            Take(':');
            SkipBlanks();
            if (key == QLatin1String("divisions") && Peek() == '{') {
                names.clear();  // as for the parser, the last member of a name counts
                Take('{');
                while (true) {
                    SkipBlanks();
                    if (Peek() != '"')
                        break;
                    names << ReadString();
                    SkipBlanks();
                    Take(':');
                    SkipBlanks();
                    SkipValue();
                    SkipBlanks();
                    if (!Take(','))
                        break;
                }
                Take('}');
            } else {
                SkipValue();
            }
            SkipBlanks();
            if (!Take(','))
                return names;
        }
    }

private:
    // The zero byte at the end matches no expected character, so the loops stop there instead of
    // reading past the body.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // The raw token of a string, decoded by Qt's parser.
    QString ReadString() {
        const qsizetype start = pos_++;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        while (pos_ < text_.size() && text_[pos_] != '"')
            pos_ += text_[pos_] == '\\' ? 2 : 1;
        ++pos_;
        const QByteArray token = text_.mid(start, pos_ - start);
        // The token still has its quotes; the brackets make it a one-element array that Qt can
        // parse, which resolves the escapes.
        return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
    }
    // Leaves the position just behind an object, array or string. For {"a":[1,2]} the depth runs
    // 1, 2, 1, 0 and the walk stops after the last brace; the comma between 1 and 2 is passed
    // because the depth is 2 there. A bare number or word ends at the comma or bracket that
    // follows it.
    void SkipValue() {
        if (Peek() == '"') {
            ReadString();
            return;
        }
        int depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                // Strings are jumped over whole, so brackets and commas inside them do not change
                // the depth.
                ReadString();
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']') {
                // This bracket closes the enclosing object, so it is left for Names to take.
                if (depth == 0)
                    return;
                --depth;
            } else if (c == ',' && depth == 0)
                return;
            ++pos_;
            if (depth == 0 && (c == '}' || c == ']'))
                return;
        }
    }

    // Only a reference is kept, so the body must outlive this object; the names handed out are
    // separate strings.
    const QByteArray& text_;
    qsizetype pos_ = 0;
};

}  // namespace

TDivisionKind DivisionKindOfKey(const QString& typeKey) {
    // The service's school key is "school_district".
    static const std::pair<const char*, TDivisionKind> kKeys[] = {
        {"country", dkCountry},          {"state", dkState},  {"cd", dkCongDist},
        {"county", dkCounty},            {"council_district", dkCouncil},
        {"school_district", dkSchool},   {"sldu", dkSenate},  {"sldl", dkHouse},
    };
    for (const auto& [key, kind] : kKeys)
        if (typeKey == QLatin1String(key))
            return kind;
    return dkNone;
}

QString DistrictOfKind(const TGoogleDistrictInfo& info, TDivisionKind kind) {
    // FieldOfKind serves writing as well and wants a mutable record. The field is only read here,
    // so the cast changes nothing.
    const QString* field = FieldOfKind(const_cast<TGoogleDistrictInfo&>(info), kind);
    return field ? *field : QString();
}

// "5 Main St #2" becomes "5+Main+St+%232". A letter outside ASCII gives one escape per UTF-8 byte,
// so "é" becomes "%c3%a9".
QByteArray EncodeDistrictAddress(const QString& address) {
    static const QByteArray kKept = QByteArrayLiteral("!$'()*-.@_");
    static const char kHex[] = "0123456789abcdef";
    QByteArray out;
    for (const char c : address.toUtf8()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            out += '+';
        else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                 kKept.contains(c))
            out += c;
        else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

QString DistrictRequestUrl(const QString& serviceRoot, const QString& address, const QString& apiKey) {
    QString root = serviceRoot;
    // The path added below starts with a slash, so trailing ones are dropped to avoid a doubled
    // slash.
    while (root.endsWith(u'/'))
        root.chop(1);
    return root + QStringLiteral("/civicinfo/v2/representatives?address=") + QString::fromLatin1(EncodeDistrictAddress(address)) +
           QStringLiteral("&key=") + QString::fromLatin1(EncodeDistrictAddress(apiKey)) +
           QStringLiteral("&includeOffices=False");
}

// Throws without logging; GetGoogleDistrictInfo adds the log line. Fields whose kind does not
// occur in the reply stay empty.
TGoogleDistrictInfo ParseDistrictReply(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw EDistrictLookupError(kInvalidReply + error.errorString());
    if (!document.isObject())
        throw EDistrictLookupError(kInvalidReply + QStringLiteral("the reply is not an object"));
    const QJsonValue divisions = document.object().value(QStringLiteral("divisions"));
    if (!divisions.isObject())
        throw EDistrictLookupError(kInvalidReply + QStringLiteral("the reply has no object \"divisions\""));
    TGoogleDistrictInfo info;
    const QJsonObject members = divisions.toObject();
    // All divisions are checked before a field is filled, so one malformed entry fails the whole
    // reply.
    for (auto it = members.begin(); it != members.end(); ++it)
        if (!it.value().isObject())
            throw EDistrictLookupError(kInvalidReply + QStringLiteral("the division \"%1\" is not an object").arg(it.key()));
    // Only the last path segment counts: "ocd-division/country:us/state:oh/cd:3" gives "cd:3", and
    // so CongDist becomes "3" while Country and State wait for identifiers of their own. When two
    // identifiers have the same kind, the later one in the body wins.
    for (QString identifier : TDivisionOrder(body).Names()) {
        identifier.remove(u'"');
        const QString segment = identifier.section(u'/', -1);
        const qsizetype colon = segment.indexOf(u':');
        // A last segment without a colon has no type key and is passed over.
        if (colon < 0)
            continue;
        // An unknown key yields dkNone and a null field, so such divisions are ignored rather than
        // treated as errors.
        if (QString* field = FieldOfKind(info, DivisionKindOfKey(segment.left(colon))))
            *field = segment.mid(colon + 1);
    }
    return info;
}

std::unique_ptr<TGoogleDistrictInfo> GetGoogleDistrictInfo(const QString& address, const QString& apiKey) {
    const QString root = TServiceEndpoints::Current().CivicInformationRoot;
    // Without a service root there is nothing to ask, so this fails before a client is created.
    if (root.isEmpty())
        Fail(EndpointNotConfiguredText(QStringLiteral("CivicInformationRoot")), apiKey);
    THttpReply reply;
    try {
        THttpClient client;
        reply = client.Get(DistrictRequestUrl(root, address, apiKey));
    } catch (const EHttpError& e) {
        Fail(e.Message(), apiKey);
    }
    // A reply without a status text still gets a message, such as "HTTP status 404".
    if (reply.status != 200)
        Fail(reply.statusText.isEmpty() ? QStringLiteral("HTTP status %1").arg(reply.status) : reply.statusText, apiKey);
    // The parse error is caught only to pass through Fail, which logs it and masks the key before
    // throwing it again.
    try {
        return std::make_unique<TGoogleDistrictInfo>(ParseDistrictReply(reply.body));
    } catch (const EDistrictLookupError& e) {
        Fail(e.Message(), apiKey);
    }
}

// One function object for the whole process, returned by reference so that assigning to it changes
// the routine for later callers. It starts empty, and calling an empty std::function throws
// std::bad_function_call.
TGoogleDistrictLookup& GoogleDistrictLookup() {
    static TGoogleDistrictLookup lookup;
    return lookup;
}
