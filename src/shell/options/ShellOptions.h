#pragma once
// The options the shell's services read and write, by name. While the global option form exists the
// names go to it (with its personal values and audit; an office-wide option is written as the
// administrator's value). Before it exists (at start-up, and wherever the
// services run without the main window) an administrator option is read from its OPTION_VALUE row on
// the shell's connection, falling back to its factory default, and written back there; a personal
// option is kept for the session only.
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>
#include <map>

class TDatabase;

class OSTRIVO_SHELL_EXPORT TShellOptions {
public:
    explicit TShellOptions(TDatabase& database);

    QString Value(const QString& name);
    // The value's first letter is T, t, Y or y.
    bool IsOn(const QString& name);
    // "mm/dd/yyyy" (also "dd/mm/yyyy" and "mm-dd-yyyy"); null when it reads as no date.
    QDate DateValue(const QString& name);
    QDateTime DateTimeValue(const QString& name);
    // 0 when the value is not a number.
    int IntValue(const QString& name);

    void SetValue(const QString& name, const QString& value);
    // Stores `value` as the administrator value of an option, the one every workstation and user reads:
    // through the option form's administrator write while the form exists (a value written to the form
    // in personal mode would not reach the options table for an option users cannot set), else the
    // OPTION_VALUE row.
    void SetAdministratorValue(const QString& name, const QString& value);
    void SetDateTimeValue(const QString& name, const QDateTime& value);
    void SetIntValue(const QString& name, int value) { SetValue(name, QString::number(value)); }

    // The factory default of an option the shell knows; empty for others.
    static QString FactoryDefault(const QString& name);

private:
    bool IsPersonal(const QString& name) const;
    QString StoredValue(const QString& name, bool& found);
    // The option's OPTION_VALUE row, added or changed.
    void WriteRow(const QString& name, const QString& value);

    TDatabase& database_;
    std::map<QString, QString> sessionValues_;
};
