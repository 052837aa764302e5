#pragma once
// "Add New Web Record": a document that is a web address, with its name, type and description.
#include "records/RecordsExport.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class OSTRIVO_RECORDS_EXPORT TtvnAddWebRecordForm : public QDialog {
    Q_OBJECT
public:
    explicit TtvnAddWebRecordForm(QWidget* parent = nullptr);
    // The types offered (code, description); none hides the type row.
    void SetTypes(const QList<QPair<QString, QString>>& types);
    void SetType(const QString& code);
    QString ChosenType() const;

    QLineEdit* DocumentNameEdit = nullptr;
    QLabel* TypeLabel = nullptr;
    QComboBox* TypeCombo = nullptr;
    QLineEdit* DescriptionEdit = nullptr;
    QLineEdit* WebAddressEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
