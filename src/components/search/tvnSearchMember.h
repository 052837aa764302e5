#pragma once
// TtvnMemberSearchForm: the member search that screens name. It adds the phone, postal code and
// employee id edits, shows the address and work columns, offers the search by a part of the number,
// keeps its choices between uses, and offers a new member only to users who may add one.
#include "components/ComponentsExport.h"
#include "components/search/CustORVUtvnSearchMember.h"

class TcsPropertySaver;

class OSTRIVO_COMPONENTS_EXPORT TtvnMemberSearchForm : public TCustORVUtvnMemberSearchForm {
    Q_OBJECT
public:
    explicit TtvnMemberSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* PhoneEdit;
    TDBPictureEdit* PostalCodeEdit;
    TDBPictureEdit* EmployeeIdEdit;
    QLabel* HintLabel;
    TcsPropertySaver* PropertySaver;

    static inline const QString kCanadaSSNMask = QStringLiteral("{### ### ###,###-##-####,xxx xx# ###}");

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    // The leaf's statement and grid columns (the member-aux search adds to them).
    static QStringList LeafStatement(const QStringList& extraColumns = {});
    static QStringList LeafColumns();
};
