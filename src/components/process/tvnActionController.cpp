/*
 * Keeps a map from a joined text key to its action, so that a runner can find the action for a
 * record or field without walking the list. PrepareActionLookup has to run before GetAction, which
 * only reads the map. ClearActionLookup has to run before actions are added, freed or given other
 * keys, because the map holds plain pointers.
 */
#include "components/process/tvnActionController.h"

#include <stdexcept>

namespace {

QString Key(const QString& code, const QString& subCode, TtvnActionType type, TtvnActionPosition position,
            const QString& field) {
    return code + subCode + QString::number(int(type)) + QString::number(int(position)) + field;
}

}  // namespace

TtvnAction::TtvnAction(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}

QString TtvnAction::LookupKey() const { return Key(ProcessCode, ProcessSubCode, ActionType, ActionPosition, FieldName); }

TtvnActionController::TtvnActionController(QObject* owner) : TtvnCustomIndexedComponentShepherd(owner) {}

void TtvnActionController::PrepareActionLookup() {
    if (prepared_)
        return;
    // Built aside and moved in at the end, so a duplicate key leaves the old map and prepared_ as
    // they were.
    std::map<QString, TtvnAction*> byKey;
    for (TtvnAction* action : SheepInOrder<TtvnAction>())
        if (!byKey.emplace(action->LookupKey(), action).second)
            throw std::runtime_error("Duplicates not allowed");
    byKey_ = std::move(byKey);
    prepared_ = true;
}

void TtvnActionController::ClearActionLookup() {
    byKey_.clear();
    prepared_ = false;
}

TtvnAction* TtvnActionController::GetAction(const QString& processCode, const QString& processSubCode,
                                            TtvnActionType actionType, TtvnActionPosition actionPosition,
                                            const QString& sourceFieldName) {
    // A record action is looked up with an empty field name, so it is found only when its own
    // FieldName is empty.
    const QString field = actionType == atField ? sourceFieldName : QString();
    for (const QString& key : {Key(processCode, processSubCode, actionType, actionPosition, field),
                               Key(processCode, QString(), actionType, actionPosition, field),
                               Key(QString(), QString(), actionType, actionPosition, field)}) {
        auto it = byKey_.find(key);
        if (it != byKey_.end())
            return it->second;
    }
    return nullptr;
}

bool TtvnActionController::Execute() {
    if (!DisableAllActions && DefaultAction)
        DefaultAction(this);
    return true;
}
