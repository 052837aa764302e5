#pragma once
// How the arrears screens reach the report viewer: a report file with its filters, labels and the
// members it is for. The main window's report services install the viewer; until one is installed a
// request says that the report writer is not in this build.
#include "entry/EntryExport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct OSTRIVO_ENTRY_EXPORT TArrearsReportRequest {
    QString ReportFile;           // "BatchTransfer.mrw", "DropLetter.mrw", ...
    QStringList Filters;          // "field operator value", in order
    QMap<QString, QString> Labels;
    // The members the report is for; empty for the report's own selection. The letters name the
    // listed members not exempt, so that exempt members get no letter.
    QList<int> MemberKeys;
    bool FilterOnMembers = false;
    bool Preview = true;
};

class OSTRIVO_ENTRY_EXPORT IArrearsReports {
public:
    virtual ~IArrearsReports() = default;
    virtual void Show(const TArrearsReportRequest& request) = 0;
    // Writes the request's report to a PDF file without showing it; false when no file resulted.
    // A viewer that cannot write PDF files raises ENotInThisBuild.
    virtual bool WritePdf(const TArrearsReportRequest& request, const QString& fileName);
};

// Null uninstalls.
OSTRIVO_ENTRY_EXPORT void InstallArrearsReports(IArrearsReports* reports);
// Shows the request through the installed viewer; raises ENotInThisBuild when none is installed.
OSTRIVO_ENTRY_EXPORT void ShowArrearsReport(const TArrearsReportRequest& request);
// Writes the request to a PDF file through the installed viewer; raises ENotInThisBuild without one.
OSTRIVO_ENTRY_EXPORT bool WriteArrearsReportPdf(const TArrearsReportRequest& request, const QString& fileName);
