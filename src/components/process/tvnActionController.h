#pragma once
// The actions a batch runner looks up per process, position and field (before, after or instead of a
// record or a field), and the default action it calls for each record.
#include "components/ComponentsExport.h"
#include "components/process/tvnIndexedSheep.h"

#include <QString>
#include <functional>
#include <map>

class TField;

enum TtvnActionType { atRecord, atField };
enum TtvnActionPosition { apBefore, apAfter, apReplace };
enum TtvnActionMode { amUpdate, amInsert };

using TtvnActionEvent = std::function<void(TtvnActionMode actionMode, TField* field, QString& newValue)>;

class OSTRIVO_COMPONENTS_EXPORT TtvnAction : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnAction(QObject* owner = nullptr);

    QString FieldName;
    TtvnActionType ActionType = atRecord;
    TtvnActionPosition ActionPosition = apBefore;
    bool Active = true;
    QString ProcessCode;
    QString ProcessSubCode;
    // Called by the runner.
    TtvnActionEvent ActionEvent;

    // Code, subcode, the type's and the position's ordinal and the field name, without separators
    // (GENERIC_UPDATE10LAST_NAME).
    QString LookupKey() const;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnActionController : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnActionController(QObject* owner = nullptr);

    QString GetSheepName() const override { return QStringLiteral("Action"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnAction::staticMetaObject; }

    bool SingleActionMode = false;
    std::function<void(QObject* sender)> DefaultAction;
    bool DisableAllActions = false;
    // Kept by the runner.
    int ActionCount = 0;

    // Once until cleared; keys must be unique ("Duplicates not allowed").
    void PrepareActionLookup();
    void ClearActionLookup();
    // The action of the process and subcode, else of the process alone, else of neither; for a field
    // action of that field.
    TtvnAction* GetAction(const QString& processCode, const QString& processSubCode, TtvnActionType actionType,
                          TtvnActionPosition actionPosition, const QString& sourceFieldName);
    // Calls the default action unless actions are off or there is none; always true.
    bool Execute();

private:
    std::map<QString, TtvnAction*> byKey_;
    bool prepared_ = false;
};
