#pragma once
// "Select Document Folder": where the next documents are stored, the storage folder or the
// alternative one; the last choice comes preselected.
#include "records/RecordsExport.h"

#include <QDialog>

class QRadioButton;

class OSTRIVO_RECORDS_EXPORT TDocumentFolderSelectionDlg : public QDialog {
    Q_OBJECT
public:
    TDocumentFolderSelectionDlg(const QString& storageFolder, const QString& alternativeFolder, const QString& lastChoice,
                                QWidget* parent = nullptr);
    QString ChosenFolder() const;

    QRadioButton* StorageRadio = nullptr;
    QRadioButton* AlternativeRadio = nullptr;

private:
    QString storage_, alternative_;
};
