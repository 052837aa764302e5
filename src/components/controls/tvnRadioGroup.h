#pragma once
// TtvnRadioGroup: a radio group whose items carry a number label and a small side button each. An
// item is chosen by clicking it or, while the group is visible, by holding Alt and typing the item's
// number (Alt, 1, 2, release Alt chooses item 12). Items can be marked unavailable: their radio button
// and label are greyed and their side button stays active (it explains why). The side buttons raise
// OnButtonClick with ButtonItemIndex set to their item.
//
// The Alt-number typing is read from the application's message event, which the group hooks through
// the event hook service for its lifetime; the handler that was on that event before it still gets
// every message.
#include "components/ComponentsExport.h"
#include "components/hooks/ApplicationEvents.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QRadioButton;
class QToolButton;

class OSTRIVO_COMPONENTS_EXPORT TtvnRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
public:
    explicit TtvnRadioGroup(QWidget* parent = nullptr);
    ~TtvnRadioGroup() override;

    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    // An unavailable item (in the program's terms: its entry has an associated object).
    bool ItemUnavailable(int index) const;
    void SetItemUnavailable(int index, bool unavailable);
    // The item's object slot as a number: 0 available, any other value unavailable (its users give
    // the values their meaning, as the activity chooser's 1 "disabled" and 2 "denied to the role").
    int ItemState(int index) const;
    void SetItemState(int index, int state);
    // -1 when none is chosen; set values are kept within -1 and the last item.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // 1 to 14.
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    QStringList ButtonItems;
    // The side button last clicked.
    int ButtonItemIndex() const { return btnItemIndex_; }
    // Clicks of the radio buttons that code makes (checking a button) are not passed on as clicks.
    void DisableClicks(bool disable);
    bool ShowBitBtns = true;
    bool ShowShortCutLabels = true;

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnButtonClick;
    // The group's handler of the application's messages (set at creation, hooked onto the
    // application's message event).
    TMessageEvent OnIntMessage;

    QRadioButton* Button(int index) const { return buttons_.at(size_t(index)); }
    QToolButton* SideButton(int index) const { return sideButtons_.at(size_t(index)); }
    QLabel* ShortCutLabel(int index) const { return labels_.at(size_t(index)); }
    // Places the buttons by the group's size, columns and font.
    void ArrangeButtons();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateButtons();
    void SetButtonCount(int count);
    void ApplyAvailability();
    void ButtonClicked(int index);
    void SideButtonClicked(int index);
    // The Alt-number typing; true when the message was the group's (a digit typed with Alt).
    bool AltNumberMessage(QObject* receiver, QEvent* event);
    void ChooseTypedItem();
    void ResetKeys();

    QStringList items_;
    QList<int> unavailable_;
    int itemIndex_ = -1;
    int btnItemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
    bool clicksDisabled_ = false;
    bool altKeyDown_ = false;
    QString keyBuffer_;
    std::vector<QRadioButton*> buttons_;
    std::vector<QToolButton*> sideButtons_;
    std::vector<QLabel*> labels_;
};
