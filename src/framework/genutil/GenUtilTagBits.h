#pragma once
// The tag-bit family of the general routines object: TGenUtils takes these methods over by deriving
// from this class, so that callers write GenUtils.SetTagBit(control, 3).
#include "framework/FrameworkExport.h"

#include <QObject>

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsTagBits {
public:
    // SetComponentTagBit, ClearComponentTagBit and ComponentTagBitIsSet of tvnLibUtils.
    int SetTagBit(QObject* component, unsigned bit) const;
    int ClearTagBit(QObject* component, unsigned bit) const;
    bool IsTagBitSet(const QObject* component, unsigned bit) const;
    // TagBitValue.
    int GetBitValue(unsigned bit) const;
    // The first of the bits 0, 1, 2, 3, 4, 5 and 11, in that order, that is set in the component's
    // Tag; 0 when none of them is.
    unsigned GetTableType(const QObject* component) const;
};
