#pragma once
// The activity rows of the activity fixtures: statuses A (default activity: the payment activity), W
// (default "RW") and B (default "NB0", which has no button); activity types: the payment activity
// (button 1), RW (return from withdrawal, button 2, only for withdrawn members, result status A), I
// (initiation, button 3, members of the local union, result status A, display code "I"), NB0 and
// NB101 (buttons 0 and 101, never offered); the detail fields the rules rely on; two tracked kinds of
// last activity; option LocalNumber 0048. Member 7 is made active, type A, of local 0048.
#include "activities/forms/CustomActivityForm.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>

namespace activities::test {

inline void AddActivityType(TestDatabase& db, const QString& code, int button, const QString& caption,
                            const QString& query, const QString& form, const QString& result,
                            const QString& display = QString()) {
    db.Exec(QStringLiteral("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION, QUERY_STATEMENT, FORM_NAME, "
                           "BUTTON_NUMBER, BUTTON_CAPTION, HELP_CAPTION, RESULT_STATUS, FLAGS, DISPLAY_CODE) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {code, caption, query, form, button, caption, QStringLiteral("Help for %1").arg(caption), result, display});
}

// The chooser's tests drive the return from withdrawal and the initiation as plain activities: their
// rows name stand-in forms (the bare form that makes the required charges), not the real screens.
inline void RegisterStandInActivityForms() {
    for (const char* name : {"TStandInReturnWithdrawalForm", "TStandInInitiationForm"})
        if (!FindActivityFormClass(QString::fromLatin1(name)))
            RegisterActivityFormClass(QString::fromLatin1(name), [name](QWidget* parent) {
                return MakePendingActivityForm(parent, QString::fromLatin1(name));
            });
}

inline void AddActivityRows(TestDatabase& db, const QString& paymentCode) {
    RegisterStandInActivityForms();
    for (const QString& row : {QStringLiteral("('A', 'Active', '%1')").arg(paymentCode),
                               QStringLiteral("('W', 'Withdrawn', 'RW')"), QStringLiteral("('B', 'Book', 'NB0')")})
        db.Exec(QStringLiteral("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION, DEFAULT_ACTIVITY_CODE) "
                               "values %1")
                    .arg(row));
    AddActivityType(db, paymentCode, 1, QStringLiteral("Payment Only"), QString(), QStringLiteral("TActivityPaymentForm"),
                    QString());
    AddActivityType(db, QStringLiteral("RW"), 2, QStringLiteral("Return From Withdrawal"),
                    QStringLiteral("MEMBER_STATUS_CODE = 'W'"), QStringLiteral("TStandInReturnWithdrawalForm"),
                    QStringLiteral("A"));
    AddActivityType(db, QStringLiteral("I"), 3, QStringLiteral("Initiation"), QStringLiteral("LOCAL_CODE = :LOCAL_CODE"),
                    QStringLiteral("TStandInInitiationForm"), QStringLiteral("A"), QStringLiteral("I"));
    AddActivityType(db, QStringLiteral("NB0"), 0, QStringLiteral("Never Zero"), QString(),
                    QStringLiteral("TActivityPaymentForm"), QString());
    AddActivityType(db, QStringLiteral("NB101"), 101, QStringLiteral("Never Hundred One"), QString(),
                    QStringLiteral("TActivityPaymentForm"), QString());
    db.Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A', LOCAL_CODE = '0048' "
                           "where MEMBER_TABLE_ID = 7"));
    db.Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0048')"));
    // The detail fields the activity rules rely on (text 1, Boolean 5, date 9).
    for (const char* row : {"('Old_Member_Status', '1')", "('New_Member_Status', '1')", "('Saved_Old_Dates', '5')",
                            "('Old_Paid_Thru_Date', '9')", "('Old_Charge_Thru_Date', '9')",
                            "('New_Paid_Thru_Date', '9')"})
        db.Exec(QStringLiteral("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE) values %1")
                    .arg(QString::fromLatin1(row)));
    for (const char* row : {"('I', 'Initiation', 1)", "('RW', 'Return from withdrawal', 2)"})
        db.Exec(QStringLiteral("insert into LAST_ACTIVITY_STRUCTURE (PARAMETER_CODE, DESCRIPTION, FIELD_ORDER) values %1")
                    .arg(QString::fromLatin1(row)));
}

// A requirement row: the charge, the member status, the order and the paid-through method, date and
// offset; the rights are 'F' unless set.
struct TRequirementRow {
    const char* activity = "I";
    const char* charge = "MO";
    const char* status = "";
    int order = 1;
    int method = 0;
    const char* date = nullptr;
    int offset = 0;
    const char* preload = "T";
    const char* prepay = "F";
    const char* mustBePaid = "F";
    int controlFlag = 0;
    const char* paidThruChargeCode = "";
};

inline void AddRequirementRow(TestDatabase& db, const TRequirementRow& r) {
    db.Exec(QStringLiteral("insert into ACTIVITY_REQUIREMENT (ACTIVITY_CODE, CHARGE_CODE, MEMBER_STATUS, CHARGE_ORDER, "
                           "USER_CANT_UNPAY, USER_CANT_EDIT, USER_CANT_DELETE, MUST_BE_PAID, PRELOAD, PREPAY, "
                           "PAID_THRU_METHOD, PAID_THRU_DATE, PAID_THRU_OFFSET, PAID_THRU_CHARGE_CODE, CONTROL_FLAG) "
                           "values (?, ?, ?, ?, 'F', 'F', 'F', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(r.activity), QString::fromLatin1(r.charge), QString::fromLatin1(r.status), r.order,
             QString::fromLatin1(r.mustBePaid), QString::fromLatin1(r.preload), QString::fromLatin1(r.prepay), r.method,
             r.date ? QVariant(QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate)) : QVariant(), r.offset,
             QString::fromLatin1(r.paidThruChargeCode), r.controlFlag});
}

}  // namespace activities::test
