#pragma once

#include "querywriter/preview/MrwPageRecords.h"
#include "querywriter/preview/MrwPageStore.h"

#include <QStringList>

// The label texts of every page a report preview's store holds, page by page in their order.
inline QStringList StoredLabelTexts(TMrwPageStore& store) {
    QStringList texts;
    TMrwPageRecord global;
    if (!store.ReadGlobalData(global))
        return texts;
    for (int page = 1; page <= global.PageCount; ++page) {
        TMrwPageRecord record;
        if (!store.ReadPageData(page, record))
            continue;
        for (int i = 0; i < record.NumberOfObjects; ++i) {
            TMrwItemRecord raw;
            store.ReadItem(raw);
            if (raw.ItemType() == mrwItemLabel) {
                const TMrwLabelItem label = TMrwLabelItem::FromRecord(raw);
                texts << store.ReadString(label.LabelStart, label.LabelLength);
            }
        }
    }
    return texts;
}
