#pragma once
// A date edit whose two-digit years read by the program's one window (ExpandTwoDigitYear), like every
// other date the program reads: shown with a two-digit year ("M/d/yy") the year is read by the window,
// not by the edit's own century; shown with four digits, a year typed with only two ("3/5/24", or
// padded to "0024") becomes the window's year when the typing is finished (Enter, leaving or hiding
// the edit), where the edit on its own would have thrown the typed year away.
#include "components/ComponentsExport.h"

#include <QDateEdit>
#include <utility>

class OSTRIVO_COMPONENTS_EXPORT TTwoDigitYearDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TTwoDigitYearDateEdit(QWidget* parent = nullptr);

    // The position and length of the year's digits in `text` shown in `format`, when the format
    // shows the year with four digits and the text holds a year below 100 there; a length of 0
    // otherwise.
    static std::pair<int, int> ShortYearDigits(const QString& format, const QString& text);

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Writes a short year typed into a four-digit year in full.
    void ExpandShortYear();
};
