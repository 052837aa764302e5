#pragma once
// Prints the dues-and-fees detail list as a grid: the rows as the list shows them, under a title
// naming the member, on the printer of the job "Screen Prints" through the program's grid printing.
#include "entry/EntryExport.h"

#include <QString>

class QTableWidget;

// Nothing is printed when no printer is chosen.
OSTRIVO_ENTRY_EXPORT void PrintDuesOwedDetail(const QTableWidget& grid, const QString& title);
