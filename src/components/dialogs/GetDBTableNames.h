#pragma once
// TGetTableNamesDlg ("Choices Dialog"): the table picker. Names move between "Source List:" (kept in
// alphabetical order) and "Destination List:", with their attached objects (each entry's
// Qt::UserRole data); ">" and "<" move the selected names, ">>" and "<<" all of them.
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TGetTableNamesDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TGetTableNamesDlg(QWidget* parent = nullptr);

    QLabel* SrcLabel;
    QLabel* DstLabel;
    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton* IncludeBtn;
    QPushButton* IncAllBtn;
    QPushButton* ExcludeBtn;
    QPushButton* ExAllBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // Fills the source list with the user tables of the connection named `databaseName`; names that
    // are not plain identifiers are left out, so that every name chosen can be written into a statement.
    void SetTableNames(const QString& databaseName);
    QStringList SourceNames() const;
    QStringList DestinationNames() const;

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExAllBtnClick();
    // Enables the move buttons for the lists' contents.
    void SetButtons();

private:
    void MoveSelected(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);
    void SelectAfterMove(QListWidget* list, int index);
};
