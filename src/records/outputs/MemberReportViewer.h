#pragma once
// The report viewer the member screen's outputs go through: a report file with typed filters,
// labels and parameters, never SQL text built from values. The query and report writer installs
// its viewer here; until then a quick report says that the writer is not in this build yet, and a
// banded template (".rtm") that such reports are not available on this system.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// One filter of a report's query: the field equal to a value, between two values (both ends given),
// or the report's own filter on the field removed.
struct OSTRIVO_RECORDS_EXPORT TReportFilter {
    enum class TKind { Equal, Between, Remove };
    QString Field;
    TKind Kind = TKind::Equal;
    QVariant Value;
    QVariant UpTo;  // Between: the upper end
    int Query = 1;  // the report's first or second query
};

struct OSTRIVO_RECORDS_EXPORT TReportRequest {
    enum class TAction { PreviewOrPrint, Preview, Print };
    QString ReportFile;
    // A banded template (".rtm") instead of a quick report.
    bool Banded = false;
    QString JobType = QStringLiteral("Reports");
    bool AddLabels = true;
    bool ShowErrors = true;
    bool AskForPrinter = true;
    TAction Action = TAction::PreviewOrPrint;
    // Fields the report gets under an alias before its filters: (table.field, alias).
    std::vector<std::pair<QString, QString>> AddedFields;
    std::vector<TReportFilter> Filters;
    std::vector<std::pair<QString, QString>> Labels;
    // Values the report's queries take as parameters (the member key, the date range).
    std::vector<std::pair<QString, QVariant>> Parameters;

    // The label's caption, or a null string when the request sets none.
    QString Label(const QString& name) const;
    // The first filter on the field (in the query), or nullptr.
    const TReportFilter* Filter(const QString& field, int query = 1) const;
    QVariant Parameter(const QString& name) const;
};

class OSTRIVO_RECORDS_EXPORT IMemberReportViewer {
public:
    virtual ~IMemberReportViewer();
    // Loads, filters, labels and shows or prints the report; raises when it cannot.
    virtual void Run(const TReportRequest& request);
};

// The viewer in use; the installed one, else the one that says what is not in this build.
OSTRIVO_RECORDS_EXPORT IMemberReportViewer& MemberReportViewer();
// Installs a viewer (not owned); null restores the default.
OSTRIVO_RECORDS_EXPORT void SetMemberReportViewer(IMemberReportViewer* viewer);
