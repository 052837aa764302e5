#pragma once
// What the shared search forms read from the rest of the program: options by name (with the value a
// missing option would have, so a form works before the option store exists), the logged-in user's
// staff security level of an area, and the edits they place in their groups.
#include <QString>

class QFormLayout;
class QGroupBox;
class QLabel;
class QWidget;
class TDataSource;
class TDBPictureEdit;

bool SearchBooleanOption(const QString& name, bool missing);
QString SearchTextOption(const QString& name, const QString& missing);

// The STAFF level column (MEMBER_SECURITY_LEVEL, ...) of the application connection's user: 0 without
// a connection, a STAFF row or the column.
int StaffSecurityLevel(const QString& column);
// The application connection's user is the database administrator.
bool CurrentUserIsSysdba();

// A search edit bound to the form's criteria source, as a row "label / edit" of a group; the label is
// the edit's buddy, so the result grid titles the column after it.
TDBPictureEdit* AddSearchEdit(QGroupBox* group, TDataSource* source, const QString& caption,
                              const QString& fieldName, QLabel** label = nullptr);
// A widget as a row of its own at the end of a group.
void AddSearchRow(QGroupBox* group, QWidget* widget);
// Shows or hides a row of a group (its label too).
void SetSearchRowVisible(QWidget* field, bool visible);
