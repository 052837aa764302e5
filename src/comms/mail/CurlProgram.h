#pragma once
// The external curl program as the mail component runs it: an argument list, no shell; the login on
// curl's standard input, never among its arguments; a time limit, after which the program is ended.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's name ("curl", found on the search path), replaceable for tests.
OSTRIVO_COMMS_EXPORT QString CurlProgram();
OSTRIVO_COMMS_EXPORT void SetCurlProgram(const QString& program);
// The version curl reports ("7.88.1"), empty when it cannot be run.
OSTRIVO_COMMS_EXPORT QString CurlVersion();
inline bool CurlInstalled() { return !CurlVersion().isEmpty(); }

struct OSTRIVO_COMMS_EXPORT TCurlMailRequest {
    QString host;
    int port = 25;
    QString from;
    QStringList recipients;
    QString messageFile;
    QString userName, password;
    bool verbose = false;
    int timeLimitSeconds = 120;
    QString caFile;  // empty: the system's store
};

struct OSTRIVO_COMMS_EXPORT TCurlCommand {
    QStringList arguments;
    QByteArray standardInput;  // curl's configuration: the login
};

OSTRIVO_COMMS_EXPORT TCurlCommand CurlMailCommand(const TCurlMailRequest& request);

struct OSTRIVO_COMMS_EXPORT TCurlRun {
    bool started = false;
    bool timedOut = false;
    int exitCode = 1;
    QString output;  // standard output and error together, the login exchange left out
};

OSTRIVO_COMMS_EXPORT TCurlRun RunCurl(const TCurlCommand& command, int timeLimitSeconds);
