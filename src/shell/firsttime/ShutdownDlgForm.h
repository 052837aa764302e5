#pragma once
// The 60-second countdown "Auto Shutdown!" of the idle shut-down: "Do not shut down" closes it with
// result 1; when the countdown runs out it closes with result 3.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class OSTRIVO_SHELL_EXPORT TShutdownDlgForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TShutdownDlgForm(QWidget* parent = nullptr);

    static constexpr int CountdownRanOut = 3;

    QLabel* SecondsLabel = nullptr;
    QProgressBar* RemainingSecondsProgressBar = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;

    int Remaining() const { return remaining_; }
    // One tick of the timer.
    void Timer1Timer();

protected:
    void FormShow() override;

private:
    int total_ = 60;
    int remaining_ = 60;
};
