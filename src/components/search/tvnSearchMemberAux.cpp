/*
 * Widens the member search by replacing the base form's statement with one that has two more
 * MEMBER columns.
 */
#include "components/search/tvnSearchMemberAux.h"

TtvnMemberAuxSearchForm::TtvnMemberAuxSearchForm(TtvnDBLookupDlg* owner) : TtvnMemberSearchForm(owner) {
    setObjectName(QStringLiteral("tvnMemberAuxSearchForm"));
    SetMemberStatement(LeafStatement({QStringLiteral("MEMBER.Carrier_route"), QStringLiteral("MEMBER.Delivery_Point")}));
}
