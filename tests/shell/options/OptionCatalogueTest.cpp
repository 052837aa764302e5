// The option catalogue as a whole: names, types, defaults, groups, value sets and ranges agree with
// each other, so that every option reads its factory default without an error.
#include "shell/options/OptionCatalogue.h"

#include "framework/options/CustMainOption.h"
#include "framework/options/OptionDates.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Why a default does not read under its type; empty when it does.
QString DefaultProblem(const TOptionDeclaration& d) {
    // An empty result means that the default reads well. The caller compares with an empty string,
    // so a failed check prints the reason along with the option's name.
    const QString text = d.FactoryDefault();
    switch (d.dataType) {
    case odtString:
        return {};
    // toInt() refuses an empty text as well as one like "1.5", so a whole-number option needs a
    // real default. The converted number is ignored; only ok counts.
    case odtInteger: {
        bool ok = false;
        text.toInt(&ok);
        return ok ? QString() : QStringLiteral("not a whole number");
    }
    case odtFloat: {
        bool ok = false;
        text.toDouble(&ok);
        return ok ? QString() : QStringLiteral("not a number");
    }
    // An empty default passes for a boolean, unlike for a number. The test for empty comes first
    // because front() must not be called on an empty string.
    case odtBoolean:
        // Read by the first letter; anything but a clear yes or no is a slip.
        return text.isEmpty() || QStringLiteral("TtYyFfNn").contains(text.front()) ? QString()
                                                                                  : QStringLiteral("not a boolean");
    case odtDate:
    case odtTime:
    case odtDateTime: {
        // The parsed value is dropped. The error text is itself the answer and stays empty when
        // the date or time reads well.
        QString error;
        ParseOptionDate(text, error);
        return error;
    }
    }
    // Reached only by a type that has no case above, since each case returns.
    return QStringLiteral("unknown type");
}

}  // namespace

TEST(OptionCatalogue, NamesAreUniqueWithinALayerAndReDeclarationsChangeOnlyTheDefault) {
    QHash<QString, const TOptionDeclaration*> first;
    // One set for each layer, indexed by the layer's own value; the extra element makes olLeaf a
    // valid index.
    QSet<QString> perLayer[olLeaf + 1];
    for (const TOptionDeclaration& d : OptionCatalogue()) {
        // Names are compared in upper case, so two that differ only in case count as the same
        // option.
        const QString key = d.Name().toUpper();
        EXPECT_FALSE(perLayer[d.layer].contains(key)) << d.name << " declared twice in one layer";
        perLayer[d.layer].insert(key);
        // The map keeps the earliest declaration of a name, and each later one is compared with
        // it. The check on layers therefore also demands that the catalogue lists a name's lower
        // layer before its higher one.
        if (const TOptionDeclaration* earlier = first.value(key)) {
            EXPECT_LT(earlier->layer, d.layer) << d.name;
            EXPECT_EQ(earlier->dataType, d.dataType) << d.name;
            EXPECT_EQ(earlier->kind, d.kind) << d.name;
            EXPECT_STREQ(earlier->group, d.group) << d.name;
            // Compares the texts, not the pointers: a re-declaration with the same default would
            // have no effect.
            EXPECT_STRNE(earlier->factoryDefault, d.factoryDefault) << d.name << " re-declared without a change";
        } else {
            first.insert(key, &d);
        }
        // Asks in lower case and expects the highest layer to win: whichever declaration the loop
        // has reached, the effective one is never from a layer below it.
        EXPECT_GE(EffectiveDeclaration(d.Name().toLower())->layer, d.layer) << d.name;
    }
    // 174 + 64 + 131 + 1 items of the product, union edition, edition and leaf layers.
    EXPECT_EQ(first.size(), 370);
    EXPECT_EQ(EffectiveDeclaration(QStringLiteral("CurrentPeriodIsDefault"))->FactoryDefault(), QStringLiteral("False"));
    EXPECT_EQ(EffectiveDeclaration(QStringLiteral("DeathBenefitFeeChargeCode"))->FactoryDefault(), QStringLiteral("DB"));
    EXPECT_EQ(EffectiveDeclaration(QStringLiteral("NoSuchOption")), nullptr);
}

TEST(OptionCatalogue, EveryEffectiveDefaultReadsUnderItsTypeAndFitsItsValueSetAndRange) {
    for (const TOptionDeclaration& d : OptionCatalogue()) {
        // Only the declaration in force is checked, because a default replaced by a higher layer
        // is not the one the option reads.
        if (EffectiveDeclaration(d.Name()) != &d)
            continue;
        EXPECT_EQ(DefaultProblem(d), QString()) << d.name << " = \"" << d.factoryDefault << '"';
        // Most of the rules below are optional: null means the option has no value set, and any
        // default that reads under its type will do.
        if (const TOptionValueSet* set = ValueSetOf(d.Name())) {
            for (const QString& value : set->Values()) {
                // The listed values must be whole numbers only for an integer option; for other
                // types the check passes whatever the text is.
                bool whole = false;
                value.toInt(&whole);
                EXPECT_TRUE(d.dataType != odtInteger || whole) << d.name << " value " << value.toStdString();
            }
            // An open set also takes an empty value (nothing chosen yet).
            const bool listed = set->Values().contains(d.FactoryDefault()) || (set->open && d.FactoryDefault().isEmpty());
            EXPECT_TRUE(listed) << d.name << " = " << d.factoryDefault;
        }
        // Both ends belong to the range, so a default equal to the minimum or the maximum fits.
        if (const TOptionRange* range = RangeOf(d.Name())) {
            EXPECT_EQ(d.dataType, odtInteger) << d.name;
            const int value = d.FactoryDefault().toInt();
            EXPECT_TRUE(value >= range->minimum && value <= range->maximum) << d.name;
        }
        if (IsPeriodOption(d.Name())) {
            EXPECT_EQ(d.dataType, odtDate) << d.name;
        }
        if (d.Has(ofMayBeBlank)) {
            EXPECT_TRUE(d.Has(ofFolder)) << d.name;
        }
    }
    // The value sets and ranges name options of the catalogue or of the generic screen.
    for (const TOptionValueSet& set : OptionValueSets())
        EXPECT_NE(EffectiveDeclaration(set.name), nullptr) << set.name.toStdString();
    for (const TOptionRange& range : OptionRanges()) {
        // ZoomPercent is the one range that isn't looked up in the catalogue, as it belongs to the
        // generic screen.
        if (range.name != u"ZoomPercent") {
            EXPECT_NE(EffectiveDeclaration(range.name), nullptr) << range.name.toStdString();
        }
    }
}

TEST(OptionCatalogue, GroupsBelongToTheDeclaringLayerOrOneBelowIt) {
    for (const TOptionDeclaration& d : OptionCatalogue()) {
        if (d.Group().isEmpty())
            continue;
        // Collects the groups from the product layer up to the option's own. An edition option may
        // sit in a product group, but a product option may not use a group that only an edition
        // brings in.
        QStringList known;
        for (int layer = olProduct; layer <= d.layer; ++layer)
            known << OptionGroupsOf(TOptionLayer(layer));
        EXPECT_TRUE(known.contains(d.Group())) << d.name << " in group " << d.group;
    }
}

TEST(OptionCatalogue, SecretsAreExactlyThePasswordsAndKeys) {
    QStringList secrets;
    for (const TOptionDeclaration& d : OptionCatalogue())
        if (d.Has(ofSecret) && EffectiveDeclaration(d.Name()) == &d)
            secrets << d.Name();
    // The catalogue lists its options by declaration, so the names are sorted before comparing.
    // The sort puts capitals before small letters, which is why ExternalEmailAPIKey comes ahead of
    // ExternalEmailAccessToken in the expected list.
    secrets.sort();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(secrets, (QStringList{"AutoEmailPassword", "EmailPassword", "EndiciaPassphrase", "ExternalEmailAPIKey",
                                    "ExternalEmailAccessToken", "GoogleAPIKey", "MailPassword", "QERAStarPassword"}));
    for (const QString& name : secrets)
        EXPECT_EQ(EffectiveDeclaration(name)->dataType, odtString) << name.toStdString();
}

TEST(OptionCatalogue, NoItemHidesAGenericItemExceptTheListedNewDefaults) {
    TCustomMainOptionForm generic;
    QSet<QString> genericNames;
    // Both sides are put in upper case, so a clash that differs only in case is found too. The
    // total of 370 + 51 items on the full form relies on the two sets of names not overlapping.
    for (int i = 0; i < generic.Options->OptionCount(); ++i)
        genericNames.insert(generic.Options->OptionAt(i)->objectName().toUpper());
    for (const TOptionDeclaration& d : OptionCatalogue())
        EXPECT_FALSE(genericNames.contains(d.Name().toUpper())) << d.name;
    for (const TGenericOptionDefault& g : GenericOptionDefaults()) {
        // The qualified name calls the lookup of TtvnNoFormOptions itself, even if the class of
        // Options has its own OptionByName.
        TtvnNoFormOptionItem* item = generic.Options->TtvnNoFormOptions::OptionByName(QString::fromLatin1(g.name));
        ASSERT_NE(item, nullptr) << g.name;
        // A listed default must differ from the generic one, otherwise the entry would change
        // nothing.
        EXPECT_NE(item->FactoryDefault(), QString::fromLatin1(g.factoryDefault)) << g.name;
    }
}
