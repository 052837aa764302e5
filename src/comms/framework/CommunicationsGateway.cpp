/*
 * Turns stored gateway settings into working gateway objects and supplies the pieces for writing
 * those settings back as XML. Gateway classes must be registered first; CreateGatewayFromXML then
 * parses the element, finds the class by its "class" attribute, creates the gateway and lets it
 * load its own settings. CreateGatewayByName skips the settings and goes by friendly name. Both
 * factories and the registration functions share one process-wide registry. Failures are reported
 * as ECommunicationsException, whose text may be shown with the guidance texts below.
 */
#include "comms/framework/CommunicationsGateway.h"

#include <QXmlStreamReader>

const char* const kNoGatewayConfiguredText =
        "There is no gateway configured for this type of notification. Please have your administrator go into the "
        "communications options and choose which gateway should handle this type of notification.";
// The text ends with a line break because CreateGatewayFromXML appends the caught error directly
// to it. Both texts are read with fromLatin1, so they must stay within Latin-1.
const char* const kGatewayProblemText =
        "There is a problem with the gateway being used for this notification. Please have your administrator go "
        "into the communications options and choose which gateway should handle this type of notification."
        "\r\n\r\nThe error returned is: \r\n";

TGatewaySettings TGatewaySettings::Parse(const QString& xml) {
    TGatewaySettings settings;
    QXmlStreamReader reader(xml);
    // False without a reader error means that the text ended before any element; with an error,
    // the reader's own message is more precise.
    if (!reader.readNextStartElement())
        throw ECommunicationsException(reader.hasError() ? reader.errorString()
                                                         : QStringLiteral("The configuration holds no element."));
    settings.ElementName = reader.name().toString();
    settings.Type = reader.attributes().value(QStringLiteral("type")).toString();
    settings.ClassName = reader.attributes().value(QStringLiteral("class")).toString();
    // Visits only the direct children of the root and stops at its end tag. readElementText
    // consumes each child up to its end tag, which keeps the loop on that level, and folds nested
    // elements into the child's text.
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        // insert would overwrite an existing entry, so this test is what keeps the first of two
        // children with the same name.
        if (!settings.Children.contains(name))
            settings.Children.insert(name, text);
    }
    // Reads to the end, so that anything malformed after the element is found too.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        throw ECommunicationsException(reader.errorString());
    return settings;
}

QString XmlCData(const QString& value) {
    QString split = value;
    // The terminator cannot occur inside a section, so it is cut in the middle: for "a]]>b" the
    // first section holds "a]]" and the second ">b". A parser joins them back to the original
    // value.
    split.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + split + QStringLiteral("]]>");
}

QString XmlEscaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    // A single pass over the source never revisits its own output, so the ampersand of an inserted
    // entity is not escaped again. Quotes stay as they are, which makes the result fit for element
    // text, not for attribute values.
    for (QChar c : value) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString XmlCDataChild(const QString& tag, const QString& value) {
    return u'<' + tag + u'>' + XmlCData(value) + QStringLiteral("</") + tag + u'>';
}

QString XmlPlainChild(const QString& tag, const QString& value) {
    return u'<' + tag + u'>' + XmlEscaped(value) + QStringLiteral("</") + tag + u'>';
}

QString XmlGatewayElement(const QString& nodeName, const QString& type, const QString& className,
                          const QString& children) {
    // The three-argument arg fills all places at once, so a "%2" inside nodeName is not taken for
    // a placeholder.
    return QStringLiteral("<%1 type='%2' class='%3'>").arg(nodeName, type, className) + children +
           QStringLiteral("</") + nodeName + u'>';
}

// Blanks around the number are accepted: " 42 " gives 42. Empty text, "4.5" and values outside the
// int range raise, and the message quotes the text untrimmed.
int XmlInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ECommunicationsException(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// The words are tried first, then a number: "0" is false, while "1", "-1" and "0.5" are true.
// Empty text and words such as "yes" raise.
bool XmlBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        throw ECommunicationsException(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    return number != 0;
}

TCommunicationsGateway::~TCommunicationsGateway() = default;

// Compares whole names, so "password" matches and "PasswordHint" does not.
bool TCommunicationsGateway::IsMaskedProperty(const QString& propertyName) const {
    return propertyName.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
           propertyName.compare(QStringLiteral("AuthKey"), Qt::CaseInsensitive) == 0 ||
           propertyName.compare(QStringLiteral("AuthorizationKey"), Qt::CaseInsensitive) == 0;
}

QString TCommunicationsGateway::GetXMLNodeName() const {
    QString name = FriendlyName();
    name.remove(u' ');
    return name;
}

// Parsing finishes before LoadFromXML is called, so malformed text raises while the gateway still
// has its earlier settings.
void TCommunicationsGateway::LoadFromConfiguration(const QString& xml) { LoadFromXML(TGatewaySettings::Parse(xml)); }

namespace {
// The kind lists hold indexes, not pointers, because byClass may reallocate as it grows. Entries
// are only ever appended, so an index stays correct.
struct TGatewayRegistry {
    std::vector<TGatewayClass> byClass;
    std::vector<size_t> sms, push, email;  // indexes into byClass, in registration order

    std::vector<size_t>& ListOf(TCommunicationsChannelType kind) {
        switch (kind) {
        case TCommunicationsChannelType::cctSMS: return sms;
        case TCommunicationsChannelType::cctPushNotification: return push;
        default: return email;
        }
    }
    // The pointer refers into byClass and may dangle after the next registration; use it at once
    // and do not store it.
    const TGatewayClass* FindClass(const QString& className) const {
        for (const auto& c : byClass)
            if (c.ClassName.compare(className, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

TGatewayRegistry& Registry() {
    // Built on the first call, so registration also works from static initialisers in other source
    // files.
    static TGatewayRegistry registry;
    return registry;
}
}  // namespace

void RegisterCommunicationsGateway(const TGatewayClass& gatewayClass) {
    auto& registry = Registry();
    if (registry.FindClass(gatewayClass.ClassName)) {
        // A repeat counts as the same class when the friendly name matches exactly, including
        // case; the channel kind and factory are not compared, and the first entry stays.
        if (registry.FindClass(gatewayClass.ClassName)->FriendlyName == gatewayClass.FriendlyName)
            return;  // installing the library twice (tests) registers nothing new
        throw ECommunicationsException(gatewayClass.ClassName + QStringLiteral(" has already been registered."));
    }
    registry.byClass.push_back(gatewayClass);
    // Must follow the push_back: the new entry is then the last one, so the first class registered
    // gets index 0.
    registry.ListOf(gatewayClass.ChannelType).push_back(registry.byClass.size() - 1);
}

QStringList RegisteredGatewayNames(TCommunicationsChannelType kind) {
    auto& registry = Registry();
    QStringList names;
    for (size_t index : registry.ListOf(kind))
        names << registry.byClass[index].FriendlyName;
    return names;
}

bool IsGatewayClassRegistered(const QString& className) { return Registry().FindClass(className) != nullptr; }

std::unique_ptr<TCommunicationsGateway> CreateGatewayByName(const QString& friendlyName) {
    auto& registry = Registry();
    for (auto* list : {&registry.sms, &registry.push, &registry.email})
        for (size_t index : *list)
            if (registry.byClass[index].FriendlyName == friendlyName)
                return registry.byClass[index].Create();
    throw ECommunicationsException(QStringLiteral("List index out of bounds: no gateway is named \"%1\"").arg(friendlyName));
}

std::unique_ptr<TCommunicationsGateway> CreateGatewayFromXML(const QString& configuration) {
    // Tested outside the try block, so this text reaches the person without the gateway-problem
    // text in front.
    if (configuration.isEmpty())
        throw ECommunicationsException(QString::fromLatin1(kNoGatewayConfiguredText));
    try {
        const TGatewaySettings settings = TGatewaySettings::Parse(configuration);
        const TGatewayClass* gatewayClass = Registry().FindClass(settings.ClassName);
        if (!gatewayClass)
            throw ECommunicationsException(QStringLiteral("Class %1 not found").arg(settings.ClassName));
        auto gateway = gatewayClass->Create();
        // If loading raises, the unique_ptr destroys the partly loaded gateway before the handler
        // runs.
        gateway->LoadFromXML(settings);
        return gateway;
    } catch (const std::exception& error) {
        throw ECommunicationsException(QString::fromLatin1(kGatewayProblemText) + QString::fromUtf8(error.what()));
    }
}
