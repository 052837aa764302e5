#pragma once
// What the two REST clients of the maker's cloud services share: free texts escaped to plain ASCII
// JSON, the US phone rule, and one way of making a JSON request and reading its reply.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// A JSON string value whose text is escaped as the services read it: short escapes for backspace, tab,
// line feed, form feed and carriage return, a backslash before a double quote, a slash and a
// backslash, and \uXXXX (upper-case hex) for other control codes and every code from 128 up.
class OSTRIVO_COMMS_EXPORT TTvrJsonStringParser {
public:
    explicit TTvrJsonStringParser(const QString& text);
    // The escaped text in double quotes.
    const QString& JsonText() const { return json_; }

private:
    QString json_;
};

// The digits only; "+1" and them when exactly ten remain, otherwise the empty text.
OSTRIVO_COMMS_EXPORT QString NormalizeUsPhoneNumber(const QString& text);

// The outcome of one JSON request: whether the call worked with a status below 300, and the reply text
// (or the transfer's error text when it did not work).
struct OSTRIVO_COMMS_EXPORT TJsonCallResult {
    bool ok = false;
    int status = 0;  // 0 when no reply came
    QString text;
    // The reply parsed as an object; raises the JSON routines' parse error for one that is none.
    QJsonObject Object() const;
};

// POST (a body) or GET (no body) with "Accept: */*", the JSON content type and, for a token that is not
// blank, "Authorization: Bearer <token>".
OSTRIVO_COMMS_EXPORT TJsonCallResult JsonPost(const QString& url, const QByteArray& body, const QString& token);
OSTRIVO_COMMS_EXPORT TJsonCallResult JsonGet(const QString& url, const QString& token);
