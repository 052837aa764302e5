#include "shell/users/StaffUsers.h"

#include "db/login/StaffLogin.h"
#include "platform/settings/SecretSettings.h"

namespace {

QList<QPair<QString, QVariant>> Choices(std::initializer_list<QPair<QString, QVariant>> list) { return list; }

const QPair<QString, QVariant> None{QStringLiteral("None"), 0};
const QPair<QString, QVariant> ReadOnly{QStringLiteral("Read Only"), 1};
const QPair<QString, QVariant> Full{QStringLiteral("Full"), 2};

}  // namespace

// The installation names its default staff user in the owner-only settings; the login reads the same.
QString DefaultStaffLogin() { return DefaultStaffUserName().trimmed().toUpper(); }

const QList<TAccessLevelGroup>& StaffAccessLevelGroups() {
    static const QList<TAccessLevelGroup> groups = {
        {QStringLiteral("System: "), QStringLiteral("SYSTEM_SECURITY_LEVEL"), Choices({None, Full})},
        {QStringLiteral("Lookup Tables and Codes:"), QStringLiteral("CODE_SECURITY_LEVEL"), Choices({None, ReadOnly, Full})},
        {QStringLiteral("Reports"), QStringLiteral("REPORTS_SECURITY_LEVEL"), Choices({None, Full})},
        {QStringLiteral("Member: "), QStringLiteral("MEMBER_SECURITY_LEVEL"), Choices({None, ReadOnly, Full})},
        {QStringLiteral("Job Referral:"), QStringLiteral("REFERRAL_SECURITY_LEVEL"), Choices({None, ReadOnly, Full})},
        {QStringLiteral("Grievance: "), QStringLiteral("GRIEVANCE_SECURITY_LEVEL"), Choices({None, ReadOnly, Full})},
        {QStringLiteral("Payments and Activities"), QStringLiteral("ACTIVITY_SECURITY_LEVEL"),
         Choices({None, {QStringLiteral("Individual"), 1}, Full})},
        {QStringLiteral("Employer:"), QStringLiteral("EMPLOYER_SECURITY_LEVEL"), Choices({None, ReadOnly, Full})},
        {QStringLiteral("Bulk Email && Text"), QStringLiteral("COMMUNICATIONS_SECURITY_LEVEL"), Choices({None, Full})},
        {QStringLiteral("SSN"), QStringLiteral("UNRESTRICTEDSSN"),
         Choices({{QStringLiteral("Last 4 Only"), QStringLiteral("F")}, {QStringLiteral("Full"), QStringLiteral("T")}})},
    };
    return groups;
}

QStringList StaffLevelColumns() {
    QStringList columns;
    for (const TAccessLevelGroup& group : StaffAccessLevelGroups())
        if (group.column != QStringLiteral("UNRESTRICTEDSSN"))
            columns << group.column;
    columns << QStringLiteral("BALANCE_SECURITY_LEVEL");
    return columns;
}

QVariant ReadableLevel(const TAccessLevelGroup& group, const QVariant& stored) {
    if (stored.isValid() && !stored.isNull()) {
        for (const auto& choice : group.choices) {
            if (choice.second.typeId() == QMetaType::QString) {
                if (stored.toString().trimmed() == choice.second.toString())
                    return choice.second;
            } else {
                bool ok = false;
                const int value = stored.toInt(&ok);
                if (ok && value == choice.second.toInt())
                    return choice.second;
            }
        }
    }
    return group.choices.front().second;
}

QString MemberAccessConflict(int member, int referral, int grievance, int activity) {
    if (member != 0)
        return {};
    QString area;
    if (referral != 0)
        area = QStringLiteral("Referral");
    else if (grievance != 0)
        area = QStringLiteral("Grievance");
    else if (activity != 0)
        area = QStringLiteral("Activity");
    if (area.isEmpty())
        return {};
    return QStringLiteral("Reset member access from \"None\" to \"Read-Only\".  Cannot combine no member access with ") +
           area + QStringLiteral(" access");
}

QString StaffPasswordRefusal(const QString& userName, const QString& password, bool developerMachine) {
    if (userName.trimmed().toUpper() != DefaultStaffLogin() || developerMachine)
        return {};
    const QString factory = TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword"));
    if (password.toUpper() == factory.toUpper())
        return QStringLiteral("The password entered cannot be saved; it is the default password. Please try again.");
    if (password.size() < 8)
        return QStringLiteral("The new OVEXP password must be a minimum of 8 characters. Please try again.");
    return {};
}

QString OwnPasswordRefusal(const QString& currentUser, const QString& password, const QString& confirmation) {
    if (password != confirmation)
        return QStringLiteral("Passwords do not match");
    if (password.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    if (currentUser.trimmed().toUpper() == DefaultStaffLogin()) {
        if (password.contains(u'\'') || password.contains(u'"'))
            return QStringLiteral("The new password cannot contain any quote characters.");
        const QString factory = TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword"));
        // The initial password is the one every installation starts with and the user just typed it:
        // the refusal names it as the settings give it.
        if (password.toUpper() == factory.toUpper())
            return QStringLiteral("The new password cannot be ") + factory + u'.';
    }
    return {};
}

QString StaffPostErrorQuestion(const QString& message, const QString& login) {
    const QString choices = QStringLiteral("\n\nChoose Yes to continue editing.\nChoose Cancel to cancel changes.");
    if (message.contains(QStringLiteral("validation error for column STAFF_CODE"), Qt::CaseInsensitive) ||
        message.contains(QStringLiteral("validation error for column \"STAFF\".\"STAFF_CODE\""), Qt::CaseInsensitive))
        return QStringLiteral("You must fill in a login name for this record. Continue editing?") + choices;
    if (message.contains(QStringLiteral("conflicting ID"), Qt::CaseInsensitive) ||
        message.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive))
        return QStringLiteral("You must choose a unigue login name for this record. There is already a user with login "
                              "name \"") +
               login + QStringLiteral("\". Continue editing?") + choices;
    return {};
}
