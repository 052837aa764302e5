#pragma once
// The remittance of the contractors' association service ("QERA-STAR"): an HTTPS GET of
// "/api/ovx.asp" under the service's root (the data settings file's [Services] RemittanceServiceRoot)
// with basic authentication, its period checked against the batch's report period, and its records
// stored in QeraStarCDS. The certificate and host name are always checked; a reply whose status is
// not 2xx is a failed download unless it is the service's own refusal ("error" "true").
//
// Window-free: the period question goes through IQeraStarHost; the credentials are read through
// functions the screen sets (the options QeraStarUsername and QERAStarPassword by default).
#include "entry/EntryExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class TClientDataSet;

class OSTRIVO_ENTRY_EXPORT ERemittanceServiceError : public std::runtime_error {
public:
    explicit ERemittanceServiceError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The question of a period that differs from the batch's. The default answers a batch caller: Yes,
// the import is cancelled.
class OSTRIVO_ENTRY_EXPORT IQeraStarHost {
public:
    virtual ~IQeraStarHost() = default;
    virtual bool CancelImportForPeriod(const QString& question) { (void)question; return true; }
};

class OSTRIVO_ENTRY_EXPORT TQeraStarRemittance {
public:
    TQeraStarRemittance(TClientDataSet& qeraStarCDS, IQeraStarHost& host);

    static const QString kPath;
    static const QString kUserNameError;
    static const QString kPasswordError;
    static const QString kDownloadError;
    static const QString kInvalidPeriod;
    static const QString kServiceErrorPrefix;
    static const QString kServiceRootKey;

    // The service user name and password; reading the password may raise (a store that cannot be
    // read), which counts as a failed download. Defaults: the options.
    std::function<QString()> UserName;
    std::function<QString()> Password;
    // The service's root ("https://host[:port]"); default: the data settings file's.
    std::function<QString()> ServiceRoot;
    // The batch's REPORT_PERIOD.
    QDate BatchReportPeriod;

    // Fills QeraStarCDS from the service, or leaves it empty when the person cancels at the period
    // check. Raises ERemittanceServiceError (and the JSON message of a record that is not an object).
    void FetchQeraStarRemittance();
    // True to go on; raises kInvalidPeriod for a period that names no month.
    bool CheckQeraStarPeriod(const QString& periodText, const QDate& batchPeriod);

private:
    TClientDataSet& records_;
    IQeraStarHost& host_;
};
