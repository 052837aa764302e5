/*
 * Returns the document settings as the main window fills them in, or builds them here from the
 * staff code and the options.
 */
#include "records/documents/RecordDocumentSettings.h"

#include "records/entry/RecordScreenHost.h"
#include "records/options/RecordsOptions.h"
#include "shell/mainwindow/edition/ORVUMain.h"

TDocumentManagerSettings RecordDocumentSettings() {
    TDocumentManagerSettings settings;
    // The cast gives null both when there is no main form and when it is of another class, and
    // both cases take the way below.
    if (auto* main = qobject_cast<TORVUMainForm*>(TCustomMainForm::Instance())) {
        main->SetDocumentManagerOptions(settings);
        return settings;
    }
    // Without a main window the lock holds for everyone.
    settings.UserFieldName = QStringLiteral("USER_ID");
    settings.DefaultUser = RecordScreenHost().StaffCode();
    settings.ReadOptions([](const QString& name) { return RecordsOption(name); },
                         [](const QString& name) { return RecordsOptionIsOn(name); }, false);
    return settings;
}
