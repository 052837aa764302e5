#pragma once
// The member screens: TMemberForm ("Member Information"), which the rest of the program opens, and
// TMemberForm2 ("Member Information 2"), a second, independent screen that shows another member at
// the same time. Both add only their layout to the edition layer.
#include "records/RecordsExport.h"
#include "records/member/ORVUExpMemberForm.h"

class OSTRIVO_RECORDS_EXPORT TMemberForm : public TORVUExpMemberForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMemberForm(QWidget* owner = nullptr);
};

class OSTRIVO_RECORDS_EXPORT TMemberForm2 : public TORVUExpMemberForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMemberForm2(QWidget* owner = nullptr);
};

// The pages, group boxes and controls of a member screen, bound to its data sources.
OSTRIVO_RECORDS_EXPORT void BuildMemberFormLayout(TORVUExpMemberForm& form);
