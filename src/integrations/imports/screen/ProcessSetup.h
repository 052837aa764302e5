#pragma once
// The setup of the generic update's processes: adding catalogue fields to a process, and the two
// pick lists behind "Add Fields" and "Copy Fields".
#include "integrations/IntegrationsExport.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QTableWidget;
class TDatabase;

// The subcodes of the generic update processes, in order.
OSTRIVO_INTEGRATIONS_EXPORT QStringList GenericProcessSubcodes(TDatabase& database);
// The catalogue fields the process has now.
OSTRIVO_INTEGRATIONS_EXPORT QStringList ProcessFieldNames(TDatabase& database, const QString& subcode);

// Inserts every named catalogue field the process lacks, with the catalogue's default destination,
// in one transaction; the number of fields added. An unknown process is refused and nothing changes.
OSTRIVO_INTEGRATIONS_EXPORT int AddProcessFields(TDatabase& database, const QString& subcode,
                                                 const QStringList& sourceFieldNames);

// "Select Fields": the field catalogue with the process's present fields ticked.
class OSTRIVO_INTEGRATIONS_EXPORT TSelectFieldsDialog : public QDialog {
    Q_OBJECT
public:
    TSelectFieldsDialog(TDatabase& database, const QString& subcode, QWidget* parent = nullptr);
    QTableWidget* FieldGrid;
    QStringList TickedFields() const;
};

// "Copy Setup Fields": one source process, one or more targets, and whether the targets' fields go
// first.
class OSTRIVO_INTEGRATIONS_EXPORT TCopySetupFieldsDialog : public QDialog {
    Q_OBJECT
public:
    TCopySetupFieldsDialog(TDatabase& database, const QString& currentSubcode, QWidget* parent = nullptr);
    QComboBox* FromCombo;
    QListWidget* ToList;
    QCheckBox* DeleteExistingCheck;
    QStringList Targets() const;
    void accept() override;

private:
    TDatabase& database_;
};

// "Add Fields" for a process: the pick list, then the insert; false when cancelled.
OSTRIVO_INTEGRATIONS_EXPORT bool RunAddFields(TDatabase& database, const QString& subcode, QWidget* parent = nullptr);
// "Copy Fields" from the current process.
OSTRIVO_INTEGRATIONS_EXPORT bool RunCopyFields(TDatabase& database, const QString& currentSubcode, QWidget* parent = nullptr);
