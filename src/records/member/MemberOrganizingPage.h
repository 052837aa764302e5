#pragma once
// The member screen's organising page: "Organized" (Yes "T" / No "F") enables the organising details
// exactly when it is Yes, and the "How Organized" choices follow the IO industry of the member's job
// class (the shell's list). The contractor is chosen from the employers and the contractors named
// before; a name typed that is in neither is kept as a contractor at once.
#include "records/RecordsExport.h"

#include <QObject>

class QWidget;
class TDBComboBox;
class TDBLookupCombo;
class TDBPictureEdit;
class TORVUExpMemberForm;

class OSTRIVO_RECORDS_EXPORT TMemberOrganizingPage : public QObject {
    Q_OBJECT
public:
    TMemberOrganizingPage(TORVUExpMemberForm& form, QWidget& page);

    TDBComboBox* IOOrganizedCombo = nullptr;
    TDBComboBox* OrganizedCombo = nullptr;
    TDBPictureEdit* TimeInTradeEdit = nullptr;
    TDBLookupCombo* ContractorEdit = nullptr;
    TDBComboBox* InactiveReasonCombo = nullptr;

    // Shows "Yes" for an organised member without a choice, enables the details by the choice and, with
    // Yes, fills the choices for the member's job class.
    void IMHLoadOrganizedCombo();

private:
    TORVUExpMemberForm& form_;
    bool loading_ = false;
};
