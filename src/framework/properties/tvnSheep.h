#pragma once
// Shepherds and their sheep: a shepherd is a non-visual component that keeps a name-sorted list of
// child components (its sheep) declared on a form, so that a form can carry a configurable list of
// items (options, process questions, ...) that code finds by name. A sheep is owned by its form like
// any other component; the shepherd only lists it, but frees it when the shepherd itself goes.
//
// Names in a shepherd's list compare without regard to case and are unique: adding a second sheep
// under a name already listed leaves the list as it was.
#include "framework/FrameworkExport.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class TtvnCustomComponentShepherd;

// A form or data module is "loading" while its components are being declared one after the other;
// some settings (an option's group, for one) are then stored without being checked, because the
// objects they are checked against may not be complete yet.
OSTRIVO_FRAMEWORK_EXPORT bool OwnerIsLoading(const QObject* component);
class OSTRIVO_FRAMEWORK_EXPORT TComponentLoadingScope {
public:
    explicit TComponentLoadingScope(QObject* owner);
    ~TComponentLoadingScope();
    TComponentLoadingScope(const TComponentLoadingScope&) = delete;
    TComponentLoadingScope& operator=(const TComponentLoadingScope&) = delete;

private:
    QObject* owner_;
    bool wasLoading_;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnCustomSheepComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(TtvnCustomComponentShepherd* Shepherd READ Shepherd WRITE SetShepherd)
    Q_PROPERTY(QString OwnerName READ OwnerName WRITE SetOwnerName)
public:
    // The owner (the form) becomes the QObject parent and frees the sheep with itself.
    Q_INVOKABLE explicit TtvnCustomSheepComponent(QObject* owner = nullptr);
    ~TtvnCustomSheepComponent() override;

    TtvnCustomComponentShepherd* Shepherd() const { return shepherd_; }
    // Leaves the old shepherd's list (if any) and joins the new one's (if given).
    void SetShepherd(TtvnCustomComponentShepherd* shepherd);
    // The class name of the owner the shepherd made the sheep for.
    const QString& OwnerName() const { return ownerName_; }
    void SetOwnerName(const QString& name) { ownerName_ = name; }

    QString Name() const { return objectName(); }
    // Renames the sheep and moves its entry in the shepherd's list. An empty name, or a rename while
    // the sheep is being destroyed, is ignored.
    void SetName(const QString& name);

    // Set by a rename: a significant property changed.
    bool ChangedASigProp() const { return changedASigProp_; }
    void SetChangedASigProp(bool changed) { changedASigProp_ = changed; }

    // In a stored form a sheep is written inside its shepherd, which is its parent component.
    bool HasParent() const { return true; }
    TtvnCustomComponentShepherd* GetParentComponent() const { return shepherd_; }
    // Ignored while the owner is loading; otherwise `parent` must be a shepherd, which becomes the
    // sheep's shepherd.
    void SetParentComponent(QObject* parent);
    // The list is always in name order; a child order has no effect.
    void SetChildOrder(int) {}

protected:
    bool Destroying() const { return destroying_; }

private:
    friend class TtvnCustomComponentShepherd;
    TtvnCustomComponentShepherd* shepherd_ = nullptr;
    QString ownerName_;
    bool changedASigProp_ = false;
    bool destroying_ = false;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnCustomComponentShepherd : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString SheepName READ SheepName)
public:
    Q_INVOKABLE explicit TtvnCustomComponentShepherd(QObject* owner = nullptr);
    // Detaches and frees every listed sheep, the last first, whoever owns it.
    ~TtvnCustomComponentShepherd() override;

    // The base name and the class of new sheep.
    virtual QString GetSheepName() const;
    virtual const QMetaObject* GetSheepClass() const;
    QString SheepName() const { return GetSheepName(); }

    // Adds (name -> sheep) unless the shepherd is being destroyed, no sheep is given, or the name is
    // already listed.
    void AddSheepToList(TtvnCustomSheepComponent* sheep);
    // Removes the entry that holds this sheep, if any.
    void RemoveASheep(TtvnCustomSheepComponent* sheep);
    // Moves the entry of the old name to the new name when the two differ other than in letter
    // case; true when the old name was found.
    bool ChangeSheepName(const QString& oldName, const QString& newName);
    // A new sheep of the class (which needs a Q_INVOKABLE constructor taking the owner), named and
    // attached to this shepherd.
    TtvnCustomSheepComponent* CreateaSheep(const QMetaObject* sheepClass, QObject* owner, const QString& name);
    // Calls `proc` for each listed sheep owned by `root`, in list order (what a stored form writes
    // inside the shepherd).
    void GetChildren(const std::function<void(TtvnCustomSheepComponent*)>& proc, const QObject* root) const;
    // The list is always in name order.
    void SetSheepIndex(TtvnCustomSheepComponent*, int) {}

    // The list, in name order.
    int SheepCount() const { return int(list_.size()); }
    TtvnCustomSheepComponent* SheepAt(int index) const { return list_[size_t(index)].sheep; }
    const QString& SheepNameAt(int index) const { return list_[size_t(index)].name; }
    // The listed sheep of that name (without regard to case), or none.
    TtvnCustomSheepComponent* FindSheep(const QString& name) const;
    int IndexOfSheep(const TtvnCustomSheepComponent* sheep) const;

    // The last new name given to a sheep.
    const QString& ChangedAName() const { return changedAName_; }

protected:
    bool Destroying() const { return destroying_; }

private:
    struct Entry {
        QString name;
        TtvnCustomSheepComponent* sheep;
    };
    // The position where `name` is or would be inserted; `found` tells which.
    size_t Find(const QString& name, bool& found) const;

    std::vector<Entry> list_;
    QString changedAName_;
    bool destroying_ = false;
};
