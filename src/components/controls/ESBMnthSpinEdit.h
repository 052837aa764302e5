#pragma once
// TESBMnthSpinEdit: an edit with spin buttons whose value is a month, shown as the month's number, a
// slash and the year (March 2024 shows as "3/2024"); a two-digit year reads by the program's one
// window (ExpandTwoDigitYear). Bound to a date field, or unbound with the date type, it steps by months
// (the year carried); bound to another field it steps by Increment. A date-time field is not a date
// field: it is shown and written as the number of its value (its date serial), and spinning leaves it.
//
// The value is a date serial (days since 30 December 1899, the first day of the month) or a number.
// Limits: the lower limit applies unless MinValue and MaxValue are both 0; the upper limit applies
// only when MaxValue lies above MinValue, so a lower limit alone never clamps every value to 0.
#include "components/ComponentsExport.h"
#include "components/edits/DBPictureEdit.h"

#include <QDate>

class TtvnSpinButton;

enum TESBUnboundDataType { udtNone, udtDate, udtTime, udtDateTime };

class OSTRIVO_COMPONENTS_EXPORT TESBMnthSpinEdit : public TDBPictureEdit {
    Q_OBJECT
public:
    explicit TESBMnthSpinEdit(QWidget* parent = nullptr);

    // Typing allowed.
    bool EditorEnabled = true;
    double Increment = 1;
    double MaxValue = 0;
    double MinValue = 0;
    bool AutoFillDate = true;
    // The value type of an unbound edit.
    TESBUnboundDataType UnboundDataType = udtNone;

    // The value read from the text; raises std::invalid_argument for a month text whose parts are not
    // whole numbers.
    double Value() const;
    // Clamps the value and shows it (a month text in date mode, else the number).
    void SetValue(double value);
    // The value's date in date mode (null for 0).
    QDate DateValue() const;
    void SetDateValue(const QDate& date);
    // Whether the edit steps by months.
    bool DateMode() const;
    // The value within the limits.
    double CheckValue(double value) const;

    // "3/2024" for a value in March 2024; empty for a value of 1 or less.
    static QString MonthText(double value);
    static double DateToValue(const QDate& date);
    static QDate ValueToDate(double value);

    // One step up or down, as the spin buttons, the arrow keys and the keypad's + and - do.
    void UpClick();
    void DownClick();
    TtvnSpinButton* Button() const { return button_; }
    // The text becomes empty when it is "0" in an unbound edit of a date or time type.
    void Loaded();

protected:
    QString FieldText(const TField& field) const override;
    void StoreText(TField& field) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Spin(int direction);
    bool CanModifyNow() const;
    void SetToday();
    void ShowValue(double value);
    void RefuseKey();

    TtvnSpinButton* button_;
};
