/*
 * Gives the definition list screens their toolbar buttons and a common way to open. Errors raised
 * while opening go through ShowingRunErrors.
 */
#include "activities/definitions/DefinitionList.h"

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"

#include <QToolBar>
#include <QToolButton>

QToolButton* AddDefinitionListButton(QWidget& form, const char* name, const QString& caption, const QString& hint) {
    auto* toolbar = form.findChild<QToolBar*>(QStringLiteral("ChoiceToolbar"));
    // The parent widget owns the button, so callers must not delete the returned pointer.
    auto* button = new QToolButton(toolbar ? static_cast<QWidget*>(toolbar) : &form);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    if (toolbar)
        toolbar->addWidget(button);
    return button;
}

void OpenDefinitionList(TtvnSQLDataSet& edit, TtvnSQLDataSet& view, const std::function<void()>& refresh) {
    ShowingRunErrors([&] {
        const QString database = RunScreenData().Database().DatabaseName;
        // Both names go in before Open, and refresh comes last because it needs the opened rows.
        edit.SetDatabaseName(database);
        view.SetDatabaseName(database);
        view.Open();
        refresh();
    });
}
