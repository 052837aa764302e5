/*
 * Reports the modified columns of an updated row, then passes the change on to the writer. The
 * constructor installs the hook as the data set's resolver and keeps the former one in inner_,
 * which receives each change whether it was audited or not. The destructor puts inner_ back only
 * while the hook is still the installed resolver.
 */
#include "records/member/MemberAuditHook.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

TMemberAuditHook::TMemberAuditHook(TtvnCustomSQLDataset& dataSet, TAuditFieldChange audit)
    : dataSet_(dataSet), inner_(dataSet.Resolver()), audit_(std::move(audit)) {
    dataSet_.SetResolver(this);
}

TMemberAuditHook::~TMemberAuditHook() {
    if (dataSet_.Resolver() == this)
        dataSet_.SetResolver(inner_);
}

QString TMemberAuditHook::AuditText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    // The exact type is tested too, because canConvert alone also accepts values that merely
    // convert to money.
    if (value.canConvert<TMoney>() && value.userType() == qMetaTypeId<TMoney>())
        return value.value<TMoney>().ToString(2);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DateToText(value.toDate());
    case QMetaType::QDateTime:
        return DateToText(value.toDateTime().date());
    default:
        return value.toString();
    }
}

void TMemberAuditHook::ResolveChange(TChangeRecord& change) {
    if (change.UpdateKind() == ukModify && audit_) {
        dataSet_.InitTables();
        const QString table = dataSet_.TableList().Count() > 0 ? dataSet_.TableList().Items(0)->TableName.toUpper()
                                                               : QString();
        for (TField* field : dataSet_.DataFields()) {
            if (field->FieldKind() != fkData || !change.IsModified(*field))
                continue;
            QString fieldTable, column;
            // Columns joined in from other tables and fields without a known origin are left out.
            if (!dataSet_.FieldOrigin(*field, fieldTable, column) || fieldTable.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            audit_(table, column.toUpper(), AuditText(change.OldValue(*field)), AuditText(change.NewValue(*field)));
        }
    }
    inner_->ResolveChange(change);
}
