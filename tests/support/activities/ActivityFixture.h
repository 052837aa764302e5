#pragma once
// The payment fixture (the base engine, payment activity "P") with the activity rows of ActivityRows.h.
#include "support/activities/ActivityRows.h"
#include "support/dues/DuesPayFixture.h"

namespace activities::test {

class ActivityFixture : public dues::test::DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        AddActivityRows(*db_, QStringLiteral("P"));
    }
    void AddRequirement(const TRequirementRow& r) { AddRequirementRow(*db_, r); }
};

}  // namespace activities::test
