#pragma once
// Small helpers the units of the edition layer share: walking the module's charge store, and the
// program's own changes of a charge, which the cashier's edit rules do not judge.
#include "dues/DuesExport.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"

namespace dues::edition {

// Calls fn on every row of the charge store whose APPLIED is `applied` ("T" the paid list, "F" the
// unpaid one), on a scratch cursor, until fn answers false.
template <class Fn>
void ForEachCharge(TClientDataSet* store, const char* applied, Fn fn) {
    if (!store || !store->Active())
        return;
    TClientDataSet scratch;
    scratch.CloneCursor(*store);
    scratch.SetFiltered(false);
    scratch.CancelRange();
    for (scratch.First(); !scratch.Eof(); scratch.Next())
        if (F(scratch, "APPLIED")->AsString() == QLatin1String(applied))
            if (!fn(scratch))
                return;
}

// Marks the module's work as the program's own (programmer edit, a moving charge) for a scope; the
// flags are as they were when the scope ends, by an exception too.
class OSTRIVO_DUES_EXPORT TProgramEditScope {
public:
    explicit TProgramEditScope(TCustDuesActivityDataForm& module)
        : module_(module), programmer_(module.ProgrammerEdit), moving_(module.MovingCharge) {
        module.ProgrammerEdit = true;
        module.MovingCharge = true;
    }
    ~TProgramEditScope() {
        module_.ProgrammerEdit = programmer_;
        module_.MovingCharge = moving_;
    }
    TProgramEditScope(const TProgramEditScope&) = delete;
    TProgramEditScope& operator=(const TProgramEditScope&) = delete;

private:
    TCustDuesActivityDataForm& module_;
    bool programmer_, moving_;
};

}  // namespace dues::edition
