#pragma once
// "Custom Reports": what the person wants to do with a user-made report — preview, print or edit one,
// or start a new quick or advanced report — each with its own "Add Auto Header" box and, for the new
// ones, "Use Template". Only the boxes of the action under the mouse or focus are visible. Each action
// button closes the dialog with OK; the caller then reads ChoiceResult and that action's boxes.
#include "framework/forms/tvnScaledForm.h"
#include "reports/ReportsExport.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
struct TCustomReportChoice;

enum TtvnReportChoice { rcPreview, rcPrint, rcEdit, rcNewQuick, rcNewAdvanced };

class OSTRIVO_REPORTS_EXPORT TCustomReportDialog : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomReportDialog(QWidget* parent = nullptr);

    QGroupBox* ActionGroup;
    QPushButton *PreviewButton, *PrintButton, *EditButton, *NewQuickReportButton, *NewAdvancedReportButton;
    QPushButton *OKButton, *CancelButton;
    QCheckBox *PreviewHeaderCB, *PrintHeaderCB, *EditHeaderCB, *NewQuickHeaderCB, *NewAdvancedHeaderCB;
    QCheckBox *NewQuickTemplateCB, *NewAdvancedTemplateCB;

    bool AddedAutoHeader = false, HeaderOnRun = false, HeaderOnNew = false;
    TtvnReportChoice ChoiceResult = rcPreview;

    // The boxes of the action `choice` are shown, the others hidden.
    void ShowBoxesFor(TtvnReportChoice choice);
    // The choice and the header and template boxes of the chosen action.
    void ReadChoice(TCustomReportChoice& choice) const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(TtvnReportChoice choice);
    QPushButton* buttons_[5] = {};
};

// Shows the dialog modally; false when it was cancelled, else the choice is filled.
OSTRIVO_REPORTS_EXPORT bool RunCustomReportDialog(TCustomReportChoice& choice);
