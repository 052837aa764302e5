#pragma once
// A combo box over a list of (caption, code) choices, set to the current code. A stored code that the
// list does not offer is added under its own letter, so that opening and saving a record never
// replaces a value nobody chose.
#include "entry/EntryExport.h"

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QString>

OSTRIVO_ENTRY_EXPORT QComboBox* ChargeChoiceCombo(const QList<QPair<QString, QString>>& choices, const QString& current, QWidget* parent);
