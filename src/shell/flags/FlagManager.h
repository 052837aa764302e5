#pragma once
// The flag manager: an administrator sees a FLAGS value as the named flags it holds and changes the
// value by adding and removing flags. "Convert Integer To Flags" translates a typed value ("Refresh"),
// "Convert Flags to Integer" takes flags from the list of all flags (double-click or drag) and removes
// them from the included list (Delete), and "Edit Flags" edits the list of all flags itself and can
// save it to "Flags.cds" in the program's folder.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "shell/flags/FlagSet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSet;
class TDataSource;
class TtvnDBGrid;

class OSTRIVO_SHELL_EXPORT TFlagManagerDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TFlagManagerDlg(QWidget* parent = nullptr);
    ~TFlagManagerDlg() override;

    TFlagSet& Flags() { return flags_; }

    QRadioButton* IntegerToFlagsRadio;
    QRadioButton* FlagsToIntegerRadio;
    QRadioButton* EditFlagsRadio;
    QLineEdit* CurrentValueEdit;
    QLabel* OriginalValueLabel;
    QLineEdit* OriginalValueEdit;
    QLabel* KeptBitsLabel;
    QPushButton* RefreshButton;
    QPushButton* SaveToFileButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    TtvnDBGrid* LookupGrid;
    TtvnDBGrid* IncludedGrid;

    // "Refresh": the typed value as flags; "Invalid Integer value" when it is not an integer.
    void RefreshClick();
    // Adds the lookup grid's current flag (only while converting flags to an integer).
    void AddLookupFlag();
    void DeleteIncludedFlag();
    void ModeChanged();
    void SaveToFileClick();
    // OK: the current value must be an integer; an error leaves the dialog open.
    void OKClick();
    // The value accepted by OK.
    int AcceptedValue() const { return acceptedValue_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowValue();

    TFlagSet flags_;
    TDataSource* lookupSource_;
    TDataSource* includedSource_;
    int acceptedValue_ = 0;
    QPoint dragStart_;
    bool dragArmed_ = false;
};

// Shows the flag manager on `value`. `filter` limits the flags offered (a flag type, or an expression
// naming FLAGTYPECODE); `lookup`, when given, replaces the built-in charge flags. True when the person
// accepted a value, which is then in `value` (bits no listed flag names kept as they were).
OSTRIVO_SHELL_EXPORT bool ShowFlagManager(int& value, const QString& filter, TDataSet* lookup);
