#pragma once
// One row held by a client data set, with what its change log needs. Internal to the client data
// set and its change records.
#include "platform/PlatformExport.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/RowData.h"

#include <cstddef>
#include <memory>

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

struct OSTRIVO_PLATFORM_EXPORT TClientRow {
    TRowData Values;
    // The values as fetched or last merged; set when an unmodified row first changes (sharing the
    // block the row had, so keeping it copies nothing).
    std::unique_ptr<TRowData> Original;
    qint64 Id = 0;
    TUpdateStatus Status = usUnmodified;
    // Made by an insert since the log was last merged (so deleting it leaves no change).
    bool Inserted = false;

    // Deleted after being inserted: nothing to write back.
    bool Vanished() const { return Status == usDeleted && Inserted; }
    const TRowData& OriginalValues() const { return Original ? *Original : Values; }

    // Rows come from a pool of fixed-size slots: fetching many rows makes no allocation per row.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};
