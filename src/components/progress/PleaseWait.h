#pragma once
// The "please wait" box shown without waiting while the program updates something: a message, a
// gauge the caller may show and drive, and a hidden button whose click lets pending window messages
// run so that the box paints (its show does the same).
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class OSTRIVO_COMPONENTS_EXPORT TPleaseWaitDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TPleaseWaitDlg(QWidget* parent = nullptr);

    QLabel* WaitMessageLabel;
    QProgressBar* Gauge1;
    QPushButton* BitBtn1;

protected:
    void FormShow() override;
};
