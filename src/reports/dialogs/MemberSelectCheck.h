#pragma once
// The checks of a custom selection of members before it is used: a criterion switched on needs its
// value, and a local number or zip code that is typed must have its form even when its criterion is
// off.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>

struct OSTRIVO_REPORTS_EXPORT TMemberSelectValues {
    bool Status = false, Local = false, Type = false, PaidThru = false, Zip = false, ZipThru = false, Employer = false,
         Class = false, ReportCode = false;
    QString StatusText, LocalText, TypeText, ZipFrom, ZipTo, EmployerText, ClassText, ReportCodeText;
    int PaidThruOperator = -1;  // 0 "=", 1 ">", 2 "<"; -1 none chosen
    QDate PaidThruPeriod;
};

// The first problem, in the order the dialog checks them: the object name of the control to mark and
// the message; an empty control name when the selection may be used.
struct OSTRIVO_REPORTS_EXPORT TMemberSelectProblem {
    QString Control;
    QString Message;
    bool Ok() const { return Control.isEmpty(); }
};
OSTRIVO_REPORTS_EXPORT TMemberSelectProblem CheckMemberSelection(const TMemberSelectValues& values, bool isCanada);
