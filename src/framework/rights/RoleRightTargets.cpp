/*
 * Applies and takes back single role rights through a common target interface. Four adapters
 * translate property names and the Tag for controls and menu items, fields, SQL data sets and data
 * sources, so that ApplyRight needs only one algorithm. That algorithm compares the present value
 * with the unrestricted one, changes it if the right demands it, and marks the change in the Tag.
 * The Clear functions run the same algorithm with flags of 0, which leads to the restoring branch
 * for each property.
 */
#include "framework/rights/RoleRightTargets.h"

#include "db/login/tvnRoleRights.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/rights/ControlBoolProperties.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QWidget>

namespace {

bool Is(const QString& name, const char* what) { return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0; }

// The value a property has when no right restricts it; the bit says which right it is.
bool ValueWithoutRight(unsigned bit) { return bit != rbReadOnly && bit != rbNoSelect; }

// Tag bits are set and cleared by adding and subtracting their value, as everywhere in the program.
bool TagBitIsSet(int tag, unsigned bit) {
    int value = TagBitValue(bit);
    return (tag & value) == value;
}
// The bit is added only when absent, because adding it twice would carry into the next one: 65536
// + 65536 gives 131072, which clears the first bit and sets its neighbour.
int WithTagBit(int tag, unsigned bit) { return TagBitIsSet(tag, bit) ? tag : tag + TagBitValue(bit); }

// Adapter for anything reached as a QObject, including tab pages, whose names ReadBoolProperty and
// WriteBoolProperty redirect to the tab. It does not own the component, which must outlive the
// target.
class ObjectTarget : public TRightTarget {
public:
    explicit ObjectTarget(QObject* component) : component_(component) {}
    std::optional<bool> Property(const QString& name) const override { return ReadBoolProperty(component_, name); }
    void SetProperty(const QString& name, bool value) override { WriteBoolProperty(component_, name, value); }
    int Tag() const override { return ComponentTag(component_); }
    void SetTag(int tag) override { SetComponentTag(component_, tag); }

private:
    QObject* component_;
};

// Answers two names only. For any other, Property gives none, and ApplyRight then stops before it
// writes a value or touches the Tag. The field pointer is used unchecked, so it must not be null.
class FieldTarget : public TRightTarget {
public:
    explicit FieldTarget(TField* field) : field_(field) {}
    std::optional<bool> Property(const QString& name) const override {
        if (Is(name, "Visible"))
            return field_->Visible();
        if (Is(name, "ReadOnly"))
            return field_->ReadOnly();
        return std::nullopt;
    }
    void SetProperty(const QString& name, bool value) override {
        if (Is(name, "Visible"))
            field_->SetVisible(value);
        else if (Is(name, "ReadOnly"))
            field_->SetReadOnly(value);
    }
    int Tag() const override { return field_->Tag(); }
    void SetTag(int tag) override { field_->SetTag(tag); }

private:
    TField* field_;
};

// Holds the data set and the registry without owning them; both must outlive the target, since the
// Tag is looked up in the registry at each call.
class DataSetTarget : public TRightTarget {
public:
    DataSetTarget(TtvnCustomSQLDataset* dataSet, TFormDataComponents& registry) : dataSet_(dataSet), registry_(registry) {}
    // The SQL data sets have no AllowSelect: a right on it has nothing to change.
    std::optional<bool> Property(const QString& name) const override {
        if (Is(name, "AllowUpdates"))
            return dataSet_->AllowUpdates();
        if (Is(name, "AllowInserts"))
            return dataSet_->AllowInserts();
        if (Is(name, "AllowDeletes"))
            return dataSet_->AllowDeletes();
        if (Is(name, "ReadOnly"))
            return dataSet_->ReadOnly();
        return std::nullopt;
    }
    void SetProperty(const QString& name, bool value) override {
        if (Is(name, "AllowUpdates"))
            dataSet_->SetAllowUpdates(value);
        else if (Is(name, "AllowInserts"))
            dataSet_->SetAllowInserts(value);
        else if (Is(name, "AllowDeletes"))
            dataSet_->SetAllowDeletes(value);
        else if (Is(name, "ReadOnly"))
            dataSet_->SetReadOnly(value);
    }
    int Tag() const override { return registry_.Tag(dataSet_); }
    void SetTag(int tag) override { registry_.SetTag(dataSet_, tag); }

private:
    TtvnCustomSQLDataset* dataSet_;
    TFormDataComponents& registry_;
};

// Enabled is the one property rights can change here; the Tag is kept in the registry under the
// source's pointer.
class DataSourceTarget : public TRightTarget {
public:
    DataSourceTarget(TDataSource* source, TFormDataComponents& registry) : source_(source), registry_(registry) {}
    std::optional<bool> Property(const QString& name) const override {
        if (Is(name, "Enabled"))
            return source_->Enabled();
        return std::nullopt;
    }
    void SetProperty(const QString& name, bool value) override {
        if (Is(name, "Enabled"))
            source_->SetEnabled(value);
    }
    int Tag() const override { return registry_.Tag(source_); }
    void SetTag(int tag) override { registry_.SetTag(source_, tag); }

private:
    TDataSource* source_;
    TFormDataComponents& registry_;
};

const QString UsePictureMask = QStringLiteral("UsePictureMask");

}  // namespace

std::unique_ptr<TRightTarget> ObjectRightTarget(QObject* component) { return std::make_unique<ObjectTarget>(component); }
std::unique_ptr<TRightTarget> FieldRightTarget(TField* field) { return std::make_unique<FieldTarget>(field); }
std::unique_ptr<TRightTarget> DataSetRightTarget(TtvnCustomSQLDataset* dataSet, TFormDataComponents& registry) {
    return std::make_unique<DataSetTarget>(dataSet, registry);
}
std::unique_ptr<TRightTarget> DataSourceRightTarget(TDataSource* source, TFormDataComponents& registry) {
    return std::make_unique<DataSourceTarget>(source, registry);
}

void ApplyRight(TRightTarget& target, const QString& propertyName, int flags, unsigned bit) {
    // None means the target lacks the property. Callers can therefore try a right on any target
    // without asking first what it supports.
    std::optional<bool> current = target.Property(propertyName);
    if (!current)
        return;
    const unsigned tagBit = RightTagBit(bit);
    // The restricted value is the opposite of this one. For rbHidden on Visible it is true here,
    // so restricting writes false; for rbReadOnly on ReadOnly it is false, so restricting writes
    // true.
    const bool withoutRight = ValueWithoutRight(bit);
    if (IsFlagSet(flags, bit)) {
        // Only a value the right really changes is marked. A field designed as ReadOnly is already
        // true, differs from withoutRight (false), and gets no mark from this call, so the right
        // is not recorded as the cause of its state.
        if (*current == withoutRight) {
            target.SetProperty(propertyName, !withoutRight);
            target.SetTag(WithTagBit(target.Tag(), tagBit));
            // A target without UsePictureMask answers none, which value_or turns into false, so
            // the mask step is skipped for it.
            if (bit == rbReadOnly && target.Property(UsePictureMask).value_or(false)) {
                target.SetProperty(UsePictureMask, false);
                // The Tag is read again here, so the mark added just above is kept alongside this
                // one.
                target.SetTag(WithTagBit(target.Tag(), PictureMaskTagBit));
            }
        }
    } else if (TagBitIsSet(target.Tag(), tagBit)) {
        target.SetProperty(propertyName, withoutRight);
        // The mask comes back only if its own mark is there; a control whose mask was already off
        // when read-only was applied keeps it off.
        if (bit == rbReadOnly && TagBitIsSet(target.Tag(), PictureMaskTagBit))
            target.SetProperty(UsePictureMask, true);
    }
}

void ApplyRight(QObject* component, const QString& propertyName, int flags, unsigned bit) {
    if (!component)
        return;
    // A target on the stack is enough, as the marks live with the component and not in the target.
    ObjectTarget target(component);
    ApplyRight(target, propertyName, flags, bit);
}

void ClearControlRights(QObject* component) {
    if (!component)
        return;
    ObjectTarget target(component);
    ApplyRight(target, QStringLiteral("Visible"), 0, rbHidden);
    ApplyRight(target, QStringLiteral("ReadOnly"), 0, rbReadOnly);
    ApplyRight(target, QStringLiteral("Enabled"), 0, rbDisabled);
    // A menu item fails the cast and TabWidgetOfPage answers null for it, so tab properties are
    // tried on real tab pages only.
    if (TabWidgetOfPage(qobject_cast<QWidget*>(component))) {
        ApplyRight(target, QStringLiteral("TabVisible"), 0, rbTabHidden);
        ApplyRight(target, QStringLiteral("TabEnabled"), 0, rbTabDisabled);
    }
}

void ClearFieldRights(TField* field) {
    if (!field)
        return;
    FieldTarget target(field);
    ApplyRight(target, QStringLiteral("Visible"), 0, rbHidden);
    ApplyRight(target, QStringLiteral("ReadOnly"), 0, rbReadOnly);
}

void ClearDataSetRights(TtvnCustomSQLDataset* dataSet, TFormDataComponents& registry) {
    if (!dataSet)
        return;
    // Flags of 0 carry no right, so each call below can only give back a marked value and never
    // restricts anything.
    DataSetTarget target(dataSet, registry);
    ApplyRight(target, QStringLiteral("AllowSelect"), 0, rbNoSelect);
    ApplyRight(target, QStringLiteral("AllowDeletes"), 0, rbNoDeletes);
    ApplyRight(target, QStringLiteral("AllowUpdates"), 0, rbNoUpdates);
    ApplyRight(target, QStringLiteral("AllowInserts"), 0, rbNoInserts);
}

void ClearDataSourceRights(TDataSource* source, TFormDataComponents& registry) {
    if (!source)
        return;
    DataSourceTarget target(source, registry);
    ApplyRight(target, QStringLiteral("Enabled"), 0, rbDisabled);
}
