#pragma once
// Request bodies whose members keep the order they are written in (the object model sorts them), and
// the names of a reply's top-level members in the order the server wrote them.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class OSTRIVO_COMMS_EXPORT TOrderedJsonObject {
public:
    // A text member, escaped.
    TOrderedJsonObject& Add(const QString& name, const QString& value);
    // An array of texts, each escaped.
    TOrderedJsonObject& Add(const QString& name, const QStringList& values);
    // A member whose value is JSON text already (a number, true, an object, an escaped string).
    TOrderedJsonObject& AddRaw(const QString& name, const QString& jsonText);
    // The object's text, UTF-8.
    QByteArray Bytes() const;
    QString Text() const;

private:
    QStringList members_;
};

// The top-level member names of a JSON object's text in written order; empty for a text that is no
// object (the caller's parse reports that).
OSTRIVO_COMMS_EXPORT QStringList JsonMemberNamesInOrder(const QString& text);
