#pragma once
// The small wait dialog of the desktop login: "Estabishing login for user <name>.  Waiting... <n>
// seconds remaining", with a Cancel button that asks the wait to end.
#include "integrations/IntegrationsExport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class OSTRIVO_INTEGRATIONS_EXPORT TWebLoginProgress : public QDialog {
    Q_OBJECT
public:
    explicit TWebLoginProgress(QWidget* parent = nullptr);
    ~TWebLoginProgress() override;

    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel);
    int Remaining() const { return remaining_; }
    void SetRemaining(int seconds);
    int Total() const { return total_; }
    void SetTotal(int seconds);
    const QString& WebUserName() const { return userName_; }
    void SetWebUserName(const QString& name);

    QLabel* MessageLabel;
    QPushButton* CancelButton;

private:
    // The label and the button; then a pause of 100 ms that keeps the window answering.
    void Rewrite();
    void ShowText();
    QTimer* timer_;
    bool cancel_ = false;
    int remaining_ = 0;
    int total_ = 0;
    QString userName_;
};
