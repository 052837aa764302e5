#pragma once
// The one form registry. Every screen is obtained through it by its class name: the open form of
// that class, or a new one made by the class's registered factory (FormClassRegistry.h), so that
// each screen exists at most once. It restores a screen's saved size and position at its first show
// and stores them when it closes, in the settings form's lists (FormLayoutLists.h).
//
// The create, find and show operations are static: start-up uses them before the settings form and
// the registry form exist. The size and position operations belong to the registry form, which is
// made once after the database is open (FormUtility() is null before).
//
// Layouts: no screen opens from a stored layout (ReadStreamForm always answers 1, "no saved
// layout"). WriteStreamForm keeps what Qt can restore of a form in a layout file of our own format:
// the geometry, window title and visibility of the form and of each named child widget.
#include "framework/FrameworkExport.h"
#include "framework/forms/FormStyle.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class TDataSet;
class TDataSource;
class TField;
class TEntryForm;

class OSTRIVO_FRAMEWORK_EXPORT TFormUtility : public QWidget {
    Q_OBJECT
public:
    explicit TFormUtility(QWidget* parent = nullptr);
    ~TFormUtility() override;

    // The registry form while it exists; null before it is made and after it is destroyed.
    static TFormUtility* Instance();

    // --- finding and showing (static: usable before the registry form exists)
    // The first open form, in the screen's order, whose class name is exactly `className`.
    static QWidget* GetForm(const QString& className);
    template <class T>
    static T* GetForm() { return qobject_cast<T*>(GetForm(QString::fromLatin1(T::staticMetaObject.className()))); }
    static bool BringThisFormToFront(const QString& className);
    // True when a form of the class is open; it is brought to the front and restored when minimised.
    static bool IsFormOpen(const QString& className, QWidget** form = nullptr);
    // The open form, else a new one; shown when `show` is set. Raises EFormClassNotFound for a class
    // name that is not registered. The window state and make-visible arguments are not used.
    static QWidget* ShowForm(const QString& className, Qt::WindowState windowState = Qt::WindowNoState,
                             bool show = true, bool makeVisible = true);
    static QWidget* CreateOrShowForm(const QString& className, Qt::WindowState windowState, bool show,
                                     bool& newlyCreated);
    // Shows the form (made when not open) modally and returns it after the modal show ends.
    static QWidget* ShowFormModally(const QString& className, Qt::WindowState windowState = Qt::WindowNoState);
    // A new form of the class (`whichFile`: 0 the layout, 1 the backup; neither exists here).
    // Raises "System memory and/or resources are too low to open this form. Close other
    // applications and try again." when LowResources says so.
    static QWidget* CreateOrReadForm(const QString& className, int whichFile = 0);
    // A new form from its factory, owned by the main form when there is one, named MakeFormName.
    static QWidget* CreateDefaultForm(const QString& className);
    // The class name without its first character.
    static QString MakeFormName(const QString& className);

    // --- classes and names
    // The class's name when it is registered and is a plain form, an entry form or a direct
    // descendant of an entry form's descendant; empty otherwise. Raises EFormClassNotFound for a
    // name that is not registered.
    static QString FindFormClass(const QString& className);
    static bool GetFormClass(const QObject* object, QString& className);
    // The first of name1, name2, ... that no child of the owner bears; the name is the class name
    // without its first character, or without its first three when they are "Tww".
    static QString GetUniqueName(const QWidget* owner, const QString& className);
    // The file's creation, last access and last write times as the file system keeps them (UTC).
    // Raises std::runtime_error with the system's message when the file cannot be read.
    static void GetUTCFileTimes(const QString& fileName, QDateTime& creation, QDateTime& lastAccess,
                                QDateTime& lastWrite);

    // --- layouts
    // The layout file name of a class (0 layout, 1 backup, anything else no extension).
    static QString GetStreamFileName(const QString& className, int whichFile);
    // Always 1: there is no saved layout to read.
    static int ReadStreamForm(const QString& className, int whichFile);
    // Writes the form's layout file, keeping the previous one as the backup. False (after the error
    // message "Error saving form file " + name) when the file cannot be written.
    static bool WriteStreamForm(QWidget* form);
    // No layout is read from the table of customised forms here, so this is ShowForm followed by
    // GetForm.
    static QWidget* TempCreateCustomForm(const QString& className, Qt::WindowState windowState, bool show);

    // --- resources: there is no free-resources measure on this system
    static bool LowResources() { return false; }
    int MinimumResources = 0;
    int MaximumMemoryLoad = 100;

    // --- sizes, positions and closing
    // A one-shot request: the next form created skips its saved heights and widths.
    bool FSkipHeightWidthProperties = false;
    bool IgnoreStreamForms() const { return fReadStreamForms; }
    void SetIgnoreStreamForms(bool value) { fReadStreamForms = value; }

    // The form's Tag becomes its class's saved pixels per inch (0 without an entry).
    void SetFormTag(QWidget* form) const;
    virtual void SetFormSizeAndPos(QWidget* form);
    void SaveFormSizeandPos(QWidget* form);
    void SetMainFormSizeAndPos(QWidget* mainForm);
    void SaveMainFormSizeandPos(QWidget* mainForm);
    // Bit 15 of the application object's Tag.
    static bool AllFormsMaximized();
    bool UserSavedMaximized(const QWidget* form) const;
    // Posts or cancels pending edits of the form's client data sets, saves its size; always true.
    bool OkToClose(QWidget* form);
    // Opens every form whose entry says it was open.
    void RestoreOpenForms();
    bool SourceRecordChange(TDataSource* /*dataSource*/, TField* /*field*/) { return false; }
    void ShowRecordCount(TDataSet* /*dataSet*/) {}

private:
    bool fReadStreamForms = false;
};

// The registry form while it exists (TFormUtility::Instance()).
inline TFormUtility* FormUtility() { return TFormUtility::Instance(); }

// The load-time rule of an MDI child while the registry exists: it is maximised when every form is,
// or when the user left it maximised and its sizing is not cancelled.
OSTRIVO_FRAMEWORK_EXPORT void MaximizeMDIChildAsSaved(QWidget* form, bool cancelFormSizing);
