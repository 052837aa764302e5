#pragma once
// The desktop login to the web portal as an account's owner: the account is checked, a portal session
// with a new session id is written to WEB_USER, WEB_SESSION_HISTORY and WEB_REQUEST, and the portal is
// asked over https until it reports the session authenticated. Every statement runs in the caller's
// transaction (one is started and owned when none is open) with its values as parameters; the SQL
// goes through the program's query factory, which the integrations library installs.
#include "integrations/IntegrationsExport.h"
#include "integrations/portal/OptionsAdapter.h"
#include "integrations/portal/WebUserType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class TDatabase;
class TtvnQuery;

class OSTRIVO_INTEGRATIONS_EXPORT EWebLoginException : public std::runtime_error {
public:
    explicit EWebLoginException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Called while waiting for the portal with the seconds that remain; setting `cancel` ends the wait.
using TCheckAuthProgress = std::function<void(int remainingSeconds, bool& cancel)>;

class OSTRIVO_INTEGRATIONS_EXPORT TWebLoginHelper {
public:
    TWebLoginHelper();
    ~TWebLoginHelper();

    // Reading either while unset raises EWebLoginException.
    TDatabase& Database() const;
    void SetDatabase(TDatabase* database) { database_ = database; }
    IOptionsAdapter& OptionsAdapter() const;
    void SetOptionsAdapter(std::shared_ptr<IOptionsAdapter> adapter) { options_ = std::move(adapter); }

    QString UserAgent;
    QString SourceIP;
    TCheckAuthProgress OnCheckAuthProgress;
    // The clock the wait for the portal is measured by.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // Qualifies the user and creates the session; answers the session id.
    QString LoginUser(const QString& webUserName, TWebUserType type, const QVariant& id);
    // The same, with the kind and key read from the account's row.
    QString LoginUser(const QString& webUserName);

    // Raises "Login not permitted: <reason>" when the account's check says no.
    void QualifyUser(const QString& webUserName, TWebUserType type);
    QString SQLTemplate(TWebUserType type) const;
    TWebUserType UserNameToUserType(const QString& webUserName, QVariant& id);
    QString CreateSession(const QString& webUserName);

    // 32 hexadecimal digits of a new random GUID.
    static QString GetNewSessionID();
    // One authentication check at the portal. A transfer that fails answers false and leaves the
    // message; a status other than 200 raises.
    bool CheckSid(const QString& url, const QString& sid, QString& errorMessage);
    // Checks at once, then every `checkInterval` seconds until `maxSeconds` have passed.
    bool CheckAuthenticated(const QString& url, const QString& sid, int checkInterval, int maxSeconds, QString& errorMessage);

private:
    std::unique_ptr<TtvnQuery> NewQuery(const QString& sql) const;
    TDatabase* database_ = nullptr;
    std::shared_ptr<IOptionsAdapter> options_;
};

// The portal's base address as the options hold it: "\" turned into "/", and a trailing "/" added.
OSTRIVO_INTEGRATIONS_EXPORT QString NormalizedWebUrl(const QString& url);
