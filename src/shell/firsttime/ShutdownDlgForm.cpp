/*
 * Counts down sixty seconds in one-second ticks, shown as a number and a bar, and ends with one of
 * two dialog results. Showing the form resets the count and starts the timer; the button ends it
 * with mrOk, and reaching zero ends it with CountdownRanOut. Both of these exits stop the timer
 * before they call done().
 */
#include "shell/firsttime/ShutdownDlgForm.h"

#include "platform/dialogs/ModalResult.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TShutdownDlgForm::TShutdownDlgForm(QWidget* parent)
    : TScaledForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ShutdownDlgForm"));
    setWindowTitle(QStringLiteral("Auto Shutdown!"));
    setProperty("HelpContext", 10170);
    auto* text = new QLabel(QStringLiteral("This program is shutting down due to no user activity. Press the button to "
                                           "cancel auto shutdown."),
                            this);
    text->setWordWrap(true);
    SecondsLabel = new QLabel(QStringLiteral("0"), this);
    SecondsLabel->setObjectName(QStringLiteral("SecondsLabel"));
    RemainingSecondsProgressBar = new QProgressBar(this);
    RemainingSecondsProgressBar->setObjectName(QStringLiteral("RemainingSecondsProgressBar"));
    RemainingSecondsProgressBar->setRange(0, 100);
    RemainingSecondsProgressBar->setValue(100);
    RemainingSecondsProgressBar->setTextVisible(false);
    Button1 = new QPushButton(QStringLiteral("Do not shut down"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Help"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    auto* seconds = new QHBoxLayout;
    seconds->addWidget(new QLabel(QStringLiteral("Seconds before shutdown:"), this));
    seconds->addWidget(SecondsLabel);
    seconds->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(seconds);
    layout->addWidget(RemainingSecondsProgressBar);
    layout->addLayout(buttons);
    // A dialog border: its size is its content's.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    text->setMinimumWidth(420);
    connect(Timer1, &QTimer::timeout, this, &TShutdownDlgForm::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // done() hides the form but does not stop a timer. Left running, it would tick on behind
        // the hidden form and later call done() again with the other result.
        Timer1->stop();
        done(mrOk);
    });
    // No help file exists here; the button stays for the layout and does nothing harmful.
    BitBtn1->setEnabled(false);
}

void TShutdownDlgForm::FormShow() {
    TScaledForm::FormShow();
    // Starting afresh at each showing lets one form object serve several countdowns.
    total_ = 60;
    remaining_ = 60;
    Timer1->start();
}

void TShutdownDlgForm::Timer1Timer() {
    // The interval is in milliseconds and the division is a whole-number one: 1000 gives 1. An
    // interval below 1000 would subtract 0, and the countdown would never end.
    remaining_ -= Timer1->interval() / 1000;
    // Multiplying first keeps the fraction: 59 * 100 / 60 is 98, whereas 59 / 60 would already be
    // 0.
    RemainingSecondsProgressBar->setValue(int(remaining_ * 100 / total_));
    SecondsLabel->setText(QString::number(remaining_));
    // The test is not for exactly zero, so a step that does not divide 60 still ends the
    // countdown.
    if (remaining_ <= 0) {
        Timer1->stop();
        done(CountdownRanOut);
    }
}
