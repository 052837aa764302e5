#pragma once
// The address rules of the mail component: the check of one address, and the clean-up of an address
// property when it is set.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>

// True for one plausible e-mail address (the check works on the lower-cased text).
OSTRIVO_COMMS_EXPORT bool EmailAddressIsValid(const QString& text);

// True when the text holds a carriage return, a line feed or a NUL, which would start a header of
// their own in a written mail.
OSTRIVO_COMMS_EXPORT bool HoldsControlBreak(const QString& text);

// The value an address property keeps for the mail method in force. For the SMTP-type methods (2, 32,
// 64) each entry is trimmed and checked and the bad ones are dropped; the other methods keep the value
// as given. A value holding a line break or NUL is refused whole under every method. Each refusal adds
// its "Bad ..." text to badAddresses. `single` gives one address (From, ReplyTo).
OSTRIVO_COMMS_EXPORT QString NormaliseAddressList(const QString& value, const QString& header, bool single,
                                                  int mailMethod, QStringList& badAddresses);

// The address part of "Name <address>" (the text between "<" and ">", trimmed), else the trimmed text.
OSTRIVO_COMMS_EXPORT QString AddressPart(const QString& text);

// The entries of an address list: comma text, ";" counting as ",", blank entries left out.
OSTRIVO_COMMS_EXPORT QStringList SplitAddressList(const QString& text);
