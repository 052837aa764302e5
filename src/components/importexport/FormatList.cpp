/*
 * Finds the data set for a record's type code by going through the items in order, and builds an
 * item's display name.
 */
#include "components/importexport/FormatList.h"

#include "components/importexport/tvnImportExportFiler.h"
#include "platform/data/DataSet.h"

QString TFormatListItem::DisplayName() const {
    if (!FormatCode.isEmpty() && Dataset())
        return QStringLiteral("%1(%2)").arg(FormatCode, Dataset()->Name());
    return QStringLiteral("TFormatListItem");
}

TDataSet* TFormatList::GetDataset(const QString& code) const {
    QString wanted = code;
    if (owner_ && !owner_->Separator.isNull())
        wanted.remove(owner_->Separator);
    // The comparison is case-sensitive, and the first match ends the search even when its data set
    // is null.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->FormatCode == wanted)
            return GetItem(i)->Dataset();
    return nullptr;
}
