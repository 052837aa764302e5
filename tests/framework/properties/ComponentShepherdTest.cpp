// Shepherds keep a name-sorted, case-insensitive list of the sheep declared on a form.
#include "framework/properties/tvnSheep.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the list back through SheepCount and SheepNameAt, so comparing the result checks the order
// and the stored spelling as well as the membership.
QStringList ListedNames(const TtvnCustomComponentShepherd& shepherd) {
    QStringList names;
    for (int i = 0; i < shepherd.SheepCount(); ++i)
        names << shepherd.SheepNameAt(i);
    return names;
}

// The name is set before the shepherd, so the sheep already carries it when it asks to be listed,
// and a clash is settled at that moment. The sheep is returned even when the shepherd refuses it;
// callers tell the two cases apart through Shepherd() or the list. The owner is the QObject parent
// and may be a different object from the shepherd's owner.
TtvnCustomSheepComponent* NewSheep(QObject* owner, const QString& name, TtvnCustomComponentShepherd* shepherd) {
    auto* sheep = new TtvnCustomSheepComponent(owner);
    sheep->SetName(name);
    sheep->SetShepherd(shepherd);
    return sheep;
}

}  // namespace

TEST(ComponentShepherd, KeepsSheepInNameOrderAndFindsThemWithoutRegardToCase) {
    QObject form;
    auto* shepherd = new TtvnCustomComponentShepherd(&form);
    for (const char* name : {"Mike", "alpha", "Zulu", "Bravo"})
        NewSheep(&form, QString::fromLatin1(name), shepherd);
    // A plain comparison by character code would give Bravo, Mike, Zulu, alpha, because capitals
    // come before small letters; the expected order holds only if case is ignored.
    EXPECT_EQ(ListedNames(*shepherd), QStringList({"alpha", "Bravo", "Mike", "Zulu"}));
    ASSERT_NE(shepherd->FindSheep(QStringLiteral("ZULU")), nullptr);
    EXPECT_EQ(shepherd->FindSheep(QStringLiteral("ZULU"))->Name(), QStringLiteral("Zulu"));
    EXPECT_EQ(shepherd->FindSheep(QStringLiteral("Yankee")), nullptr);
    EXPECT_EQ(TtvnCustomComponentShepherd(nullptr).FindSheep(QStringLiteral("alpha")), nullptr);
}

TEST(ComponentShepherd, RenamesMoveTheEntryButACaseOnlyRenameLeavesIt) {
    QObject form;
    auto* shepherd = new TtvnCustomComponentShepherd(&form);
    auto* sheep = NewSheep(&form, QStringLiteral("Alpha"), shepherd);
    NewSheep(&form, QStringLiteral("Mike"), shepherd);
    // Lowered first, so that the later check for a raised flag can be met only by the rename that
    // follows.
    sheep->SetChangedASigProp(false);

    // Without regard to case the old and new names are equal, so the entry keeps its place and its
    // old spelling "Alpha", yet the sheep still counts as changed.
    sheep->SetName(QStringLiteral("ALPHA"));
    EXPECT_EQ(ListedNames(*shepherd), QStringList({"Alpha", "Mike"}));
    EXPECT_TRUE(sheep->ChangedASigProp());
    EXPECT_EQ(shepherd->FindSheep(QStringLiteral("alpha")), sheep);

    // Zulu sorts after Mike, so the entry has to go from index 0 to index 1; left in place, it
    // would break the sorted order.
    sheep->SetName(QStringLiteral("Zulu"));
    EXPECT_EQ(ListedNames(*shepherd), QStringList({"Mike", "Zulu"}));
    EXPECT_EQ(shepherd->FindSheep(QStringLiteral("zulu")), sheep);
    EXPECT_EQ(shepherd->ChangedAName(), QStringLiteral("Zulu"));

    sheep->SetName(QString());  // ignored
    EXPECT_EQ(sheep->Name(), QStringLiteral("Zulu"));
}

TEST(ComponentShepherd, MovingASheepLeavesTheFirstListAndJoinsTheSecond) {
    QObject form;
    auto* first = new TtvnCustomComponentShepherd(&form);
    auto* second = new TtvnCustomComponentShepherd(&form);
    auto* sheep = NewSheep(&form, QStringLiteral("Roaming"), first);
    // No detaching is needed beforehand: setting a new shepherd also takes the sheep off the old
    // list. The parent component is the shepherd seen under another name, so SetParentComponent
    // below has the same effect in the other direction.
    sheep->SetShepherd(second);
    EXPECT_EQ(first->SheepCount(), 0);
    EXPECT_EQ(second->FindSheep(QStringLiteral("roaming")), sheep);
    EXPECT_EQ(sheep->GetParentComponent(), second);
    sheep->SetParentComponent(first);
    EXPECT_EQ(first->FindSheep(QStringLiteral("roaming")), sheep);
    EXPECT_EQ(second->SheepCount(), 0);
}

TEST(ComponentShepherd, ASecondSheepUnderAListedNameIsNotListed) {
    QObject formA, formB;
    // Declared last and so destroyed first: it frees the listed sheep while both forms still
    // exist, and formB then frees the refused one.
    TtvnCustomComponentShepherd shepherd;
    auto* first = NewSheep(&formA, QStringLiteral("Zoom"), &shepherd);
    NewSheep(&formB, QStringLiteral("zoom"), &shepherd);
    EXPECT_EQ(ListedNames(shepherd), QStringList({"Zoom"}));
    EXPECT_EQ(shepherd.FindSheep(QStringLiteral("ZOOM")), first);
}

// A refused sheep (its name is taken, or a second unnamed one) keeps no shepherd, so freeing it after
// the shepherd is gone calls into nothing.
TEST(ComponentShepherd, ARefusedSheepHasNoShepherdAndMayOutliveIt) {
    QObject listedForm;
    // Held by pointer, as the shepherd is, so that the test can choose the order of destruction:
    // shepherd first, refused sheep afterwards.
    auto refusedForm = std::make_unique<QObject>();
    auto shepherd = std::make_unique<TtvnCustomComponentShepherd>();
    auto* listed = NewSheep(&listedForm, QStringLiteral("Zoom"), shepherd.get());
    auto* sameName = NewSheep(refusedForm.get(), QStringLiteral("zoom"), shepherd.get());
    // An empty name takes a place like any other name. The first unnamed sheep is listed, the
    // second clashes with it, and the count comes to 2: "Zoom" and the empty name.
    auto* firstUnnamed = NewSheep(refusedForm.get(), QString(), shepherd.get());
    auto* secondUnnamed = NewSheep(refusedForm.get(), QString(), shepherd.get());
    EXPECT_EQ(listed->Shepherd(), shepherd.get());
    EXPECT_EQ(firstUnnamed->Shepherd(), shepherd.get());
    EXPECT_EQ(sameName->Shepherd(), nullptr);
    EXPECT_EQ(sameName->GetParentComponent(), nullptr);
    EXPECT_EQ(secondUnnamed->Shepherd(), nullptr);
    EXPECT_EQ(shepherd->SheepCount(), 2);
    shepherd.reset();     // frees the two listed sheep
    refusedForm.reset();  // frees the two refused ones: no call into the freed shepherd
}

TEST(ComponentShepherd, DestroyingTheShepherdFreesEverySheepLastFirst) {
    QObject form;
    auto shepherd = std::make_unique<TtvnCustomComponentShepherd>(&form);
    std::vector<QString> freed;
    std::vector<QPointer<TtvnCustomSheepComponent>> sheep;
    for (const char* name : {"A", "B", "C"}) {
        auto* one = NewSheep(&form, QString::fromLatin1(name), shepherd.get());
        // The name is copied into the handler because QObject emits destroyed from its own
        // destructor, when the sheep's part of the object is already gone and Name() could no
        // longer be called.
        QObject::connect(one, &QObject::destroyed, [&freed, n = one->Name()] { freed.push_back(n); });
        sheep.emplace_back(one);
    }
    shepherd.reset();
    EXPECT_EQ(freed, (std::vector<QString>{"C", "B", "A"}));
    for (const auto& one : sheep)
        EXPECT_TRUE(one.isNull());
}

TEST(ComponentShepherd, DestroyingASheepOrTheFormKeepsTheListConsistent) {
    auto form = std::make_unique<QObject>();
    auto* shepherd = new TtvnCustomComponentShepherd(form.get());
    auto* doomed = NewSheep(form.get(), QStringLiteral("Doomed"), shepherd);
    NewSheep(form.get(), QStringLiteral("Kept"), shepherd);
    delete doomed;
    EXPECT_EQ(ListedNames(*shepherd), QStringList({"Kept"}));
    // A sheep made before its shepherd, and one made after, both go with the form.
    auto* early = new TtvnCustomSheepComponent(form.get());
    early->SetName(QStringLiteral("Early"));
    auto* late = new TtvnCustomComponentShepherd(form.get());
    // Early is an older child of the form than its shepherd, Kept a younger one than its own.
    // Deleting the form's children in order therefore covers both a sheep that goes before its
    // shepherd and a shepherd that goes before its sheep.
    early->SetShepherd(late);
    form.reset();  // no crash, no double free
}

TEST(ComponentShepherd, CreatesSheepOfItsClassForAnOwner) {
    QObject form;
    form.setObjectName(QStringLiteral("Form1"));
    // Declared after the form, so it is destroyed first and has left the form by the time the form
    // deletes its remaining children.
    TtvnCustomComponentShepherd shepherd(&form);
    EXPECT_EQ(shepherd.SheepName(), QStringLiteral("CustomSheep"));
    TtvnCustomSheepComponent* sheep = shepherd.CreateaSheep(nullptr, &form, QStringLiteral("CustomSheep1"));
    ASSERT_NE(sheep, nullptr);
    EXPECT_EQ(sheep->parent(), &form);
    // OwnerName gives the class name of the owner, not its object name "Form1".
    EXPECT_EQ(sheep->OwnerName(), QStringLiteral("QObject"));
    EXPECT_EQ(shepherd.FindSheep(QStringLiteral("customsheep1")), sheep);
    int visited = 0;
    // The two visitors add different amounts, so a total of 1 shows one visit for the form and
    // none for a null owner; a visit there would make it 11.
    shepherd.GetChildren([&](TtvnCustomSheepComponent*) { ++visited; }, &form);
    shepherd.GetChildren([&](TtvnCustomSheepComponent*) { visited += 10; }, nullptr);
    EXPECT_EQ(visited, 1);
}
