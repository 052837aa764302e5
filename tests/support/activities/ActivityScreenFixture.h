#pragma once
// The payment screen over the activity rows (ActivityRows.h), with the program's engine (payment
// activity "X") and the activity chooser the activities library installs.
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/CustomActivityForm.h"
#include "support/activities/ActivityRows.h"
#include "support/entry/PaymentScreenFixture.h"

namespace activities::test {

class ActivityScreenFixture : public entry::test::PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        AddActivityRows(*db_, QStringLiteral("X"));
        Reread();
    }
    void AddRequirement(const TRequirementRow& r) {
        AddRequirementRow(*db_, r);
        Reread();
    }
    // The engine reads the activity rows once; rows written after it did are read again.
    void Reread() {
        for (TClientDataSet* rows : {static_cast<TClientDataSet*>(&module->ActivityTypeBDS2),
                                     static_cast<TClientDataSet*>(&module->ActivityRequirementsBDS)})
            if (rows->Active()) {
                rows->Close();
                rows->Open();
            }
    }
    TCustomActivityChoiceForm& Chooser() {
        auto* chooser = dynamic_cast<TCustomActivityChoiceForm*>(form->CurrentActivityChoiceForm());
        if (!chooser)
            throw std::runtime_error("the payment screen has no activity chooser");
        return *chooser;
    }
};

}  // namespace activities::test
