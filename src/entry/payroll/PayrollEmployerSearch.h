#pragma once
// The employer search of the payroll-deduction dialogs ("Employer Search"): true with the chosen
// employer's code and name.
#include "entry/EntryExport.h"

#include <QString>

class QWidget;

OSTRIVO_ENTRY_EXPORT bool RunPayrollEmployerSearch(QWidget* parent, const QString& alias, QString& code, QString& name);
