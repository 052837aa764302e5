/*
 * Turns a pointer to a gateway member into a settings entry with a name, a kind, a getter and a
 * setter, so that code holding just the base class can read and write the setting as a QVariant.
 * The lambdas capture the member pointer and get the gateway at each call, so one entry serves
 * every instance of its class. The macro's virtual methods return the static facts, which keeps
 * the two in step.
 */
#pragma once
// Builders of a gateway class's published-settings table from its members.
#include "comms/framework/CommunicationsGateway.h"

// The casts from the base to C are unchecked, so an entry may be applied only to a gateway that
// really is a C.
template <typename C>
TGatewayProperty TextProperty(const char* name, QString C::*member) {
    return {QString::fromLatin1(name), TGatewayPropertyKind::Text,
            [member](const TCommunicationsGateway& g) { return QVariant(static_cast<const C&>(g).*member); },
            [member](TCommunicationsGateway& g, const QVariant& v) { static_cast<C&>(g).*member = v.toString(); }};
}

template <typename C>
TGatewayProperty IntegerProperty(const char* name, int C::*member) {
    // QVariant::toInt gives 0 for a value it can't convert, so the text "abc" stores 0.
    return {QString::fromLatin1(name), TGatewayPropertyKind::Integer,
            [member](const TCommunicationsGateway& g) { return QVariant(static_cast<const C&>(g).*member); },
            [member](TCommunicationsGateway& g, const QVariant& v) { static_cast<C&>(g).*member = v.toInt(); }};
}

template <typename C>
TGatewayProperty BooleanProperty(const char* name, bool C::*member) {
    // QVariant::toBool takes the texts "", "0" and "false" as false and other texts as true, so
    // "no" stores true.
    return {QString::fromLatin1(name), TGatewayPropertyKind::Boolean,
            [member](const TCommunicationsGateway& g) { return QVariant(static_cast<const C&>(g).*member); },
            [member](TCommunicationsGateway& g, const QVariant& v) { static_cast<C&>(g).*member = v.toBool(); }};
}

// The class-level facts of a registered gateway class, and their instance faces.
#define OSTRIVO_GATEWAY_CLASS(Class, Friendly, Kind)                                                   \
public:                                                                                                \
    static QString StaticClassName() { return QStringLiteral(#Class); }                                \
    static QString StaticFriendlyName() { return QStringLiteral(Friendly); }                           \
    static TCommunicationsChannelType StaticChannelType() { return TCommunicationsChannelType::Kind; } \
    QString ClassName() const override { return StaticClassName(); }                                   \
    QString FriendlyName() const override { return StaticFriendlyName(); }                             \
    TCommunicationsChannelType ChannelType() const override { return StaticChannelType(); }
