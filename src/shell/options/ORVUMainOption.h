#pragma once
// The union edition layer of the option screen: the receipt page's options, the scanning, bar-code
// and crash-report switches, the per-capita format label and the automatic signature file.
#include "shell/ShellExport.h"
#include "shell/options/CustOVMainOption.h"

class OSTRIVO_SHELL_EXPORT TORVUMainOptionForm : public TCustomOVMainOptionForm {
    Q_OBJECT
public:
    explicit TORVUMainOptionForm(TDatabase& database, QWidget* parent = nullptr);

    QLabel* MonthEndFormatLabel;
    QPushButton* SignatureFileButton;

    void ApplyZoomMenuVisibility() override {}
    // "Monthend Report Format: IMD" or "...: TIMSS".
    void UpdateMonthEndFormatLabel();
    void SignatureFileClick();

protected:
    void FormCreate() override;
    void ShowSteps() override;
    void ModeGroupClick() override;
};
