#include "platform/http/SystemProxy.h"

#include <QByteArray>
#include <QStringList>

namespace {

// The variable in lower case, else in upper case (both spellings are in use).
QString Variable(const QString& name) {
    for (const QString& spelling : {name.toLower(), name.toUpper()}) {
        const QByteArray value = qgetenv(spelling.toLatin1().constData());
        if (!value.trimmed().isEmpty())
            return QString::fromLocal8Bit(value).trimmed();
    }
    return {};
}

}  // namespace

TSystemProxy GetSystemProxy(const QString& protocol) {
    const QString scheme = protocol.isEmpty() ? QStringLiteral("http") : protocol.toLower();
    QString entry = Variable(scheme + QStringLiteral("_proxy"));
    if (entry.isEmpty())
        entry = Variable(QStringLiteral("all_proxy"));
    TSystemProxy proxy;
    if (entry.isEmpty())
        return proxy;
    const qsizetype schemeEnd = entry.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0)
        entry = entry.mid(schemeEnd + 3);
    entry = entry.section(u'/', 0, 0);
    // A sign-in written into the value is not this reader's to pass on.
    entry = entry.section(u'@', -1);
    const qsizetype colon = entry.lastIndexOf(u':');
    proxy.host = (colon < 0 ? entry : entry.left(colon)).trimmed();
    proxy.port = colon < 0 ? QString() : entry.mid(colon + 1).trimmed();
    QString bypass = Variable(QStringLiteral("no_proxy"));
    bypass.replace(u' ', u',');
    proxy.bypass = bypass;
    return proxy;
}
