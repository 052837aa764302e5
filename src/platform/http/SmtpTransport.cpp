/*
 * Sends one mail per call over SMTP with libcurl and turns a failed transfer into a typed error
 * that tells which stage of the dialogue went wrong. Configure comes first and stores the
 * settings; Send applies them to a curl handle that is kept between calls, so that consecutive
 * mails to the same server can share a connection. While the transfer runs, libcurl calls back for
 * the message bytes and for each protocol line. From those lines a per-send dialogue record builds
 * the trace and the lists of accepted and refused recipients. When the transfer fails, that record
 * and the curl code together choose the error.
 */
#include "platform/http/SmtpTransport.h"

#include "platform/http/TrustedAuthorities.h"

#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// Every transport's constructor comes through here, and call_once makes concurrent first
// constructions wait until libcurl's process-wide set-up is done.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex& DefaultCaMutex() {
    static std::mutex mutex;
    return mutex;
}
// Shared by all transports of the process; read or write it only while holding DefaultCaMutex.
QString& DefaultCaFile() {
    static QString file;
    return file;
}

struct TSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A read cursor over the message. It borrows the bytes, so the message must outlive the transfer.
struct TPayload {
    const QByteArray* data;
    qsizetype position = 0;
};

// libcurl calls this repeatedly, and a return of 0 ends the upload. With 40000 bytes and room for
// 16384 the calls give 16384, 16384, 7232 and then 0.
size_t ReadPayload(char* buffer, size_t size, size_t count, void* source) {
    auto* payload = static_cast<TPayload*>(source);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = payload->data->size() - payload->position;
    const qsizetype n = std::min(room, left);
    if (n > 0)
        memcpy(buffer, payload->data->constData() + payload->position, size_t(n));
    payload->position += n;
    return size_t(n);
}

// What the protocol trace says of the dialogue: which recipient each RCPT reply belongs to, the
// sender's reply, and the last reply for messages. The login exchange stays out of the trace.
struct TDialogue {
    // Borrowed from the transport, so the trace outlives this record and can still be read after a
    // failed send.
    QStringList* trace = nullptr;
    QString command;   // the verb of the last command sent
    QString recipient; // the address of the last RCPT TO
    // True from the AUTH command until a reply other than 334; what the client sends in between is
    // replaced by a fixed text in the trace.
    bool inLogin = false;
    // Tells a time-out in mid-dialogue from a server that never answered.
    bool serverSpoke = false;
    bool senderRefused = false;
    // Set when DATA goes out, which puts any later failure down to the message instead of the
    // recipients.
    bool dataStarted = false;
    QString lastReply;
    QStringList refused, accepted;

    void Out(const QByteArray& text) {
        for (const QByteArray& raw : text.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty())
                continue;
            if (inLogin) {
                trace->append(QStringLiteral("> (login data not shown)"));
                continue;
            }
            // Cutting at the first space and then at a colon leaves the bare verb: "MAIL FROM:<x>"
            // gives "MAIL". In() reads it to know which command a reply answers.
            command = line.section(u' ', 0, 0).section(u':', 0, 0).toUpper();
            if (command == QLatin1String("AUTH")) {
                inLogin = true;
                // Only the mechanism's name is kept, because an AUTH line may carry login data as
                // its third word.
                trace->append(QStringLiteral("> AUTH ") + line.section(u' ', 1, 1));
                continue;
            }
            if (command == QLatin1String("RCPT")) {
                static const QRegularExpression address(QStringLiteral("<([^>]*)>"));
                const auto match = address.match(line);
                // Remembered until the reply comes, since the reply need not repeat the address.
                // This relies on each RCPT being answered before the next one is sent.
                recipient = match.hasMatch() ? match.captured(1) : line.section(u':', 1).trimmed();
            }
            if (command == QLatin1String("DATA"))
                dataStarted = true;
            trace->append(QStringLiteral("> ") + line);
        }
    }

    void In(const QByteArray& text) {
        for (const QByteArray& raw : text.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty())
                continue;
            serverSpoke = true;
            trace->append(QStringLiteral("< ") + line);
            // A hyphen after the code marks a reply that goes on: "250-SIZE" is skipped here, "250
            // OK" is final, and so is a bare "250". Counting only final lines files each recipient
            // once.
            const bool final = line.size() < 4 || line.at(3) != u'-';
            if (!final)
                continue;
            // The reply to the closing QUIT says nothing of what failed.
            if (command != QLatin1String("QUIT"))
                lastReply = line;
            const int code = line.left(3).toInt();
            // 334 is the server asking for the next piece of the login, so the hiding goes on; any
            // other code ends the exchange.
            if (command == QLatin1String("AUTH") && code != 334)
                inLogin = false;
            if (command == QLatin1String("RCPT"))
                (code >= 200 && code < 300 ? accepted : refused).append(recipient);
            if (command == QLatin1String("MAIL") && code >= 400)
                senderRefused = true;
        }
    }
};

// Only protocol lines are taken. Message bytes, TLS data and libcurl's own remarks arrive under
// other types and stay out of the trace. The target is null between sends, when no dialogue
// exists.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    auto* dialogue = static_cast<TDialogue*>(target);
    if (!dialogue)
        return 0;
    if (type == CURLINFO_HEADER_OUT)
        dialogue->Out(QByteArray(data, qsizetype(size)));
    else if (type == CURLINFO_HEADER_IN)
        dialogue->In(QByteArray(data, qsizetype(size)));
    return 0;
}

// Takes the enhanced status code that follows the reply code: "550 5.1.1 User unknown" gives
// "5.1.1", while "250 OK" gives an empty string.
QString EnhancedStatus(const QString& reply) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{3}[ -]([245]\\.\\d{1,3}\\.\\d{1,3})"));
    const auto match = pattern.match(reply);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Compares what an open connection depends on. The time-out and the recipient-failure setting are
// left out because Send applies them anew each time, so changing them keeps the connection.
bool SameServer(const TSmtpSettings& a, const TSmtpSettings& b) {
    return a.host == b.host && a.port == b.port && a.userName == b.userName && a.password == b.password &&
           a.requireTls == b.requireTls && a.heloName == b.heloName && a.caFile == b.caFile;
}

}  // namespace

TSmtpTransport::TSmtpTransport() { GlobalInit(); }

TSmtpTransport::~TSmtpTransport() { Disconnect(); }

void TSmtpTransport::SetDefaultCertificateAuthorities(const QString& pemFile) {
    std::lock_guard lock(DefaultCaMutex());
    DefaultCaFile() = pemFile;
}

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// new default.
QString TSmtpTransport::DefaultCertificateAuthorities() {
    std::lock_guard lock(DefaultCaMutex());
    return DefaultCaFile();
}

void TSmtpTransport::Configure(const TSmtpSettings& settings) {
    if (!SameServer(settings, settings_))
        Disconnect();
    settings_ = settings;
}

// Cleaning up the handle also closes the connection it holds. Calling this twice is harmless, and
// the next Send creates a new handle.
void TSmtpTransport::Disconnect() {
    if (handle_)
        curl_easy_cleanup(static_cast<CURL*>(handle_));
    handle_ = nullptr;
}

TSmtpResult TSmtpTransport::Send(const QString& from, const QStringList& recipients, const QByteArray& message) {
    // Cleared before the first check, so that after a throw the trace never shows an earlier
    // mail's dialogue.
    trace_.clear();
    const QString server = QStringLiteral("%1:%2").arg(settings_.host).arg(settings_.port);
    if (settings_.host.trimmed().isEmpty())
        throw ESmtpError(ESmtpError::skConnect, QStringLiteral("No mail server was given; the mail was not sent."));
    if (recipients.isEmpty())
        throw ESmtpError(ESmtpError::skRecipients, QStringLiteral("The mail has no recipient; nothing was sent."));
    QStringList texts = recipients;
    texts << from << settings_.heloName;
    // These texts go into SMTP command lines, where a line break would start a further command and
    // a zero character would cut the C string short. The HELO name is checked along with the
    // addresses.
    for (const QString& text : texts)
        if (text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0)))
            throw ESmtpError(ESmtpError::skOther,
                             QStringLiteral("An address holds a line break; the mail was not sent."));

    if (!handle_)
        handle_ = curl_easy_init();
    CURL* h = static_cast<CURL*>(handle_);
    if (!h)
        throw ESmtpError(ESmtpError::skOther, QStringLiteral("The SMTP client could not be started."));
    // Stops the send before any connection is made when libcurl does not take an option, so a
    // transfer never runs without, say, its TLS condition.
    const auto require = [&](CURLcode code, const char* what) {
        if (code != CURLE_OK)
            throw ESmtpError(ESmtpError::skOther,
                             QStringLiteral("The SMTP client could not set %1 (%2); nothing was sent to %3.")
                                 .arg(QString::fromLatin1(what), QString::fromUtf8(curl_easy_strerror(code)), server));
    };

    // A colon in the host means an IPv6 literal, which a URL needs in brackets to keep it apart
    // from the port.
    QString host = settings_.host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // The smtp scheme starts in plain text and moves to TLS through STARTTLS. libcurl takes the
    // URL's path as the name to give in EHLO, hence the percent-encoding.
    QString url = QStringLiteral("smtp://%1:%2/").arg(host).arg(settings_.port);
    if (!settings_.heloName.isEmpty())
        url += QString::fromLatin1(QUrl::toPercentEncoding(settings_.heloName));
    const QByteArray urlBytes = url.toUtf8();
    require(curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData()), "the server address");
    require(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp"), "the protocol");
    // A login (or a caller's demand) makes TLS a condition; otherwise it is used when offered.
    const bool tlsRequired = settings_.requireTls || !settings_.userName.isEmpty();
    require(curl_easy_setopt(h, CURLOPT_USE_SSL, long(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY)), "STARTTLS");
    // This is the lowest version accepted; newer ones may still be negotiated.
    require(curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)), "the TLS version");
    require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "the certificate check");
    require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "the host name check");
    // The transport's own file takes precedence over the process-wide default.
    const TTrustedAuthorities trusted =
        TrustedAuthorities(settings_.caFile.isEmpty() ? DefaultCertificateAuthorities() : settings_.caFile);
    require(curl_easy_setopt(h, CURLOPT_CAINFO, trusted.file.isEmpty() ? nullptr : trusted.file.constData()),
            "the certificate authorities");
    if (!trusted.folder.isEmpty())
        require(curl_easy_setopt(h, CURLOPT_CAPATH, trusted.folder.constData()), "the certificate authorities' folder");
    // Without this libcurl may use signals to time out name lookups, which does not suit a program
    // with several threads.
    require(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L), "signal-free time-outs");
    require(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(settings_.timeoutSeconds)), "the connect time-out");
    // Limits the wait for each server reply, not the whole transfer, so a large mail may take
    // longer than this in total.
    require(curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings_.timeoutSeconds)), "the read time-out");
    const QByteArray user = settings_.userName.toUtf8();
    const QByteArray password = settings_.password.toUtf8();
    // Without a user name all three login options are cleared and no AUTH is attempted.
    require(curl_easy_setopt(h, CURLOPT_USERNAME, user.isEmpty() ? nullptr : user.constData()), "the login");
    require(curl_easy_setopt(h, CURLOPT_PASSWORD, user.isEmpty() ? nullptr : password.constData()), "the login");
    require(curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, user.isEmpty() ? nullptr : "AUTH=CRAM-MD5;AUTH=LOGIN"),
            "the login mechanisms");

    // An empty sender becomes "<>", SMTP's null return path.
    const QByteArray fromBytes = (u'<' + from + u'>').toUtf8();
    require(curl_easy_setopt(h, CURLOPT_MAIL_FROM, fromBytes.constData()), "the sender");
    curl_slist* rawList = nullptr;
    for (const QString& recipient : recipients)
        rawList = curl_slist_append(rawList, (u'<' + recipient + u'>').toUtf8().constData());
    // libcurl keeps only the pointer to this list, unlike the string options, which it copies; the
    // list must therefore live until the transfer has ended.
    std::unique_ptr<curl_slist, TSlistDeleter> list(rawList);
    require(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, list.get()), "the recipients");
    // When on, libcurl carries on as long as at least one recipient is accepted, and the refused
    // ones come back in the result instead of as an error.
    require(curl_easy_setopt(h, CURLOPT_MAIL_RCPT_ALLLOWFAILS, settings_.allowRecipientFailures ? 1L : 0L),
            "the recipient refusals");

    TPayload payload{&message};
    require(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L), "the message");
    require(curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadPayload), "the message");
    require(curl_easy_setopt(h, CURLOPT_READDATA, &payload), "the message");
    // Knowing the size beforehand lets libcurl announce it to servers that support the SIZE
    // extension.
    require(curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size())), "the message");

    TDialogue dialogue;
    dialogue.trace = &trace_;
    // libcurl calls the debug function only in verbose mode.
    require(curl_easy_setopt(h, CURLOPT_VERBOSE, 1L), "the protocol trace");
    require(curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &OnDebug), "the protocol trace");
    require(curl_easy_setopt(h, CURLOPT_DEBUGDATA, &dialogue), "the protocol trace");
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // The result is not checked, because a missing text is replaced by curl_easy_strerror below.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(h);
    // The handle outlives this call, but the buffer, list, dialogue and payload do not, so its
    // pointers to them are dropped here.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(h, CURLOPT_READDATA, nullptr);

    TSmtpResult result{dialogue.refused, dialogue.accepted};
    if (code == CURLE_OK)
        return result;

    // After a failure the connection's state is unknown: the next send starts afresh.
    Disconnect();
    const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    const QString reply = dialogue.lastReply;
    const QString status = EnhancedStatus(reply);
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        throw ESmtpError(ESmtpError::skTls,
                         QStringLiteral("The mail server %1 offers no STARTTLS; the mail was not sent, so that %2 "
                                        "does not travel in the clear.")
                             .arg(server, settings_.userName.isEmpty() ? QStringLiteral("the mail")
                                                                       : QStringLiteral("the login")));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        throw ESmtpError(ESmtpError::skTls, QStringLiteral("The TLS connection to the mail server %1 failed: %2")
                                                .arg(server, detail));
    case CURLE_LOGIN_DENIED:
        throw ESmtpError(ESmtpError::skLogin, QStringLiteral("The mail server %1 refused the login of %2: %3")
                                                  .arg(server, settings_.userName, reply),
                         status);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        throw ESmtpError(ESmtpError::skConnect, QStringLiteral("No connection to the mail server %1: %2").arg(server, detail));
    // A server that has already spoken was reached, so its time-out is judged by the dialogue's
    // progress below.
    case CURLE_OPERATION_TIMEDOUT:
        if (!dialogue.serverSpoke)
            throw ESmtpError(ESmtpError::skConnect,
                             QStringLiteral("No connection to the mail server %1: %2").arg(server, detail));
        break;
    default:
        break;
    }
    // From here on the checks follow the order of the dialogue: sender, recipients, message. The
    // first that fits names the stage.
    if (dialogue.senderRefused)
        throw ESmtpError(ESmtpError::skSender,
                         QStringLiteral("The mail server %1 refused the sender %2: %3").arg(server, from, reply), status);
    // Refusals count as the cause only if DATA was never sent. With refusals allowed, one refused
    // recipient of two followed by a rejected message is reported as a message failure.
    if (!dialogue.refused.isEmpty() && !dialogue.dataStarted)
        throw ESmtpError(ESmtpError::skRecipients, QStringLiteral("The mail server %1 refused the recipient(s) %2: %3")
                                                       .arg(server, dialogue.refused.join(QStringLiteral(", ")), reply),
                         status);
    if (dialogue.dataStarted)
        throw ESmtpError(ESmtpError::skData,
                         QStringLiteral("The mail server %1 refused the message: %2").arg(server, reply.isEmpty() ? detail : reply),
                         status);
    // What remains is a failure before DATA that no refusal explains, such as a connection lost
    // after the greeting; the last reply is added when there was one.
    throw ESmtpError(ESmtpError::skOther, QStringLiteral("Sending to the mail server %1 failed: %2%3")
                                              .arg(server, detail, reply.isEmpty() ? QString() : QStringLiteral(" (") + reply + u')'),
                     status);
}
