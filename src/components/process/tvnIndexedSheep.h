#pragma once
// Shepherds whose items are walked in the order of their Index rather than by name: the base of the
// process-control classes, whose questions, exception tests, actions and creation tests a batch
// process declares on its form.
#include "components/ComponentsExport.h"
#include "framework/properties/tvnSheep.h"

#include <QPointer>
#include <QString>
#include <vector>

class OSTRIVO_COMPONENTS_EXPORT TtvnCustomIndexedSheepComponent : public TtvnCustomSheepComponent {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
public:
    Q_INVOKABLE explicit TtvnCustomIndexedSheepComponent(QObject* owner = nullptr);

    int Index() const { return index_; }
    // Marks the item changed.
    void SetIndex(int index);

private:
    int index_ = 0;
};

struct OSTRIVO_COMPONENTS_EXPORT TIndexedSheepEntry {
    // The Index as six digits ("000010"): the order of the walk.
    QString Key;
    QPointer<TtvnCustomIndexedSheepComponent> Sheep;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnCustomIndexedComponentShepherd : public TtvnCustomComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnCustomIndexedComponentShepherd(QObject* owner = nullptr);

    QString GetSheepName() const override { return QStringLiteral("Sheep"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnCustomIndexedSheepComponent::staticMetaObject; }

    // Builds the index from the listed items (items of equal Index in name order).
    void InitializeIndex();
    // The index, built on the first read and kept as it is afterwards; a freed item reads as null.
    const std::vector<TIndexedSheepEntry>& Sheep();

    // The listed items of class T in Index order (freed ones left out).
    template <class T>
    std::vector<T*> SheepInOrder() {
        std::vector<T*> items;
        for (const TIndexedSheepEntry& e : Sheep())
            if (auto* item = qobject_cast<T*>(e.Sheep.data()))
                items.push_back(item);
        return items;
    }

private:
    std::vector<TIndexedSheepEntry> index_;
    bool indexInitialized_ = false;
};
