#pragma once
// The ways a member of a job class can have been organised, and the organising panel that follows the
// choice of its combo box.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;
class TDatabase;

// "Election", "Stripped", "Employer Signed" for a job class of the IO industry "B"; otherwise
// "Election", "Card Check", "Voluntary Recognition", "Internal Drive".
OSTRIVO_SHELL_EXPORT QStringList GetOrganizedItemsForJobClass(TDatabase& database, const QString& JobClass);

// No choice or the second item greys the panel's other controls, the first item enables them, a later
// item leaves them as they are; the combo itself stays enabled.
OSTRIVO_SHELL_EXPORT void SetOrgPanelControls(QWidget* OrgPanel, QComboBox* OrgCombo);
