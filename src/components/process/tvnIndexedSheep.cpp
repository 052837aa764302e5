/*
 * Builds the ordered list of a shepherd's items once, on the first read; InitializeIndex has to be
 * called again before later changes to the items or their Index show in it.
 */
#include "components/process/tvnIndexedSheep.h"

#include <algorithm>

TtvnCustomIndexedSheepComponent::TtvnCustomIndexedSheepComponent(QObject* owner) : TtvnCustomSheepComponent(owner) {}

void TtvnCustomIndexedSheepComponent::SetIndex(int index) {
    index_ = index;
    SetChangedASigProp(true);
}

TtvnCustomIndexedComponentShepherd::TtvnCustomIndexedComponentShepherd(QObject* owner)
    : TtvnCustomComponentShepherd(owner) {}

void TtvnCustomIndexedComponentShepherd::InitializeIndex() {
    index_.clear();
    for (int i = 0; i < SheepCount(); ++i) {
        auto* sheep = qobject_cast<TtvnCustomIndexedSheepComponent*>(SheepAt(i));
        // The keys are compared as text, so the zeros put 9 before 10 ("000009" before "000010");
        // this holds from 0 to 999999.
        if (sheep)
            index_.push_back({QStringLiteral("%1").arg(sheep->Index(), 6, 10, QLatin1Char('0')), sheep});
    }
    std::stable_sort(index_.begin(), index_.end(),
                     [](const TIndexedSheepEntry& a, const TIndexedSheepEntry& b) { return a.Key < b.Key; });
    indexInitialized_ = true;
}

const std::vector<TIndexedSheepEntry>& TtvnCustomIndexedComponentShepherd::Sheep() {
    if (!indexInitialized_)
        InitializeIndex();
    return index_;
}
