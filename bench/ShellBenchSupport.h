#pragma once
// The shell's services on a connection of their own to the bench database, as the data module has
// them: for the benchmarks of rules that stand on a shell context.
#include "db/connection/tvnDatabase.h"
#include "platform/StringListValues.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"

#include <QObject>

class BenchShell : public TShellContext {
public:
    BenchShell() : connection_(&owner_), options_(connection_) {
        connection_.AliasName = QStringLiteral("BENCH");
        connection_.DatabaseName = QStringLiteral("BenchShell");
        SetValueOfName(connection_.Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
        connection_.Loaded();
        connection_.Open();
    }
    TtvnDatabase& Database() override { return connection_; }
    QString CurrentUserID() override { return QStringLiteral("BENCH"); }
    TMainFormSettings& MainFormSettings() override { return settings_; }
    TShellOptions& Options() override { return options_; }

private:
    QObject owner_;
    TtvnDatabase connection_;
    TMainFormSettings settings_;
    TShellOptions options_;
};
