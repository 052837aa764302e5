#pragma once
// The dues fixture database with the program's edition layer as the module (TORVUEXPDuesActivityDataForm,
// or a test's subclass of it), set up as DuesModuleFixture sets up the base; and a card-number generator:
// member type "A" draws its card numbers from the code "CNUM" (one range over the generator CARD_GEN1,
// first number 1000001), type "NOGEN" has no generator code.
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "support/dues/DuesModuleFixture.h"

namespace dues::test {

template <class Module = TORVUEXPDuesActivityDataForm>
class EditionModuleFixture : public DuesModuleFixture {
protected:
    // The base fixture makes and configures the module once, through this.
    std::unique_ptr<TCustDuesActivityDataForm> MakeModule() override {
        auto made = std::make_unique<Module>();
        edition = made.get();
        return made;
    }
    void TearDown() override {
        edition = nullptr;
        DuesModuleFixture::TearDown();
    }
    // The card numbers of type "A" come from CARD_GEN1; the next draw gives `next`.
    void AddCardGenerator(int next = 1000001) {
        Exec("create generator CARD_GEN1");
        Exec(QStringLiteral("set generator CARD_GEN1 to %1").arg(next - 1));
        Exec("create procedure NEXT_CARD_NUMBER (N integer) returns (V integer) as begin V = gen_id(CARD_GEN1, :N); "
             "suspend; end");
        Exec("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')");
        Exec("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, GENERATOR_NAME, "
             "INTERVAL, FIRST) values ('CNUM', 1, 'T', 'NEXT_CARD_NUMBER', 'CARD_GEN1', 1, 1000001)");
        Exec("insert into MEMBER_TYPE_CODE (MEMBER_TYPE_CODE, GENERATOR_CODE) values ('A', 'CNUM')");
        Exec("insert into MEMBER_TYPE_CODE (MEMBER_TYPE_CODE, GENERATOR_CODE) values ('NOGEN', NULL)");
    }
    // Opens a new transaction of the member in batch 1.
    void StartFor(int memberTableId) {
        module->OpenBatch(1, false);
        ASSERT_TRUE(module->StartTransaction(memberTableId));
    }

    Module* edition = nullptr;
};

}  // namespace dues::test
