#pragma once
// The text of an Internet message's header fields. Whatever a caller puts into a name, a subject or a
// file name, a header stays one field: control characters become blanks before anything is quoted or
// encoded, names are quoted strings (or encoded words when they are not ASCII), parameter values are
// quoted with their quotes and backslashes escaped (or encoded as RFC 2231 values), and every field is
// folded at its blanks so that its lines keep to 78 octets where they can and never pass 998.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace MailHeaderText {

// The text with every control character (line breaks included) made a blank.
QString WithoutControls(const QString& text);

// Unstructured text (a subject, a program header's value): as it stands when it is ASCII in words
// that fit a line, otherwise as UTF-8 encoded words.
QByteArray Unstructured(const QString& text);

// "Name" <address>, or the bare address when there is no name.
QByteArray Mailbox(const QString& name, const QString& address);
QByteArray AddressList(const QStringList& addresses);

// One parameter of a Content-Type or Content-Disposition field, with its "; " in front.
QByteArray Parameter(const QByteArray& attribute, const QString& value);

// "Name: value" CR LF, folded at the value's blanks. Raises EtvnMailException for a field that cannot
// be folded within 998 octets.
QByteArray Field(const QByteArray& name, const QByteArray& value);

}  // namespace MailHeaderText
