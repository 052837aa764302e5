#pragma once
// A group box of radio buttons made from a list of captions, one of which is selected by its index.
// Selecting a button by hand fires OnClick; setting ItemIndex from code does not.
#include "framework/FrameworkExport.h"

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QGridLayout;
class QRadioButton;

class OSTRIVO_FRAMEWORK_EXPORT TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    // -1 when no button is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    QRadioButton* Button(int index) const { return buttons_[size_t(index)]; }

    std::function<void(QObject* sender)> OnClick;

private:
    void Rebuild();
    void ButtonClicked(int index);

    QStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    QGridLayout* layout_;
    std::vector<QRadioButton*> buttons_;
};
