#pragma once
// The radio group of the two update-error dialogs: a titled box of radio items, each carrying the
// reconcile action it stands for, with one item selected.
#include "components/ComponentsExport.h"
#include "platform/data/ChangeRecord.h"

#include <QGroupBox>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class OSTRIVO_COMPONENTS_EXPORT TReconcileActionGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TReconcileActionGroup(const QString& caption, QWidget* parent = nullptr);

    void AddItem(const QString& text, TReconcileAction action);
    int Count() const { return int(items_.size()); }
    QRadioButton* Item(int index) const { return items_.at(size_t(index)).button; }
    TReconcileAction ItemAction(int index) const { return items_.at(size_t(index)).action; }
    // The selected item; -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The action of the selected item; raAbort when none is selected.
    TReconcileAction SelectedAction() const;

signals:
    // The user clicked an item.
    void Clicked();

private:
    struct Entry {
        QRadioButton* button;
        TReconcileAction action;
    };
    std::vector<Entry> items_;
    QButtonGroup* buttons_;
    QVBoxLayout* layout_;
};

