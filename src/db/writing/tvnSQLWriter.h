#pragma once
// The one-row SQL writer: screens and the dues engine write single rows (an audit row, a note, a
// status change, a setting) by marking fields of a data set that mirrors one table and running one
// statement built from the marks.
//
// Marks are the fields' provider flags: pfInUpdate alone marks a value column, pfInWhere a key column,
// pfInWhere with pfInKey the key column of a keyed insert; a field with any flag is a column of the
// statement. Names of the table and the columns go into the statement text only as plain identifiers.
// Text, memo and blob values always travel as parameters; numbers, booleans, dates and times are
// written as literals that this class renders from the typed value, never from text, unless the
// writer sends every value as a parameter (ValuesAsParameters).
//
// A statement runs inside a transaction of its own, committed on success and rolled back on failure,
// unless the connection already has one open: then it runs in the caller's transaction, which it
// neither commits nor rolls back. A failed statement leaves the marks and the field values as they were
// and raises the driver's error with "SQL Text: " and the statement appended to its message.
#include "db/DbExport.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>

class TDatabase;
class TLiteQuery;

// The kind of statement being prepared.
enum TswState { swSelect, swInsert, swUpdate, swDelete };

// Select found no row for the key.
class OSTRIVO_DB_EXPORT EtvnRecordNotFoundException : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

class OSTRIVO_DB_EXPORT TtvnCustomSQLWriter {
public:
    TtvnCustomSQLWriter();
    virtual ~TtvnCustomSQLWriter();
    TtvnCustomSQLWriter(const TtvnCustomSQLWriter&) = delete;
    TtvnCustomSQLWriter& operator=(const TtvnCustomSQLWriter&) = delete;

    // --- binding
    // The data set whose fields define the columns (not owned).
    TDataSet* Dataset() const { return dataset_; }
    void SetDataset(TDataSet* dataset) { dataset_ = dataset; }
    // The driver query that runs the statements; made on first use. Setting it frees the previous one.
    TLiteQuery& WriteQuery();
    void SetWriteQuery(std::unique_ptr<TLiteQuery> query);
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name) { tableName_ = name; }
    TswState State() const { return state_; }
    // The alias statements run on. When its connection is an application connection, the name of that
    // connection's update connection is remembered as well.
    const QString& DatabaseName() const { return dbName_; }
    void SetDatabaseName(const QString& name);
    // The session's connection of the alias statements run on (null when the session has none).
    TDatabase* Database();

    // Write zero date-times (30 December 1899, midnight) as NULL.
    bool Nullify = true;
    // Run on the alias itself, never on its update connection.
    bool IgnoreUpdateDatabase = false;
    // Replace the alias by its connection's update connection for every statement.
    bool UseUpdateDatabaseOnly() const { return useUpdateDatabaseOnly_; }
    void SetUseUpdateDatabaseOnly(bool use) { useUpdateDatabaseOnly_ = use; }
    // The older switch for a descending generator; see SetGeneratorType.
    bool UseGeneratorKey() const { return useGeneratorKey_; }
    void SetUseGeneratorKey(bool use) { useGeneratorKey_ = use; }
    // How keyed inserts make keys. Setting it while UseGeneratorKey is on stores gtNegativeGenerator and
    // clears UseGeneratorKey.
    TtvnGeneratorType GeneratorType() const { return generatorType_; }
    void SetGeneratorType(TtvnGeneratorType type);
    // Pass the generator type through the application defaults.
    bool UseTVNDefaults = true;
    // Every value travels as a parameter, NULL included, with the value its literal would carry: the
    // statement text then depends only on the columns marked, so a writer that writes the same columns
    // again runs the statement it prepared the first time. Off, numbers, dates and times are literals.
    bool ValuesAsParameters = false;

    // --- marking. Each first prepares the record: a closed data set is opened (a client data set by
    // creating its empty data store) and put into edit unless it is editing, inserting or in set-key
    // state. A null field is ignored.

    // Value column: a string or fixed-length text field takes ValueField's text, other fields its value;
    // no ValueField gives NULL.
    void SetField(TField* listField, TField* valueField);
    void SetField(TField* listField, std::nullptr_t) { SetField(listField, static_cast<TField*>(nullptr)); }
    // Value column: "NULL" (any case) gives NULL, except in a field whose name contains "LAST_NAME",
    // which stores the text; "0/0/0000" gives NULL; any other text is stored.
    void SetField(TField* listField, const QString& value);
    void SetField(TField* listField, const char* value) { SetField(listField, QString::fromUtf8(value)); }
    // Value column: an invalid date-time, the zero date-time, or one more than 600000 days before it
    // gives NULL; otherwise the date-time.
    void SetField(TField* listField, const QDateTime& value);
    void SetField(TField* listField, const QDate& value);
    // Value column: 0 with clearZeroValue gives NULL; otherwise the integer.
    void SetField(TField* listField, int value, bool clearZeroValue = false);
    // Value column: the text "T" or "F".
    void SetField(TField* listField, bool value);
    // Value column: a magnitude below 0.001 gives 0.
    void SetCurrencyField(TField* listField, TMoney value);
    void SetFloatField(TField* listField, double value);
    // Value column sent as a blob: "NULL" (any case) gives NULL; otherwise the text.
    void SetMemoBlobField(TField* listField, const QString& value);
    void SetMemoBlobField(TField* listField, const char* value) { SetMemoBlobField(listField, QString::fromUtf8(value)); }
    // Value column sent as a blob: ValueField's value; no ValueField gives NULL.
    void SetMemoBlobField(TField* listField, TField* valueField);
    void SetMemoBlobField(TField* listField, std::nullptr_t) { SetMemoBlobField(listField, static_cast<TField*>(nullptr)); }
    // Key columns.
    void SetKeyField(TField* whereField, TField* valueField);
    void SetKeyField(TField* whereField, std::nullptr_t) { SetKeyField(whereField, static_cast<TField*>(nullptr)); }
    void SetKeyField(TField* whereField, int value);
    void SetKeyField(TField* whereField, const QDateTime& value);
    // "NULL" (any case) gives NULL; otherwise the text.
    void SetKeyField(TField* whereField, const QString& value);
    void SetKeyField(TField* whereField, const char* value) { SetKeyField(whereField, QString::fromUtf8(value)); }

    // Removes every mark.
    void Clear();
    // Marks every field as a key column.
    void IncludeAllFields();
    // Prepares the record and sets every field to NULL.
    void ClearAllFieldValues();
    // Copy the marks, by field position, aside and back; at most 100 fields.
    void SaveProviderFlags();
    void RestoreProviderFlags();

    // --- statements
    QString InsertSQL();
    QString UpdateSQL();
    QString DeleteSQL();
    QString SelectSQL();

    // True when at least one row was affected.
    bool Insert();
    bool Update();
    void Delete();
    // Reads the one row of the key into the marked fields; raises EtvnRecordNotFoundException when there
    // is none and EDatabaseError when there are more. Starts no transaction of its own.
    void Select();
    // Insert; on a key violation the result of Update instead.
    bool InsertElseUpdate();
    // Update; when it changed no row, the result of Insert.
    bool UpdateElseInsert();

    // Inserts with a key in `field` and returns the key used. A field that already holds a usable key
    // (non-zero with allowNegatives, above zero without) is tried first; when that insert fails, a key
    // is made by the effective generator type and the insert runs again.
    int InsertRandomInteger(TField* field, bool allowNegatives);
    int InsertIntegerKey(TField* field);
    int InsertRandomKey(TField* field);
    int InsertNegativeKey(TField* field);
    int InsertPositiveKey(TField* field);

    // The number of field positions whose marks SaveProviderFlags keeps.
    static constexpr int SavedFlagPositions = 100;

private:
    void PrepareRecord();
    void MarkValue(TField* field);
    // The start of every field setter: false for no field; else the record is ready and the field marked.
    bool BeginSetting(TField* listField);
    void MarkKey(TField* field);
    // Sets State and gives the write query the alias statements run on.
    void PrepareStatement(TswState kind);
    QString BuildStatement(TswState kind);
    void CheckCanBuild(TswState kind) const;
    QString ColumnList() const;
    QString ValuesList() const;
    QString SetList() const;
    QString WhereClause() const;
    // The text a marked field contributes as a value: NULL, a parameter marker or a literal.
    QString ValueText(const TField& field, bool inWhere) const;
    QString Literal(const TField& field) const;
    // The value a field's literal carries (NULL for a zero date under Nullify, whole seconds).
    QVariant LiteralValue(const TField& field) const;
    void BindParameters();
    // Runs Insert, Update or Delete; returns the rows affected. `keyConflict`, when given, tells whether
    // the failure was a key violation.
    int Run(TswState kind, bool* keyConflict = nullptr);
    int KeyedInsert(TField* field, TtvnGeneratorType type);
    TtvnGeneratorType EffectiveType() const;
    // The alias statements run on (the update connection's with UseUpdateDatabaseOnly).
    QString StatementAlias();
    QString UpdateConnectionName(const QString& alias);

    TDataSet* dataset_ = nullptr;
    std::unique_ptr<TLiteQuery> writeQuery_;
    QString tableName_;
    TswState state_ = swSelect;
    QString dbName_;
    std::array<TProviderFlags, SavedFlagPositions> savedFlags_{};
    bool useUpdateDatabaseOnly_ = false;
    QString updateDatabaseName_;
    bool useGeneratorKey_ = false;
    TtvnGeneratorType generatorType_ = gtRandomGenerator;
    QString statementText_;
};

// The writer data set: a client data set, usually with persistent fields mirroring one table, that
// owns a writer bound to itself. It keeps no change log.
class OSTRIVO_DB_EXPORT TtvnSQLWriterDataset : public TClientDataSet {
public:
    TtvnSQLWriterDataset();
    ~TtvnSQLWriterDataset() override;

    TtvnCustomSQLWriter& SQLWriter() { return *writer_; }

protected:
    void DoBeforeOpen() override;

private:
    std::unique_ptr<TtvnCustomSQLWriter> writer_;
};
