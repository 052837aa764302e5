#pragma once
// The general routines object: one process-wide object, GenUtils(), through which the program calls
// the small services every subsystem uses. Each family of routines lives in a header of its own and
// the object takes its methods over by deriving from the family's class:
//   tag bits                                  GenUtilTagBits.h
//   control properties and hints              GenUtilControlProperties.h
//   saving with retries, the activity log     GenUtilSaving.h
//   SQL and data-set helpers                  GenUtilSQL.h
//   member names, identifiers, books, status  GenUtilMembers.h
//   SSN and SIN numbers                       GenUtilSSN.h, GenUtilSSNLookup.h, GenUtilSSNConversion.h
//   files, folders, versions, the shell       GenUtilFiles.h, GenUtilShell.h
//   contract validity                         GenUtilContracts.h
//   numbers, text, dates                      GenUtilNumbers.h; query prompts GenUtilQueryPrompts.h
//   typed confirmations                       GenUtilConfirmations.h; receipt check GenUtilReceiptCheck.h
//   layout helpers and screen diagnostics     LayoutHelpers.h, ScreenDiagnostics.h
//   printing, export, pictures                GenUtilPrinting.h; labels ReportPrinting.h; photos MemberPhoto.h
// Unit-level routines of these families are plain functions of those headers and need no object.
//
// The object's own components (queries, dialogs, the hidden text-file edit) are made when first
// needed and belong to it.
#include "framework/FrameworkExport.h"
#include "framework/forms/FormStyle.h"
#include "framework/genutil/GenUtilContracts.h"
#include "framework/genutil/GenUtilControlProperties.h"
#include "framework/genutil/GenUtilFiles.h"
#include "framework/genutil/GenUtilMembers.h"
#include "framework/genutil/GenUtilNumbers.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/genutil/GenUtilSQL.h"
#include "framework/genutil/GenUtilSSNLookup.h"
#include "framework/genutil/GenUtilSaving.h"
#include "framework/genutil/GenUtilTagBits.h"

#include <QString>

class QWidget;

class OSTRIVO_FRAMEWORK_EXPORT TGenUtils : public TGenUtilsTagBits,
                  public TGenUtilsControlProperties,
                  public TGenUtilsMembers,
                  public TGenUtilsFiles,
                  public TGenUtilsContracts,
                  public TGenUtilsSaving,
                  public TGenUtilsSQL,
                  public TGenUtilsSSN,
                  public TGenUtilsNumbers,
                  public TGenUtilsPrinting {
public:
    TGenUtils();
    ~TGenUtils() override;

    // The create handler: UseCustomSuspendedStatus starts false.
    void FormCreate();
    // The close handler: the object is freed when closed.
    void FormClose(TCloseAction& action) const { action = caFree; }

    // The first form of the screen's form list whose class name is exactly `className`; null when
    // none is open.
    QWidget* GetMeAForm(const QString& className) const;
    template <class T>
    T* GetMeAForm() const { return qobject_cast<T*>(GetMeAForm(QString::fromLatin1(T::staticMetaObject.className()))); }
    // The same, also requiring the window title to be exactly `caption`.
    QWidget* GetMeAFormWithACaption(const QString& className, const QString& caption) const;
};

// The one general routines object, made at its first use and freed when the application quits.
// Loading the library makes the base forms set up their hints through its SetupControlHints.
OSTRIVO_FRAMEWORK_EXPORT TGenUtils& GenUtils();
