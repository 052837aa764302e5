#pragma once
// TDualStringListDlg: a modal dialog in which the person moves entries between a list of available
// entries (kept alphabetical) and an ordered list of chosen ones. The grid's column chooser fills
// both lists, relabels them and reads the chosen list back after OK. Each entry may carry an object
// (the item's Qt::UserRole data), which travels with it.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class TtvnDBGrid;

class OSTRIVO_COMPONENTS_EXPORT TDualStringListDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TDualStringListDlg(QWidget* parent = nullptr);

    QLabel* SrcLabel;
    QLabel* DstLabel;
    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton* IncludeBtn;
    QPushButton* IncAllBtn;
    QPushButton* ExcludeBtn;
    QPushButton* ExAllBtn;
    QPushButton* UpBtn;
    QPushButton* DownBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* DefaultButton;

    // The grid whose default columns "Default" restores.
    TtvnDBGrid* SelectedGrid = nullptr;

    // Texts of the lists, in their order.
    QStringList SrcItems() const;
    QStringList DstItems() const;

    // Enables the buttons for the lists' contents, the focus and the current chosen entry.
    void SetButtons();
    // Moves the selected entries of `list`, from the last to the first, to the end of `items`.
    void MoveSelected(QListWidget* list, QListWidget* items);
    // The first selected index of the list, or -1.
    int GetFirstSelection(QListWidget* list) const;
    // Focuses the list and selects the entry at the index (below 0 counts as 0; past the end the last).
    void SetItem(QListWidget* list, int index);

    // The button handlers, also reachable from code and tests.
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExAllBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void DefaultButtonClick();
    // Moves the chosen list's current entry to the position of `target` (a drop on that entry).
    void DropOnEntry(int target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveAll(QListWidget* from, QListWidget* to);
    void Exchange(int from, int to);
};
