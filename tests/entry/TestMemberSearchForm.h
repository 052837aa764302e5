#pragma once
// The member search form of the payment tests, run under the member search's class name: a last-name
// edit over MEMBER, searching by sound-alike code.
#include "components/edits/DBPictureEdit.h"
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/DataSource.h"

#include <QFormLayout>
#include <QGroupBox>

class TEntryTestMemberSearchForm : public TTCustomtvnMemberGenericSearchForm {
    Q_OBJECT
public:
    explicit TEntryTestMemberSearchForm(TtvnDBLookupDlg* owner) : TTCustomtvnMemberGenericSearchForm(owner) {
        LocalSearchQuery->BeginLoading();
        LocalSearchQuery->SetSQLText(QStringLiteral(
            "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, MI, CITY, METAPHONE_LAST_NAME, INACTIVE_RECORD "
            "FROM MEMBER"));
        LocalSearchQuery->Loaded();
        auto* layout = static_cast<QFormLayout*>(SearchGroupBox->layout());
        LastName = new TDBPictureEdit(SearchGroupBox);
        LastName->SetDataSource(LocalSearchDataSource);
        LastName->SetDataField(QStringLiteral("LAST_NAME"));
        layout->addRow(QStringLiteral("Last name"), LastName);
        NameDataField = QStringLiteral("LAST_NAME");
        MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
    }
    TDBPictureEdit* LastName;
};
