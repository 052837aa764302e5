/*
 * Holds the fixed table that describes each kind of scheduled process and looks up a kind by its
 * enum value. The scan builds its SQL and its messages from these entries, so a kind is defined by
 * data here and not by branches in the scan.
 */
#include "activities/scheduler/ProcessKinds.h"

#include <array>

namespace activities {

namespace {

// Eight of the text arguments share one type and follow one another, so the compiler cannot notice
// two that are swapped; their order is table, key, next date, form, button, reminder, run, menu.
// The reminder text follows "It is time to" in a sentence and so starts in lower case, while the
// run text opens its question.
TtvnProcessInfo Kind(TtvnProcessType type, char role, const char* table, const char* key, const char* nextDate,
                     const char* form, const char* button, const char* reminder, const char* run, const char* menu,
                     bool exportSet = false) {
    TtvnProcessInfo info;
    info.ProcessType = type;
    info.RoleCode = QChar::fromLatin1(role);
    info.TableName = QString::fromLatin1(table);
    info.KeyFieldName = QString::fromLatin1(key);
    info.NextDateFieldName = QString::fromLatin1(nextDate);
    info.FormType = QString::fromLatin1(form);
    info.ButtonName = QString::fromLatin1(button);
    info.ReminderText = QString::fromLatin1(reminder);
    info.RunText = QString::fromLatin1(run);
    info.SourceMenuItem = QString::fromLatin1(menu);
    // With exportSet the schedule is read from a second set of columns. Check creation and check
    // export share the table AUTO_CHECK and its key, but the first uses METHOD and the second
    // METHOD_EXPORT, so ignoring one leaves the other's reminders alone. The next date column is
    // not derived here and is passed in by each entry.
    info.MethodFieldName = exportSet ? QStringLiteral("METHOD_EXPORT") : QStringLiteral("METHOD");
    info.FrequencyFieldName = exportSet ? QStringLiteral("FREQUENCY_EXPORT") : QStringLiteral("FREQUENCY");
    info.DayFieldName = exportSet ? QStringLiteral("DAY_EXPORT") : QStringLiteral("DAY");
    info.DescriptionFieldName = QStringLiteral("DESCRIPTION");
    return info;
}

const std::array<TtvnProcessInfo, 9>& Kinds() {
    // The entries must stand in the order of TtvnProcessType, because ProcessInfo uses the enum
    // value as the index: ptCheckExport is 4 and finds the fifth entry. The scan order is
    // separate; ptLetter comes last here but fifth in kScanOrder.
    static const std::array<TtvnProcessInfo, 9> kinds{
        Kind(ptActivity, 'A', "AUTO_ACTIVITY", "AUTO_ACTIVITY_CODE", "NEXT_ACTIVITY_DATE", "TAutoActivityChoiceForm",
             "ActivityTB", "create activities", "Run activity batch", "Financial/BatchProcessing/Automatic Activities"),
        Kind(ptHistory, 'H', "AUTO_MEMBER_HISTORY", "AUTO_HISTORY_CODE", "NEXT_CHARGE_DATE", "TAutoHistoryChoiceForm",
             "CreateTB", "create history batch", "Run history batch", "Financial/BatchProcessing/History Processing"),
        Kind(ptCharge, 'C', "AUTO_CHARGE", "AUTO_CHARGE_CODE", "NEXT_CHARGE_DATE", "TAutoChargeChoiceForm", "ChargeTB",
             "create charge batch", "Run charge batch", "Financial/BatchProcessing/Automatic Charges"),
        Kind(ptCheckCreate, 'K', "AUTO_CHECK", "AUTO_CHECK_CODE", "NEXT_CHECK_DATE", "TAutoCheckChoiceForm", "CreateTB",
             "create check batch", "Run check creation batch", "Financial/BatchProcessing/Automatic Checks"),
        Kind(ptCheckExport, 'E', "AUTO_CHECK", "AUTO_CHECK_CODE", "NEXT_CHECK_DATE_EXPORT", "TAutoCheckChoiceForm",
             "ExportButton", "export check batch", "Run check export batch", "Financial/BatchProcessing/Automatic Checks",
             true),
        Kind(ptReport, 'R', "AUTO_REPORT", "AUTO_REPORT_CODE", "NEXT_RUN_DATE", "TAutoReportChoiceForm", "RunTB",
             "run report batch", "Run report batch", "Financial/BatchProcessing/Report Batches"),
        Kind(ptExport, 'X', "AUTO_EXPORT", "AUTO_EXPORT_CODE", "NEXT_EXPORT_DATE", "TAutoExportChoiceForm", "CREATETB",
             "run mailing export", "Run mailing export", "Tools/Mailing Export"),
        Kind(ptVerify, 'V', "AUTO_VERIFY", "AUTO_VERIFY_CODE", "NEXT_VERIFY_DATE", "TAutoVerifyChoiceForm", "VerifyTB",
             "run verification", "Run verification", "Other/Verification"),
        Kind(ptLetter, 'L', "AUTO_LETTER", "AUTO_LETTER_CODE", "NEXT_PRINT_DATE", "TAutoLetterChoiceForm", "LetterTB",
             "print letters", "Print letters", "Reports/Auto Letters"),
    };
    return kinds;
}

}  // namespace

// There is no range check, so the argument must be one of the nine enum values. The reference
// stays valid until the program ends, as the table is static.
const TtvnProcessInfo& ProcessInfo(TtvnProcessType type) { return Kinds()[static_cast<size_t>(type)]; }

}  // namespace activities
