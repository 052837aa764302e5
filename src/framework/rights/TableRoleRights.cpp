/*
 * Walks a form and applies the current role's table, field and component rights to its data sets,
 * fields, menu items and controls. ApplyTableRoleRights first runs a RightsPass that clears
 * earlier restrictions, then a second one that applies the new ones; with clearAll it only clears.
 * Within a pass, Run handles data sources and data sets before menu items and controls, so a
 * component's own entry is applied after the rights that came through its field. Every step goes
 * through Guarded, which lets the person continue after an error or end the program.
 */
#include "framework/rights/TableRoleRights.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/tvnRoleRights.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/rights/ControlBoolProperties.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/controls/RadioGroup.h"
#include "framework/rights/RoleRightTargets.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

namespace {

const QString Visible = QStringLiteral("Visible");
const QString ReadOnly = QStringLiteral("ReadOnly");
const QString Enabled = QStringLiteral("Enabled");
const QString TabVisible = QStringLiteral("TabVisible");
const QString TabEnabled = QStringLiteral("TabEnabled");

// A function-local static is built on first use, so the hook is ready even if it is set during the
// start-up of another static object. The default asks the event loop to end and then returns, so
// callers still have to stop their own work.
TRightsTerminateHook& TerminateHook() {
    static TRightsTerminateHook hook = [] { QCoreApplication::exit(1); };
    return hook;
}

// Read-only for every data set: no inserts, updates or deletes (bits 1, 3, 4 and 5).
constexpr int ReadOnlyDataSetFlags = 58;
// Compared with ">": a $FORM value of 2 changes nothing, 3 makes the data sets read-only, and -1,
// used when the role has no entry, stays below the limit.
constexpr int FormReadOnlyThreshold = 2;

// The state of one walk over one form. The members are filled by position in ApplyTableRoleRights,
// so their order matters. Run may switch setDatasetsReadOnly on before the first data source is
// handled, and both DataSourceRights and FieldRights read it later.
struct RightsPass {
    TtvnDatabase& db;
    QWidget* form;
    TFormDataComponents& registry;
    QString formClass;
    bool clearAll;
    bool setDatasetsReadOnly;

    void ApplyReadOnlyAndVisible(TRightTarget& target, int flags) {
        ApplyRight(target, ReadOnly, flags, rbReadOnly);
        ApplyRight(target, Visible, flags, rbHidden);
    }

    // Applies rights from the general to the specific: the table, then the column, then the full
    // origin. Each level found is applied on top of the previous one, to the field and to the
    // control showing it, so the most specific entry has the last word. A null control leaves just
    // the field.
    void FieldRights(TField* field, QWidget* control) {
        if (!field)
            return;
        TDataSet* dataSet = field->DataSet();
        auto* sqlDataSet = dynamic_cast<TtvnCustomSQLDataset*>(dataSet);
        // A client data set that no provider fills is the screen's own scratch data.
        if (auto* client = dynamic_cast<TClientDataSet*>(dataSet); client && !sqlDataSet && !client->Provider())
            return;
        auto fieldTarget = FieldRightTarget(field);
        auto controlTarget = control ? ObjectRightTarget(control) : nullptr;
        if (clearAll) {
            ClearFieldRights(field);
            ClearControlRights(control);
            return;
        }
        const QString origin = field->Origin();
        // Splits at the first dot: "ORDERS.PRICE" gives table ORDERS and column PRICE, and "A.B.C"
        // gives A and B.C. Without a dot, the whole origin serves as both table and column.
        const int dot = origin.indexOf(u'.');
        const QString table = dot < 0 ? origin : origin.left(dot);
        const QString column = dot < 0 ? origin : origin.mid(dot + 1);
        auto apply = [&](int flags) {
            ApplyReadOnlyAndVisible(*fieldTarget, flags);
            if (controlTarget)
                ApplyReadOnlyAndVisible(*controlTarget, flags);
        };
        int flags = db.GetRoleProps(table, QStringLiteral("$MASTER"));
        // The form-wide read-only state fills in only where the table has no entry; an existing
        // entry, even 0, is used as it is.
        if (flags == -1 && setDatasetsReadOnly)
            flags = 2;
        // A 0 is skipped at this first level but applied at the next two. There it has work to do:
        // with no bit set, ApplyRight gives back what the table level has just restricted.
        if (flags > 0)
            apply(flags);
        flags = db.GetRoleProps(table, column);
        if (flags != -1)
            apply(flags);
        flags = db.GetRoleProps(origin, QStringLiteral("$FIELD"));
        if (flags != -1)
            apply(flags);
        // An explicit 0 for the field reopens updates on the whole data set. This has to come
        // after the table rights in DataSourceRights, which may have switched AllowUpdates off.
        if (flags == 0 && sqlDataSet)
            sqlDataSet->SetAllowUpdates(true);
    }

    // A data source: the table rights of its SQL data set, then the rights of each bound field.
    // A closed data set keeps its fields (when it has any) and is handled without being opened.
    void DataSourceRights(TDataSource* source) {
        // A source without a data set gives null here too, and then both blocks below are skipped.
        auto* sqlDataSet = dynamic_cast<TtvnCustomSQLDataset*>(source->DataSet());
        if (sqlDataSet) {
            if (clearAll) {
                ClearDataSetRights(sqlDataSet, registry);
            } else {
                auto target = DataSetRightTarget(sqlDataSet, registry);
                // One data set can draw on several tables. Each is looked up under its own name,
                // and all of them act on the same target and thus on the same Tag.
                TTableList& tables = sqlDataSet->TableList();
                for (int i = 0; i < tables.Count(); ++i) {
                    TTableListItem* item = tables.Items(i);
                    if (!item || item->IgnoreTable)
                        continue;
                    // When the form is read-only the role is not asked: the fixed flags hold for
                    // each table that is not ignored, whatever its own entry says.
                    int flags = setDatasetsReadOnly ? ReadOnlyDataSetFlags
                                                    : db.GetRoleProps(item->TableName, QStringLiteral("$MASTER"));
                    // -1 means the role says nothing about this table, which is different from 0:
                    // a 0 would give back values marked earlier.
                    if (flags == -1)
                        continue;
                    ApplyRight(*target, QStringLiteral("AllowDeletes"), flags, rbNoDeletes);
                    ApplyRight(*target, QStringLiteral("AllowInserts"), flags, rbNoInserts);
                    ApplyRight(*target, QStringLiteral("AllowUpdates"), flags, rbNoUpdates);
                }
            }
        }
        if (TDataSet* dataSet = source->DataSet())
            for (const BoundControl& bound : BoundControlsOf(source))
                FieldRights(dataSet->FindField(bound.fieldName), bound.control);
    }

    // DataSourceRights can use this type above its declaration because member function bodies see
    // the whole class. The return type of BoundControlsOf cannot, so the struct has to stay above
    // that function.
    struct BoundControl {
        QWidget* control;
        QString fieldName;
    };

    // The controls that show a field of the source: those the form listed and every control of the
    // form bound to it the usual way (its DataSource and DataField).
    std::vector<BoundControl> BoundControlsOf(TDataSource* source) {
        std::vector<BoundControl> bound;
        for (const TFormDataComponents::FieldBinding& binding : registry.BindingsOf(source))
            bound.push_back({binding.control.data(), binding.fieldName});
        for (QWidget* control : form->findChildren<QWidget*>()) {
            TDataBinding binding;
            if (!ReadDataBinding(control, binding) || binding.dataSource != source)
                continue;
            // The form's own list goes first and wins: a control already in it keeps the field
            // name given there, even if its DataField says something else.
            const bool listed = std::any_of(bound.begin(), bound.end(),
                                            [control](const BoundControl& b) { return b.control == control; });
            if (!listed)
                bound.push_back({control, binding.dataField});
        }
        return bound;
    }

    // The data sources whose fields the form's controls show, beyond those the form listed.
    std::vector<TDataSource*> UnlistedBoundSources() {
        std::vector<TDataSource*> sources;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            TDataBinding binding;
            if (!ReadDataBinding(control, binding) || !binding.dataSource)
                continue;
            TDataSource* source = binding.dataSource;
            const auto& listed = registry.DataSources();
            // Skips sources that Run has already taken from the registry, and those found through
            // an earlier control, so two edits on one unlisted source add it once.
            if (std::any_of(listed.begin(), listed.end(), [source](const auto& e) { return e.source == source; }) ||
                std::find(sources.begin(), sources.end(), source) != sources.end())
                continue;
            sources.push_back(source);
        }
        return sources;
    }

    void DataSetRights(const QString& name, TtvnCustomSQLDataset* dataSet) {
        if (clearAll) {
            ClearDataSetRights(dataSet, registry);
            return;
        }
        int flags = db.GetRoleProps(formClass, name);
        // An entry decides ReadOnly both ways: without the bit, the data set is made writable.
        // Only a missing entry (-1) leaves it as it was.
        if (flags != -1)
            dataSet->SetReadOnly(IsFlagSet(flags, rbReadOnly));
    }

    void MenuItemRights(QAction* item) {
        if (clearAll) {
            ClearControlRights(item);
            return;
        }
        int flags = db.GetRoleProps(formClass, item->objectName());
        if (flags == -1)
            return;
        // Both states follow the entry directly, so an entry of 0 enables and shows an item even
        // if the form had it disabled or hidden.
        item->setEnabled(!IsFlagSet(flags, rbDisabled));
        item->setVisible(!IsFlagSet(flags, rbHidden));
    }

    // Rights on single choices, looked up by the group's object name and the item's text. Hidden
    // items are taken out of the list; disabled ones stay and only their button is switched off.
    void RadioGroupRights(TRadioGroup* group) {
        QStringList items = group->Items();
        std::vector<bool> disabled(size_t(items.size()), false);
        bool changed = false;
        // Runs backwards so that a removal does not shift items still to be visited. With A, B, C,
        // where C is disabled and B hidden, step 2 marks C; step 1 removes B from both lists,
        // which moves C and its mark to index 1 together.
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            int flags = db.GetRoleProps(group->objectName(), items[i]);
            if (flags == -1)
                continue;
            if (IsFlagSet(flags, rbDisabled)) {
                disabled[size_t(i)] = true;
                changed = true;
            }
            if (IsFlagSet(flags, rbHidden)) {
                items.removeAt(i);
                disabled.erase(disabled.begin() + i);
                changed = true;
            }
        }
        if (!changed)
            return;
        if (items != group->Items())
            group->SetItems(items);
        // Must follow SetItems, because the marks now use positions in the shortened list.
        for (int i = 0; i < int(items.size()); ++i)
            if (disabled[size_t(i)])
                group->Button(i)->setEnabled(false);
    }

    void ControlRights(QWidget* control) {
        if (clearAll) {
            ClearControlRights(control);
            return;
        }
        int flags = db.GetRoleProps(formClass, control->objectName());
        if (flags != -1) {
            auto target = ObjectRightTarget(control);
            ApplyRight(*target, ReadOnly, flags, rbReadOnly);
            ApplyRight(*target, Visible, flags, rbHidden);
            ApplyRight(*target, Enabled, flags, rbDisabled);
            // On a tab page, Visible and TabVisible reach the same tab. If both bits are set, the
            // first call hides it and the second finds it hidden already and adds no mark of its
            // own.
            if (TabWidgetOfPage(control)) {
                ApplyRight(*target, TabVisible, flags, rbTabHidden);
                ApplyRight(*target, TabEnabled, flags, rbTabDisabled);
            }
        }
        // Stands outside the check above because the choices have entries of their own, which
        // count even when the group itself has none.
        if (auto* group = qobject_cast<TRadioGroup*>(control))
            RadioGroupRights(group);
    }

    // One component; an error asks whether to go on. False when the person chose to end.
    bool Guarded(const std::function<void()>& work) {
        QString message;
        try {
            work();
            return true;
        } catch (const EAbort&) {
            // EAbort passes through without a message. It leaves Run and ApplyTableRoleRights as
            // well, so the components not yet reached are not handled.
            throw;
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
            if (const auto* dbError = dynamic_cast<const EDatabaseError*>(&e))
                message = dbError->Message();
        }
        TModalResult answer = MessageDlg(QStringLiteral("An error occurred in SetDataControls. \rThe specific error was: ") +
                                             message + QStringLiteral("\r") + QStringLiteral("Please contact your administrator") +
                                             QStringLiteral("\r") + QStringLiteral("Continue (Yes) or Exit (Cancel)?"),
                                         mtError, TMsgDlgButtons(mbYes) | mbCancel);
        // Only Yes goes on; any other answer counts as ending the program.
        if (answer == mrYes)
            return true;
        // The hook may be empty. Returning false is what stops the walk, whether or not the hook
        // ends the program at once.
        if (TerminateHook())
            TerminateHook()();
        return false;
    }

    // False when the person chose to end the program.
    bool Run() {
        // Must come before the data sources, which read this setting. A clearing pass skips the
        // lookup, as it only gives values back.
        if (!clearAll && db.GetRoleProps(formClass, QStringLiteral("$FORM")) > FormReadOnlyThreshold)
            setDatasetsReadOnly = true;

        // Pass one: data sources and SQL data sets.
        const auto sources = registry.DataSources();
        for (auto it = sources.rbegin(); it != sources.rend(); ++it)
            if (!Guarded([&] { DataSourceRights(it->source); }))
                return false;
        for (TDataSource* source : UnlistedBoundSources())
            if (!Guarded([&] { DataSourceRights(source); }))
                return false;
        const auto dataSets = registry.DataSets();
        for (auto it = dataSets.rbegin(); it != dataSets.rend(); ++it)
            if (!Guarded([&] { DataSetRights(it->name, it->dataSet); }))
                return false;

        // Pass two: menu items and controls. A component destroyed meanwhile is skipped.
        QList<QPointer<QObject>> components;
        for (QObject* child : form->findChildren<QObject*>())
            components.append(child);
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            QObject* component = it->data();
            if (!component)
                continue;
            bool goOn = true;
            // Children that are neither actions nor widgets, such as layouts or timers, match
            // neither branch and are passed over.
            if (auto* item = qobject_cast<QAction*>(component))
                goOn = Guarded([&] { MenuItemRights(item); });
            else if (auto* control = qobject_cast<QWidget*>(component))
                goOn = Guarded([&] { ControlRights(control); });
            if (!goOn)
                return false;
        }
        return true;
    }
};

void ResetActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        // An action with Tag bit 0 set keeps its present visibility, but its submenu is still
        // searched.
        if (!ComponentTagBitIsSet(action, 0))
            action->setVisible(true);
        if (QMenu* subMenu = action->menu())
            ResetActions(subMenu->actions());
    }
}

}  // namespace

// The class name without its namespaces, used as the form's key in rights lookups. For
// "app::TOrderForm" the last "::" is at 3, so the name starts at 5. className() names the nearest
// class with Q_OBJECT, so a form lacking the macro is looked up under its base class.
QString FormClassName(const QWidget* form) {
    if (!form)
        return QString();
    QString name = QString::fromLatin1(form->metaObject()->className());
    int colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

void ApplyTableRoleRights(TtvnDatabase& database, QWidget* aForm, bool clearAll, bool setDatasetsReadOnly) {
    if (!aForm)
        return;
    TFormDataComponents& registry = TFormDataComponents::Of(aForm);
    const QString formClass = FormClassName(aForm);
    // The rights of an earlier role are given back first: after a role change a component for
    // which the new role has no right at all must not keep the old restriction. Values no right
    // changed are untouched by this.
    if (!clearAll) {
        // The last two values are clearAll and setDatasetsReadOnly: this pass only gives back. If
        // the person ends the program during it, the new rights are not applied.
        RightsPass clear{database, aForm, registry, formClass, true, false};
        if (!clear.Run())
            return;
    }
    RightsPass pass{database, aForm, registry, formClass, clearAll, setDatasetsReadOnly};
    pass.Run();
}

// Works on any widget that carries actions, such as a menu bar or a menu; null and other objects
// are ignored.
void ResetMenuItems(QObject* menu) {
    if (auto* widget = qobject_cast<QWidget*>(menu))
        ResetActions(widget->actions());
}

void InstallTableRoleRights() { SetTableRightsHandlers(ApplyTableRoleRights, ResetMenuItems); }

// Replaces the default exit. With an empty hook, choosing to end still stops the pass, but nothing
// asks the program to quit.
void SetRightsTerminateHook(TRightsTerminateHook hook) { TerminateHook() = std::move(hook); }
