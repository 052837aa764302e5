#pragma once
// "TransDetails.rtm" with its parameter "PTID" (the payment): the transaction's details drawn by the
// program itself on letter paper, the payment, the charge items with their total and the subtotals.
#include "dues/maintenance/TransactionDetails.h"
#include "entry/EntryExport.h"

class QPagedPaintDevice;

inline constexpr const char* kTransDetailsReportName = "TransDetails.rtm";

OSTRIVO_ENTRY_EXPORT void DrawTransDetails(QPagedPaintDevice& device, const dues::TTransactionDetails& details);
// Writes the report as a PDF file; raises when the file cannot be written.
OSTRIVO_ENTRY_EXPORT void WriteTransDetailsPdf(const QString& fileName, const dues::TTransactionDetails& details);
