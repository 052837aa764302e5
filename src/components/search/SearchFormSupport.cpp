#include "components/search/SearchFormSupport.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "db/access/NoBDEDataSets.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/data/Field.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool SearchBooleanOption(const QString& name, bool missing) { return GetBooleanOption(name, missing); }

QString SearchTextOption(const QString& name, const QString& missing) {
    if (!OptionExists(name))
        return missing;
    TtvnOptionItem* item = GetOption(name, false);
    return item ? item->AsString() : missing;
}

int StaffSecurityLevel(const QString& column) {
    TtvnDatabase* database = FindApplicationDatabase();
    if (!database || !database->Connected())
        return 0;
    try {
        TQuery query;
        query.SetDatabaseName(database->DatabaseName);
        query.SetSQL({QStringLiteral("Select * from Staff where UserName = :UserName")});
        query.ParamByName(QStringLiteral("UserName")).SetAsString(database->CurrentUserID().toUpper());
        query.Open();
        TField* level = query.FindField(column);
        const int value = !query.Eof() && level ? level->AsInteger() : 0;
        query.Close();
        return value;
    } catch (const std::exception&) {
        return 0;
    }
}

bool CurrentUserIsSysdba() {
    TtvnDatabase* database = FindApplicationDatabase();
    return database && IsDatabaseAdminUser(database->CurrentUserID());
}

TDBPictureEdit* AddSearchEdit(QGroupBox* group, TDataSource* source, const QString& caption, const QString& fieldName,
                              QLabel** label) {
    auto* edit = new TDBPictureEdit(group);
    edit->setObjectName(fieldName + QStringLiteral("Edit"));
    edit->SetDataSource(source);
    edit->SetDataField(fieldName);
    auto* text = new QLabel(caption, group);
    text->setBuddy(edit);
    static_cast<QFormLayout*>(group->layout())->addRow(text, edit);
    if (label)
        *label = text;
    return edit;
}

void AddSearchRow(QGroupBox* group, QWidget* widget) { static_cast<QFormLayout*>(group->layout())->addRow(widget); }

void SetSearchRowVisible(QWidget* field, bool visible) {
    auto* form = qobject_cast<QFormLayout*>(field->parentWidget() ? field->parentWidget()->layout() : nullptr);
    if (form && form->indexOf(field) >= 0)
        form->setRowVisible(field, visible);
    else
        field->setVisible(visible);
}

void SetSearchColumns(TtvnDBGrid* grid, std::initializer_list<TSearchColumn> columns) {
    QStringList lines;
    for (const TSearchColumn& column : columns)
        lines << QStringLiteral("%1\t%2\t%3").arg(QLatin1String(column.field)).arg(column.width).arg(QLatin1String(column.title));
    grid->SetSelected(lines);
    grid->Loaded();
}

TcsPropertySaver* MakeSearchSaver(TtvnSearchForm* form, const QStringList& items) {
    auto* saver = new TcsPropertySaver(form);
    saver->setObjectName(QStringLiteral("PropertySaver"));
    saver->SetAutoLoad(alNone);
    saver->SetAutoStore(asNone);
    saver->SetItems(items);
    return saver;
}

void StoreQuietly(TcsPropertySaver* saver) {
    try {
        saver->Store();
    } catch (const std::exception&) {
    }
}

QPushButton* AddInsertButton(TtvnSearchForm* form, QGroupBox* group, const QString& caption) {
    auto* button = new QPushButton(caption, group);
    button->setToolTip(QStringLiteral("Insert a new record"));
    AddSearchRow(group, button);
    QObject::connect(button, &QPushButton::clicked, form, [form] {
        try {
            form->InsertBtnClick();
        } catch (const std::exception& e) {
            ShowMessage(ExceptionMessage(e));
        }
    });
    return button;
}

void SetExtraCriterion(TtvnDBLookupDlg* dialog, const QString& line, bool wanted) {
    QStringList extra = dialog->ExtraFieldValues();
    extra.removeIf([&](const QString& entry) { return entry.trimmed().compare(line, Qt::CaseInsensitive) == 0; });
    if (wanted)
        extra.append(line);
    dialog->SetExtraFieldValues(extra);
}

void FocusFirstFilled(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !edit->text().isEmpty()) {
            edit->setFocus();
            return;
        }
}
