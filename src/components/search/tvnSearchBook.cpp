/*
 * Adds two search edits to the inherited form when it is built, and two matching quick searches
 * when it is shown.
 */
#include "components/search/tvnSearchBook.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/SearchFormSupport.h"
#include "framework/properties/csPropertySaver.h"

#include <QGroupBox>

TtvnBookSearchForm::TtvnBookSearchForm(TtvnDBLookupDlg* owner) : TJRtvnBookSearchForm(owner) {
    setObjectName(QStringLiteral("tvnBookSearchForm"));
    CardNumberEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Card #"), QStringLiteral("CARD_NUMBER"));
    RegistrationNumberEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Registration #"),
                                           QStringLiteral("REGISTRATION_NUMBER"));
    PropertySaver->SetItems({QStringLiteral("ActiveControl"), QStringLiteral("BookChoiceRadioGroup.ItemIndex")});
}

void TtvnBookSearchForm::FormShow() {
    // The form can be shown more than once, so a quick search is added only while its field is not
    // yet listed. Both are in place before the base FormShow runs. Only the card number gets its
    // mask from an option.
    for (const auto& [field, mask] : {std::pair{QStringLiteral("Card_Number"), SearchTextOption(QStringLiteral("CardMask"), QString())},
                                      std::pair{QStringLiteral("REGISTRATION_NUMBER"), QString()}})
        if (QuickSearches().IndexOf(field) < 0)
            AddQuickSearch(field, mask);
    TJRtvnBookSearchForm::FormShow();
}
