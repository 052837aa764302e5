/*
 * Works out a definition's next run without touching the definition itself. The values go into a
 * one-row scratch data set, ResetNextProcessDate changes its fields in place, and the result is
 * read back from them. The scratch row dies with the call.
 */
#include "activities/definitions/NextSchedule.h"

#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

TNextSchedule NextSchedule(const QString& method, const QString& frequency, const QString& day, const QDate& next,
                           const QDate& today) {
    // The period routine works on fields, as the definition screens hold them.
    TClientDataSet row;
    row.FieldDefs().Add(QStringLiteral("M"), TFieldType::ftString, 10);
    row.FieldDefs().Add(QStringLiteral("F"), TFieldType::ftString, 35);
    row.FieldDefs().Add(QStringLiteral("D"), TFieldType::ftString, 10);
    row.FieldDefs().Add(QStringLiteral("N"), TFieldType::ftDate);
    row.CreateDataSet();
    row.Append();
    row.FieldByName(QStringLiteral("M"))->SetAsString(method);
    row.FieldByName(QStringLiteral("F"))->SetAsString(frequency);
    row.FieldByName(QStringLiteral("D"))->SetAsString(day);
    // An invalid date leaves the field unset, so the period routine sees a missing date and not a
    // made-up one.
    if (next.isValid())
        row.FieldByName(QStringLiteral("N"))->SetAsDate(next);
    row.Post();
    // The method is input alone; the other three fields are read again below.
    ResetNextProcessDate(row.FieldByName(QStringLiteral("M")), row.FieldByName(QStringLiteral("F")),
                         row.FieldByName(QStringLiteral("D")), row.FieldByName(QStringLiteral("N")), today);
    return {row.FieldByName(QStringLiteral("F"))->AsString(), row.FieldByName(QStringLiteral("D"))->AsString(),
            row.FieldByName(QStringLiteral("N"))->AsDate()};
}
