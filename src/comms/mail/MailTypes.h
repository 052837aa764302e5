#pragma once
// The mail component's enumerations, its exception and the two event signatures.
#include "comms/CommsExport.h"

#include <QString>
#include <functional>
#include <stdexcept>

// The delivery paths of the mail component.
namespace MailMethods {
constexpr int DesktopClient = 1;
constexpr int DesktopClientAlt = 4;
constexpr int SmtpServer = 2;
constexpr int PickupFolder = 8;
constexpr int Direct = 16;
constexpr int Curl = 32;
constexpr int SmtpServerPerBatch = 64;
}  // namespace MailMethods

// The stage a status text belongs to.
enum TEmailLifeCycle { elcBeforeInit, elcInit, elcBeforeSend, elcSend, elcException };
// The kind of a status text (the loggers' kinds).
enum TLogType { ltError, ltDebug, ltInfo, ltTransaction, ltTrace, ltStatus };
enum TContentType { ctText, ctRTF, ctHTML };

OSTRIVO_COMMS_EXPORT QString ContentTypeText(TContentType type);

class OSTRIVO_COMMS_EXPORT EtvnMailException : public std::runtime_error {
public:
    explicit EtvnMailException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TtvnMailMsg;
struct TMailMessage;
// Progress and trace texts of every stage of every path.
using TEmailStatusEvent =
    std::function<void(TtvnMailMsg* sender, const TMailMessage& message, const QString& status, TEmailLifeCycle, TLogType)>;
// One failed delivery: the recipient, the body, the error text and the recipient's display name.
using TMailStatusEvent = std::function<void(const QString& recipientAddress, const QString& message,
                                            const QString& status, const QString& recipientName)>;
