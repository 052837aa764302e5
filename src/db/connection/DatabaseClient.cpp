#include "db/connection/DatabaseClient.h"

#include <ibase.h>

void ShutdownDatabaseClient() noexcept {
    // A second call finds nothing left to stop.
    fb_shutdown(0, fb_shutrsn_app_stopped);
}
