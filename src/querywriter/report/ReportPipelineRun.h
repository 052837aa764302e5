#pragma once
// What a report run keeps of its named data sets: the driving one, each detail with its rows by key,
// and the detail columns its texts refer to. Private to the report document.
#include "querywriter/report/Report.h"

#include <QHash>

struct TmrwReport::PipelineRun {
    TDataSet* driving = nullptr;
    QString drivingName;
    struct Link {
        QString name;
        TDataSet* data = nullptr;
        TField* masterField = nullptr;
        // The record number of each key's first row.
        QHash<QString, int> rows;
        // The master row the detail was last positioned for, and whether it had a row.
        int masterRecNo = -2;
        bool found = false;
    };
    std::vector<Link> links;
    struct Column {
        int link;
        TField* field;
    };
    // Template columns past the driving data set's fields.
    std::vector<Column> columns;
};
