#pragma once
// The program's one communications service, started by the main window through the hook this
// library installs, with the database logger on the program's connection; and the logger-family face
// of the main window's debug log.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsService.h"

class TDebugFileLog;

// Null until started, or when the start failed (the reason went to the debug log).
OSTRIVO_COMMS_EXPORT TCommunicationsService* ProgramCommunicationsService();
OSTRIVO_COMMS_EXPORT TtvnFileLogger* ProgramDebugLogger();
// Makes the service (again) on the program's connection; `debugLog` may be null.
OSTRIVO_COMMS_EXPORT void StartProgramCommunications(TDebugFileLog* debugLog);
// Ends the service (the program's end, and tests).
OSTRIVO_COMMS_EXPORT void StopProgramCommunications();
