#include "integrations/portal/WebLoginUtils.h"

#include "components/json/DispatchJson.h"
#include "components/utilities/tvnQueryFactory.h"
#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/Field.h"
#include "platform/http/HttpClient.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUuid>

namespace {

const QString kWebUserCheck = QStringLiteral(
    "select case when bin_and(wu.OVERRIDE_FLAGS, 1) = 0 then 'T' else 'F' end RESULT_CODE, "
    "case when bin_and(wu.OVERRIDE_FLAGS, 1) <> 0 then 'Your web account has been disabled' else '' end RESULT_REASON "
    "from WEB_USER wu where wu.WEB_USER_NAME = :WEB_USER_NAME");

const QString kEmployerCheck = QStringLiteral(
    "select case when coalesce(nullif(e.INACTIVE_RECORD, ''), 'F') = 'F' and bin_and(wu.OVERRIDE_FLAGS, 1) = 0 "
    "then 'T' else 'F' end RESULT_CODE, "
    "case when coalesce(e.INACTIVE_RECORD, 'F') <> 'F' then 'Your employer record is no longer active' "
    "when bin_and(wu.OVERRIDE_FLAGS, 1) <> 0 then 'Your web account has been disabled' else '' end RESULT_REASON "
    "from WEB_USER wu join EMPLOYER e on e.EMPLOYER_CODE = wu.EMPLOYER_CODE where wu.WEB_USER_NAME = :WEB_USER_NAME");

void SetTextParam(TtvnQuery& query, const char* name, const QString& value) {
    if (TParam* param = query.Params().FindParam(QString::fromLatin1(name))) {
        param->ParamType = ptInput;
        param->SetAsString(value);
    }
}

bool OwnerValuePresent(const TField* field) {
    if (!field || field->IsNull())
        return false;
    const QString text = field->AsString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}

}  // namespace

TWebLoginHelper::TWebLoginHelper() = default;
TWebLoginHelper::~TWebLoginHelper() = default;

TDatabase& TWebLoginHelper::Database() const {
    if (!database_)
        throw EWebLoginException(QStringLiteral("Error in TWebLoginHelper.GetDatabase(): A database has not been assigned"));
    return *database_;
}

IOptionsAdapter& TWebLoginHelper::OptionsAdapter() const {
    if (!options_)
        throw EWebLoginException(
            QStringLiteral("Error in TWebLoginHelper.GetOptionsAdapter(): The OptionsAdapter has not been assigned"));
    return *options_;
}

std::unique_ptr<TtvnQuery> TWebLoginHelper::NewQuery(const QString& sql) const {
    TDatabase& database = Database();
    std::unique_ptr<TtvnQuery> query = CreateFactoryQuery(nullptr);
    query->SetDatabaseName(database.DatabaseName);
    query->SetSQLText(sql);
    return query;
}

QString TWebLoginHelper::LoginUser(const QString& webUserName, TWebUserType type, const QVariant&) {
    QualifyUser(webUserName, type);
    return CreateSession(webUserName);
}

QString TWebLoginHelper::LoginUser(const QString& webUserName) {
    QVariant id;
    const TWebUserType type = UserNameToUserType(webUserName, id);
    return LoginUser(webUserName, type, id);
}

QString TWebLoginHelper::SQLTemplate(TWebUserType type) const {
    switch (type) {
    case TWebUserType::wutMember:
        if (OptionsAdapter().BooleanOption(QStringLiteral("WebProcedureQualifiesUsers"), false))
            return QStringLiteral("select * from WEB_USER_STATUS(:WEB_USER_NAME)");
        return kWebUserCheck;
    case TWebUserType::wutEmployerContact: return kWebUserCheck;
    case TWebUserType::wutEmployer: return kEmployerCheck;
    default: break;
    }
    throw EWebLoginException(QStringLiteral("Error in TWebLoginHelper.SQLTemplate(): No SQL avialable for %1")
                                 .arg(WebUserTypeIdentifier(type)));
}

void TWebLoginHelper::QualifyUser(const QString& webUserName, TWebUserType type) {
    std::unique_ptr<TtvnQuery> query = NewQuery(SQLTemplate(type));
    TTransactionScope scope(Database());
    TParam* param = query->Params().FindParam(QStringLiteral("WEB_USER_NAME"));
    if (!param)
        throw EWebLoginException(QStringLiteral("Error in TWebLoginHelper.QualifyUser(): parameter WEB_USER_NAME not found"));
    param->ParamType = ptInput;
    param->SetAsString(webUserName);
    query->Open();
    if (query->FieldCount() < 2)
        throw EWebLoginException(QStringLiteral("Error in TWebLoginHelper.QualifyUser(): the check answered fewer than 2 columns"));
    const bool allowed = !query->IsEmpty() && query->Fields()[0]->AsString() == QLatin1String("T");
    const QString reason = query->IsEmpty() ? QStringLiteral("No such web account") : query->Fields()[1]->AsString();
    query->Close();
    if (!allowed)
        throw EWebLoginException(QStringLiteral("Login not permitted: %1").arg(reason));
    scope.Commit();
}

TWebUserType TWebLoginHelper::UserNameToUserType(const QString& webUserName, QVariant& id) {
    std::unique_ptr<TtvnQuery> query = NewQuery(QStringLiteral("select wu.* from WEB_USER wu where wu.WEB_USER_NAME = :WEB_USER_NAME"));
    TTransactionScope scope(Database());
    TParam* param = query->Params().FindParam(QStringLiteral("WEB_USER_NAME"));
    if (!param)
        throw EWebLoginException(QStringLiteral("Error in TWebLoginHelper.UserNameToUserType(): parameter WEB_USER_NAME not found"));
    param->ParamType = ptInput;
    param->SetAsString(webUserName);
    query->Open();
    const std::pair<const char*, TWebUserType> owners[] = {{"MEMBER_TABLE_ID", TWebUserType::wutMember},
                                                           {"EMPLOYER_CONTACT_TABLE_ID", TWebUserType::wutEmployerContact},
                                                           {"EMPLOYER_CODE", TWebUserType::wutEmployer}};
    if (!query->IsEmpty())
        for (const auto& [column, type] : owners)
            if (TField* field = query->FindField(QString::fromLatin1(column)); OwnerValuePresent(field)) {
                id = field->Value();
                query->Close();
                scope.Commit();
                return type;
            }
    throw EWebLoginException(QStringLiteral("TWebLoginHelper.UserNameToUserType(): Unable to determine the web user type"));
}

QString TWebLoginHelper::CreateSession(const QString& webUserName) {
    const QString sid = GetNewSessionID();
    TTransactionScope scope(Database());
    if (!OptionsAdapter().BooleanOption(QStringLiteral("WebMultiSessionEnabled"), false)) {
        auto update = NewQuery(QStringLiteral(
            "update WEB_USER wu set wu.OVERRIDE_FLAGS = BIN_AND(wu.OVERRIDE_FLAGS, -5), wu.current_session_ID = :SESSION_ID, "
            "wu.LAST_WEB_REQUEST = current_timeStamp where wu.WEB_USER_NAME = :WEB_USER_NAME"));
        SetTextParam(*update, "SESSION_ID", sid);
        SetTextParam(*update, "WEB_USER_NAME", webUserName);
        update->ExecSQL();
    }
    auto session = NewQuery(QStringLiteral(
        "insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID, SOURCE_IP, FLAGS, USER_AGENT) "
        "values ((select gen_id(WEB_SESSION_HISTORY_NO_GEN, 1) from RDB$DATABASE), :WEB_USER_NAME, current_timestamp, :SESSION_ID, "
        ":SOURCE_IP, :FLAGS, :USER_AGENT)"));
    SetTextParam(*session, "WEB_USER_NAME", webUserName);
    SetTextParam(*session, "SESSION_ID", sid);
    SetTextParam(*session, "SOURCE_IP", SourceIP);
    SetTextParam(*session, "USER_AGENT", UserAgent);
    if (TParam* flags = session->Params().FindParam(QStringLiteral("FLAGS"))) {
        flags->ParamType = ptInput;
        flags->SetAsInteger(0);
    }
    session->ExecSQL();
    auto request = NewQuery(QStringLiteral("insert into WEB_REQUEST (SESSION_ID, REQUEST_DATE, PATH_INFO, REQUEST_INFO) "
                                           "values (:SESSION_ID, current_timestamp, '/loginhelper', :REQUEST_INFO)"));
    SetTextParam(*request, "SESSION_ID", sid);
    SetTextParam(*request, "REQUEST_INFO", QStringLiteral("Ostrivo Login by user ") + webUserName);
    request->ExecSQL();
    scope.Commit();
    return sid;
}

QString TWebLoginHelper::GetNewSessionID() {
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        throw EWebLoginException(QStringLiteral("Failed to generate session ID."));
    const QString sid = guid.toString(QUuid::Id128).toUpper();
    if (sid.size() != 32)
        throw EWebLoginException(QStringLiteral("Failed to generate a valid session ID."));
    return sid;
}

bool TWebLoginHelper::CheckSid(const QString& url, const QString& sid, QString& errorMessage) {
    THttpReply reply;
    try {
        THttpClient client;
        client.AddHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
        client.AddHeader(QStringLiteral("Connection"), QStringLiteral("close"));
        reply = client.Get(QStringLiteral("%1%2?SID=%3&MUON").arg(NormalizedWebUrl(url), QStringLiteral("api_checkauthenticated"), sid));
    } catch (const EHttpError&) {
        return false;
    }
    if (reply.status != 200)
        throw EWebLoginException(QStringLiteral("Error in CheckSid(): Unexpected Result Code %1").arg(reply.status));
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    TDispatchJsonObject answer(document.object());
    const TDispatchValue result = answer.Read(QStringLiteral("result"));
    const bool authenticated = std::holds_alternative<bool>(result) && std::get<bool>(result);
    if (!authenticated) {
        const TDispatchValue message = answer.Read(QStringLiteral("message"));
        errorMessage = std::holds_alternative<QString>(message) ? std::get<QString>(message) : QString();
    }
    return authenticated;
}

bool TWebLoginHelper::CheckAuthenticated(const QString& url, const QString& sid, int checkInterval, int maxSeconds,
                                         QString& errorMessage) {
    const QDateTime start = Now();
    for (;;) {
        if (Now() >= start.addSecs(maxSeconds)) {
            errorMessage = QStringLiteral("Attempt to log on was not successful.");
            return false;
        }
        const QDateTime next = Now().addMSecs(qint64(checkInterval) * 1000);
        if (CheckSid(url, sid, errorMessage)) {
            errorMessage.clear();
            return true;
        }
        while (Now() < next) {
            bool cancel = false;
            const int remaining = maxSeconds - int(start.secsTo(Now()));
            if (OnCheckAuthProgress)
                OnCheckAuthProgress(remaining, cancel);
            else
                QThread::msleep(100);
            if (cancel) {
                errorMessage = QStringLiteral("Logon cancelled");
                return false;
            }
        }
    }
}

QString NormalizedWebUrl(const QString& url) {
    QString normal = url;
    normal.replace(u'\\', u'/');
    if (!normal.isEmpty() && !normal.endsWith(u'/'))
        normal += u'/';
    return normal;
}
