#pragma once
// A small lookup of codes with their descriptions ("Job Class Lookup", "Contract Lookup"): the person
// picks one row, or none.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QPair>
#include <QString>
#include <QVector>

class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TSelectionLookupDlg : public TScaledForm {
    Q_OBJECT
public:
    TSelectionLookupDlg(const QString& caption, const QVector<QPair<QString, QString>>& rows, QWidget* parent = nullptr);
    // The code of the row chosen; empty when none is.
    QString Chosen() const;

    QTableWidget* Grid;
    QPushButton *OKButton, *CancelButton;
};
