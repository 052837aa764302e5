#pragma once
// TJRtvnBookSearchForm ("Find Registration"): the active out-of-work registrations by the member's
// number or name. "Search Books:" Current keeps the search to the book of the registration offer
// screen that owns the dialog (that screen publishes the properties CurrentBookName and
// CurrentBookPriorityNumber); "Search Applicant Status" is read by the screens that own the dialog.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

class QLabel;
class QLineEdit;
class TcsPropertySaver;
class TDBPictureEdit;
class TRadioGroup;

class OSTRIVO_COMPONENTS_EXPORT TJRtvnBookSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TJRtvnBookSearchForm(TtvnDBLookupDlg* owner);

    QLabel* SSNLabel;
    TDBPictureEdit* IDEdit;
    TDBPictureEdit* LastNameEdit;
    TDBPictureEdit* FirstNameEdit;
    TDBPictureEdit* MIEdit;
    QLineEdit* QuickSearchEdit;
    // 0 All, 1 Current.
    TRadioGroup* BookChoiceRadioGroup;
    // 0 All, 1 Available.
    TRadioGroup* ApplicantStatusRadioGroup;
    TcsPropertySaver* PropertySaver;

    void SearchBtnClick() override;

protected:
    void FormShow() override;
    void EncodeSSNSearchValue(const QString& value, QString& encoded) const override;
    // FullName from the member's name parts; BookTitle: book name, two blanks, "[" book number "]".
    void CalcFields();
};
