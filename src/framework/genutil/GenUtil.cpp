/*
 * Keeps the one TGenUtils object behind a file-level pointer: GenUtils() makes it at the first
 * call and ties its deletion to the application's quit. A start-up hook routes the forms' hint
 * setup through it, and two lookups search the screen's form list.
 */
#include "framework/genutil/GenUtil.h"

#include "framework/scaling/DPIUtil.h"
#include "framework/forms/FormHintSetup.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
TGenUtils* instance = nullptr;

void InstallFormHintSetup() {
    SetSetupControlHintsRoutine([](QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay,
                                   int hideAfter) {
        GenUtils().SetupControlHints(form, hintType, hintImage, delay, hideAfter);
    });
}
}  // namespace

// Qt runs the function when the application object is constructed. Registering the lambda does not
// make the general object yet; that waits for a call.
Q_COREAPP_STARTUP_FUNCTION(InstallFormHintSetup)

TGenUtils::TGenUtils() {
    FormCreate();
}

TGenUtils::~TGenUtils() {
    // Clearing the pointer makes a later GenUtils() call build a new object instead of returning
    // the deleted one.
    if (instance == this)
        instance = nullptr;
}

void TGenUtils::FormCreate() {
    UseCustomSuspendedStatus = false;
}

QWidget* TGenUtils::GetMeAForm(const QString& className) const {
    // Class names are compared as text, so a form of a derived class does not match.
    for (QWidget* form : ScreenForms())
        if (!IsFormFreed(form) && QLatin1String(form->metaObject()->className()) == className)
            return form;
    return nullptr;
}

QWidget* TGenUtils::GetMeAFormWithACaption(const QString& className, const QString& caption) const {
    for (QWidget* form : ScreenForms())
        if (!IsFormFreed(form) && QLatin1String(form->metaObject()->className()) == className &&
            form->windowTitle() == caption)
            return form;
    return nullptr;
}

TGenUtils& GenUtils() {
    if (!instance) {
        instance = new TGenUtils();
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { delete instance; });
    }
    return *instance;
}
