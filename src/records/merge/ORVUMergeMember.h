#pragma once
// The edition's member merge: the card number heads each description, the source is deleted (no
// note on it), the edition's tables and the working period's transaction snapshots join, and the
// screen has a close button.
#include "records/RecordsExport.h"
#include "records/merge/CustMergeMember.h"

class OSTRIVO_RECORDS_EXPORT TORVUMergeMemberForm : public TCustomMergeMemberForm {
    Q_OBJECT
public:
    explicit TORVUMergeMemberForm(QWidget* parent = nullptr);

    QString GetMemberDescription(TDataSet& dataSet) override;
    TMemberMergeSettings MergeSettings() override;

    QPushButton* CloseButton;
};
