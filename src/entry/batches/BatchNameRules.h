#pragma once
// The naming rules of receipt batches, without a window: a name made unique within a period (option
// ForceUniqueBatchName: "_1", "_2", ... appended) and the refusal of a name that another open batch
// of the same owner already carries. Every value travels as a parameter; the period is compared as a
// date.
#include "entry/EntryExport.h"

#include <QDate>
#include <QString>

class TDatabase;

class OSTRIVO_ENTRY_EXPORT TBatchNameRules {
public:
    explicit TBatchNameRules(TDatabase& database) : database_(database) {}

    // Whether a batch of the period carries the name (a batch `exceptBatchId` left out).
    bool NameUsedInPeriod(const QString& name, const QDate& period, int exceptBatchId = 0);
    // `name` itself when no batch of the period carries it, else the first free name + "_" + n.
    QString UniqueName(const QString& name, const QDate& period, int exceptBatchId = 0);
    // The text told when UniqueName had to change the name.
    static QString RenamedMessage(const QString& typed, const QDate& period, const QString& changed);
    // Whether another open batch of `owner` carries the name.
    bool OwnerHasOpenBatchNamed(const QString& name, const QString& owner, int exceptBatchId = 0);

    static QString NameInUseMessage() { return QStringLiteral("This batch name is already in use. Try again"); }

private:
    TDatabase& database_;
};
