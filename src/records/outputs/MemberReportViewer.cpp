/*
 * Holds the one report viewer in use and the lookups on a request. Callers ask for the current
 * viewer and run a request on it; with none installed, the base class answers by raising an error
 * that fits the kind of report.
 */
#include "records/outputs/MemberReportViewer.h"

#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

namespace {
IMemberReportViewer* installed = nullptr;
}  // namespace

QString TReportRequest::Label(const QString& name) const {
    for (const auto& [label, caption] : Labels)
        if (label == name)
            return caption;
    return QString();
}

// Ignores the case of the field name, unlike the label and parameter lookups. It matches filters
// of every kind, Remove included, and the pointer is good only while Filters is unchanged.
const TReportFilter* TReportRequest::Filter(const QString& field, int query) const {
    for (const TReportFilter& filter : Filters)
        if (filter.Field.compare(field, Qt::CaseInsensitive) == 0 && filter.Query == query)
            return &filter;
    return nullptr;
}

QVariant TReportRequest::Parameter(const QString& name) const {
    for (const auto& [parameter, value] : Parameters)
        if (parameter == name)
            return value;
    return {};
}

IMemberReportViewer::~IMemberReportViewer() = default;

void IMemberReportViewer::Run(const TReportRequest& request) {
    throw ENotInThisBuild(request.Banded ? AdvancedReportsNotAvailableText() : ReportWriterNotInThisBuildText());
}

IMemberReportViewer& MemberReportViewer() {
    // Gives callers a valid reference even when nothing is installed.
    static IMemberReportViewer fallback;
    return installed ? *installed : fallback;
}

void SetMemberReportViewer(IMemberReportViewer* viewer) { installed = viewer; }
