#pragma once
// One role right on one property of one component, applied so that it can be taken back: the
// component's Tag remembers each property a right changed (bits 16 to 23, 25, 29 and 30), and a
// later application without that right restores exactly those properties.
//
// A target is anything rights touch: a control or menu item, a field, an SQL data set or a data
// source. Each answers its Boolean properties by name and keeps a Tag.
#include "framework/FrameworkExport.h"

#include <QString>
#include <memory>
#include <optional>

class QObject;
class TDataSource;
class TField;
class TFormDataComponents;
class TtvnCustomSQLDataset;

class OSTRIVO_FRAMEWORK_EXPORT TRightTarget {
public:
    virtual ~TRightTarget() = default;
    // The property's value; none when the component does not publish it.
    virtual std::optional<bool> Property(const QString& name) const = 0;
    virtual void SetProperty(const QString& name, bool value) = 0;
    virtual int Tag() const = 0;
    virtual void SetTag(int tag) = 0;
};

OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TRightTarget> ObjectRightTarget(QObject* component);
OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TRightTarget> FieldRightTarget(TField* field);
// Data sets and data sources keep their Tag in the form's data registry.
OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TRightTarget> DataSetRightTarget(TtvnCustomSQLDataset* dataSet, TFormDataComponents& registry);
OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TRightTarget> DataSourceRightTarget(TDataSource* source, TFormDataComponents& registry);

// With the bit set in flags: gives the property its restricted value when it differs, and marks the
// change in the Tag (read-only also switches UsePictureMask off, remembered in Tag bit 25). Without
// it: gives back a value that a right changed earlier. A property already at the restricted value is
// left alone and unmarked, so it is never given back. Nothing when the property does not exist.
OSTRIVO_FRAMEWORK_EXPORT void ApplyRight(TRightTarget& target, const QString& propertyName, int flags, unsigned bit);
OSTRIVO_FRAMEWORK_EXPORT void ApplyRight(QObject* component, const QString& propertyName, int flags, unsigned bit);

// Gives back every value that rights changed: Visible, ReadOnly and Enabled of a control or field
// (and TabVisible, TabEnabled of a tab page); AllowSelect, AllowDeletes, AllowUpdates and
// AllowInserts of a data set; Enabled of a data source.
OSTRIVO_FRAMEWORK_EXPORT void ClearControlRights(QObject* component);
OSTRIVO_FRAMEWORK_EXPORT void ClearFieldRights(TField* field);
OSTRIVO_FRAMEWORK_EXPORT void ClearDataSetRights(TtvnCustomSQLDataset* dataSet, TFormDataComponents& registry);
OSTRIVO_FRAMEWORK_EXPORT void ClearDataSourceRights(TDataSource* source, TFormDataComponents& registry);
