#pragma once
// One row held by a client data set, with what its change log needs. Internal to the client data
// set and its change records.
#include "platform/data/DataPacketProvider.h"

#include <memory>

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

struct TClientRow {
    TRowValues Values;
    // The values as fetched or last merged; set when an unmodified row first changes.
    std::unique_ptr<TRowValues> Original;
    qint64 Id = 0;
    TUpdateStatus Status = usUnmodified;
    // Made by an insert since the log was last merged (so deleting it leaves no change).
    bool Inserted = false;

    // Deleted after being inserted: nothing to write back.
    bool Vanished() const { return Status == usDeleted && Inserted; }
    const TRowValues& OriginalValues() const { return Original ? *Original : Values; }
};
