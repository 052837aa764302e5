#include "entry/setup/jobclasses/FieldHelp.h"

#include "db/access/NoBDE.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "db/connection/tvnDatabase.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/FieldPopup.h"

#include <QAbstractScrollArea>

namespace {

// The controls carry their column as a dynamic property, which the binding's own lookup of published
// properties does not see; this reader makes them data-aware for the diagnostics.
constexpr const char* kColumn = "FieldHelpColumn";

void RegisterColumnReader() {
    static const bool registered = [] {
        RegisterDataBindingReader([](const QObject* control, TDataBinding& binding) {
            const QVariant column = control->property(kColumn);
            if (column.typeId() != QMetaType::QString)
                return false;
            binding.dataField = column.toString();
            const QVariant source = control->property("DataSource");
            if (source.canConvert<TDataSource*>())
                binding.dataSource = source.value<TDataSource*>();
            return true;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

TFieldHelp::TFieldHelp(QWidget* screen, const QString& table) : QObject(screen) {
    RegisterColumnReader();
    columns_ = std::make_unique<TQuery>();
    columns_->SetDatabaseName(setup_screens::Database().DatabaseName);
    columns_->SetSQLText(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    columns_->Open();
    source_ = std::make_unique<TDataSource>(columns_.get());
    Popup = new TFieldPopup(screen, [screen](QWidget* control) { ShowMessage(DatabaseFieldInfoText(screen, control)); });
}

TFieldHelp::~TFieldHelp() = default;

void TFieldHelp::Describe(QWidget* control, const QString& column) {
    const auto name = [this, &column](QWidget* target) {
        target->setProperty(kColumn, column);
        SetControlDataSource(target, source_.get());
    };
    name(control);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(control))
        name(view->viewport());
}
