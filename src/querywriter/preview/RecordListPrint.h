#pragma once
// The record list printout: the rows of a data set as a plain paginated table, with the page
// settings' title (first page only), header caption, column headings and footer rule and caption on
// every page. Columns that do not fit across the page are left out on every page.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/document/QueryPage.h"

#include <functional>
#include <vector>

class QPrinter;
class TDataSet;
class TmpqPowerQuery;

// The print dialog of the printout, replaceable so that it runs without a person (a test points the
// printer at a PDF file and answers). True when the person chose to print.
using TRecordListPrintDialog = std::function<bool(QPrinter& printer)>;
// Installs another print dialog (nullptr: the platform's); returns the one it replaces.
OSTRIVO_QUERYWRITER_EXPORT TRecordListPrintDialog SetRecordListPrintDialog(TRecordListPrintDialog dialog);

// The rows of the document's data query with its page settings, after the print dialog. False when a
// list is already printing or the dialog was cancelled.
OSTRIVO_QUERYWRITER_EXPORT bool PrintRecordList(TmpqPowerQuery& document);
// The rows of `records` on `printer` with `page`'s settings, without asking; `alignments` by field
// order (left where none is given). The data set is back on its first row afterwards. False when a
// list is already printing or the printer cannot begin.
OSTRIVO_QUERYWRITER_EXPORT bool PrintRecordList(TDataSet& records, const TmpqPage& page, QPrinter& printer,
                                                const std::vector<TAlignment>& alignments = {});
