/*
 * Closes the data sets found below its parent object, from Loaded or on request.
 */
#include "components/utilities/tvnDataHelp.h"

#include "platform/data/DataSet.h"

TtvnDataFormHelper::TtvnDataFormHelper(QObject* owner) : QObject(owner) {}

void TtvnDataFormHelper::Loaded() {
    if (AutoClose)
        CloseAllDataSets();
}

void TtvnDataFormHelper::CloseAllDataSets() {
    if (!parent())
        return;
    // The search covers every level below the parent, not just its direct children.
    for (QObject* child : parent()->findChildren<QObject*>())
        if (auto* ds = dynamic_cast<TDataSet*>(child))
            ds->Close();
}
