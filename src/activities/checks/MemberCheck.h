#pragma once
// One check the office pays to a member, as MEMBER_CHECK keeps it.
#include "activities/ActivitiesExport.h"
#include "platform/data/Money.h"

#include <QDateTime>
#include <QString>

namespace activities {

struct OSTRIVO_ACTIVITIES_EXPORT TMemberCheck {
    int CheckTableID = 0;  // 0 until the check is written
    int MemberTableID = 0;
    QString AutoCheckCode;
    QDateTime CreationDate;
    QDateTime CheckDate;
    TMoney CheckAmount;
    QString Exported = QStringLiteral("F");
    int TransactionTableID = 0;  // 0: none
    QString LastName, FirstName, MI, NameSuffix;
    QString Address1, Address2, City, State, Zip, Plus4;
    QString Mail;
    QString Notes;
};

}  // namespace activities
