/*
 * Adds a card number edit to the member search and puts its own archive check box in place of the
 * inherited one. The inherited box is hidden but still in use: each search copies the visible
 * state into it and then runs the inherited search.
 */
#include "components/search/CustORVUtvnSearchMember.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/SearchFormSupport.h"

#include <QCheckBox>
#include <QGroupBox>

TCustORVUtvnMemberSearchForm::TCustORVUtvnMemberSearchForm(TtvnDBLookupDlg* owner) : TCustomtvnMemberSearchForm(owner) {
    setWindowTitle(QStringLiteral("Member Search Form"));
    CardNumberEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Card Number"),
                                   QStringLiteral("CARD_NUMBER"));
    CardNumberEdit->setObjectName(QStringLiteral("CardNumberEdit"));
    AltSearchAllCBX = new QCheckBox(QStringLiteral("Include Archived Members in Search"), SearchGroupBox);
    AltSearchAllCBX->setObjectName(QStringLiteral("AltSearchAllCBX"));
    AltSearchAllCBX->setToolTip(SearchAllCBX->toolTip());
    AddSearchRow(SearchGroupBox, AltSearchAllCBX);
    SearchAllCBX->hide();
}

void TCustORVUtvnMemberSearchForm::SearchBtnClick() {
    // This copy must come before the inherited call below; otherwise a change in the visible box
    // would not reach SearchAllCBX for this search.
    SearchAllCBX->setChecked(AltSearchAllCBX->isChecked());
    NoRecordFoundString = SearchAllCBX->isChecked() ? QStringLiteral("-- No matching records were found --")
                                                    : QStringLiteral("-- No matches were found among un-archived records --");
    TCustomtvnMemberSearchForm::SearchBtnClick();
}
