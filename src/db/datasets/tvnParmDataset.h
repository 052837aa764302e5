#pragma once
// TtvnParmDataset: records whose attributes are rows. Some records of the system keep a variable set
// of attributes as name/value rows of a value table, one row per attribute, with the attributes
// themselves defined by the rows of a structure table. This in-memory data set turns the value rows
// of the master's current record into records with one field per attribute, and writes edits,
// inserts and deletes back into the value rows. It reloads whenever the master moves. It writes
// nothing to the database itself: the value table's own writing does that.
#include "db/DbExport.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

using TtvnParmDatasetBase = TtvnCustomClientDataset;

enum TParmFieldType { pfMasterKey, pfExtraKey, pfDynamicField, pfIgnoreField };

// One named field of the parameter data set and the columns it is read from and written to.
struct OSTRIVO_DB_EXPORT TParmField {
    TParmFieldType ParmFieldType = pfDynamicField;
    TField* ParmField = nullptr;             // the field of the parameter data set
    TField* MasterField = nullptr;           // master keys: the master's field of the same name
    TField* ValueTableNameField = nullptr;   // the value table's code column
    TField* ValueTableValueField = nullptr;  // the value table's column holding this field's value
    QString OriginalValue;                   // keys: the text when editing began
};

// The structure table's type codes: the field type each gives (ftUnknown for a code that gives
// none) and the size of its definition (255 for strings, 4 decimals for BCD, else 0).
OSTRIVO_DB_EXPORT TFieldType ParmFieldTypeOfCode(int typeCode);
OSTRIVO_DB_EXPORT int ParmFieldSizeOfCode(int typeCode);

class TtvnParmDataset;

// The link to the master: the parameter data set reloads when the master opens or moves, and leaves
// edit or insert when the master asks for browse mode.
class OSTRIVO_DB_EXPORT TParmDataLink : public TDataLink {
public:
    explicit TParmDataLink(TtvnParmDataset* dataSet) : dataSet_(dataSet) {}
    bool IsDetailLink() const override { return true; }
    TtvnParmDataset* DetailDataSet() const { return dataSet_; }

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void CheckBrowseMode() override;

private:
    TtvnParmDataset* dataSet_;
};

class OSTRIVO_DB_EXPORT TtvnParmDataset : public TtvnParmDatasetBase {
public:
    using TBuildStructureEvent = std::function<void(TtvnParmDataset& sender)>;
    using TCreateFieldEvent = std::function<void(TField& field)>;

    TtvnParmDataset();
    ~TtvnParmDataset() override;

    // Rebuild the field definitions from the structure table at every open.
    bool AutoStructureRebuild = true;
    // The name/value rows: any client data set (a self-writing SQL data set, or a live query, writes
    // them on to the database).
    TClientDataSet* ValueTable = nullptr;
    // The field definitions: one row per dynamic field with its name and type code.
    TDataSet* StructureTable = nullptr;
    TDataSource* ParmMasterDataSource() const { return masterLink_->DataSource(); }
    void SetParmMasterDataSource(TDataSource* source) { masterLink_->SetDataSource(source); }

    // ";"-separated field names.
    QString MasterKeyFieldNames;
    QString ExtraKeyFieldNames;
    QString IgnoreFieldNames;
    // Columns of the value table: the attribute's name, its value as text, blob and memo values.
    QString ParmCodeFieldName;
    QString ParmValueFieldName;
    QString ParmBlobFieldName;
    QString ParmMemoFieldName;
    // Columns of the structure table: the attribute's name and its type code.
    QString StructCodeFieldName;
    QString StructCodeTypeFieldName;

    // Replaces the building of the field definitions.
    TBuildStructureEvent OverrideBuildStructure;
    // Called for each field CreateField makes.
    TCreateFieldEvent OnCreateField;

    // Builds the field definitions from the structure table (or OverrideBuildStructure).
    void CreateFieldDefs();
    // Replaces fields and definitions by persistent fields, one per structure row.
    void CreateFields();
    // A persistent field of the type code's class attached to this data set (nullptr for a code
    // that gives no field); the size applies to strings.
    TField* CreateField(int typeCode, const QString& fieldName, const QString& displayLabel, int displayWidth,
                        int size, TFieldKind fieldKind);
    // The current record is modified or has a dynamic field that is not null.
    bool ValuesExist();

    // The fields by role, as found at the last open.
    const std::vector<std::unique_ptr<TParmField>>& MasterKeys() const { return masterKeys_; }
    const std::vector<std::unique_ptr<TParmField>>& ExtraKeys() const { return extraKeys_; }
    const std::vector<std::unique_ptr<TParmField>>& DynamicFields() const { return dynamicFields_; }
    const std::vector<std::unique_ptr<TParmField>>& IgnoreFields() const { return ignoreFields_; }

protected:
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeEdit() override;
    void DoBeforePost() override;
    void DoBeforeDelete() override;

private:
    friend class TParmDataLink;

    // Where the master key values of a value-table limit come from.
    enum class TKeySource { Master, Record };

    void CheckConfiguration();
    void FindStructureColumns();
    void BuildFieldDefs();
    void CreateInMemoryData();
    void BuildFieldLists();
    void IndexValueTable();
    void LoadRecords();
    void LoadOneRecord();
    void CopyRowValue(TParmField& dynamic);
    void RekeyValueRows();
    void WriteDynamicField(TParmField& dynamic);
    void UpdateValueRow(TParmField& dynamic);
    // Limits the value table to the master keys, with the extra keys (from `extraSource`'s fields of
    // the same names, or this data set's) and the code of `dynamic` when given.
    void LimitValueTable(TKeySource keys, bool withExtraKeys, TDataSet* extraSource = nullptr,
                         const TParmField* dynamic = nullptr);
    void LimitToRemembered();
    TParmField* FindDynamic(const QString& name) const;
    void RefreshFromMaster();
    [[noreturn]] void MissingValueColumn(const char* propertyName) const;

    std::unique_ptr<TParmDataLink> masterLink_;
    std::vector<std::unique_ptr<TParmField>> masterKeys_, extraKeys_, dynamicFields_, ignoreFields_;
    TField* structName_ = nullptr;
    TField* structType_ = nullptr;
    TField* valueCode_ = nullptr;
    TField* valueValue_ = nullptr;
    TField* valueMemo_ = nullptr;
    TField* valueBlob_ = nullptr;
    bool internalOpening_ = false;
    bool internalInserting_ = false;
};
