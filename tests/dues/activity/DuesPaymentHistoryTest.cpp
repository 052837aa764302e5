// The member's history of payments taken back: rows erased, the value booked back as an "AD" credit
// for payment types of group "V" or off the dues count for "R"; the trial price for another member
// type that leaves every data set as it was; the history view of one code.
#include "support/dues/DuesPayFixture.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/DatabaseError.h"

namespace dues::test {
namespace {

// Puts a code HV with a price, payment types and history rows on top of the base fixture's member
// 7. The helpers boil data sets down to a string or a number, so that a case compares its whole
// outcome in one expectation. They read the module's own sets and not the database, which lets
// them see an erase before it is saved. Credits, HistoryRows and DuesCount leave the cursor where
// their search ended; Dump puts it back.
class DuesPaymentHistory : public DuesPayFixture {
protected:
    // The base set-up runs first, since the rows below go through its database and the calculation
    // is loaded into its module.
    void SetUp() override {
        DuesPayFixture::SetUp();
        // HV: monthly, its rate under RATE and its payment type under PAYTYPE; priced by member type.
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, FIELD_CODE, FIELD_CODE_2) "
             "values ('HV', 'M', 20, 'RATE', 'PAYTYPE')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('AD', NULL, 21)");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('HV', 1, 'T', 'TypeCalc', 'M')");
        // The price hangs on the member type alone: 30.00 for A, 12.00 for B. The member is made a
        // B below, so an erased period is worth 12.00 even where its history row carries a rate of
        // 30.
        module->ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
            "Components": [ { "Class": "TtvnCaseCalc", "Name": "TypeCalc", "LookupDatasource1": "MemberDS",
              "LookupFieldName1": "MEMBER_TYPE_CODE",
              "List": [ { "CaseValue": "A", "Constant": "30.00" }, { "CaseValue": "B", "Constant": "12.00" } ] } ] })");
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, GROUP_CODE) values ('VAC', 'V')");
        // R sits in group X on purpose: the count can then go down only because of the code
        // itself, not through group V.
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, GROUP_CODE) values ('R', 'X')");
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, GROUP_CODE) values ('CASH', 'C')");
        Exec("update MEMBER set MEMBER_TYPE_CODE = 'B' where MEMBER_TABLE_ID = 7");
        // A count of 1 is less than the two periods erased below, so the R case would reach -1
        // without the floor at 0.
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_COUNT = 1 where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    }
    // Writes one period as two rows, the payment type and the rate, so two periods make four rows.
    // The rows go to the database only: call it before Open, or close and open MemberHistoryBDS
    // afterwards as the trial price test does.
    void History(const char* period, const char* payType, const char* rate) {
        Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                            "PARAMETER_STRING) values (7, 'HV', '%1', 'PAYTYPE', '%2')")
                 .arg(QString::fromLatin1(period), QString::fromLatin1(payType)));
        Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                            "PARAMETER_STRING) values (7, 'HV', '%1', 'RATE', '%2')")
                 .arg(QString::fromLatin1(period), QString::fromLatin1(rate)));
    }
    // The AD charges as "paid|unpaid amount flags".
    std::string Credits() {
        QStringList out;
        // Paid credits come before unpaid ones, each list in its own order; with no AD charge the
        // result is an empty string.
        for (auto [list, label] : {std::pair{&module->PaidChargeBDS, "paid"}, std::pair{&module->UnpaidChargeBDS, "unpaid"}})
            for (list->First(); !list->Eof(); list->Next())
                if (list->FieldByName("CHARGE_CODE")->AsString() == "AD")
                    out << QStringLiteral("%1 %2 flags %3")
                               .arg(QString::fromLatin1(label), list->FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString())
                               .arg(list->FieldByName("CONTROL_FLAG")->AsInteger());
        return out.join(", ").toStdString();
    }
    int HistoryRows() {
        int n = 0;
        TClientDataSet& h = module->MemberHistoryBDS;
        for (h.First(); !h.Eof(); h.Next())
            n += h.FieldByName("CHARGE_CODE")->AsString() == "HV";
        return n;
    }
    int DuesCount() {
        module->PaidThruBDS->Locate("CHARGE_CODE", QStringLiteral("D"));
        return module->PaidThruBDS->FieldByName("PAID_THRU_COUNT")->AsInteger();
    }
    // Every row and field of a data set, with its change count.
    static std::string Dump(TDataSet& ds) {
        QStringList rows;
        // The walk below ends behind the last row, so the position is kept to make reading a set
        // invisible to whoever compares it.
        const int position = ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList values;
            for (int i = 0; i < ds.FieldCount(); ++i)
                values << ds.Fields()[i]->AsString();
            rows << values.join('|');
        }
        // A set without a current record, such as an empty one, has no position to go back to.
        if (position > 0)
            ds.SetRecNo(position);
        // Field values can read the same although something was logged in between; the change
        // count tells the two apart. Other kinds of data set are dumped by their values alone.
        if (auto* cds = dynamic_cast<TClientDataSet*>(&ds))
            rows << QStringLiteral("changes:%1").arg(cds->ChangeCount());
        return rows.join('\n').toStdString();
    }
};

TEST_F(DuesPaymentHistory, ErasingBooksTheValueBackByTheOldPaymentType) {
    struct Case {
        const char* what;
        const char* payType;
        bool applied, eraseValues;
        const char* credits;
        int rowsLeft, duesCount;
    };
    // Each case erases January and February. Two periods at 12.00 give two credits of -12.00; the
    // applied case differs in the list they land in and in the lowest flag bit, 7 against 6. In
    // the last case the two PAYTYPE rows go and the two RATE rows stay, and no credit is booked
    // although the group is V.
    const Case cases[] = {
        {"group V, unpaid: an AD credit per period priced for the member's type", "VAC", false, true,
         "unpaid -12.00 flags 6, unpaid -12.00 flags 6", 0, 1},
        {"group V, applied: paid credits of this payment", "VAC", true, true, "paid -12.00 flags 7, paid -12.00 flags 7", 0, 1},
        {"R: the dues count goes down by one per period, never below 0", "R", false, true, "", 0, 0},
        {"another group books nothing back", "CASH", false, true, "", 0, 1},
        {"without EraseValues only the payment types go", "VAC", false, false, "", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The erase is never saved, so the rows of the case before are still stored and would add
        // to this one's count.
        Exec("delete from MEMBER_HISTORY");
        History("2024-01-31", c.payType, "30");
        History("2024-02-29", c.payType, "30");
        Open();
        // The date is the last period erased and the 2 counts backwards from it: February, then
        // January.
        module->ErasePaymentHistory("HV", 2, c.applied, c.eraseValues, QDate(2024, 2, 29));
        EXPECT_EQ(Credits(), c.credits);
        EXPECT_EQ(HistoryRows(), c.rowsLeft);
        EXPECT_EQ(DuesCount(), c.duesCount);
        if (c.applied) {
            // An applied credit must carry the key of the open payment, as a charge paid by hand
            // does.
            for (module->PaidChargeBDS.First(); !module->PaidChargeBDS.Eof(); module->PaidChargeBDS.Next())
                if (module->PaidChargeBDS.FieldByName("CHARGE_CODE")->AsString() == "AD")
                    EXPECT_EQ(module->PaidChargeBDS.FieldByName("PAYMENT_TABLE_ID")->Value(),
                              module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->Value());
            // Both credits count towards the payment: 2 x -12 = -24.
            EXPECT_EQ(module->Balances().AppliedAmount, Money("-24"));
        }
        // Drops the credits, the erased rows and the lowered count from the cache, so that the
        // next case starts from the stored values.
        module->RevertCachedChanges();
    }
}

TEST_F(DuesPaymentHistory, AnErasesCreditsSkipAKeyTakenMeanwhileAndLeaveNoKeyDrawnAhead) {
    for (const char* period : {"2024-01-31", "2024-02-29", "2024-03-31"})
        History(period, "VAC", "30");
    Open();
    // Set after Open, so that keys drawn while opening cannot shift the numbers: the next key is
    // 501.
    Exec("set generator CHARGE_TABLE_ID to 500");
    // Another workstation writes a charge under 502 while this one has the member open.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
         "CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (502, 8, 'W', '2024-03-15', 1, 5, 'F', 0)");
    module->ErasePaymentHistory("HV", 3, false, true, QDate(2024, 3, 31));
    QStringList credits;
    for (module->UnpaidChargeBDS.First(); !module->UnpaidChargeBDS.Eof(); module->UnpaidChargeBDS.Next())
        if (module->UnpaidChargeBDS.FieldByName("CHARGE_CODE")->AsString() == "AD") {
            credits << module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsString();
            // A credit is dated on the day of the erase, not at the end of the period it gives
            // back.
            EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_DATE")->AsDate(), module->Today());
        }
    // 501..503 in one step, 502 left out; the third credit's key is drawn on its own.
    EXPECT_EQ(credits.join(',').toStdString(), "501,503,504");
    // Nothing drawn ahead outlives the erase: the next charge takes the generator's next key.
    module->SimplyMakeACharge("W", 1);
    EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 505));
}

TEST_F(DuesPaymentHistory, ATrialPriceLeavesEveryDataSetAsItWas) {
    Open();
    // A charge not yet saved gives the sets a change log and items of their own, which a careless
    // clean-up after the trial would take along.
    module->SimplyMakeACharge("W", 1);
    // The cursors are set by hand here and with Last below, so that a set merely returned to its
    // first row would be noticed.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 102));
    History("2024-01-31", "VAC", "30");
    // The history rows were written after Open, so the set is read again to hold them.
    module->MemberHistoryBDS.Close();
    module->MemberHistoryBDS.Open();
    module->MemberHistoryBDS.Last();
    module->AllChargeItemsBDS.Last();
    TClientDataSet* sets[] = {&module->UnpaidChargeBDS, &module->AllChargeItemsBDS, &module->ChargeTypeLookupBDS,
                              &module->ChargeTypeItemBDS, &module->MemberBDS, &module->MemberWorkBDS,
                              &module->MemberHistoryBDS};
    // Rows, state, current record and change log of each set.
    auto look = [](TClientDataSet& ds) {
        // Read before Dump walks the set, so it is the position the trial left and not one Dump
        // restored.
        const int position = ds.RecNo();
        return QStringLiteral("%1\nstate %2 at %3 log %4")
            .arg(QString::fromStdString(Dump(ds)))
            .arg(int(ds.State()))
            .arg(position)
            .arg(ds.SavePoint())
            .toStdString();
    };
    std::vector<std::string> before;
    for (TClientDataSet* ds : sets)
        before.push_back(look(*ds));

    // The member is stored as a B, yet type A is priced at 30; for B a quantity of 2 gives 2 x 12
    // = 24.
    EXPECT_EQ(module->ChargeAmountForMemberType("HV", "A", 1, "", QDate(2024, 3, 31)), Money("30"));
    EXPECT_EQ(module->ChargeAmountForMemberType("HV", "B", 2, "", QDate(2024, 3, 31)), Money("24"));
    EXPECT_EQ(module->ChargeAmountForMemberType("HV", "A", 1, "", QDate(2024, 3, 31)), Money("30"))
        << "a trial's items do not reach the next one";

    // Compared once after all three trials, so a trace left by any of them shows up here.
    for (size_t i = 0; i < std::size(sets); ++i)
        EXPECT_EQ(look(*sets[i]), before[i]) << sets[i]->Name().toStdString();
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger(), 102) << "the list is where it was";
    EXPECT_FALSE(module->InsideComputeChargeRoutine);
}

TEST_F(DuesPaymentHistory, TheHistoryViewFollowsTheStructureOfTheChosenCode) {
    // The order numbers run against the order of insertion. NOTE has no charge code and so belongs
    // to each code's view, while OTHER belongs to W and must stay out.
    Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER) values ('RATE', 'HV', 'Working rate', 2)");
    Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER) values ('PAYTYPE', 'HV', '', 1)");
    Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER) values ('NOTE', NULL, 'Note', NULL)");
    Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER) values ('OTHER', 'W', 'Other', 1)");
    History("2024-01-31", "VAC", "30");
    History("2024-02-29", "CASH", "31");
    Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, PARAMETER_STRING) "
         "values (7, 'W', '2024-02-29', 'OTHER', 'x')");
    Open();
    module->ReOpenMemberHistory("HV");
    TtvnParmDataset& view = module->MemberHistoryPDS;
    ASSERT_TRUE(view.Active());
    // The four HV rows fold into one record per HISTORY_DATE; the W row of the same February date
    // adds none.
    EXPECT_EQ(view.RecordCount(), 2);
    EXPECT_EQ(view.FindField("OTHER"), nullptr) << "a field of another code";
    EXPECT_EQ(view.Fields()[0]->FieldName().toStdString(), "HISTORY_DATE");
    EXPECT_EQ(view.FieldByName("HISTORY_DATE")->DisplayWidth(), 11);
    EXPECT_EQ(view.FieldByName("RATE")->DisplayLabel().toStdString(), "Working rate");
    EXPECT_EQ(view.FieldByName("PAYTYPE")->DisplayLabel().toStdString(), "PAYTYPE") << "an empty description keeps the name";
    EXPECT_EQ(view.FieldByName("NOTE")->DisplayLabel().toStdString(), "Note") << "a field common to every code";
    EXPECT_EQ(view.FieldByName("RATE")->DisplayWidth(), 1);
    EXPECT_EQ(view.FieldByName("CalcMethodOfPayment")->DisplayLabel().toStdString(), "Payment~Method");
    for (const char* hidden : {"MEMBER_TABLE_ID", "REQUEST_DATE", "CHARGE_CODE"})
        EXPECT_FALSE(view.FieldByName(hidden)->Visible()) << hidden;
    EXPECT_TRUE(view.Eof() || view.RecNo() == view.RecordCount()) << "at its last row";

    // A code holding a quote stays one literal of the filters.
    EXPECT_NO_THROW(module->ReOpenMemberHistory("H'V) or (CHARGE_CODE IS NULL"));
    // The whole text is compared as one code, which no row bears. If its quote ended the literal,
    // the rest would be read as a condition or break the filter.
    EXPECT_EQ(module->MemberHistoryPDS.RecordCount(), 0);
}

TEST_F(DuesPaymentHistory, TheViewRefusesEditsWhileDuesArePendingAndNeverDeletesARow) {
    Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, DESCRIPTION, FIELD_ORDER) values ('RATE', 'HV', 'Rate', 1)");
    History("2024-01-31", "VAC", "30");
    Open();
    module->ReOpenMemberHistory("HV");
    TtvnParmDataset& view = module->MemberHistoryPDS;
    ASSERT_EQ(view.RecordCount(), 1);

    module->ManuallyChangingHistory = true;  // dues are charged through February, paid through December
    try {
        view.Edit();
        // FAIL would leave the test at this point; ADD_FAILURE records the miss and lets the
        // checks below run.
        ADD_FAILURE() << "the edit was let through";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message().toStdString(), "Please remove or pay any pending charges before making dues adjustments");
    }
    // The refusal has to come before the view enters its edit state, or the next Edit would start
    // from a half-open record.
    EXPECT_FALSE(view.IsEditing());
    // ProgrammerEdit lifts the check while ManuallyChangingHistory is still on.
    module->ProgrammerEdit = true;
    EXPECT_NO_THROW(view.Edit());
    view.Cancel();
    module->ProgrammerEdit = false;
    module->ManuallyChangingHistory = false;
    // With both flags off the edit passes although the dues are still pending: the check applies
    // to manual changes only.
    EXPECT_NO_THROW(view.Edit());
    view.Cancel();

    // The delete is stopped by EAbort, the silent exception. The view keeps its record, and the
    // PAYTYPE and RATE rows beneath it stay too.
    EXPECT_THROW(view.Delete(), EAbort);
    EXPECT_EQ(view.RecordCount(), 1);
    EXPECT_EQ(HistoryRows(), 2);
}

}  // namespace
}  // namespace dues::test
