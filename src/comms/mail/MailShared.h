#pragma once
// What a mail component shares with the workers it starts: its mail identity (made under the lock)
// and the way back to its events. The component outlives no worker's reference: a worker holds this
// state, never the component, and reports through the main thread only while the component lives.
#include "comms/CommsExport.h"

#include <QUuid>
#include <condition_variable>
#include <mutex>

class TtvnMailMsg;

struct OSTRIVO_COMMS_EXPORT TMailShared {
    std::mutex mutex;
    std::condition_variable finished;
    QUuid guid;
    TtvnMailMsg* owner = nullptr;  // read and cleared on the main thread only
    int running = 0;

    QUuid Guid() {
        std::lock_guard lock(mutex);
        if (guid.isNull())
            guid = QUuid::createUuid();
        return guid;
    }
};
