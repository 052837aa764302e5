#pragma once
// TCustomFieldDlg ("Customize Field Display"): the alignment of a field and the form of its dates and
// times, chosen by the person and read by the caller; the dialog has no behaviour of its own.
#include "components/ComponentsExport.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TRadioGroup;

class OSTRIVO_COMPONENTS_EXPORT TCustomFieldDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCustomFieldDlg(QWidget* parent = nullptr);

    // "Left Justified", "Centered", "Right Justified".
    TRadioGroup* AlignmentGroup;
    // "M/D/Y", "M/D/Y H:M", "M/D/Y H:M:S".
    TRadioGroup* DateTimeGroup;
    // Hidden and ticked.
    QCheckBox* MilitaryTimeCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};
