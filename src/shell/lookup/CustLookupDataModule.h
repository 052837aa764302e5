#pragma once
// The shared lookup data module: one self-writing data set per code table behind the drop-down
// lookups of the member, employer, grievance, education, referral and dues screens, closed until a
// screen opens it. A screen binds its lookup controls to these instead of querying the code table
// itself.
//
// The module lists every lookup the screens use, whether or not the database has its table yet: the
// table is looked for only when the lookup is opened, and a missing one gives an error naming it.
#include "shell/ShellExport.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSource.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

// A lookup's data set: makes sure its tables exist, and orders a plain code table by its key.
class OSTRIVO_SHELL_EXPORT TLookupDataSet : public TtvnSQLDataSet {
public:
    // Tables that must exist; `orderByKey` adds the first table's key as ORDER BY on the first open.
    TLookupDataSet(const QStringList& tables, bool orderByKey);
    const QStringList& Tables() const { return tables_; }

protected:
    void DoBeforeOpen() override;

private:
    QStringList tables_;
    bool orderByKey_;
    bool ordered_ = false;
};

class OSTRIVO_SHELL_EXPORT TCustDMLookup : public QObject {
    Q_OBJECT
public:
    explicit TCustDMLookup(const QString& databaseName = ProgramDatabaseName(), QObject* owner = nullptr);
    ~TCustDMLookup() override;

    // The lookup of that component name ("StatusLookupSDS", ...); raises for a name the module lacks.
    TLookupDataSet& Lookup(const QString& name);
    bool HasLookup(const QString& name) const;
    // Every lookup's name, in the order listed.
    const QStringList& LookupNames() const { return names_; }

    // The group code of a payment type; empty for a type that does not exist.
    QString GetPayTypeGroup(const QString& PayType);
    // Reads every open lookup again; closed ones stay closed.
    void RefreshOpenTables();

    TDataSource EmployerMasterSource;
    TDataSource WorksiteDetailSource;
    TDataSource DivisionTypeSource;

protected:
    // Adds a lookup reading `sql` (the tables named must exist when it is opened).
    TLookupDataSet& AddLookup(const QString& name, const QString& sql, const QStringList& tables, bool orderByKey);
    // Adds a plain lookup: every column of the table, ordered by its key.
    TLookupDataSet& AddTableLookup(const QString& name, const QString& table);

    QString databaseName_;

private:
    void EmployerMasterLookupSDSAfterScroll();
    void WorksiteDetailSDSAfterScroll();

    QStringList names_;
    std::map<QString, std::unique_ptr<TLookupDataSet>> lookups_;
};
