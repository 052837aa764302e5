#pragma once
// "Save as ?": the format a dump of the data surgery grid goes to. The list position is the dump type;
// the Paradox and Access tables are not available on this system, and the native database table ends
// in the database layer's "TBatchMove.Execute not implemented".
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

enum TDumpType { dtFixedText, dtDelimitedText, dtNative, dtSYLK, dtHTML, dtParadox, dtAccess };

class OSTRIVO_ENTRY_EXPORT TDumpDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TDumpDlg(QWidget* parent = nullptr);

    QGroupBox *FormatGroup, *DelimiterGroup;
    QButtonGroup *FormatRG, *DelimiterRG;
    QCheckBox* DisplayCB;
    QPushButton *OKBtn, *CancelBtn;

    // The type of the list position: the captions in their order, with the two tables this system
    // lacks given their own types.
    TDumpType ChosenType() const;
    void Choose(TDumpType type);
    // "|", "," or a tab.
    QString Delimiter() const;

private:
    void FormatChanged();
};
