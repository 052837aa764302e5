#pragma once
// The printers of the job types as the record screens' host chooses them, for the printing routines
// of the framework.
#include "records/RecordsExport.h"
#include "framework/printing/ReportPrinting.h"

class OSTRIVO_RECORDS_EXPORT THostJobPrinter : public TJobPrinter {
public:
    bool SetCurrentPrinter(const QString& jobType, bool) override;
    QVariant SetupValue(const QString&, const QString&) const override { return {}; }
    QString CurrentPrinterName() const override;
    int DuplexMode() const override { return 1; }
};
