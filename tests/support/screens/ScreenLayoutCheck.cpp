/*
 * Judges a screen by walking its child widgets: each must have room, lie within its parent and fit
 * its text. A second walk along the focus chain looks for tab stops that cannot be seen, and a
 * last pass compares the controls named by each right with what its flags ask. The checks append
 * one sentence per fault to a shared list, so an empty list means that nothing was found. Sizes
 * come from the widgets' own fonts and styles, so the screen must be shown and laid out first,
 * which is why RunScreenCase processes events before measuring.
 */
#include "support/screens/ScreenLayoutCheck.h"

#include "framework/controls/DataAwareBinding.h"
#include "platform/data/Field.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Names a widget in a fault by its class, object name and text, leaving out what is empty, for
// example: QPushButton okButton "&OK". The text keeps its ampersands, so it can be searched for in
// the source.
QString Describe(const QWidget* w) {
    QString name = w->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* group = qobject_cast<const QGroupBox*>(w))
        text = group->title();
    QString what = QString::fromLatin1(w->metaObject()->className());
    if (!name.isEmpty())
        what += QStringLiteral(" ") + name;
    if (!text.isEmpty())
        what += QStringLiteral(" \"") + text + QStringLiteral("\"");
    return what;
}

// The widget shows on the screen: it and all its parents up to the screen are shown.
bool Shown(const QWidget* w, const QWidget* screen) { return w == screen || w->isVisibleTo(screen); }

// The scroll box whose scrolled content `w` is; null for any other widget.
const QScrollArea* ScrollBoxOfContent(const QWidget* w) {
    // A QScrollArea places its content inside its viewport, so the box is the content's
    // grandparent. Comparing with box->widget() rules out other children that sit at the same
    // depth.
    const QWidget* viewport = w->parentWidget();
    auto* box = qobject_cast<const QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    return box && box->widget() == w ? box : nullptr;
}

// Inside an item view's viewport, or Qt's own inner parts of a control, a widget's place is the
// control's business. A scroll box's content is the screen's own form, only scrolled.
bool InnerPart(const QWidget* w, const QWidget* screen) {
    // Every level up to the screen is looked at, since a control can lie in a scroll box that
    // itself lies in another control. A label in a scroll box's content comes out as the screen's
    // own, while the box's viewport and scroll bars come out as inner parts.
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        // This test must come before the next one: a QScrollArea is also a QAbstractScrollArea, so
        // otherwise everything in a scroll box would count as inner and go unchecked.
        if (auto* box = qobject_cast<const QScrollArea*>(p); box && box->widget() && box->widget()->isAncestorOf(w))
            continue;
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    }
    // Qt gives many of its internal child widgets names with this prefix.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// The part of the widget that the screen shows: its rect cut by each parent's, in screen coordinates.
// Tab scrolls a scroll box to the control it reaches: a part seen in the box's content can be
// brought into the box's view.
QRect SeenRect(const QWidget* w, const QWidget* screen) {
    QRect seen(w->mapTo(screen, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= QRect(p == screen ? QPoint(0, 0) : p->mapTo(screen, QPoint(0, 0)), p->size());
        // Stopping on an empty rectangle comes before the scroll box step, so a control lying
        // wholly outside the scrolled content stays unseen instead of being given the view's
        // rectangle.
        if (p == screen || seen.isEmpty())
            break;
        if (const QScrollArea* box = ScrollBoxOfContent(p)) {
            const QWidget* view = box->viewport();
            // From here on the whole view stands for the control. In a content 1200 high shown
            // through a view 300 high, a control at 900 survives the cut by the content and then
            // takes the view's rectangle. Setting p to the view makes the loop go on with the
            // scroll box itself, so a box that is cut off further up still hides its controls.
            seen = QRect(view->mapTo(screen, QPoint(0, 0)), view->size());
            p = view;
        }
    }
    return seen;
}

// Gives the text as it is drawn, for measuring.
QString Plain(QString text) {
    // "&&" shows one ampersand; a single one marks the mnemonic and takes no room.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The placeholder protects the doubled ampersands from this removal: "Save && &Close" keeps
    // its first pair as one character, loses the mnemonic mark and ends as "Save & Close".
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

void CheckLabel(const QLabel* label, QStringList& faults) {
    // Rich text is left out because plain font metrics would measure its tags as if they were
    // drawn.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics fm(label->font());
    // QLabel treats an ampersand as a mnemonic mark only when it has a buddy; without one the
    // character is drawn and takes room.
    const QString text = label->buddy() ? Plain(label->text()) : label->text();
    QSize need;
    // A wrapped label gets its real width and practically unlimited height, so too much text shows
    // as a lack of height, and a single word too long for the line as a lack of width. Without
    // wrapping neither side is limited, and only line breaks in the text start new lines.
    if (label->wordWrap())
        need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).size();
    else
        need = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text).size();
    if (need.width() > room.width() || need.height() > room.height())
        faults << QStringLiteral("%1: text needs %2x%3, has %4x%5")
                      .arg(Describe(label))
                      .arg(need.width())
                      .arg(need.height())
                      .arg(room.width())
                      .arg(room.height());
}

void CheckButton(QAbstractButton* button, QStringList& faults) {
    if (button->text().isEmpty())
        return;
    const QFontMetrics fm(button->font());
    const QString text = Plain(button->text());
    // `need` is what the text and any icon take, and `room` what the style leaves for them; how
    // the room is found depends on the kind of button.
    int need = fm.horizontalAdvance(text);
    int room = 0;
    QStyle* style = button->style();
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        // The style subtracts its own frame, and the menu flag set above lets it allow for the
        // menu arrow where it draws one.
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull())
            need += push->iconSize().width() + 4;
        // The label is drawn inside the button's frame margins.
        need += style->pixelMetric(QStyle::PM_ButtonMargin, &option, push);
    } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        // The contents rectangle leaves out the box or circle, so the text can be compared with it
        // directly.
        room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                                     button)
                   .width();
    } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
        // These buttons show an icon or an arrow instead of their text, so the text's width does
        // not matter.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->arrowType() != Qt::NoArrow)
            return;
        // The frame is taken off on both sides, and two more pixels with it: a button 80 wide with
        // a frame of 2 has 80 - 4 - 2 = 74 left.
        room = tool->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool) - 2;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            need += tool->iconSize().width() + 2;
    } else {
        // For any other kind of button the text's place is not known here, so no verdict is given.
        return;
    }
    if (need > room)
        faults << QStringLiteral("%1: text needs %2 pixels, has %3").arg(Describe(button)).arg(need).arg(room);
}

void CheckGroupBox(const QGroupBox* group, QStringList& faults) {
    if (group->title().isEmpty())
        return;
    // A title of 90 pixels needs 106 with the 16 for the indents, and 126 when the group has a
    // check box beside its title.
    const QFontMetrics fm(group->font());
    // The title stands inside the frame, indented from both sides.
    const int need = fm.horizontalAdvance(Plain(group->title())) + 16 + (group->isCheckable() ? 20 : 0);
    if (need > group->width())
        faults << QStringLiteral("%1: title needs %2 pixels, has %3").arg(Describe(group)).arg(need).arg(group->width());
}

// The view serves only to name the fault, since a header by itself would not tell which table it
// belongs to.
void CheckHeader(const QHeaderView* header, const QWidget* view, QStringList& faults) {
    if (header->orientation() != Qt::Horizontal || !header->isVisible())
        return;
    QAbstractItemModel* model = header->model();
    if (!model)
        return;
    const QFontMetrics fm(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Titles and widths are both asked for by logical index, so they still belong together after
    // the user has moved columns.
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QString title = model->headerData(logical, Qt::Horizontal).toString();
        if (title.isEmpty())
            continue;
        // With a margin of 4, a title of 60 pixels needs 68. The column that shows the sort arrow
        // also needs the arrow's width and one more margin.
        int need = fm.horizontalAdvance(title) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            need += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        const int room = header->sectionSize(logical);
        if (need > room)
            faults << QStringLiteral("%1: column \"%2\" needs %3 pixels, has %4")
                          .arg(Describe(view))
                          .arg(title)
                          .arg(need)
                          .arg(room);
    }
}

bool TakesTab(const QWidget* w) {
    // The whole TabFocus value is compared because policies such as StrongFocus contain it
    // together with other bits. A widget with a focus proxy passes the focus on, so the proxy is
    // judged in its place.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !w->focusProxy() && !w->isWindow();
}

bool IsReadOnly(const QWidget* control) {
    if (!control->isEnabled())
        return true;
    // An undeclared property gives an invalid QVariant, which sets "has no such property" apart
    // from "is false". Qt's own edits declare `readOnly`; names respect case, so `ReadOnly` is a
    // different property and is asked only when the first is absent. A control with neither counts
    // as editable unless it is disabled.
    const QVariant readOnly = control->property("readOnly");
    if (readOnly.isValid())
        return readOnly.toBool();
    const QVariant own = control->property("ReadOnly");
    return own.isValid() && own.toBool();
}

}  // namespace

// Tells whether a user can see that the control refuses changes. Being disabled is enough, since
// the style draws that by itself; an enabled control must first be read-only in fact.
bool LooksReadOnly(const QWidget* control) {
    if (!control->isEnabled())
        return true;
    if (!IsReadOnly(control))
        return false;
    // An edit that refuses typing shows the window's colour where an editable one shows white.
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control)) {
        const QPalette& palette = control->palette();
        // The comparison is with the application's default palette for this kind of widget, so it
        // follows the theme in use rather than a fixed white.
        return palette.color(QPalette::Base) != QApplication::palette(control).color(QPalette::Base);
    }
    // For the other kinds of control no particular look is asked for.
    return true;
}

std::vector<QWidget*> ControlsNamedByRight(QWidget* screen, const TScreenRight& right) {
    std::vector<QWidget*> named;
    const QString screenClass = QString::fromLatin1(screen->metaObject()->className());
    // A right whose object is the screen's class names a widget by its object name; any other
    // right names a table column and is matched through the data bindings below. Names are
    // compared without regard to case throughout.
    if (right.object.compare(screenClass, Qt::CaseInsensitive) == 0) {
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->objectName().compare(right.subObject, Qt::CaseInsensitive) == 0)
                named.push_back(w);
        return named;
    }
    QString table = right.object;
    QString column = right.subObject;
    // With $FIELD the object holds both parts: "MEMBER.LAST_NAME" becomes table MEMBER and column
    // LAST_NAME. Otherwise the object is the table and the sub-object the column, or $MASTER for
    // every column of the table.
    if (right.subObject.compare(QLatin1String("$FIELD"), Qt::CaseInsensitive) == 0) {
        const int dot = right.object.indexOf(u'.');
        table = right.object.left(dot);
        column = right.object.mid(dot + 1);
    }
    const bool wholeTable = column.compare(QLatin1String("$MASTER"), Qt::CaseInsensitive) == 0;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        TDataBinding binding;
        // Controls without a binding, or whose binding has no field at the moment, cannot be
        // matched to a column and are passed over.
        if (!ReadDataBinding(w, binding) || !binding.Field())
            continue;
        // The field's origin is used because it names the table and column the value comes from.
        const QString origin = binding.Field()->Origin();
        const int dot = origin.indexOf(u'.');
        const QString fieldTable = dot < 0 ? origin : origin.left(dot);
        const QString fieldColumn = dot < 0 ? origin : origin.mid(dot + 1);
        if (fieldTable.compare(table, Qt::CaseInsensitive) == 0 &&
            (wholeTable || fieldColumn.compare(column, Qt::CaseInsensitive) == 0))
            named.push_back(w);
    }
    return named;
}

QStringList ScreenLayoutFaults(QWidget* screen, const std::vector<TScreenRight>& rights) {
    QStringList faults;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // A child that is a window of its own, such as a dialog, is not laid out inside this
        // screen.
        if (w->isWindow() || !Shown(w, screen))
            continue;
        const bool inner = InnerPart(w, screen);
        // A widget with no room gets only that fault; otherwise its place in the parent is tested
        // with one pixel of tolerance on each side, so at x = 0 in a parent 200 wide a child may
        // be 201 wide but not 202. A scroll box's content is exempt, as it is meant to be larger
        // than its view.
        if (!inner && (w->height() <= 0 || w->width() <= 0) && !qobject_cast<QScrollBar*>(w))
            faults << QStringLiteral("%1: shown with no room (%2x%3)").arg(Describe(w)).arg(w->width()).arg(w->height());
        else if (!inner && w->parentWidget() && !ScrollBoxOfContent(w) &&
                 !QRect(QPoint(0, 0), w->parentWidget()->size()).adjusted(-1, -1, 1, 1).contains(w->geometry()))
            faults << QStringLiteral("%1: reaches out of %2").arg(Describe(w), Describe(w->parentWidget()));
        // Headers are inner parts of their table, yet their titles are the screen's own text, so
        // they alone go on to the text checks.
        if (inner && !qobject_cast<QHeaderView*>(w))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            CheckLabel(label, faults);
            if (label->buddy() && !Shown(label->buddy(), screen))
                faults << QStringLiteral("%1: shown beside a hidden control").arg(Describe(label));
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            CheckButton(button, faults);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            CheckGroupBox(group, faults);
        else if (auto* header = qobject_cast<QHeaderView*>(w))
            CheckHeader(header, header->parentWidget(), faults);
    }
    // Tab stops: walk the focus chain as the Tab key does.
    QWidget* w = screen->nextInFocusChain();
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the screen. Widgets outside the screen are skipped, and the guard bounds the walk should the
    // screen never come round again.
    for (int guard = 0; w && w != screen && guard < 5000; ++guard, w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !TakesTab(w) || !Shown(w, screen))
            continue;
        if (SeenRect(w, screen).isEmpty())
            faults << QStringLiteral("%1: a tab stop that cannot be seen").arg(Describe(w));
    }
    // The flags are bits: 1 asks for the control to be hidden and 2 for it to be read-only. A
    // right with flags 3 is put through both tests.
    for (const TScreenRight& right : rights) {
        if (right.flags & 1) {
            for (QWidget* control : ControlsNamedByRight(screen, right))
                if (Shown(control, screen))
                    faults << QStringLiteral("%1: shown under a hidden right on %2 %3")
                                  .arg(Describe(control), right.object, right.subObject);
        }
        if ((right.flags & 2) == 0)
            continue;
        // Hidden controls are tested here too. A control gets at most one fault per right: its
        // look is judged only once it really is read-only.
        for (QWidget* control : ControlsNamedByRight(screen, right)) {
            if (!IsReadOnly(control))
                faults << QStringLiteral("%1: editable under a read-only right on %2 %3")
                              .arg(Describe(control), right.object, right.subObject);
            else if (!LooksReadOnly(control))
                faults << QStringLiteral("%1: read-only but looks editable").arg(Describe(control));
        }
    }
    return faults;
}

void SaveScreenPng(QWidget* screen, const QString& name) {
    // Without this variable no picture is written, so an ordinary test run leaves no files behind.
    const QString folder = qEnvironmentVariable("OSTRIVO_SCREEN_PNG_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    screen->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void RunScreenCase(TScreenStage& stage, const TScreenCase& screenCase) {
    // The rights are laid down before the login, so that they are already in place when it runs.
    for (const TScreenRight& right : screenCase.rights)
        stage.AddRight(right.object, right.subObject, right.flags);
    stage.Login();
    int inspected = 0;
    screenCase.run(stage, [&](QWidget* screen) {
        ++inspected;
        QApplication::processEvents();
        const QStringList faults = ScreenLayoutFaults(screen, screenCase.rights);
        // EXPECT lets the case go on after a fault, so the picture of a faulty screen is saved as
        // well and any later screens are still checked.
        EXPECT_TRUE(faults.isEmpty()) << screenCase.name << " at " << screen->width() << "x" << screen->height()
                                      << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        SaveScreenPng(screen, QString::fromLatin1(screenCase.name) + (inspected > 1 ? QString::number(inspected) : QString()));
    });
    // A case that never hands over a screen would otherwise pass without having checked anything.
    EXPECT_GT(inspected, 0) << screenCase.name << " never came to be inspected";
}
