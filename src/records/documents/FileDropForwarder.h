#pragma once
// Makes a control a drop target for files: the first dropped local file is handed on. Drops of
// anything else are refused.
#include "records/RecordsExport.h"

#include <QObject>
#include <functional>

class QWidget;

class OSTRIVO_RECORDS_EXPORT TFileDropForwarder : public QObject {
    Q_OBJECT
public:
    TFileDropForwarder(QWidget& target, std::function<void(const QString& fileName)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> dropped_;
};
