/*
 * Colours a widget by the transaction state of a database connection, polled by a timer that runs
 * from Start on.
 */
#include "shell/watch/TransactionIndicator.h"

#include "db/access/NoBDE.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

// The lowest byte is red: 65535 (0x00FFFF) gives red 255, green 255, blue 0, and 16768185
// (0xFFDCB9) gives 185, 220, 255.
QColor WindowsColour(unsigned value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

TTransactionIndicator::TTransactionIndicator(TDatabase& database, QWidget* dock, QObject* parent)
    : QObject(parent), database_(database), dock_(dock) {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TransactionCheckTimer"));
    timer_->setInterval(15000);
    connect(timer_, &QTimer::timeout, this, &TTransactionIndicator::TransactionCheckTimerEvent);
}

void TTransactionIndicator::Start() { timer_->start(); }

void TTransactionIndicator::TransactionCheckTimerEvent() {
    // The QPointer turns null when the widget is destroyed, so a late tick does nothing.
    if (!dock_)
        return;
    QPalette palette = dock_->palette();
    palette.setColor(QPalette::Window, WindowsColour(database_.InTransaction() ? InTransactionColour : IdleColour));
    dock_->setAutoFillBackground(true);
    dock_->setPalette(palette);
}
