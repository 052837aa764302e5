/*
 * Sets up a small fixed-size box that stays on top, and gets it painted although its caller goes
 * on working: showing it clicks a hidden button whose handler drains the event queue.
 */
#include "components/progress/PleaseWait.h"

#include "framework/forms/ShellServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TPleaseWaitDlg::TPleaseWaitDlg(QWidget* parent)
    : TScaledLibraryForm(parent ? parent : ShellServices().MainForm(),
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PleaseWaitDlg"));
    setWindowTitle(QStringLiteral("One Moment Please..."));
    setFixedSize(360, 130);
    WaitMessageLabel = new QLabel(QStringLiteral("Please wait while your system is being updated."), this);
    WaitMessageLabel->setObjectName(QStringLiteral("WaitMessageLabel"));
    WaitMessageLabel->setWordWrap(true);
    WaitMessageLabel->setAlignment(Qt::AlignCenter);
    WaitMessageLabel->setGeometry(16, 12, 328, 60);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(16, 84, 328, 21);
    Gauge1->hide();
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [] { QCoreApplication::processEvents(); });
}

void TPleaseWaitDlg::FormShow() {
    TScaledLibraryForm::FormShow();
    // click() also works on a hidden button and emits its signal at once, so the queue is
    // processed before the show handler returns; timers and other queued handlers can run here as
    // well.
    BitBtn1->click();
}
