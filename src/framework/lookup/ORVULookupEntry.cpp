/*
 * Appends one branch of code tables to the lookup tree. The flag is set before the branch is
 * added, so later shows do not add it again.
 */
#include "framework/lookup/ORVULookupEntry.h"

TORVULookupEntryForm::TORVULookupEntryForm(QWidget* owner) : TCustomLookupEntryForm(owner) {}

QStringList TORVULookupEntryForm::UnionTree() {
    return {QStringLiteral("#ORVU"), QStringLiteral("  IO Codes(IO_Codes)"), QStringLiteral("  KDQ Codes(ORVU_Code)"),
            QStringLiteral("  Import Files(Import_File)")};
}

void TORVULookupEntryForm::FormShow(QObject* sender) {
    TCustomLookupEntryForm::FormShow(sender);
    if (unionTreeAdded_)
        return;
    unionTreeAdded_ = true;
    AddDesignedTree(UnionTree());
}
