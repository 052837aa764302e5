#pragma once
// The date prompt ("Enter a Date...."): a date picker with OK and Cancel. Two-digit years typed into
// the picker read by the program's one window.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QDate>

class QLabel;
class TTwoDigitYearDateEdit;
class QPushButton;

class OSTRIVO_COMPONENTS_EXPORT TGetMeADateDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TGetMeADateDlg(QWidget* parent = nullptr);

    QLabel* PromptLabel;
    TTwoDigitYearDateEdit* DatePicker;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

// Asks for a date, proposing `date`. True on OK. `date` then holds the picker's date, as it does after
// Cancel too (the result tells whether to use it). An empty display format keeps the picker's.
OSTRIVO_COMPONENTS_EXPORT bool GetMeADate(QDate& date, const QString& prompt, const QString& caption, const QString& displayFormat);
