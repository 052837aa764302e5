#pragma once
// The data model: which tables and fields users may query, how the tables join, how values are
// shown, and which SQL dialect the database speaks. TmpqModel is the dialect-aware model and its
// file; TmpqDataModel (DataModel.h) binds it to the program's database.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/model/DataModelTable.h"
#include "querywriter/schema/SchemaObjects.h"

#include <functional>
#include <memory>

struct OSTRIVO_QUERYWRITER_EXPORT TmpqAbout {
    QString Comments, CompanyName, Copyright;
    int HelpContext = 0;
    QString HelpCaption = QStringLiteral("&Help");
    QString HelpFile = QStringLiteral("MPQUSER.CHM;MRWUSER.CHM");
    QString LegalNotice, SerialNumber;
    QString ProgramTitle = QStringLiteral("Marlox");
    QString ProgramVersion = QStringLiteral("Version 4.0");
    QString UserName;
    // "MLXUSER.CHM" is ignored.
    void SetHelpFile(const QString& file);
    bool operator==(const TmpqAbout&) const = default;
};

struct OSTRIVO_QUERYWRITER_EXPORT TmpqDisplay {
    QString FormatCurrency = QStringLiteral("$#,#.00");
    QString FormatDate = QStringLiteral("ddddd");
    QString FormatDateTime = QStringLiteral("c");
    QString FormatFloat = QStringLiteral("#,#.00");
    QString FormatTime = QStringLiteral("t");
    bool operator==(const TmpqDisplay&) const = default;
};

// Called while a model loads with the percentage of tables handled.
using TmpqAutoLoadEvent = std::function<void(int percent)>;

class OSTRIVO_QUERYWRITER_EXPORT TmpqModel : public TmpqSchema {
public:
    TmpqModel();
    QString ClassName() const override { return QStringLiteral("TmpqModel"); }
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

    TmpqAbout About;
    TmpqDisplay Display;
    bool AutoJoin = true;
    bool AliasAs = true;
    bool AliasByTable = true;
    TmpqQuoteType BooleanQuote = mpqQuoteDouble;
    TmpqQuoteType NameQuote = mpqQuoteDouble;
    TmpqQuoteType StringQuote = mpqQuoteDouble;
    TmpqDatabase DatabaseType() const { return databaseType_; }
    // Expires when the model is freed, so that components holding the model forget it.
    std::weak_ptr<const void> FreeNotice() const { return freeNotice_; }
    // Sets the type and its dialect (quotes, date literals, join method, ...).
    void SetDatabaseType(TmpqDatabase type);
    QString DateFormat, DateTimeFormat, DateQuote;
    QString DefaultFolder;
    QString DefaultExtension = QStringLiteral("mpq;mrw");
    QString ModelName;
    bool GroupBySelect = false;
    TmpqJoinMethod JoinMethod = mpqJoinFrom;
    bool OrderByAlias = true;
    bool VerifyNames = true;
    // The last error of AddTable while ShowError is off.
    QString ErrorMessage;
    // The engine version of the model's database, as FBVersion gives it (150 when unknown).
    int EngineVersion = 150;

    const QStringList& DatabaseNames() const { return databaseNames_; }
    void NoteDatabaseName(const QString& name);

    TmpqDataModelTable* ModelTable(int index) { return dynamic_cast<TmpqDataModelTable*>(Table(index)); }
    TmpqDataModelTable* ModelTableByAlias(const QString& alias) { return dynamic_cast<TmpqDataModelTable*>(TableByAlias(alias)); }

    // A given alias already in use: "Error: Table Alias [a] already exists."; none: the plain-first alias.
    int CreateTable(const QString& databaseName, const QString& tableName, const QString& tableAlias,
                    bool hasParams) override;
    bool RenameField(int tableIndex, int fieldIndex, const QString& newAlias);

    // The database's own operations (TmpqDataModel); a bare model knows no database.
    virtual int AddTable(const QString& databaseName, const QString& tableName, bool hasParams);
    virtual QStringList GetTableNames(const QString& databaseName, bool systemTables, bool procedures);
    virtual QStringList GetDatabaseNames();
    // The prefix of a database's tables in FROM (":name:" for the file databases).
    virtual QString LookupDatabaseName(const QString& databaseName);

    // Rebuilds nothing by itself: adds every table of the database not in the exclude list. False when
    // none was added; the messages go to the "AutoLoad" messages window when asked or when none loaded.
    bool AutoLoad(const QString& databaseName, bool systemTables, bool showErrors, const QStringList& excludeList,
                  const TmpqAutoLoadEvent& progress);

    // ".mdm" is added to a name without "."; false for a blank name or a failed write.
    bool SaveToFile(const QString& fileName);
    // Reads the file into a new model and copies it in (this model's About, Display, AutoJoin, folder,
    // extension and name stay). Errors are shown in an error box; false.
    bool LoadFromFile(const QString& fileName);
    // Reads component text into this model as it stands (the stored dialect kept); `source` names
    // the file in the refusal of a text nested too deep.
    void ReadText(const QString& text, const QString& source = QString());
    void Assign(TmpqSchema& source) override;
    // The writer's help files are not available on this system: it says so.
    void ShowHelp(TmpqHelpMode mode, int topic);

protected:
    std::unique_ptr<TmpqTable> MakeTable(const QString& className) override;
    // Tables of the whole database are read at once by the database model; a bare model asks AddTable.
    virtual void BeginAutoLoad(const QString& databaseName);
    virtual void EndAutoLoad();

private:
    TmpqDatabase databaseType_ = mpqUnknown;
    std::shared_ptr<const void> freeNotice_ = std::make_shared<int>(0);
    QStringList databaseNames_;
    bool reading_ = false;
};

// The date format of the user's order and separator ("dd.mm.yyyy"; "mm/dd/yyyy" when unknown).
OSTRIVO_QUERYWRITER_EXPORT QString UserOrderDateFormat();
