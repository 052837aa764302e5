/*
 * Names the portal user kinds and tests whether an option list contains one; a list name is the
 * identifier without its first three letters, in lower case.
 */
#include "integrations/portal/WebUserType.h"

#include <QRegularExpression>

QString WebUserTypeIdentifier(TWebUserType type) {
    switch (type) {
    case TWebUserType::wutMember: return QStringLiteral("wutMember");
    case TWebUserType::wutEmployer: return QStringLiteral("wutEmployer");
    case TWebUserType::wutEmployerContact: return QStringLiteral("wutEmployerContact");
    case TWebUserType::wutInstructor: return QStringLiteral("wutInstructor");
    case TWebUserType::wutStaff: return QStringLiteral("wutStaff");
    case TWebUserType::wutApprentice: return QStringLiteral("wutApprentice");
    }
    return {};
}

QString WebUserTypeListName(TWebUserType type) { return WebUserTypeIdentifier(type).mid(3).toLower(); }

bool WebUserTypeListed(const QString& list, TWebUserType type) {
    QString compact = list.toLower();
    // "Member; EmployerContact" becomes "member;employercontact". Whole entries are compared
    // afterwards, so wutEmployer is not found in that list.
    compact.remove(u' ');
    const QStringList names = compact.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    return names.contains(WebUserTypeListName(type));
}
