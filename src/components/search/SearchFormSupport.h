#pragma once
// What the shared search forms read from the rest of the program: options by name (with the value a
// missing option would have, so a form works before the option store exists), the logged-in user's
// staff security level of an area, and the edits they place in their groups.
#include "components/ComponentsExport.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

class QFormLayout;
class QPushButton;
class TcsPropertySaver;
class TtvnDBGrid;
class TtvnDBLookupDlg;
class TtvnSearchForm;
class QGroupBox;
class QLabel;
class QWidget;
class TDataSource;
class TDBPictureEdit;

OSTRIVO_COMPONENTS_EXPORT bool SearchBooleanOption(const QString& name, bool missing);
OSTRIVO_COMPONENTS_EXPORT QString SearchTextOption(const QString& name, const QString& missing);

// The STAFF level column (MEMBER_SECURITY_LEVEL, ...) of the application connection's user: 0 without
// a connection, a STAFF row or the column.
OSTRIVO_COMPONENTS_EXPORT int StaffSecurityLevel(const QString& column);
// The application connection's user is the database administrator.
OSTRIVO_COMPONENTS_EXPORT bool CurrentUserIsSysdba();

// A search edit bound to the form's criteria source, as a row "label / edit" of a group; the label is
// the edit's buddy, so the result grid titles the column after it.
OSTRIVO_COMPONENTS_EXPORT TDBPictureEdit* AddSearchEdit(QGroupBox* group, TDataSource* source, const QString& caption,
                              const QString& fieldName, QLabel** label = nullptr);
// A widget as a row of its own at the end of a group.
OSTRIVO_COMPONENTS_EXPORT void AddSearchRow(QGroupBox* group, QWidget* widget);
// Shows or hides a row of a group (its label too).
OSTRIVO_COMPONENTS_EXPORT void SetSearchRowVisible(QWidget* field, bool visible);

// One result column: field, width in characters, title.
struct OSTRIVO_COMPONENTS_EXPORT TSearchColumn {
    const char* field;
    int width;
    const char* title;
};
// The result grid's columns, in order.
OSTRIVO_COMPONENTS_EXPORT void SetSearchColumns(TtvnDBGrid* grid, std::initializer_list<TSearchColumn> columns);

// A property saver of the form that loads and stores only when asked.
OSTRIVO_COMPONENTS_EXPORT TcsPropertySaver* MakeSearchSaver(TtvnSearchForm* form, const QStringList& items);
// Stores the saver's properties; a settings store that cannot be written keeps the defaults.
OSTRIVO_COMPONENTS_EXPORT void StoreQuietly(TcsPropertySaver* saver);

// A "&New" (or other) button of a group that inserts a record as the framework's Insert does.
OSTRIVO_COMPONENTS_EXPORT QPushButton* AddInsertButton(TtvnSearchForm* form, QGroupBox* group, const QString& caption);

// The dialog's extra criteria with the line once when `wanted`, never otherwise (any letter case).
OSTRIVO_COMPONENTS_EXPORT void SetExtraCriterion(TtvnDBLookupDlg* dialog, const QString& line, bool wanted);

// The first edit of the list that holds text takes the focus.
OSTRIVO_COMPONENTS_EXPORT void FocusFirstFilled(const QList<QWidget*>& controls);
