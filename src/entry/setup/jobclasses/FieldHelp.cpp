/*
 * Lets a screen without bound data sets answer questions about its fields: an open query on the
 * table supplies the columns, and Describe ties controls to it through one shared data source.
 */
#include "entry/setup/jobclasses/FieldHelp.h"

#include "db/access/NoBDE.h"
#include "entry/BoundFieldControls.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "db/connection/tvnDatabase.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/FieldPopup.h"

#include <QAbstractScrollArea>

TFieldHelp::TFieldHelp(QWidget* screen, const QString& table) : QObject(screen) {
    columns_ = std::make_unique<TQuery>();
    columns_->SetDatabaseName(setup_screens::Database().DatabaseName);
    // The condition is never true, so no row is fetched, yet the opened query still knows the
    // columns.
    columns_->SetSQLText(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    columns_->Open();
    source_ = std::make_unique<TDataSource>(columns_.get());
    Popup = new TFieldPopup(screen, [screen](QWidget* control) { ShowMessage(DatabaseFieldInfoText(screen, control)); });
}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them.
TFieldHelp::~TFieldHelp() = default;

void TFieldHelp::Describe(QWidget* control, const QString& column) {
    BindFieldControl(control, source_.get(), column);
    // In a scrolling view the mouse lands on the viewport, a widget of its own, so that needs the
    // binding too.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(control))
        BindFieldControl(view->viewport(), source_.get(), column);
}
