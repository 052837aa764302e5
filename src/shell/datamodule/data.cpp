/*
 * Gives the inherited database component its application settings, runs the layers' creation steps
 * and then publishes the finished module through one static pointer.
 */
#include "shell/datamodule/data.h"

#include "db/connection/tvnDatabase.h"
#include "platform/settings/SecretSettings.h"

namespace {

TDataForm* current = nullptr;

// The connection's parameters as designed; the login puts the user's account in place of the
// administrator's.
QStringList DesignedParams() {
    return {QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=500"),
            QStringLiteral("LANGDRIVER="),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=10000"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=false"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=TRUE"),
            QStringLiteral("BLOBS TO CACHE=64"),
            QStringLiteral("BLOB SIZE=32"),
            QStringLiteral("USER NAME=SYSDBA"),
            QStringLiteral("PASSWORD=") + TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"))};
}

}  // namespace

TDataForm::TDataForm(QWidget* parent) : TOVEXPDataform(parent) {
    setObjectName(QStringLiteral("DataForm"));
    TtvnDatabase& db = Database();
    db.AliasName = QStringLiteral("OVORVU");
    db.LoginPrompt = false;
    db.UseNewLogin = true;
    db.NewLoginOptions = TLoginOptions(loName) | loPassword;
    db.LoginSystem = lsCustom;
    db.SecurityType = stCustom;
    db.ApplicationType = atDues;
    db.ProgrammerDBAOverride = false;
    db.LoadStoredParams(DesignedParams());
    // Must follow the alias, which the test-program step reads and may replace. It is called from
    // the leaf's constructor because a virtual call from a base constructor would not reach
    // TOVEXPDataform's override.
    FormCreate();
    db.Loaded();
    // Set last, so Instance() never returns this module half built.
    current = this;
}

TDataForm::~TDataForm() {
    // Clears the pointer only if it is still this module's, so a newer instance stays reachable.
    if (current == this)
        current = nullptr;
}

TDataForm* TDataForm::Instance() { return current; }
