/*
 * Keeps a shepherd's list and the back pointers of its sheep in step while either side is made,
 * renamed, moved or destroyed. The list is a sorted vector searched by name, whereas a sheep that
 * leaves is found by its pointer. An entry holds its own copy of the name, so a rename has to go
 * through SetName for the entry to move with it. The loading mark lives on the owner, and
 * SetParentComponent does nothing while it is set.
 */
#include "framework/properties/tvnSheep.h"

#include <QVariant>

namespace {
// Kept as a dynamic property, so any QObject can be marked as loading without a member of its own.
const char* const kLoadingProperty = "ComponentLoading";
}

// The mark is looked up on the parent, not on the component itself. Without a parent, or with a
// mark that was never set, the answer is false, because an invalid QVariant converts to false.
bool OwnerIsLoading(const QObject* component) {
    const QObject* owner = component ? component->parent() : nullptr;
    return owner && owner->property(kLoadingProperty).toBool();
}

// The earlier state is remembered so that scopes can nest: an inner scope puts back true when it
// ends, and only the outermost one ends the loading.
TComponentLoadingScope::TComponentLoadingScope(QObject* owner)
    : owner_(owner), wasLoading_(owner && owner->property(kLoadingProperty).toBool()) {
    if (owner_)
        owner_->setProperty(kLoadingProperty, true);
}

TComponentLoadingScope::~TComponentLoadingScope() {
    if (owner_)
        owner_->setProperty(kLoadingProperty, wasLoading_);
}

// --- sheep -----------------------------------------------------------------------------------------

TtvnCustomSheepComponent::TtvnCustomSheepComponent(QObject* owner) : QObject(owner) {}

TtvnCustomSheepComponent::~TtvnCustomSheepComponent() {
    destroying_ = true;
    // The form may free a sheep before its shepherd goes. An entry left behind would make the
    // shepherd's destructor delete the same sheep a second time.
    if (shepherd_)
        shepherd_->RemoveASheep(this);
    shepherd_ = nullptr;
}

void TtvnCustomSheepComponent::SetShepherd(TtvnCustomComponentShepherd* shepherd) {
    if (shepherd == shepherd_)
        return;
    if (shepherd_)
        shepherd_->RemoveASheep(this);
    shepherd_ = nullptr;
    // A shepherd that refuses the sheep (its name is taken) does not become its shepherd: the sheep
    // must not call into it later, when the shepherd may be gone.
    if (shepherd) {
        shepherd->AddSheepToList(this);
        if (shepherd->IndexOfSheep(this) >= 0)
            shepherd_ = shepherd;
    }
}

void TtvnCustomSheepComponent::SetName(const QString& name) {
    if (destroying_ || name.isEmpty())
        return;
    // Taken before the object is renamed, since the list can find the entry only under the old
    // name.
    const QString oldName = objectName();
    setObjectName(name);
    if (shepherd_ && shepherd_->IndexOfSheep(this) >= 0)
        shepherd_->ChangeSheepName(oldName, name);
    changedASigProp_ = true;
}

void TtvnCustomSheepComponent::SetParentComponent(QObject* parent) {
    if (OwnerIsLoading(this))
        return;
    if (auto* shepherd = qobject_cast<TtvnCustomComponentShepherd*>(parent))
        SetShepherd(shepherd);
}

// --- shepherd --------------------------------------------------------------------------------------

TtvnCustomComponentShepherd::TtvnCustomComponentShepherd(QObject* owner) : QObject(owner) {}

TtvnCustomComponentShepherd::~TtvnCustomComponentShepherd() {
    destroying_ = true;
    while (!list_.empty()) {
        TtvnCustomSheepComponent* sheep = list_.back().sheep;
        // The entry and the back pointer go before the delete, so that the sheep's destructor does
        // not call back into this list.
        list_.pop_back();
        sheep->shepherd_ = nullptr;
        delete sheep;
    }
}

QString TtvnCustomComponentShepherd::GetSheepName() const {
    return QStringLiteral("CustomSheep");
}

const QMetaObject* TtvnCustomComponentShepherd::GetSheepClass() const {
    return &TtvnCustomSheepComponent::staticMetaObject;
}

// Halving search for the first entry not less than the name. With "Alpha" and "Gamma" listed,
// "beta" ends at 1 with found false, which is where it would be inserted; "GAMMA" ends at 1 with
// found true.
size_t TtvnCustomComponentShepherd::Find(const QString& name, bool& found) const {
    size_t low = 0, high = list_.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        if (list_[mid].name.compare(name, Qt::CaseInsensitive) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    found = low < list_.size() && list_[low].name.compare(name, Qt::CaseInsensitive) == 0;
    return low;
}

void TtvnCustomComponentShepherd::AddSheepToList(TtvnCustomSheepComponent* sheep) {
    if (destroying_ || !sheep)
        return;
    bool found = false;
    size_t at = Find(sheep->objectName(), found);
    if (!found)
        list_.insert(list_.begin() + qsizetype(at), Entry{sheep->objectName(), sheep});
}

void TtvnCustomComponentShepherd::RemoveASheep(TtvnCustomSheepComponent* sheep) {
    int index = IndexOfSheep(sheep);
    if (index >= 0)
        list_.erase(list_.begin() + index);
}

bool TtvnCustomComponentShepherd::ChangeSheepName(const QString& oldName, const QString& newName) {
    // A change of letter case alone leaves the entry as it is: its place in the order and every
    // lookup ignore case.
    if (destroying_ || oldName.compare(newName, Qt::CaseInsensitive) == 0)
        return false;
    bool found = false;
    size_t at = Find(oldName, found);
    if (!found)
        return false;
    bool taken = false;
    size_t to = Find(newName, taken);
    // Another sheep already holds the new name: the entry stays where it is rather than being lost.
    if (!taken) {
        TtvnCustomSheepComponent* sheep = list_[at].sheep;
        list_.erase(list_.begin() + qsizetype(at));
        // The position was found with the old entry still in the list, so it drops by one when
        // that entry stood before it. Renaming A to D in A, B, C gives at 0 and to 3; after the
        // erase, D goes in at 2, behind C.
        if (to > at)
            --to;
        list_.insert(list_.begin() + qsizetype(to), Entry{newName, sheep});
    }
    changedAName_ = newName;
    return true;
}

TtvnCustomSheepComponent* TtvnCustomComponentShepherd::CreateaSheep(const QMetaObject* sheepClass, QObject* owner,
                                                                    const QString& name) {
    if (!sheepClass)
        sheepClass = GetSheepClass();
    QObject* made = sheepClass->newInstance(Q_ARG(QObject*, owner));
    auto* sheep = qobject_cast<TtvnCustomSheepComponent*>(made);
    if (!sheep) {
        delete made;
        return nullptr;
    }
    // Named before it is attached, because the list files a sheep under the name it has at that
    // moment.
    sheep->SetName(name);
    // SetName has just raised the flag, but a first name does not count as a change.
    sheep->changedASigProp_ = false;
    if (owner)
        sheep->SetOwnerName(QString::fromLatin1(owner->metaObject()->className()));
    sheep->SetShepherd(this);
    return sheep;
}

// The callback must not add, remove or rename sheep of this shepherd, as that would invalidate the
// running loop over the vector.
void TtvnCustomComponentShepherd::GetChildren(const std::function<void(TtvnCustomSheepComponent*)>& proc,
                                              const QObject* root) const {
    for (const Entry& entry : list_)
        if (entry.sheep->parent() == root)
            proc(entry.sheep);
}

TtvnCustomSheepComponent* TtvnCustomComponentShepherd::FindSheep(const QString& name) const {
    bool found = false;
    size_t at = Find(name, found);
    return found ? list_[at].sheep : nullptr;
}

int TtvnCustomComponentShepherd::IndexOfSheep(const TtvnCustomSheepComponent* sheep) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].sheep == sheep)
            return int(i);
    return -1;
}
