#include "framework/dialogs/tvnQueryBuilder.h"

#include "platform/data/DatabaseError.h"

#include <QLineEdit>

namespace {
TtvnQueryBuilder::TServices& Services() {
    static TtvnQueryBuilder::TServices services;
    return services;
}
}  // namespace

void TtvnQueryBuilder::SetServices(TServices services) { Services() = std::move(services); }

void TtvnQueryBuilder::SetFileName(const QString& name) {
    fileName_ = name;
    if (FileNameControl)
        FileNameControl->setText(name);
}

QString TtvnQueryBuilder::FullFileName() const {
    if (UsePathInFilename || QueryFolder.isEmpty())
        return fileName_;
    const bool separated = QueryFolder.endsWith(u'/') || QueryFolder.endsWith(u'\\');
    return separated ? QueryFolder + fileName_ : QueryFolder + u'/' + fileName_;
}

void TtvnQueryBuilder::Activate() {
    if (!Services().Activate)
        throw EDatabaseError(QStringLiteral("The query designer is not available."));
    Services().Activate(*this);
}

QString TtvnQueryBuilder::GetSQLText() {
    if (!Services().GetSQLText)
        throw EDatabaseError(QStringLiteral("The query designer is not available."));
    return Services().GetSQLText(FullFileName());
}
