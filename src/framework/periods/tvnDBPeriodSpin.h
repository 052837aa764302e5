#pragma once
// The period spin edit: shows a period as text, steps it with its buttons, the arrow keys and letter
// shortcuts, keeps it within optional bounds and, bound to a field, stores the period's end date there
// and tells its owner when the person changed the period.
#include "framework/FrameworkExport.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBCustomPeriodEdit.h"
#include "framework/periods/tvnspin.h"

#include <functional>

class OSTRIVO_FRAMEWORK_EXPORT TtvnDBPeriodSpin : public TtvnDBCustomPeriodEdit {
    Q_OBJECT
    Q_PROPERTY(QString MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(QString MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(QString Value READ Value WRITE SetValue)
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool ShowButton READ GetShowButton WRITE SetShowButton)
    Q_PROPERTY(bool AutoFillDate READ AutoFillDate WRITE SetAutoFillDate)
public:
    explicit TtvnDBPeriodSpin(QWidget* parent = nullptr);

    TtvnPeriodType PeriodType() const { return periodType_; }
    // Installs the type's picture mask (ptNone keeps the previous one) and clears both bounds.
    void SetPeriodType(TtvnPeriodType type);
    // The picture mask of a type.
    static QString PeriodPicture(TtvnPeriodType type);

    // Asked with the letter of the current type on every data change of a bound control; a changed
    // letter switches the type.
    std::function<void(QObject* sender, QString& periodTypeChar)> OverridePeriodType;
    // A bound period was changed by the person (or by a step): the old and the new text.
    std::function<void(QObject* sender, const QString& oldValue, const QString& newValue)> OnUserChangedPeriod;

    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool enabled) { editorEnabled_ = enabled; }
    // Periods per button click or arrow key (used as a whole number).
    double Increment() const { return increment_; }
    void SetIncrement(double increment) { increment_ = increment; }
    bool AutoFillDate() const { return autoFillDate_; }
    void SetAutoFillDate(bool on) { autoFillDate_ = on; }

    // Optional bounds as period text (whole numbers for ptCount); empty clears a bound. A bound that
    // contradicts the other raises EtvnPeriodException.
    QString MinValue() const { return minValue_; }
    void SetMinValue(const QString& value);
    QString MaxValue() const { return maxValue_; }
    void SetMaxValue(const QString& value);

    // The text, or MinValue when the text is empty. Setting normalises the text.
    QString Value() const;
    void SetValue(const QString& value);
    // The end date of Value; setting shows the period that contains the date.
    QDate PeriodDate() const;
    void SetPeriodDate(const QDate& date);

    bool GetShowButton() const override;
    void SetShowButton(bool show) override;
    TtvnSpinButton* Button() const { return FButton; }

    // The spin button's handlers: a step of Increment periods.
    void UpClick(QObject* sender);
    void DownClick(QObject* sender);
    // A step of the given number of periods.
    void UpClick(int periods);
    void DownClick(int periods);

    // Whether a typed character may go into the text.
    virtual bool IsValidChar(QChar c) const;
    // Leaving the control: normalises the value and writes the record. Errors reach the caller; the
    // text is then selected again and the modified flag kept.
    void DoExit();

protected:
    void DataChange() override;
    void UpdateData() override;
    // The text as shown: the period of any date-like entry, within the bounds; for a bound control a
    // changed period is reported and written to the record at once.
    QString NormalizeValue(const QString& text);

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step(int periods);
    // Shows the period that ends on `end`, as a step does.
    void MoveTo(const QDate& end);
    bool CanStep();
    QString CurrentText() const;
    bool HandleShortcut(QChar key);
    bool InGrid() const;
    void PlaceButton();

    TtvnSpinButton* FButton;
    TtvnPeriodType periodType_ = ptMonthly;
    QString minValue_, maxValue_;
    double increment_ = 1;
    bool editorEnabled_ = true;
    bool autoFillDate_ = false;
};
