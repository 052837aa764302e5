#pragma once
// The gateway base: one sender for one channel kind, which keeps its settings as one XML element (what
// COMMUNICATION_CHANNEL_CONFIG holds). The registry knows gateway classes only, by class name and by
// friendly name per channel kind; the two factories make a gateway by friendly name or from a stored
// element.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TCommunicationsGateway;

// A stored settings element, parsed: its name, the two attributes and the text of each child (the
// first of a name; CDATA sections joined).
struct OSTRIVO_COMMS_EXPORT TGatewaySettings {
    QString ElementName;
    QString Type;
    QString ClassName;
    QHash<QString, QString> Children;

    bool Has(const QString& child) const { return Children.contains(child); }
    // The empty text for a missing child.
    QString Text(const QString& child) const { return Children.value(child); }

    // Raises ECommunicationsException with the reader's message for text that is not one element.
    static TGatewaySettings Parse(const QString& xml);
};

// Pieces of the one-line element.
OSTRIVO_COMMS_EXPORT QString XmlCData(const QString& value);    // "]]>" split over two sections
OSTRIVO_COMMS_EXPORT QString XmlEscaped(const QString& value);  // character data: & < >
OSTRIVO_COMMS_EXPORT QString XmlCDataChild(const QString& tag, const QString& value);
OSTRIVO_COMMS_EXPORT QString XmlPlainChild(const QString& tag, const QString& value);
OSTRIVO_COMMS_EXPORT QString XmlGatewayElement(const QString& nodeName, const QString& type, const QString& className,
                                               const QString& children);
// The stored readings of the setting kinds; each raises ECommunicationsException for a text it refuses.
OSTRIVO_COMMS_EXPORT int XmlInteger(const QString& text);
OSTRIVO_COMMS_EXPORT bool XmlBoolean(const QString& text);  // "True", "False" or a number

enum class TGatewayPropertyKind { Text, Integer, Boolean };

// One published setting of a gateway class, as the setup screen reads and writes it.
struct OSTRIVO_COMMS_EXPORT TGatewayProperty {
    QString Name;
    TGatewayPropertyKind Kind;
    std::function<QVariant(const TCommunicationsGateway&)> Get;
    std::function<void(TCommunicationsGateway&, const QVariant&)> Set;
};

using TSendProgressEvent = std::function<void(TCommunicationsGateway* sender, int current, int total, const QString& text)>;
using TNotifyEvent = std::function<void(TCommunicationsGateway* sender)>;

class OSTRIVO_COMMS_EXPORT TCommunicationsGateway {
public:
    TCommunicationsGateway() = default;
    virtual ~TCommunicationsGateway();
    TCommunicationsGateway(const TCommunicationsGateway&) = delete;
    TCommunicationsGateway& operator=(const TCommunicationsGateway&) = delete;

    QString CommunicationSource;
    TSendProgressEvent OnSendProgress;
    TNotifyEvent OnSendStart;
    TNotifyEvent OnSendEnd;
    // What a gateway tells a person after a send, and its yes-or-no questions before one. Unset (batch
    // callers), nothing is shown and every question is answered Yes.
    std::function<void(const QString& text)> OnInform;
    std::function<bool(const QString& question)> OnConfirm;
    void Inform(const QString& text) const {
        if (OnInform)
            OnInform(text);
    }
    bool Confirm(const QString& question) const { return !OnConfirm || OnConfirm(question); }

    QString AsXML() const { return GetAsXML(); }

    // The number as the provider wants it (unchanged here).
    virtual QString FormatPhoneNumber(const QString& number) const { return number; }
    virtual void LoadFromXML(const TGatewaySettings& settings) = 0;
    virtual QString GetAsXML() const = 0;
    // Writes a status into each recipient as far as the provider reports it.
    virtual void Send(TCommunicationsMessage& message) = 0;

    virtual QString ClassName() const = 0;
    virtual QString FriendlyName() const = 0;
    virtual TCommunicationsChannelType ChannelType() const = 0;
    virtual QString GatewayNotes() const = 0;
    // The settings the setup screen edits, in their order.
    virtual const std::vector<TGatewayProperty>& PublishedProperties() const = 0;

    // "Password", "AuthKey" and the setting stored under it, "AuthorizationKey", ignoring case.
    bool IsMaskedProperty(const QString& propertyName) const;
    // The friendly name without blanks: the settings element's name.
    QString GetXMLNodeName() const;
    // Parses a stored element and loads it.
    void LoadFromConfiguration(const QString& xml);
};

using TGatewayFactory = std::function<std::unique_ptr<TCommunicationsGateway>()>;

struct OSTRIVO_COMMS_EXPORT TGatewayClass {
    QString ClassName;
    QString FriendlyName;
    TCommunicationsChannelType ChannelType;
    TGatewayFactory Create;
};

// Registers the class by class name and appends it to its kind's list (a second registration of a
// class name replaces nothing and raises).
OSTRIVO_COMMS_EXPORT void RegisterCommunicationsGateway(const TGatewayClass& gatewayClass);
template <typename T>
void RegisterCommunicationsGateway() {
    RegisterCommunicationsGateway(TGatewayClass{T::StaticClassName(), T::StaticFriendlyName(), T::StaticChannelType(),
                                                [] { return std::unique_ptr<TCommunicationsGateway>(new T()); }});
}
// The friendly names of one kind, in registration order.
OSTRIVO_COMMS_EXPORT QStringList RegisteredGatewayNames(TCommunicationsChannelType kind);
OSTRIVO_COMMS_EXPORT bool IsGatewayClassRegistered(const QString& className);

// A new gateway without settings; the text list, then push, then e-mail are searched.
OSTRIVO_COMMS_EXPORT std::unique_ptr<TCommunicationsGateway> CreateGatewayByName(const QString& friendlyName);
// A gateway made from a stored element; the two texts below for an empty or unusable configuration.
OSTRIVO_COMMS_EXPORT std::unique_ptr<TCommunicationsGateway> CreateGatewayFromXML(const QString& configuration);

OSTRIVO_COMMS_EXPORT extern const char* const kNoGatewayConfiguredText;
OSTRIVO_COMMS_EXPORT extern const char* const kGatewayProblemText;
