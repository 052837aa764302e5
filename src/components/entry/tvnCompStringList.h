#pragma once
// A component that only holds a list of lines, so that a designed form can carry a list (the hidden
// control list of the entry forms).
#include "components/ComponentsExport.h"

#include <QObject>
#include <QStringList>

class OSTRIVO_COMPONENTS_EXPORT TtvnCompStringList : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
public:
    explicit TtvnCompStringList(QObject* owner = nullptr) : QObject(owner) {}

    const QStringList& Items() const { return items_; }
    QStringList& Items() { return items_; }
    // Copies the lines of the given list.
    void SetItems(const QStringList& items) { items_ = items; }

private:
    QStringList items_;
};
