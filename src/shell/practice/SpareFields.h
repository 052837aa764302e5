#pragma once
// The spare (custom) member fields of MEMBER_CUSTOM: the layout of their page (which group box, label
// and control each column gets) and the two schema changes a person may make from it, the column's
// position and its caption. The changes run as the database administrator: the main window switches
// the connection over and, whatever happens, back to the user's own login.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TShellContext;

enum class TSpareControlKind {
    YesNoList,       // a one-character PSEUDO_LOG column: "True"/"False" for "T"/"F"
    DropDownList,    // a text column whose caption is "DRP:caption,item,item..."
    Edit,            // any other text column
    DateTimePicker,
    SpinEdit,        // an integer column
    NumberEdit,      // a fixed-point or floating-point column
    CurrencyEdit,    // a fixed-point column of precision 15, shown as "$0.00"
};

struct OSTRIVO_SHELL_EXPORT TSpareFieldPlan {
    QString fieldName;
    int fieldNumber = 0;     // 1 for the first column after the key
    QString labelName;       // table + "Label" + fieldNumber
    QString caption;         // what the label shows
    int groupBox = 0;        // 0 to 6
    int labelTop = 0;
    int controlTop = 0;
    TSpareControlKind kind = TSpareControlKind::Edit;
    QStringList items;       // the drop-down's items (YesNoList: "True", "False")
    QStringList values;      // the values the items store (YesNoList: "T", "F"; else the items)
};

class OSTRIVO_SHELL_EXPORT TSpareFields {
public:
    explicit TSpareFields(TShellContext& context);

    // The columns of `table` after its first (key) column, laid out NumberOfFieldsPerColumn to a
    // group box (columns beyond seven boxes stay in the seventh).
    std::vector<TSpareFieldPlan> Plan(const QString& table, int NumberOfFieldsPerColumn);

    // The main window's switch to the database administrator (false when it failed), its switch back
    // to the user's login, and whether the user is the administrator already.
    std::function<bool()> SwitchToSysdba;
    std::function<void()> SwitchBack;
    std::function<bool()> UserIsSysdba;

    // Asks for the column's new position (1 to the number of spare columns) and moves it; true when
    // it moved.
    bool ChangeSparePosition(const QString& table, const QString& fieldName);
    // Asks for the column's new caption and writes it; true when it changed.
    bool ChangeSpareDisplayName(const QString& table, const QString& fieldName);

private:
    // Runs `change` as the administrator; the switch back follows in every case.
    bool AsSysdba(const std::function<bool()>& change);
    TShellContext& context_;
};
