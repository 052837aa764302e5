#pragma once
// Small member data sets for the letter engine's tests.
#include "comms/letters/rtf/RTFReport2.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

struct RTFMember {
    QString name;
    qint64 amountCents = 0;
    int count = 0;
};

// Data set A ("Members"): NAME, AMOUNT (money), COUNT, RATE, DUE, LAST_SEEN, ACTIVE, PHONE, CITY,
// NOTES (memo), PHOTO (picture); B ("Lines"): NAME, AMOUNT.
class RTFEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = a.FieldDefs();
        d.Add("NAME", TFieldType::ftString, 60);
        d.Add("AMOUNT", TFieldType::ftCurrency);
        d.Add("COUNT", TFieldType::ftInteger);
        d.Add("RATE", TFieldType::ftFloat);
        d.Add("DUE", TFieldType::ftDate);
        d.Add("LAST_SEEN", TFieldType::ftDate);
        d.Add("ACTIVE", TFieldType::ftBoolean);
        d.Add("PHONE", TFieldType::ftString, 10);
        d.Add("CITY", TFieldType::ftString, 30);
        d.Add("NOTES", TFieldType::ftMemo);
        d.Add("PHOTO", TFieldType::ftGraphic);
        a.SetName("Members");
        a.CreateDataSet();
        b.FieldDefs().Add("NAME", TFieldType::ftString, 20);
        b.FieldDefs().Add("AMOUNT", TFieldType::ftCurrency);
        b.SetName("Lines");
        b.CreateDataSet();
    }
    void AddA(const RTFMember& m) {
        a.Append();
        a.FieldByName("NAME")->SetAsString(m.name);
        a.FieldByName("AMOUNT")->SetAsCurrency(TMoney::FromCents(m.amountCents));
        a.FieldByName("COUNT")->SetAsInteger(m.count);
        a.Post();
    }
    void AddB(const QString& name, qint64 cents = 0) {
        b.Append();
        b.FieldByName("NAME")->SetAsString(name);
        b.FieldByName("AMOUNT")->SetAsCurrency(TMoney::FromCents(cents));
        b.Post();
    }
    QByteArray Run(const QByteArray& templ) {
        a.First();
        b.First();
        return report.Produce(templ, {&a, &b});
    }
    // The message of the run's failure; empty when it ran.
    QString Failure(const QByteArray& templ) {
        try {
            Run(templ);
        } catch (const ERTFReportError& e) {
            return e.Message();
        }
        return {};
    }

    TClientDataSet a, b;
    TRTFReport2 report;
};
