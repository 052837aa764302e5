#pragma once
// The two small prompts of the program, on the scaled dialog base so that they follow the user's zoom:
// a one-line text prompt built at run time (typed confirmations, text parameters of saved queries) and a
// number prompt with a spin edit (next receipt, transaction and card numbers, quantities, positions).
//
// When a test has queued answers in the dialog test hook, both prompts take the next one instead of
// showing themselves: an input answer, which for the number prompt is the number as text.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QSize>

class QFontMetrics;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class OSTRIVO_COMPONENTS_EXPORT TGetMeANumberDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TGetMeANumberDlg(QWidget* parent = nullptr);

    QLabel* Messagelabel;
    QRadioButton* AllRadio;
    QRadioButton* SubsetRadio;
    QSpinBox* TargetSpin;
    QPushButton* CancelButton;
    QPushButton* AllButton;
    QPushButton* OKButton;
};

// Asks for a line of text. True when the user confirms; `value` then holds the text entered. With
// `upperCaseOnly` every typed letter becomes a capital.
OSTRIVO_COMPONENTS_EXPORT bool ScaledInputQuery(const QString& caption, const QString& prompt, QString& value, bool upperCaseOnly);

// Asks for a whole number between `minimum` and `maximum`. True only for OK; `number` then holds the
// chosen value. A non-zero `formHeight` becomes the dialog's height.
OSTRIVO_COMPONENTS_EXPORT bool GetMeANumber(int& number, int minimum, int maximum, bool showRadios, bool showAllButton,
                  bool showCancelButton, const QString& prompt, const QString& caption, int formHeight);

// The average width of a letter (A-Z and a-z) and the character height, in the font measured.
OSTRIVO_COMPONENTS_EXPORT QSize GetAverageCharSize(const QFontMetrics& canvas);
