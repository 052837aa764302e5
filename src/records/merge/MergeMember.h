#pragma once
// The member merge as the program shows it: the edition's, with the destination's credit balance
// recomputed from its payments after the merge.
#include "records/RecordsExport.h"
#include "records/merge/ORVUMergeMember.h"

class OSTRIVO_RECORDS_EXPORT TMergeMemberForm : public TORVUMergeMemberForm {
    Q_OBJECT
public:
    explicit TMergeMemberForm(QWidget* parent = nullptr) : TORVUMergeMemberForm(parent) {}

    TMemberMergeSettings MergeSettings() override;
};
