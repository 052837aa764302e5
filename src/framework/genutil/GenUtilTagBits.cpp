#include "framework/genutil/GenUtilTagBits.h"

#include "framework/genutil/tvnLibUtils.h"

int TGenUtilsTagBits::SetTagBit(QObject* component, unsigned bit) const {
    return SetComponentTagBit(component, bit);
}

int TGenUtilsTagBits::ClearTagBit(QObject* component, unsigned bit) const {
    return ClearComponentTagBit(component, bit);
}

bool TGenUtilsTagBits::IsTagBitSet(const QObject* component, unsigned bit) const {
    return ComponentTagBitIsSet(component, bit);
}

int TGenUtilsTagBits::GetBitValue(unsigned bit) const {
    return TagBitValue(bit);
}

unsigned TGenUtilsTagBits::GetTableType(const QObject* component) const {
    for (unsigned bit : {0u, 1u, 2u, 3u, 4u, 5u, 11u})
        if (ComponentTagBitIsSet(component, bit))
            return bit;
    return 0;
}
