#pragma once
// TDBUtility: small database services for any screen: names of field types and their SQL column
// types, adding a column to a data set's table, a display name for the table behind a data source,
// the one-character boolean convention of the database, and the recovery of a connection that the
// network has broken. The shell makes one ("DBUtility") after the connection is open; the program
// reaches it through the global DBUtility.
#include "db/DbExport.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;
class TDataSet;
class TDataSource;
class TQuery;
class TtvnClientDataSet;

class OSTRIVO_DB_EXPORT TDBUtility : public QObject {
    Q_OBJECT

public:
    explicit TDBUtility(QObject* owner = nullptr);
    ~TDBUtility() override;

    // The query that runs the utility's statements (on the program's connection).
    TQuery& GenQuery() { return *genQuery_; }

    // The first of the form's data sources whose data set has the same Name as ADataSet; sources
    // without a data set are skipped.
    bool FindDataSource(const std::vector<TDataSource*>& formDataSources, const TDataSet* ADataSet,
                        TDataSource*& DataSource) const;

    // Field-type names and their column types, by the type codes of the stored field descriptions
    // (0 "Unknown", 1 "String", 2 "SmallInt", ... 17 "Graphic"). Names compare exactly.
    // FTypetoFStr gives an empty text for a code outside the table.
    static QString FTypetoFStr(int typeCode);
    static int FStrtoFType(const QString& typeName);
    // The column type of a field-type name with its Length; empty for an unknown name.
    static QString FStrToSQLStr(const QString& typeName, int Length);

    // Adds a column to the main table of the data set's query ("ALTER TABLE ... ADD ..."), closing the
    // data set first. Errors are shown to the person and give false.
    bool AddField(TtvnClientDataSet& CDS, const QString& Fieldname, const QString& Fieldtypestr, int Length);
    // The same for a named table ("MEMBER" or a file name such as "MEMBER.DB"); `dataSetToClose` may
    // be null. Table and column must be plain identifiers, or the column is refused.
    bool AddFieldToTable(const QString& tableName, TDataSet* dataSetToClose, const QString& Fieldname,
                         const QString& Fieldtypestr, int Length);
    // Kept for callers of the older interface; they do nothing and give false.
    bool Deletefield(const QString& TableName, const QString& Fieldname);
    bool CreateFieldObject(TtvnClientDataSet& CDS, const QString& FieldTitle, int FieldLength, int& DispWidth,
                           QString& DispLabel);
    // Never implemented: raises "TDBUtility.FStrTOFDesc not implemented".
    [[noreturn]] QString FStrTOFDesc(const QString& FieldString);

    // MemberName gives "Member Name"; MEMBER_ID gives "M E M B E R  I D".
    static QString MakeNiceName(const QString& Name);
    // The display name of the table behind a data source: the first table of an SQL data set's table
    // list, else the data set's (or source's) name without its kind ending ("member_payment_date"
    // gives "Member Payment Date", ChargeItemsSDS gives "Charge Items").
    static QString ExtractTableName(const TDataSource* DataSource);
    // Re-reads an open table; other data sets are left alone.
    static void RefreshAll(TDataSet* DataSet);

    static QString BoolToIBLog(bool BooleanVar) { return BooleanVar ? QStringLiteral("T") : QStringLiteral("F"); }
    static bool IBLogtoBool(const QString& StringVar) { return StringVar == QLatin1String("T"); }

    // After an error E on aDatabase: 0 when E is not a broken network connection; otherwise, when the
    // person agrees (or TellUser is off), up to three tries of closing and opening the connection and
    // reopening the data sets of `connectionDataSets` that were open, 1 when one try succeeded, else 2.
    int CheckAndReconnectDatabase(TDatabase* aDatabase, const std::exception& E, bool TellUser,
                                  const std::vector<TDataSet*>& connectionDataSets = {});

    // The reconnection tries made so far in the current reconnection.
    uint32_t FNumberofAttempts = 0;
    // Wait after each failed try.
    int ReconnectWaitMs = 4000;
    // The application's name in messages; the main window supplies it (the program's name otherwise).
    std::function<QString()> ApplicationMsgName;

private:
    QString AppName() const;
    std::unique_ptr<TQuery> genQuery_;
};

// The one utility, made by the shell at start-up; null before.
extern OSTRIVO_DB_EXPORT TDBUtility* DBUtility;
