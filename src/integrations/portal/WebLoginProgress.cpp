#include "integrations/portal/WebLoginProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

TWebLoginProgress::TWebLoginProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WebLoginProgress"));
    setWindowTitle(QStringLiteral("Web Login"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setCursor(Qt::WaitCursor);
    auto* layout = new QVBoxLayout(this);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    layout->addWidget(MessageLabel);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] { SetCancel(true); });
    // Keeps the dialog painted and its button answering while the login waits for the portal.
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [] { QApplication::processEvents(); });
    timer_->start();
    ShowText();
}

TWebLoginProgress::~TWebLoginProgress() = default;

void TWebLoginProgress::SetCancel(bool cancel) {
    cancel_ = cancel;
    Rewrite();
}

void TWebLoginProgress::SetRemaining(int seconds) {
    remaining_ = seconds;
    Rewrite();
}

void TWebLoginProgress::SetTotal(int seconds) {
    total_ = seconds;
    Rewrite();
}

void TWebLoginProgress::SetWebUserName(const QString& name) {
    userName_ = name;
    Rewrite();
}

void TWebLoginProgress::Rewrite() {
    ShowText();
    QThread::msleep(100);
    QApplication::processEvents();
}

void TWebLoginProgress::ShowText() {
    MessageLabel->setText(
        QStringLiteral("Estabishing login for user %1.  Waiting... %2 seconds remaining").arg(userName_).arg(remaining_));
    CancelButton->setText(cancel_ ? QStringLiteral("Cancelling...") : QStringLiteral("Cancel"));
    CancelButton->setEnabled(!cancel_);
}
