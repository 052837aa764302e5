#pragma once
// Sends a report's mail through the program's e-mail form (kept apart from the run: the mail types
// and the report control name the same enumerators).
#include "comms/forms/EmailFormHost.h"
#include "reports/ReportsExport.h"

#include <QString>
#include <functional>
#include <memory>

using TReportMailError = std::function<void(const QString& address, const QString& message, const QString& status,
                                            const QString& name)>;

// One mail with the configured method, Bcc mode off, plain text, the attachment, the user's last look
// at it through `host`; failures of a recipient reach `onError`.
OSTRIVO_REPORTS_EXPORT void SendReportEmail(const QString& to, const QString& from, const QString& subject,
                                            const QString& attachment, std::shared_ptr<IEmailFormHost> host,
                                            const TReportMailError& onError);
