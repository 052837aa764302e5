#pragma once
// "PRDError", the preliminary error report of a payroll-deduction batch: the rows with a basic-dues
// note, each with its name, SSN, note and subtotal, under "Preliminary Error Report for:" and the
// batch's name (the report parameter "batch"), landscape, with the date and "Page n of m" at the foot.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class TDataSet;

struct OSTRIVO_ENTRY_EXPORT TPayrollErrorRow {
    QString Name;
    QString SSN;
    QString Error;
    TMoney SubTotal;
};

class OSTRIVO_ENTRY_EXPORT TPayrollErrorReport {
public:
    static const QString kReportName;   // "PRDError"
    static const QString kBatchParam;   // "batch"

    // The rows whose BDERROR is not empty, in the rows' order; `subTotal` prices the current row. The
    // cursor stays where it was.
    static std::vector<TPayrollErrorRow> NotedRows(TDataSet& rows, const std::function<TMoney()>& subTotal);
    // Draws the report on the device (its pages are made as needed).
    static void Draw(QPagedPaintDevice& device, const QString& batch, const std::vector<TPayrollErrorRow>& rows,
                     const QDate& printed);
};
