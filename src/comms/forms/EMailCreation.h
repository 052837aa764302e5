#pragma once
// "Create EMail": the user's last look at a mail before it goes out. "Send" sends it as it stands;
// closing it any other way sends nothing.
#include "comms/CommsExport.h"
#include "comms/forms/EmailFormHost.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class OSTRIVO_COMMS_EXPORT TEMailCreationDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TEMailCreationDlg(QWidget* parent = nullptr);

    void SetMail(const TComposedMail& mail);
    TComposedMail Mail() const;

    QLabel* ToLabel;
    QLineEdit* ToEdit;
    QLineEdit* FromEdit;
    QLineEdit* CCEdit;
    QLineEdit* SubjectEdit;
    QListWidget* AttachmentList;
    QPushButton* AttachButton;
    QPlainTextEdit* BodyMemo;
    QPushButton* SendButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AttachClick();
    void OpenAttachment();
};
