#pragma once
// The edition's member deletion dialog: its transaction counts leave out the hidden audit
// activities 'CN' and 'Y'.
#include "records/RecordsExport.h"
#include "records/deletion/CustMemberDelete.h"

class OSTRIVO_RECORDS_EXPORT TMemberDeleteForm : public TCustomMemberDeleteForm {
    Q_OBJECT
public:
    explicit TMemberDeleteForm(QWidget* parent = nullptr) : TCustomMemberDeleteForm(parent) {}

protected:
    bool UseLeafStatements() const override { return true; }
};
