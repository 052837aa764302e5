#pragma once
// Where direct delivery learns a domain's mail exchangers: the DNS server the settings name, or (in
// tests) a resolver of the test's own.
#include "comms/CommsExport.h"

#include <QList>
#include <QString>
#include <stdexcept>

struct OSTRIVO_COMMS_EXPORT TMxRecord {
    int preference = 0;
    QString host;
};

class OSTRIVO_COMMS_EXPORT EDnsError : public std::runtime_error {
public:
    explicit EDnsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_COMMS_EXPORT IMxResolver {
public:
    virtual ~IMxResolver() = default;
    // The domain's MX records as the server answered them (any order); empty when it has none.
    // Raises EDnsError when the lookup fails. Safe to call from a worker thread.
    virtual QList<TMxRecord> LookupMx(const QString& dnsServer, const QString& domain) = 0;
    // The first PTR name of the address, empty when there is none; raises EDnsError on failure.
    virtual QString LookupPtr(const QString& dnsServer, const QString& address) = 0;
};

// Asks the DNS server through Qt's resolver, 4000 ms at most per question.
class OSTRIVO_COMMS_EXPORT TDnsMxResolver : public IMxResolver {
public:
    QList<TMxRecord> LookupMx(const QString& dnsServer, const QString& domain) override;
    QString LookupPtr(const QString& dnsServer, const QString& address) override;
};
