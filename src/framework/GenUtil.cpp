/*
 * Finds open forms by class name, and by caption too when asked, through one shared object that is
 * made on first use and deleted when the application quits.
 */
#include "framework/GenUtil.h"

#include "framework/DPIUtil.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
TGenUtils* instance = nullptr;
}

TGenUtils::TGenUtils() {
    FormCreate();
}

// Clearing the pointer makes a later GenUtils() build a new object instead of returning a deleted
// one.
TGenUtils::~TGenUtils() {
    if (instance == this)
        instance = nullptr;
}

void TGenUtils::FormCreate() {
    UseCustomSuspendedStatus = false;
}

QWidget* TGenUtils::GetMeAForm(const QString& className) const {
    // Freed forms are skipped before their class name is read; the first match is returned.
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
