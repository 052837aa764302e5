#pragma once
// The nine kinds of saved batch processes the process scheduler walks, each with its definition
// table, its schedule columns and the words of its reminder and question.
#include "activities/ActivitiesExport.h"

#include <QChar>
#include <QString>

namespace activities {

enum TtvnProcessType { ptActivity, ptHistory, ptCharge, ptCheckCreate, ptCheckExport, ptReport, ptExport, ptVerify, ptLetter };

struct OSTRIVO_ACTIVITIES_EXPORT TtvnProcessInfo {
    TtvnProcessType ProcessType;
    QChar RoleCode;      // PROCESS_ROLE.PROCESS_CODE
    QString TableName;   // the definition table
    QString ReminderText;
    QString SourceMenuItem;
    QString RunText;
    QString FormType;    // the kind's list screen
    QString MethodFieldName, FrequencyFieldName, DayFieldName, NextDateFieldName, DescriptionFieldName, KeyFieldName;
    QString ButtonName;  // the run button of the list screen
    // How a person names the kind: the last step of SourceMenuItem.
    QString KindName() const { return SourceMenuItem.section(u'/', -1); }
};

OSTRIVO_ACTIVITIES_EXPORT const TtvnProcessInfo& ProcessInfo(TtvnProcessType type);

// The order of one scan: activities, history, charges, check creation, letters, check export, report
// batches, mailing exports, verification.
inline constexpr TtvnProcessType kScanOrder[] = {ptActivity, ptHistory,     ptCharge, ptCheckCreate, ptLetter,
                                                 ptCheckExport, ptReport, ptExport, ptVerify};

}  // namespace activities
