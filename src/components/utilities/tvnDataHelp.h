#pragma once
// A helper placed on a data module or form that closes the data sets its owner holds: at run time,
// once the owner is built (Loaded), when AutoClose is on, so that data sets left open while the form
// was designed start closed; and at any time through CloseAllDataSets.
#include "components/ComponentsExport.h"

#include <QObject>

class OSTRIVO_COMPONENTS_EXPORT TtvnDataFormHelper : public QObject {
    Q_OBJECT
public:
    explicit TtvnDataFormHelper(QObject* owner = nullptr);

    bool AutoClose = true;
    // The owner finished building itself.
    void Loaded();
    // Closes every data set among the owner's children.
    void CloseAllDataSets();
    // Resets the owner's queries while the form is designed; there is no designer in the running
    // program, so it does nothing here.
    void ResetAllQueries() {}
};
