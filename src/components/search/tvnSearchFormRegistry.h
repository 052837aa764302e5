#pragma once
// Search forms are found by class name: every search form class that a search dialog may run is
// registered here, when the program starts, with a factory that makes it for its dialog.
#include "components/ComponentsExport.h"

#include <QString>
#include <functional>

class QWidget;
class TtvnDBLookupDlg;

using TSearchFormFactory = std::function<QWidget*(TtvnDBLookupDlg* owner)>;

OSTRIVO_COMPONENTS_EXPORT void RegisterSearchFormClass(const QString& className, TSearchFormFactory factory);
OSTRIVO_COMPONENTS_EXPORT void UnregisterSearchFormClass(const QString& className);
// The factory of a registered class name (any letter case); an empty function when there is none.
OSTRIVO_COMPONENTS_EXPORT TSearchFormFactory FindSearchFormClass(const QString& className);

// Registers a search form class under its meta-object class name.
template <class T>
void RegisterSearchFormClass() {
    RegisterSearchFormClass(QString::fromLatin1(T::staticMetaObject.className()),
                            [](TtvnDBLookupDlg* owner) -> QWidget* { return new T(owner); });
}
