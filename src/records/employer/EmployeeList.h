#pragma once
// The employees of an employer (members whose MEMBER.EMPLOYER_CODE is the employer) and their
// built-in printed list: "EMPLOYEE LIST FOR " and the name, the date and page, one line per member with
// the name, the member id, the start date, the job class and the portability code (for local "0292"
// the masked id and the dues paid-through date instead), and the total. The member id is printed
// whole only for a user with the full-SSN right; everyone else sees it masked.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class TDatabase;

struct OSTRIVO_RECORDS_EXPORT TEmployeeLine {
    QString FullName;
    QString MemberId;
    QDate StartDate;
    QString JobClass;
    QString PortCode;
    QDate DuesPaidThru;
};

// By start date, or by name.
OSTRIVO_RECORDS_EXPORT std::vector<TEmployeeLine> EmployeesOf(TDatabase& database, const QString& employerCode, bool byName);

// The member id as the list prints it.
OSTRIVO_RECORDS_EXPORT QString PrintedMemberId(const QString& memberId, const QString& localNumber, bool fullSSNAuthorized);

OSTRIVO_RECORDS_EXPORT void PrintEmployeeList(QPagedPaintDevice& device, const QString& employerName,
                                              const std::vector<TEmployeeLine>& rows, const QString& localNumber,
                                              bool fullSSNAuthorized, const QDate& today);
