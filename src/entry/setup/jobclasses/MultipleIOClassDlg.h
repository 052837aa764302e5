#pragma once
// "Apply IO Class Code to Multiple Records": shows the classification to apply and asks to which
// classes: the selected ones (default) or every class still without an IO class code.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

class QLabel;
class QPushButton;
class QRadioButton;

class OSTRIVO_ENTRY_EXPORT TMultipleIOClassDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TMultipleIOClassDlg(QWidget* parent = nullptr);
    void ShowClassification(const QString& industry, const QString& category, const QString& classification);
    bool RemainingOnly() const;

    QLabel *IndustryLabel, *CategoryLabel, *ClassLabel;
    QRadioButton *SelectedRadio, *RemainingRadio;
    QPushButton *OKButton, *CancelButton;
};
