#pragma once
// TJRMainEntryForm: the browse-and-edit frame of the referral's record screens: a top panel with the
// record's header, the page control of the record's pages, and a right-hand panel of buttons that a
// descendant fills. It adds no behaviour of its own.
#include "referral/ReferralExport.h"
#include "framework/forms/Entry.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class OSTRIVO_REFERRAL_EXPORT TJRMainEntryForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TJRMainEntryForm(QWidget* owner = nullptr);

    QWidget* TopPanel;
    QLabel* HeaderLabel;
    QTabWidget* MainPageControl;
    QWidget* RightPanel;
    QPushButton* CloseBtn;

protected:
    // A button of the right-hand panel, above Close.
    QPushButton* AddSideButton(const char* name, const QString& caption);

private:
    QVBoxLayout* sideLayout_;
};
