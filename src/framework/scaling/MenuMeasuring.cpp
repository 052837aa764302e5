/*
 * Lets single menu items decide their own size through a proxy style shared by the menus that ask
 * for it. The menu carries an "OwnerDraw" property and the handlers sit in a table keyed by
 * action; on layout the style checks the property, finds the action behind the item and calls its
 * handler.
 */
#include "framework/scaling/MenuMeasuring.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Keyed by address, so an entry must go when its action dies; otherwise a new action at the same
// address would inherit the handler.
QHash<const QAction*, TMenuMeasureItemEvent>& Handlers() {
    static QHash<const QAction*, TMenuMeasureItemEvent> handlers;
    return handlers;
}

QString ItemText(const QString& optionText) {
    // Menu item texts carry their shortcut after a tab.
    const qsizetype tab = optionText.indexOf(u'\t');
    return tab < 0 ? optionText : optionText.left(tab);
}

// The style option does not name its action, so the text identifies it; among items with equal
// text the first one is taken.
QAction* ActionOfOption(const QWidget* widget, const QStyleOptionMenuItem* option) {
    if (!widget || !option)
        return nullptr;
    const QString text = ItemText(option->text);
    for (QAction* action : widget->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

// Lets the item's handler decide the size the style proposes for it.
class TMeasuringMenuStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if ((type != CT_MenuItem && type != CT_MenuBarItem) || !MenuOwnerDraw(widget))
            return size;
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // A failed cast gives a null item, hence no action and an empty handler, so item->font
        // below is reached only with a valid item.
        QAction* action = ActionOfOption(widget, item);
        TMenuMeasureItemEvent handler = MenuItemOnMeasureItem(action);
        if (!handler)
            return size;
        // Starts from the style's size, so a handler may leave either value alone.
        int width = size.width(), height = size.height();
        handler(action, QFontMetrics(item->font), width, height);
        return QSize(width, height);
    }
};

QStyle* MeasuringStyle() {
    static QPointer<TMeasuringMenuStyle> style;
    if (!style) {
        style = new TMeasuringMenuStyle;
        // QWidget::setStyle takes no ownership, so the application owns the style; the QPointer
        // lets a later application object get a new one.
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void SetMenuOwnerDraw(QWidget* menu, bool on) {
    if (!menu)
        return;
    // Switching off only clears this flag; the style stays on the menu and passes sizes through.
    menu->setProperty("OwnerDraw", on);
    if (on && menu->style() != MeasuringStyle())
        menu->setStyle(MeasuringStyle());
}

bool MenuOwnerDraw(const QWidget* menu) {
    return menu && menu->property("OwnerDraw").toBool();
}

void SetMenuItemOnMeasureItem(QAction* item, TMenuMeasureItemEvent handler) {
    if (!item)
        return;
    if (!handler) {
        Handlers().remove(item);
        return;
    }
    // Connects the cleanup once per action, however often its handler is replaced.
    if (!item->property("HasMeasureHandlerCleanup").toBool()) {
        item->setProperty("HasMeasureHandlerCleanup", true);
        QObject::connect(item, &QObject::destroyed, [item] { Handlers().remove(item); });
    }
    Handlers().insert(item, std::move(handler));
}

TMenuMeasureItemEvent MenuItemOnMeasureItem(const QAction* item) {
    return item ? Handlers().value(item) : TMenuMeasureItemEvent();
}
