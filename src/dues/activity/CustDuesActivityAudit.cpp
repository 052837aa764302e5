// The change audit of a transaction: which audited member-side values it changed (AUTO_AUDIT) and
// how it moved the member's paid-through rows (AUTO_AUDIT_DETAIL_2), and the restoration of those
// values when the transaction is deleted. The text kept for a value reads back to the same value:
// money to the ten-thousandth, dates to the day, NULL as NULL.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/ChangeRecord.h"
#include "db/access/OneStatement.h"
#include "db/access/NoBDEDataSets.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/Field.h"

using dues::F;

namespace {

// Turns the pending changes of the member-side data sets into audit rows of old and new text, and
// later reads the old text back into the same fields. AuditValueText and AuditTextToValue are the
// two halves of that text form, so a change to one needs the matching change in the other.
// FindAutoAuditDetail decides whether the paid-through half takes part, and both its recording and
// its restoring depend on the flag it sets. StopAudits keeps an undo from being recorded as a new
// change. PaidThruAuditStillCurrent compares the stored new text with the present rows and leaves
// its reason for a refusal in BlockMessage.
QVariant TextOrNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

}  // namespace

// The type of the variant picks the text form, and the tests run from the special types down to
// plain text. A null QString stands for NULL throughout, so callers must test isNull() and not
// isEmpty().
QString TCustDuesActivityDataForm::AuditValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (type == QMetaType::QDateTime) {
        // Midnight is written as a bare date, so a date-time without a time part gives the same
        // text as a date: 03/05/2024 00:00 becomes "03/05/2024". A time keeps its milliseconds, so
        // that it compares equal after reading back.
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("MM/dd/yyyy"))
                                        : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss.zzz"));
    }
    if (value.metaType() == QMetaType::fromType<TMoney>()) {
        const TMoney m = value.value<TMoney>();
        // Whole cents get two decimals and finer amounts four: 12.50 is kept as "12.50" and
        // 12.3456 as "12.3456". Rounding the second to cents would restore a different amount.
        return m.ToString(m.Ticks() % TMoney::TicksPerCent == 0 ? 2 : 4);
    }
    // Seventeen significant digits are enough for a double to read back to exactly the same value;
    // fewer could make an untouched number look changed.
    if (type == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    const QString text = value.toString();
    // An empty text is kept as empty, apart from NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

// The field's type, not the look of the text, chooses the reading. Text that cannot be read as the
// date or money the type asks for gives an invalid variant, the same result as NULL. Types without
// a case, whole numbers and doubles among them, get the text itself and leave the conversion to
// the field.
QVariant TCustDuesActivityDataForm::AuditTextToValue(const QString& text, TFieldType type) {
    if (text.isNull())
        return {};
    switch (type) {
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        // The long form with a time is tried first, since AuditValueText writes it for values off
        // midnight. The bare date is the fallback and comes back as midnight for the date-time
        // types.
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy hh:mm:ss.zzz"));
        if (dt.isValid())
            return type == TFieldType::ftDate ? QVariant(dt.date()) : QVariant(dt);
        const TMaybeDate date = ParseAuditDate(text);
        if (!date)
            return {};
        return type == TFieldType::ftDate ? QVariant(*date) : QVariant(QDateTime(*date, QTime(0, 0)));
    }
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        const std::optional<TMoney> m = TMoney::Parse(text);
        return m ? QVariant::fromValue(*m) : QVariant();
    }
    default:
        return text;
    }
}

namespace {

// The table of a self-writing data set, for the audit.
struct TAuditedSet {
    // Borrowed from the form, never owned. Table must be spelled as in the TABLE_NAME column of
    // the audited fields, because it is both looked up there and written to the audit row.
    TClientDataSet* DataSet;
    const char* Table;
};

// The field name is upper-cased for the lookup, while the table name is used as given. The result
// column is part of the key itself, so a row that is found cannot be mistaken for a missing one
// through a NULL result.
bool AuditFieldListed(TDataSet& auditFields, const QString& table, const QString& field) {
    return auditFields.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"), QVariantList{table, field.toUpper()},
                              QStringLiteral("TABLE_NAME"))
        .isValid();
}

}  // namespace

// Works from the change logs of the data sets, so it has to run while their changes are still
// pending; once a log is emptied there is nothing left to compare. Running it again within a
// transaction updates the rows already there instead of adding more.
void TCustDuesActivityDataForm::RecordAuditRows() {
    if (DoNotAuditChanges || StopAudits || !AutoAuditBDS.Active())
        return;
    if (!AuditFieldsBDS.Active())
        AuditFieldsBDS.Open();
    const QVariant transaction = F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
    for (const TAuditedSet& set : {TAuditedSet{&PaymentBDS, "PAYMENT"}, TAuditedSet{&MemberBDS, "MEMBER"},
                                   TAuditedSet{&MemberWorkBDS, "MEMBER_WORK"}, TAuditedSet{&NoteBDS, "MEMBER_NOTE"},
                                   TAuditedSet{&LastActivityBDS, "LAST_ACTIVITY_VALUE"},
                                   TAuditedSet{&MemberOtherBDS, "MEMBER_OTHER"},
                                   TAuditedSet{&MemberUnionBDS, "MEMBER_UNION"}}) {
        TClientDataSet& ds = *set.DataSet;
        const QString table = QString::fromLatin1(set.Table);
        if (!ds.Active() || ds.ChangeCount() == 0)
            continue;
        ds.CheckBrowseMode();
        // A table with no audited field is dropped here, before its changes are walked field by
        // field.
        if (!AuditFieldsBDS.Locate(QStringLiteral("TABLE_NAME"), table))
            continue;
        for (TChangeRecord& change : ds.PendingChanges()) {
            // Only modified rows are audited in this part. Inserted and deleted rows count only
            // for the paid-through rows further down.
            if (change.UpdateKind() != ukModify)
                continue;
            for (TField* field : ds.DataFields()) {
                if (!change.IsModified(*field) || !AuditFieldListed(AuditFieldsBDS, table, field->FieldName()))
                    continue;
                const QString oldText = AuditValueText(change.OldValue(*field));
                const QString newText = AuditValueText(change.NewValue(*field));
                const QString name = field->FieldName().toUpper();
                // One audit row is kept for each table and field, and its OLD_VALUE stays as first
                // written while NEW_VALUE moves on. A type changed from A to B gives A/B; a later
                // change to C gives A/C, so an undo still returns to A.
                if (AutoAuditBDS.Locate(QStringLiteral("TABLE_NAME;FIELD_NAME"), QVariantList{table, name})) {
                    const QString before = F(AutoAuditBDS, "OLD_VALUE")->IsNull() ? QString()
                                                                                  : F(AutoAuditBDS, "OLD_VALUE")->AsString();
                    // Both tests are needed, because Qt treats a null and an empty QString as
                    // equal. Without the isNull comparison a change from NULL to empty text would
                    // count as no change and lose its row.
                    if (before.isNull() == newText.isNull() && before == newText) {
                        // Back to what it was before the transaction.
                        AutoAuditBDS.Delete();
                        continue;
                    }
                    AutoAuditBDS.Edit();
                    F(AutoAuditBDS, "NEW_VALUE")->SetValue(TextOrNull(newText));
                } else {
                    AutoAuditBDS.Append();
                    F(AutoAuditBDS, "TRANSACTION_TABLE_ID")->SetValue(transaction);
                    F(AutoAuditBDS, "TABLE_NAME")->SetAsString(table);
                    F(AutoAuditBDS, "FIELD_NAME")->SetAsString(name);
                    F(AutoAuditBDS, "OLD_VALUE")->SetValue(TextOrNull(oldText));
                    F(AutoAuditBDS, "NEW_VALUE")->SetValue(TextOrNull(newText));
                }
                AutoAuditBDS.Post();
            }
        }
    }
    // The member-side rows above are complete by now, so leaving here skips the paid-through
    // detail alone.
    if (!FUseAutoAuditDetail || !AutoAuditDetailBDS.Active() || !PaidThruBDS || !PaidThruBDS->Active() ||
        PaidThruBDS->ChangeCount() == 0)
        return;
    for (TChangeRecord& change : PaidThruBDS->PendingChanges()) {
        TField* codeField = F(*PaidThruBDS, "CHARGE_CODE");
        // A row the transaction inserted is keyed by its new code, so that two new rows never share a key.
        const QString key = change.UpdateKind() == ukInsert ? change.NewValue(*codeField).toString()
                                                            : change.OldValue(*codeField).toString();
        for (TField* field : PaidThruBDS->DataFields()) {
            const QString name = field->FieldName().toUpper();
            // The charge code is already kept as the key of the audit row, and the member is taken
            // from MemberBDS on restoring, so neither needs a row of its own.
            if (name == "CHARGE_CODE" || name == "MEMBER_TABLE_ID")
                continue;
            // An inserted row has no earlier values and a deleted one no later ones; the missing
            // side is audited as NULL.
            const QVariant oldValue = change.UpdateKind() == ukInsert ? QVariant() : change.OldValue(*field);
            const QVariant newValue = change.UpdateKind() == ukDelete ? QVariant() : change.NewValue(*field);
            const bool oldNull = !oldValue.isValid() || oldValue.isNull();
            const bool newNull = !newValue.isValid() || newValue.isNull();
            // A modified row gives audit rows for its changed fields only. An inserted or deleted
            // row gives one for each field that holds a value, since NULL on both sides says
            // nothing.
            if ((change.UpdateKind() == ukModify && !change.IsModified(*field)) || (oldNull && newNull))
                continue;
            const QString newText = AuditValueText(newValue);
            if (AutoAuditDetailBDS.Locate(QStringLiteral("TABLE_NAME;KEY_FIELD_NAMES;KEY_FIELD_VALUES;FIELD_NAME"),
                                          QVariantList{QStringLiteral("MEMBER_PAYMENT_DATE"), QStringLiteral("CHARGE_CODE"),
                                                       key, name})) {
                const QString before = F(AutoAuditDetailBDS, "PARAMETER_STRING_OLD")->IsNull()
                                           ? QString()
                                           : F(AutoAuditDetailBDS, "PARAMETER_STRING_OLD")->AsString();
                const bool same = before.isNull() == newText.isNull() && before == newText;
                if (same || change.UpdateKind() == ukDelete) {
                    AutoAuditDetailBDS.Delete();
                    continue;
                }
                AutoAuditDetailBDS.Edit();
                F(AutoAuditDetailBDS, "PARAMETER_STRING_NEW")->SetValue(TextOrNull(newText));
            } else {
                AutoAuditDetailBDS.Append();
                F(AutoAuditDetailBDS, "TRANSACTION_TABLE_ID")->SetValue(F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value());
                F(AutoAuditDetailBDS, "TABLE_NAME")->SetAsString(QStringLiteral("MEMBER_PAYMENT_DATE"));
                F(AutoAuditDetailBDS, "KEY_FIELD_NAMES")->SetAsString(QStringLiteral("CHARGE_CODE"));
                F(AutoAuditDetailBDS, "KEY_FIELD_VALUES")->SetAsString(key);
                F(AutoAuditDetailBDS, "FIELD_NAME")->SetAsString(name);
                F(AutoAuditDetailBDS, "PARAMETER_STRING_OLD")->SetValue(TextOrNull(AuditValueText(oldValue)));
                F(AutoAuditDetailBDS, "PARAMETER_STRING_NEW")->SetValue(TextOrNull(newText));
            }
            AutoAuditDetailBDS.Post();
        }
    }
}

// Writes the old text of each audit row of transId back into the current row of its data set.
// Apart from LAST_ACTIVITY_VALUE no row is searched for, so the data sets must already stand on
// the rows of the transaction's member.
void TCustDuesActivityDataForm::UndoUsingAudit(int transId) {
    StopAudits = true;
    // The destructor clears StopAudits on every way out, an exception included. A flag left
    // standing would make RecordAuditRows return at once for all later changes. It is set to
    // false, not to its earlier value, so calls must not be nested.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{StopAudits};
    if (!AutoAuditBDS.Active())
        return;
    if (!AuditFieldsBDS.Active())
        AuditFieldsBDS.Open();
    const QVariant member = F(TransactionBDS, "MEMBER_TABLE_ID")->Value();
    QString activity = F(TransactionBDS, "ACTIVITY_CODE")->AsString();
    // A leading "CT" is cut off to get the code the last-activity row is stored under: "CTABC"
    // looks for "ABC". The length test keeps a code that is just "CT" from becoming empty.
    if (activity.size() >= 3 && activity.startsWith(QStringLiteral("CT")))
        activity = activity.mid(2);
    for (AutoAuditBDS.First(); !AutoAuditBDS.Eof(); AutoAuditBDS.Next()) {
        if (F(AutoAuditBDS, "TRANSACTION_TABLE_ID")->AsInteger() != transId)
            continue;
        const QString table = F(AutoAuditBDS, "TABLE_NAME")->AsString().trimmed().toUpper();
        const QString fieldName = F(AutoAuditBDS, "FIELD_NAME")->AsString().trimmed();
        const QVariant flags = AuditFieldsBDS.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"),
                                                     QVariantList{table, fieldName.toUpper()}, QStringLiteral("FLAGS"));
        // Bit 2 of FLAGS exempts a field from restoration: flags of 3 skip it, flags of 1 do not.
        // A field no longer listed has no flags and is restored.
        if (flags.isValid() && (flags.toInt() & 2) != 0)
            continue;
        // A table without a branch below, or a last-activity row that is not found, leaves target
        // null, and the audit row is passed over.
        TClientDataSet* target = nullptr;
        if (table == "MEMBER")
            target = &MemberBDS;
        else if (table == "MEMBER_UNION")
            target = &MemberUnionBDS;
        else if (table == "MEMBER_OTHER")
            target = &MemberOtherBDS;
        else if (table == "MEMBER_WORK")
            target = &MemberWorkBDS;
        else if (table == "PAYMENT")
            target = &PaymentBDS;
        else if (table == "LAST_ACTIVITY_VALUE") {
            // The row the audited-values test reads: the one of the transaction's activity.
            if (LastActivityBDS.Active() &&
                LastActivityBDS.Locate(QStringLiteral("MEMBER_TABLE_ID;PARAMETER_CODE"), QVariantList{member, activity}))
                target = &LastActivityBDS;
        }
        if (!target || !target->Active() || target->IsEmpty())
            continue;
        TField* field = target->FindField(fieldName);
        if (!field)
            continue;
        if (!target->IsEditing())
            target->Edit();
        const QString oldText = F(AutoAuditBDS, "OLD_VALUE")->IsNull() ? QString() : F(AutoAuditBDS, "OLD_VALUE")->AsString();
        field->SetValue(AuditTextToValue(oldText, field->DataType()));
        // Each value is posted by itself, so several audited fields of one row mean several edits
        // of it, and the data set is back in browse mode for the next audit row.
        target->Post();
    }
}

// Uses up the detail rows as it goes: each pass takes the first one, restores its field if the
// paid-through row and the field are found, and deletes it either way. That deletion is what ends
// the loop, so it must stay outside both tests.
void TCustDuesActivityDataForm::RestorePaidThruFromAuditDetail() {
    if (!FUseAutoAuditDetail || !AutoAuditDetailBDS.Active() || !PaidThruBDS)
        return;
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    while (!AutoAuditDetailBDS.IsEmpty()) {
        AutoAuditDetailBDS.First();
        const QString code = F(AutoAuditDetailBDS, "KEY_FIELD_VALUES")->AsString();
        if (PaidThruBDS->Locate(QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE"), QVariantList{member, code})) {
            TField* field = PaidThruBDS->FindField(F(AutoAuditDetailBDS, "FIELD_NAME")->AsString());
            if (field) {
                PaidThruBDS->Edit();
                const QString oldText = F(AutoAuditDetailBDS, "PARAMETER_STRING_OLD")->IsNull()
                                            ? QString()
                                            : F(AutoAuditDetailBDS, "PARAMETER_STRING_OLD")->AsString();
                field->SetValue(AuditTextToValue(oldText, field->DataType()));
                PaidThruBDS->Post();
            }
        }
        AutoAuditDetailBDS.Delete();
    }
}

// Asks the database's own catalogue whether the detail table exists, and keeps the answer. The
// known flag is set last, so a query that throws is asked again at the next call.
void TCustDuesActivityDataForm::FindAutoAuditDetail() {
    if (FUseAutoAuditDetailKnown)
        return;
    FUseAutoAuditDetail =
        SelectOne(DatabaseAlias(),
                  QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'AUTO_AUDIT_DETAIL_2'"))
            .toInt() > 0;
    FUseAutoAuditDetailKnown = true;
}

// Tells whether the paid-through values are still those the transaction wrote. True also covers
// the cases where there is nothing to compare: no detail table, no open transaction or no
// paid-through rows. False comes with BlockMessage filled for the first difference found.
bool TCustDuesActivityDataForm::PaidThruAuditStillCurrent() {
    FindAutoAuditDetail();
    if (!FUseAutoAuditDetail || !TransactionBDS.Active() || TransactionBDS.IsEmpty() || !PaidThruBDS ||
        !PaidThruBDS->Active())
        return true;
    // The statement is prepared once for the module, as the save's own are: every save asks it.
    const std::vector<std::vector<QVariant>> audited = SaveStatements().Select(
        DatabaseAlias(),
        QStringLiteral("select KEY_FIELD_VALUES, FIELD_NAME, PARAMETER_STRING_NEW from AUTO_AUDIT_DETAIL_2 "
                       "where TRANSACTION_TABLE_ID = :P1 and TABLE_NAME = 'MEMBER_PAYMENT_DATE' "
                       "order by TABLE_NAME, KEY_FIELD_NAMES, KEY_FIELD_VALUES, FIELD_NAME"),
        {F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value()});
    struct Row {
        QString code, field, written;
    };
    std::vector<Row> rows;
    QString lastCode;
    bool first = true;
    for (const std::vector<QVariant>& values : audited) {
        // The query's order puts rows of one code next to each other, so remembering the last code
        // is enough. It also decides which field is checked: the first by name. The first flag is
        // needed because an empty code would equal the still empty lastCode.
        const QString code = values[0].toString();
        // Only the first row of each code is checked.
        if (!first && code == lastCode)
            continue;
        first = false;
        lastCode = code;
        rows.push_back({code, values[1].toString(), values[2].isNull() ? QString() : values[2].toString()});
    }
    // A cursor of its own searches the same rows, so the current row of PaidThruBDS, which a
    // screen may be showing, does not move.
    TClientDataSet current;
    current.CloneCursor(*PaidThruBDS);
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    for (const Row& row : rows) {
        TtvnPeriodType type = ptNone;
        if (!IsChargeCodeContinuous(row.code, type))
            continue;
        if (row.field.compare(QLatin1String("PAYMENT_TABLE_ID"), Qt::CaseInsensitive) == 0)
            continue;
        if (!current.Locate(QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE"), QVariantList{member, row.code}))
            continue;
        TField* field = current.FindField(row.field);
        // A value that is NULL by now is not held against the transaction.
        if (!field || field->IsNull())
            continue;
        // With NormalizeCumulativeCharges on, any present value is accepted and the comparison is
        // skipped.
        bool unchanged = NormalizeCumulativeCharges;
        if (!unchanged) {
            const TFieldType kind = field->DataType();
            if (IsIntegerType(kind) && kind != TFieldType::ftLargeint) {
                bool ok = false;
                const int written = row.written.trimmed().toInt(&ok);
                unchanged = ok && field->AsInteger() == written;
            } else if (kind == TFieldType::ftDate || kind == TFieldType::ftDateTime || kind == TFieldType::ftTimeStamp) {
                if (row.written.isEmpty()) {
                    unchanged = field->AsString().isEmpty();
                } else {
                    const TMaybeDate written = ParseAuditDate(row.written);
                    // Dates are compared by the end of their period, not by the day. With monthly
                    // periods 03/05/2024 and 03/31/2024 count as the same value, while 04/01/2024
                    // does not.
                    unchanged = written.has_value() && PeriodEndDate(type, field->AsDate()) == PeriodEndDate(type, *written);
                }
            }
        }
        if (!unchanged) {
            // The three texts go into one arg call, which fills all places at once; chained calls
            // could take a "%2" inside a value for a place to fill.
            BlockMessage = QStringLiteral("The value for %1 is now %2, but when this transaction was completed it was %3")
                               .arg(QStringLiteral("Charge code ") + row.code + QStringLiteral(": ") + row.field,
                                    field->AsString(), row.written);
            return false;
        }
    }
    return true;
}

// Settles each code from three sources in falling order: the audited old value, the value already
// held, and the member row. Each later source fills only a code that is still empty, so calling it
// again does not replace a known code with the changed one.
void TCustDuesActivityDataForm::LoadOldMemberTypeAndStatus() {
    // A closed data set, a missing row and a NULL old value all give an empty text, which the
    // callers read as no audit.
    auto audited = [this](const char* field) {
        if (!AutoAuditBDS.Active())
            return QString();
        const QVariant value = AutoAuditBDS.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"),
                                                   QVariantList{QStringLiteral("MEMBER"), QString::fromLatin1(field)},
                                                   QStringLiteral("OLD_VALUE"));
        return value.isValid() && !value.isNull() ? value.toString() : QString();
    };
    // An audit row knows best; otherwise what is known already stays.
    if (const QString type = audited("MEMBER_TYPE_CODE"); !type.isEmpty())
        oldMemberTypeCode_ = type;
    if (const QString status = audited("MEMBER_STATUS_CODE"); !status.isEmpty())
        oldMemberStatusCode_ = status;
    if (!MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    // Without an audit row the values are taken as the row stands, unless it is being edited already
    // (then its values before the edit are the ones the transaction started with).
    if (!MemberBDS.IsEditing()) {
        if (oldMemberTypeCode_.isEmpty())
            oldMemberTypeCode_ = F(MemberBDS, "MEMBER_TYPE_CODE")->AsString();
        if (oldMemberStatusCode_.isEmpty())
            oldMemberStatusCode_ = F(MemberBDS, "MEMBER_STATUS_CODE")->AsString();
    } else {
        if (oldMemberTypeCode_.isEmpty())
            oldMemberTypeCode_ = F(MemberBDS, "MEMBER_TYPE_CODE")->OldValue().toString();
        if (oldMemberStatusCode_.isEmpty())
            oldMemberStatusCode_ = F(MemberBDS, "MEMBER_STATUS_CODE")->OldValue().toString();
    }
    MemberBDS.CalculateFields();
}
