/*
 * Holds the program's single communications service and debug logger, both null until a start and
 * again after a stop. A start first ends what is running, then makes the logger, then the service.
 * That order lets a failed service start be written to the new log.
 */
#include "comms/framework/ProgramCommunications.h"

#include "db/connection/ProgramDatabaseName.h"
#include "shell/mainwindow/DebugFileLog.h"

namespace {
std::unique_ptr<TCommunicationsService>& Service() {
    static std::unique_ptr<TCommunicationsService> service;
    return service;
}
std::unique_ptr<TtvnFileLogger>& DebugLogger() {
    static std::unique_ptr<TtvnFileLogger> logger;
    return logger;
}
}  // namespace

TCommunicationsService* ProgramCommunicationsService() { return Service().get(); }
TtvnFileLogger* ProgramDebugLogger() { return DebugLogger().get(); }

void StartProgramCommunications(TDebugFileLog* debugLog) {
    StopProgramCommunications();
    if (debugLog)
        DebugLogger() = std::make_unique<TtvnFileLogger>(*debugLog);
    // Assignment happens only after construction succeeds, so an exception here leaves the service
    // null, as the stop above set it.
    try {
        Service() = std::make_unique<TCommunicationsService>(std::make_unique<TtvnDBLogger>(ProgramDatabaseName()),
                                                             ProgramDatabaseName());
    } catch (const std::exception& error) {
        // The program goes on without bulk messages; a send then says that no service runs.
        if (auto* logger = DebugLogger().get())
            logger->LogMessage(QStringLiteral("The communications service could not start: ") +
                                       QString::fromUtf8(error.what()),
                               QString(), true);
    }
}

// Can be called when nothing runs, since resetting an empty pointer does nothing.
void StopProgramCommunications() {
    Service().reset();
    DebugLogger().reset();
}
