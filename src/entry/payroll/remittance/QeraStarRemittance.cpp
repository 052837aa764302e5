/*
 * Downloads one remittance as JSON over HTTP and hands its records to TJsonQeraStar, which is
 * built over the caller's dataset. FetchQeraStarRemittance takes user name, password and service
 * root from replaceable functions and checks each before anything is sent. The reply must be a
 * JSON object, and its period must be accepted by CheckQeraStarPeriod before records are stored.
 * Failures reach the caller as ERemittanceServiceError with a text fit to show, while a cancelled
 * import simply returns.
 */
#include "entry/payroll/remittance/QeraStarRemittance.h"

#include "entry/payroll/remittance/JsonQeraStar.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// A missing option reads as empty text, which the fetch then reports as a configuration error.
QString OptionText(const char* name) {
    TtvnOptionItem* item = FindOption(QString::fromLatin1(name));
    return item ? item->AsString() : QString();
}

// The protected password read afresh from the option store, which deciphers it; a stored value that
// cannot be deciphered raises there.
QString StoredPassword() {
    TtvnOptionItem* item = GetOption(QStringLiteral("QERAStarPassword"), true);
    return item ? item->AsString() : QString();
}

// A pair's text whatever JSON type the service gave it.
QString PairText(const QJsonObject& reply, const char* name) {
    // A number is written without decimals, so the period 202402 gives "202402" whether it came as
    // a number or as text. A missing pair, a null, an array or an object gives empty text.
    const QJsonValue value = reply.value(QLatin1String(name));
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return {};
}

QString MonthText(const QDate& date) { return date.toString(QStringLiteral("MM/yyyy")); }

}  // namespace

// The path begins with a slash because the fetch cuts trailing slashes off the root before joining
// the two.
const QString TQeraStarRemittance::kPath = QStringLiteral("/api/ovx.asp");
const QString TQeraStarRemittance::kUserNameError =
        QStringLiteral("QERA-STAR username configuration error.  Please contact TVR support.");
const QString TQeraStarRemittance::kPasswordError =
        QStringLiteral("QERA-STAR password configuration error.  Please contact TVR support.");
const QString TQeraStarRemittance::kDownloadError =
        QStringLiteral("Could not download data from QERA-STAR, check credentials");
const QString TQeraStarRemittance::kInvalidPeriod = QStringLiteral("Invalid Period returned from QERA-STAR");
const QString TQeraStarRemittance::kServiceErrorPrefix = QStringLiteral("Error from QERA-STAR: ");
const QString TQeraStarRemittance::kServiceRootKey = QStringLiteral("RemittanceServiceRoot");

// The defaults are functions and not values, so options and endpoint are read at each fetch. The
// dataset and the host are held by reference and must outlive this object.
TQeraStarRemittance::TQeraStarRemittance(TClientDataSet& qeraStarCDS, IQeraStarHost& host)
    : UserName([] { return OptionText("QeraStarUsername"); }),
      Password(StoredPassword),
      ServiceRoot([] { return TServiceEndpoints::Current().RemittanceServiceRoot; }),
      records_(qeraStarCDS),
      host_(host) {}

// The first six characters are read as year and month, and whatever follows is ignored. "202402"
// becomes 29 February 2024, so the batch period has to be the last day of the month to match
// without a question.
bool TQeraStarRemittance::CheckQeraStarPeriod(const QString& periodText, const QDate& batchPeriod) {
    bool yearOk = false, monthOk = false;
    const int year = periodText.mid(0, 4).toInt(&yearOk);
    const int month = periodText.mid(4, 2).toInt(&monthOk);
    const QDate first = yearOk && monthOk ? QDate(year, month, 1) : QDate();
    // Text too short, letters or a month such as 13 all end here, because none of them gives a
    // valid first day.
    if (!first.isValid())
        throw ERemittanceServiceError(kInvalidPeriod);
    const QDate servicePeriod(year, month, first.daysInMonth());
    if (servicePeriod == batchPeriod)
        return true;
    const QString question = QStringLiteral("The Qera-Star period (") + MonthText(servicePeriod) +
                             QStringLiteral(") does not match the period set in this batch (") +
                             MonthText(batchPeriod) + QStringLiteral("), cancel import?");
    // The question asks whether to cancel, so the answer is turned round: Yes gives false, and the
    // caller stops.
    return !host_.CancelImportForPeriod(question);
}

void TQeraStarRemittance::FetchQeraStarRemittance() {
    TJsonQeraStar json(records_);
    const QString user = UserName ? UserName().trimmed() : QString();
    if (user.isEmpty())
        throw ERemittanceServiceError(kUserNameError);
    QString password;
    try {
        // The password is not trimmed as the user name is, since blanks may belong to it.
        password = Password ? Password() : QString();
    } catch (const std::exception&) {
        // The protected password could not be read back.
        throw ERemittanceServiceError(kDownloadError);
    }
    if (password.isEmpty())
        throw ERemittanceServiceError(kPasswordError);
    QString root = ServiceRoot ? ServiceRoot().trimmed() : QString();
    if (root.isEmpty())
        throw ERemittanceServiceError(EndpointNotConfiguredText(kServiceRootKey));
    while (root.endsWith(u'/'))
        root.chop(1);

    THttpReply reply;
    try {
        THttpClient http;
        http.SetBasicAuthentication(user, password);
        reply = http.Get(root + kPath);
    } catch (const EHttpError&) {
        throw ERemittanceServiceError(kDownloadError);
    }
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        throw ERemittanceServiceError(kDownloadError);
    const QJsonObject answer = document.object();
    // PairText makes the boolean true and the text "true" equal here. A refusal is let past the
    // status test below so that its own message can be reported.
    const bool refused = PairText(answer, "error") == QLatin1String("true");
    // Only the service's own refusal is read from a reply that is not a success.
    if ((reply.status < 200 || reply.status > 299) && !refused)
        throw ERemittanceServiceError(kDownloadError);

    // A declined period ends the fetch before any record is handed over, and without an exception.
    if (!CheckQeraStarPeriod(PairText(answer, "period"), BatchReportPeriod))
        return;
    if (refused)
        throw ERemittanceServiceError(kServiceErrorPrefix + PairText(answer, "message"));
    const QJsonValue records = answer.value(QLatin1String("records"));
    // A reply without a list of records ends quietly; it is not treated as a failed download.
    if (!records.isArray())
        return;
    const QString result = json.SaveArrayObject(records.toArray());
    if (json.JsonResultIsFalse(result)) {
        // The result is itself JSON. When it has no message text, the whole result is shown
        // instead.
        const QJsonObject why = QJsonDocument::fromJson(result.toUtf8()).object();
        throw ERemittanceServiceError(why.value(QLatin1String("message")).toString(result));
    }
}
