/*
 * Finds, creates, shows and closes the program's screens by class name, and carries their saved
 * geometry to and from the lists of TFormLayoutLists. A request searches the open forms first; on
 * a miss the class's factory makes the form, which is then named, parented and finished before it
 * is placed and shown. Size and position travel as packed integers in decimal text, written when a
 * form closes and unpacked, rescaled and fitted to the screen when it is restored. The static
 * operations work without a registry form and without the lists, falling back to defaults or doing
 * nothing.
 */
#include "framework/registry/Formutil.h"

#include "framework/forms/WindowPlacement.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/forms/Entry.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/FormLayoutLists.h"
#include "framework/scaling/WidgetScaling.h"
#include "framework/properties/csPropertySaver.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <stdexcept>

namespace {
// Not an owning pointer: the constructor sets it and the destructor clears it, and the form's
// lifetime is decided elsewhere.
TFormUtility* instance = nullptr;

// The hourglass for the time of one registry operation, restored on every way out.
class THourglass {
public:
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so nested hourglasses are fine, but a copied one would
    // pop an entry it never pushed.
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// A class declared without Q_OBJECT reports the name of its nearest base that has it, so a screen
// needs the macro to be found, and to have its layout stored, under its own name.
QString ClassNameOf(const QObject* object) {
    return QString::fromLatin1(object->metaObject()->className());
}

QString DefaultCustomFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Custom"));
}

// Falls back from the widget's screen to the primary one, then to 640 by 480. That last width
// equals the one the sizing methods test for, so with no screen at all a form without an entry is
// maximised.
QRect ScreenRectOf(const QWidget* widget, bool workArea) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, 640, 480};
    return workArea ? screen->availableGeometry() : screen->geometry();
}

// A window's size and position are kept as two 32-bit integers of two 16-bit halves each.
int Halves(int high, int low) {
    // Both halves are limited to 0..65535, so neither spills into the other. Left 100 and top 50
    // give 100 * 65536 + 50 = 6553650. A high half of 32768 or more makes the int negative, which
    // SplitHalves undoes.
    return int((quint32(qBound(0, high, 65535)) << 16) | quint32(qBound(0, low, 65535)));
}
void SplitHalves(const QString& text, int& high, int& low) {
    // Parsed wide and then cut to 32 unsigned bits, so the text of a negative number gives back
    // its upper half: "-1673527296" becomes 2621440000, that is 40000 and 0. Empty or unreadable
    // text gives two zeros.
    const quint32 value = quint32(text.toLongLong());
    high = int(value >> 16);
    low = int(value & 0xFFFF);
}

void StoreEntry(TFormLayoutLists& lists, const QString& className, const QString& position, const QString& tag,
                const QString& size, const QString& maximized) {
    const int index = lists.IndexOf(className);
    // A new entry starts as not open, while an existing entry keeps its open flag, because saving
    // a size says nothing about whether the form should be reopened.
    if (index < 0) {
        lists.Append(className, QStringLiteral("False"), position, tag, size, maximized);
        return;
    }
    lists.FormPositions[index] = position;
    lists.FormTags[index] = tag;
    lists.FormSizes[index] = size;
    lists.FormMaximizes[index] = maximized;
}

// Compares for exactly these three classes; a class derived from one of them does not count as
// plain itself.
bool IsPlainFormClass(const QMetaObject* meta) {
    return meta == &QWidget::staticMetaObject || meta == &QDialog::staticMetaObject ||
           meta == &QMainWindow::staticMetaObject;
}

QJsonArray GeometryJson(const QRect& r) {
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}
}  // namespace

bool ConsumeSkipHeightWidthRequest(QWidget* form) {
    TFormUtility* registry = FormUtility();
    // Without a form the request stays pending for the next call. With one it is used up, even
    // when the form holds no property savers and nothing is flagged.
    if (!form || !registry || !registry->FSkipHeightWidthProperties)
        return false;
    const QList<TcsPropertySaver*> savers = form->findChildren<TcsPropertySaver*>();
    for (auto it = savers.crbegin(); it != savers.crend(); ++it)
        (*it)->FSkipHeightWidth = true;
    registry->FSkipHeightWidthProperties = false;
    return true;
}

TFormUtility::TFormUtility(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Form Utility"));
    setObjectName(QStringLiteral("FormUtility"));
    // From here on FormUtility() answers this object, so code that tests it for null starts using
    // the registry.
    instance = this;
}

TFormUtility::~TFormUtility() {
    // An object that is no longer the registered one must not clear the pointer of the one that
    // replaced it.
    if (instance == this)
        instance = nullptr;
}

TFormUtility* TFormUtility::Instance() {
    return instance;
}

// --- finding and showing

QWidget* TFormUtility::GetForm(const QString& className) {
    // Forms already marked as freed are passed over, so a screen that is on its way out does not
    // stop a new one of its class from being made.
    for (QWidget* form : ScreenForms())
        if (!IsFormFreed(form) && ClassNameOf(form) == className)
            return form;
    return nullptr;
}

bool TFormUtility::BringThisFormToFront(const QString& className) {
    QWidget* form = GetForm(className);
    if (!form)
        return false;
    // Unlike IsFormOpen, this leaves a minimised window minimised.
    QWidget* window = FormWindow(form);
    window->raise();
    window->activateWindow();
    return true;
}

bool TFormUtility::IsFormOpen(const QString& className, QWidget** formOut) {
    QWidget* form = GetForm(className);
    // Written before the early return, so a caller that passes a pointer gets null when no form is
    // open.
    if (formOut)
        *formOut = form;
    if (!form)
        return false;
    QWidget* window = FormWindow(form);
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    return true;
}

QWidget* TFormUtility::ShowForm(const QString& className, Qt::WindowState windowState, bool show, bool makeVisible) {
    bool newlyCreated = false;
    return CreateOrShowForm(className, windowState, show, newlyCreated);
    Q_UNUSED(makeVisible);
}

QWidget* TFormUtility::CreateOrShowForm(const QString& className, Qt::WindowState /*windowState*/, bool show,
                                        bool& newlyCreated) {
    // Set before anything can throw, so the caller never reads a stale value when creation fails.
    newlyCreated = false;
    QWidget* form = nullptr;
    {
        // The inner block ends the hourglass before the events are processed below, so the normal
        // cursor is back by the time queued work runs.
        THourglass hourglass;
        // The test has effects of its own: an open form is restored and raised here even when
        // `show` is false.
        if (!IsFormOpen(className, &form)) {
            form = CreateOrReadForm(className, 0);
            newlyCreated = true;
        }
        if (show) {
            QWidget* shown = GetForm(className);
            if (shown) {
                QWidget* window = FormWindow(shown);
                // Placed before it is shown, so that the window does not appear in one spot and
                // then jump to another.
                PlaceNewWindow(*window);
                window->show();
                shown->show();
                window->raise();
            }
        }
    }
    QCoreApplication::processEvents();
    return form;
}

QWidget* TFormUtility::ShowFormModally(const QString& className, Qt::WindowState /*windowState*/) {
    THourglass hourglass;
    QWidget* form = GetForm(className);
    if (!form)
        form = CreateOrReadForm(className, 0);
    // Code run during the modal wait may destroy the form; the guarded pointer then turns null,
    // where a plain one would dangle in the loop below.
    QPointer<QWidget> guard(GetForm(className));
    if (!guard)
        return form;
    // A dialog brings its own modal loop and sets its own modality, so it needs none of the steps
    // that follow.
    if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
        dialog->exec();
        return form;
    }
    // A plain form shown modally: the application waits in a loop of its own until it is hidden.
    guard->setWindowModality(Qt::ApplicationModal);
    PlaceNewWindow(*guard);
    guard->show();
    QEventLoop loop;
    // The conditions are tested again after each batch of events. The call sleeps while there are
    // none, so waiting costs no processor time. Hiding, destroying or marking the form as freed
    // ends the wait.
    while (guard && guard->isVisible() && !IsFormFreed(guard))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // The form may outlive the modal show, and a later ordinary show must not block the other
    // windows.
    if (guard)
        guard->setWindowModality(Qt::NonModal);
    return form;
}

QWidget* TFormUtility::CreateOrReadForm(const QString& className, int whichFile) {
    if (LowResources())
        throw std::runtime_error(
            "System memory and/or resources are too low to open this form. Close other applications and try again.");
    // Neither the layout nor its backup exists here, so the form comes from its factory.
    if (ReadStreamForm(className, whichFile) == 1)
        ReadStreamForm(className, 1);
    QWidget* form = CreateDefaultForm(className);
    if (qobject_cast<TEntryForm*>(form)) {
        // An entry form class seen for the first time gets an entry of zeros, which
        // SetFormSizeAndPos takes as "keep the window's own geometry". FormCount grows with it,
        // because RestoreOpenForms reads no further than that count.
        if (TFormLayoutLists* lists = TFormLayoutLists::Current(); lists && lists->IndexOf(className) < 0) {
            const QString zero = QStringLiteral("0");
            lists->Append(className, QStringLiteral("False"), zero, zero, zero, zero);
            ++lists->FormCount;
        }
    }
    return form;
}

QWidget* TFormUtility::CreateDefaultForm(const QString& className) {
    QWidget* form = CreateRegisteredForm(className);
    // The name is set before FinishFormCreation, so the finishing step already sees it, along with
    // the parent chosen below.
    form->setObjectName(MakeFormName(className));
    QWidget* main = ApplicationMainForm();
    // The main form may itself be made here and must not become its own parent. Without a main
    // form the new form stays unparented.
    if (main && form != main) {
        // An MDI child goes into the area's sub-window. Other forms without a parent are given the
        // main form, with Qt::Window passed along because setParent would otherwise embed them in
        // it as plain child widgets.
        if (QMdiArea* area = MainMDIArea(); area && IsMDIChildForm(form))
            area->addSubWindow(form);
        else if (!form->parentWidget())
            form->setParent(main, form->windowFlags() | Qt::Window);
    }
    FinishFormCreation(form);
    return form;
}

QString TFormUtility::MakeFormName(const QString& className) {
    // For example, "TEntryForm" becomes "EntryForm"; an empty class name stays empty.
    return className.mid(1);
}

// --- classes and names

QString TFormUtility::FindFormClass(const QString& className) {
    const QMetaObject* meta = RegisteredFormMetaObject(className);
    // With no meta object the ancestry cannot be checked, and the name is accepted as it stands.
    if (!meta)
        return className;
    const QMetaObject* parent = meta->superClass();
    const QMetaObject* grandparent = parent ? parent->superClass() : nullptr;
    if (parent && (IsPlainFormClass(parent) || parent == &TEntryForm::staticMetaObject))
        return className;
    // Accepts one more level below TEntryForm. If B derives from A and A from TEntryForm, both
    // pass, while a class derived from B gets the empty string, which RestoreOpenForms takes as
    // "do not open".
    if (grandparent == &TEntryForm::staticMetaObject)
        return className;
    return {};
}

bool TFormUtility::GetFormClass(const QObject* object, QString& className) {
    auto* widget = qobject_cast<const QWidget*>(object);
    // A form embedded in an MDI sub-window is not a window in Qt's sense, so it gives false.
    // `className` is left untouched on that way out.
    if (!widget || !widget->isWindow())
        return false;
    className = ClassNameOf(widget);
    return true;
}

QString TFormUtility::GetUniqueName(const QWidget* owner, const QString& className) {
    // "TwwGrid" gives Grid1, Grid2 and so on, and "TButton" gives Button1. The search covers the
    // owner's children at every depth; without an owner the first candidate is taken.
    const QString base = className.startsWith(QLatin1String("Tww")) ? className.mid(3) : className.mid(1);
    for (int i = 1;; ++i) {
        const QString candidate = base + QString::number(i);
        if (!owner || !owner->findChild<QObject*>(candidate))
            return candidate;
    }
}

void TFormUtility::GetUTCFileTimes(const QString& fileName, QDateTime& creation, QDateTime& lastAccess,
                                   QDateTime& lastWrite) {
    QFile file(fileName);
    // Opening the file serves to turn an unreadable one into an error; the times themselves are
    // read through QFileInfo by name.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QFileInfo info(fileName);
    creation = info.fileTime(QFileDevice::FileBirthTime).toUTC();
    // Some file systems keep no birth time, and Qt then returns an invalid value. The metadata
    // change time stands in, so "creation" can be later than the last write.
    if (!creation.isValid())
        creation = info.fileTime(QFileDevice::FileMetadataChangeTime).toUTC();
    lastAccess = info.fileTime(QFileDevice::FileAccessTime).toUTC();
    lastWrite = info.fileTime(QFileDevice::FileModificationTime).toUTC();
}

// --- layouts

QString TFormUtility::GetStreamFileName(const QString& className, int whichFile) {
    // Drops the last four characters, then the first, and keeps at most eight: "TCustomerForm"
    // gives "Customer" and "TInvoiceLinesForm" gives "InvoiceL". Classes that agree in those eight
    // characters map to the same file. "TDataForm" gives "Data", the one name looked up in the
    // data folder.
    const QString shortName = className.left(qMax(0, className.size() - 4)).mid(1).left(8);
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    const QString formsDir = lists ? lists->FormsDir : DefaultCustomFolder();
    const QString dataDir = lists ? lists->DataDir : DefaultCustomFolder();
    QString name = (shortName == QLatin1String("Data") ? dataDir : formsDir) + "/" + shortName;
    if (whichFile == 0)
        name += lists ? lists->FormSuffix : QStringLiteral(".TVN");
    else if (whichFile == 1)
        name += lists ? lists->BackupFormSuffix : QStringLiteral(".TV2");
    return name;
}

int TFormUtility::ReadStreamForm(const QString& /*className*/, int /*whichFile*/) {
    return 1;
}

bool TFormUtility::WriteStreamForm(QWidget* form) {
    if (!form)
        return false;
    const QString className = ClassNameOf(form);
    const QString fileName = GetStreamFileName(className, 0);
    const QString backupName = GetStreamFileName(className, 1);
    // Losing the focus lets an editor finish what it does on leaving, before the geometry is
    // collected.
    if (QWidget* focused = form->focusWidget())
        focused->clearFocus();
    QJsonArray children;
    for (QWidget* child : form->findChildren<QWidget*>()) {
        // A child without a name could not be matched to its record again, and names starting with
        // "qt_" belong to Qt's internal widgets.
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // isHidden tells whether the child itself was hidden, so children of a form that is not on
        // screen are still recorded as visible.
        children.append(QJsonObject{{"name", child->objectName()},
                                    {"class", ClassNameOf(child)},
                                    {"geometry", GeometryJson(child->geometry())},
                                    {"visible", !child->isHidden()}});
    }
    const QJsonObject layout{{"class", className},
                             {"name", form->objectName()},
                             {"caption", form->windowTitle()},
                             {"geometry", GeometryJson(form->geometry())},
                             {"children", children}};
    if (QFile::exists(fileName)) {
        // QFile::rename does not overwrite an existing file, so the old backup has to go first or
        // the current layout would not be moved.
        QFile::remove(backupName);
        QFile::rename(fileName, backupName);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(layout).toJson()) < 0) {
        MessageDlg(QStringLiteral("Error saving form file ") + fileName, mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    return true;
}

QWidget* TFormUtility::TempCreateCustomForm(const QString& className, Qt::WindowState windowState, bool show) {
    ShowForm(className, windowState, show);
    return GetForm(className);
}

// --- sizes, positions and closing

void TFormUtility::SetFormTag(QWidget* form) const {
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    if (!form || !lists)
        return;
    // A class without an entry gives tag 0. The leading `::` below picks the free function of the
    // same name, which this method hides.
    const int index = lists->IndexOf(ClassNameOf(form));
    ::SetFormTag(form, index < 0 ? 0 : lists->FormTags.value(index).toInt());
}

void TFormUtility::SetFormSizeAndPos(QWidget* form) {
    // While an MDI child is maximised nothing is placed, as moving or resizing a window would
    // disturb that state.
    if (!form || AnyMDIChildMaximized())
        return;
    const bool mdiChild = IsMDIChildForm(form);
    if (AllFormsMaximized() && mdiChild)
        return;
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    const int index = lists ? lists->IndexOf(ClassNameOf(form)) : -1;
    if (index < 0) {
        if (ScreenRectOf(form, false).width() == 640)
            MaximizeForm(form);
        return;
    }
    // The form is taken out of the count when it is an MDI child. Alone it gives 1 - 1 = 0 and is
    // maximised; with a second child open it gives 1, and the saved size is used instead.
    if (lists->FormMaximizes.value(index) == QLatin1String("1") && MDIChildCount() - (mdiChild ? 1 : 0) <= 0) {
        MaximizeForm(form);
        return;
    }
    QWidget* window = FormWindow(form);
    int left = 0, top = 0, height = 0, width = 0;
    // The halves must be read in the order SaveFormSizeandPos packs them: left and top, but height
    // before width.
    SplitHalves(lists->FormPositions.value(index), left, top);
    SplitHalves(lists->FormSizes.value(index), height, width);
    int savedPixelsPerInch = lists->FormTags.value(index).toInt();
    // 0 means that no resolution was recorded, and it would also be a zero divisor below; 96 is
    // the unscaled base.
    if (savedPixelsPerInch == 0)
        savedPixelsPerInch = 96;
    // Rescales from the saved resolution to the current one: a left of 100 saved at 96 becomes 150
    // at 144.
    left = MulDivRound(left, ZoomPixelsPerInch, savedPixelsPerInch);
    top = MulDivRound(top, ZoomPixelsPerInch, savedPixelsPerInch);
    height = MulDivRound(height, ZoomPixelsPerInch, savedPixelsPerInch);
    width = MulDivRound(width, ZoomPixelsPerInch, savedPixelsPerInch);
    // A zero counts as "nothing saved", so the window keeps its present value for that item.
    if (left == 0)
        left = window->x();
    if (top == 0)
        top = window->y();
    if (height == 0)
        height = window->height();
    if (width == 0)
        width = window->width();

    if (mdiChild && MainMDIArea()) {
        const QRect area = MainMDIArea()->viewport()->rect();
        const int availableWidth = area.width() - ScaleToZoom(10);
        const int availableHeight = area.height() - ScaleToZoom(40);
        left = qMax(left, 0);
        top = qMax(top, 0);
        if (height == 0)
            height = ScaleToZoom(600);
        if (width == 0)
            width = ScaleToZoom(800);
        // The upper limit is applied last, so in a very small area the available space wins over
        // the minimum size.
        height = qMin(qMax(height, ScaleToZoom(20)), availableHeight);
        width = qMin(qMax(width, ScaleToZoom(20)), availableWidth);
        // Moves the window back inside rather than shrinking it: with 1000 available, left 700 and
        // width 500 reach 1200, so left becomes 500. The size was limited above, so the result is
        // not negative.
        if (top + height > availableHeight)
            top = availableHeight - height;
        if (left + width > availableWidth)
            left = availableWidth - width;
    } else {
        QWidget* main = ApplicationMainForm();
        const QRect monitor = ScreenRectOf(main ? main : form, false);
        left = qBound(0, left, monitor.width());
        top = qBound(0, top, monitor.height());
        if (height <= 0)
            height = UnscaleFromZoom(main ? main->height() : monitor.height());
        if (width <= 0)
            width = UnscaleFromZoom(main ? main->width() : monitor.width());
        height = qBound(0, height, monitor.height());
        width = qBound(0, width, monitor.width());
        // Here the window is stretched to fill the monitor: on a height of 1080, top 300 and
        // height 800 reach 1100, giving top 5 and height 1075.
        if (top + height >= monitor.height()) {
            top = 5;
            height = monitor.height() - 5;
        }
        if (left + width >= monitor.width()) {
            left = 5;
            width = monitor.width() - 5;
        }
    }
    window->move(left, top);
    window->resize(width, height);
}

void TFormUtility::SaveFormSizeandPos(QWidget* form) {
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    if (!form || !lists)
        return;
    QWidget* window = FormWindow(form);
    // The packed halves hold no negative numbers, so a window partly off the left or top edge is
    // saved at 0.
    const int left = qMax(window->x(), 0);
    const int top = qMax(window->y(), 0);
    const QVariant storedPixelsPerInch = form->property("PixelsPerInch");
    int pixelsPerInch = storedPixelsPerInch.isValid() ? storedPixelsPerInch.toInt() : 96;
    // A resolution of 1 to 95 is raised to 96 and a negative one becomes 0, which
    // SetFormSizeAndPos reads as 96 again; 120 is kept.
    if (pixelsPerInch < 0)
        pixelsPerInch = 0;
    else if (pixelsPerInch > 0 && pixelsPerInch < 96)
        pixelsPerInch = 96;
    StoreEntry(*lists, ClassNameOf(form), QString::number(Halves(left, top)), QString::number(pixelsPerInch),
               QString::number(Halves(window->height(), window->width())),
               AnyMDIChildMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormUtility::SetMainFormSizeAndPos(QWidget* mainForm) {
    if (!mainForm)
        return;
    // Bit 15 of the main form's own tag forces it maximised, whatever its entry says.
    if (ComponentTag(mainForm) & 0x8000) {
        mainForm->setWindowState(Qt::WindowMaximized);
        return;
    }
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    const int index = lists ? lists->IndexOf(ClassNameOf(mainForm)) : -1;
    if (index < 0) {
        if (ScreenRectOf(mainForm, false).width() == 640) {
            mainForm->setWindowState(Qt::WindowMaximized);
            return;
        }
        // First start without an entry: a work area of 1920 by 1040 gives a window of 1870 by 940
        // at 30, 30.
        const QRect work = ScreenRectOf(mainForm, true);
        mainForm->move(30, 30);
        mainForm->resize(work.width() - 50, work.height() - 100);
        return;
    }
    if (lists->FormMaximizes.value(index) == QLatin1String("1")) {
        mainForm->setWindowState(Qt::WindowMaximized);
        return;
    }
    int left = 0, top = 0, height = 0, width = 0;
    SplitHalves(lists->FormPositions.value(index), left, top);
    SplitHalves(lists->FormSizes.value(index), height, width);
    const QRect desktop = ScreenRectOf(mainForm, false);
    left = qBound(0, left, desktop.width());
    top = qBound(0, top, desktop.height());
    height = qBound(0, height, desktop.height());
    width = qBound(0, width, desktop.width());
    // An overhanging window goes back to the edge and keeps its size: on a width of 1920, left
    // 1000 and width 1200 reach 2200, so left becomes 0. No resolution scaling is done, and the
    // entry is saved with tag 0.
    if (left + width > desktop.width())
        left = 0;
    if (top + height > desktop.height())
        top = 0;
    mainForm->move(left, top);
    mainForm->resize(width, height);
    mainForm->setWindowState(Qt::WindowNoState);
}

void TFormUtility::SaveMainFormSizeandPos(QWidget* mainForm) {
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    if (!mainForm || !lists)
        return;
    const int left = mainForm->x() > 0 ? mainForm->x() : 0;
    // A top of 0 or less is stored as 40, not as 0.
    const int top = mainForm->y() > 0 ? mainForm->y() : 40;
    StoreEntry(*lists, ClassNameOf(mainForm), QString::number(Halves(left, top)), QStringLiteral("0"),
               QString::number(Halves(mainForm->height(), mainForm->width())),
               mainForm->isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TFormUtility::AllFormsMaximized() {
    return (ApplicationTag() & 0x8000) != 0;
}

bool TFormUtility::UserSavedMaximized(const QWidget* form) const {
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    if (!form || !lists)
        return false;
    const int index = lists->IndexOf(ClassNameOf(form));
    return index >= 0 && lists->FormMaximizes.value(index) == QLatin1String("1");
}

bool TFormUtility::OkToClose(QWidget* form) {
    if (auto* entry = qobject_cast<TEntryForm*>(form)) {
        for (TDataSource* source : entry->DataSources()) {
            TDataSet* dataSet = source ? source->DataSet() : nullptr;
            // Closed data sets have no edit to settle, and data sets of other kinds are left
            // alone.
            if (!dataSet || !dataSet->Active() || !dynamic_cast<TClientDataSet*>(dataSet))
                continue;
            try {
                dataSet->CheckBrowseMode();
            } catch (...) {
                // A pending edit that cannot be posted must not keep the screen open.
            }
        }
    }
    // A form without this property reads as false, so its size is saved unless it explicitly opts
    // out.
    if (form && !form->property("CancelFormSizing").toBool())
        SaveFormSizeandPos(form);
    QCoreApplication::processEvents();
    return true;
}

void TFormUtility::RestoreOpenForms() {
    TFormLayoutLists* lists = TFormLayoutLists::Current();
    if (!lists)
        return;
    // The limit is fixed before the loop, because creating a form can append to the lists. A
    // FormCount of -1, meaning none stored, makes the loop run zero times.
    const int count = qMin<int>(lists->FormCount, lists->FormList.size());
    for (int i = 0; i < count; ++i) {
        if (lists->FormOpenList.value(i) != QLatin1String("True"))
            continue;
        const QString className = FindFormClass(lists->FormList[i]);
        if (!className.isEmpty())
            CreateOrReadForm(className, 0);
    }
}

void MaximizeMDIChildAsSaved(QWidget* form, bool cancelFormSizing) {
    // Checked first because without a registry there are no saved choices to consult, and a form
    // already maximised needs nothing.
    if (!IsMDIChildForm(form) || !FormUtility() || IsFormMaximized(form))
        return;
    if (TFormUtility::AllFormsMaximized() || (!cancelFormSizing && FormUtility()->UserSavedMaximized(form)))
        MaximizeForm(form);
}
