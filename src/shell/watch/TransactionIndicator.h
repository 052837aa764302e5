#pragma once
// Shows whether the application connection is inside a transaction: every 15 seconds the watched
// widget's background is yellow (65535) while a transaction is open and 16768185 otherwise.
#include "shell/ShellExport.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;
class TDatabase;

// The colour of a Windows colour value (0x00BBGGRR).
OSTRIVO_SHELL_EXPORT QColor WindowsColour(unsigned value);

class OSTRIVO_SHELL_EXPORT TTransactionIndicator : public QObject {
    Q_OBJECT
public:
    TTransactionIndicator(TDatabase& database, QWidget* dock, QObject* parent = nullptr);

    static constexpr unsigned InTransactionColour = 65535;
    static constexpr unsigned IdleColour = 16768185;

    void Start();
    // One tick: paints the dock.
    void TransactionCheckTimerEvent();
    QTimer* TransactionCheckTimer() const { return timer_; }

private:
    TDatabase& database_;
    QPointer<QWidget> dock_;
    QTimer* timer_ = nullptr;
};
