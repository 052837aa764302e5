// The event hook service over real objects: chains of handlers that call the ones below them, in any
// order of hooking and unhooking, and that clean themselves up when either side is destroyed.
#include "components/hooks/tvnSafeHookEvents.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A component with events, as the screens' controls have them.
class TProbeEdit : public QObject {
public:
    std::function<void(QStringList&)> OnEnter;
    std::function<void(int)> OnChange;
};

// A wrapper that hooks an edit's OnEnter and calls the handler below it first.
class TProbeWrapper : public QObject {
public:
    TProbeWrapper(QString name, TProbeEdit* edit, bool byName = false) : name_(std::move(name)), edit_(edit) {
        setObjectName(name_);
        std::function<void(QStringList&)> handler = [this](QStringList& log) {
            if (auto prior = EventHookMaster().PriorHook(this, edit_, &edit_->OnEnter))
                prior(log);
            log << name_;
        };
        if (byName)
            EventHookMaster().HookProc(this, edit_, QStringLiteral("OnEnter"), handler);
        else
            EventHookMaster().HookProc(this, edit_, &edit_->OnEnter, handler);
    }
    void Unhook() { EventHookMaster().UnhookProc(this, edit_, &edit_->OnEnter); }
    std::function<void(QStringList&)> Prior() const { return EventHookMaster().PriorHook(this, edit_, &edit_->OnEnter); }

    std::function<void(QStringList&)> InternalOnEnter;

private:
    QString name_;
    TProbeEdit* edit_;
};

QStringList Fire(TProbeEdit& edit) {
    QStringList log;
    if (edit.OnEnter)
        edit.OnEnter(log);
    return log;
}

class EventHooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterHookableEvent<TProbeEdit>(QStringLiteral("OnEnter"), &TProbeEdit::OnEnter);
        RegisterHookableEvent<TProbeWrapper>(QStringLiteral("InternalOnEnter"), &TProbeWrapper::InternalOnEnter);
    }
    void SetUp() override {
        edit_ = std::make_unique<TProbeEdit>();
        edit_->setObjectName(QStringLiteral("Edit1"));
        edit_->OnEnter = [](QStringList& log) { log << QStringLiteral("original"); };
    }
    int Chains() { return EventHookMaster().Hooker().ChainCount(); }
    int Hooks() { return EventHookMaster().Hooker().HookCount(edit_.get(), &edit_->OnEnter); }

    std::unique_ptr<TProbeEdit> edit_;
};

}  // namespace

TEST_F(EventHooks, EachHandlerReachesTheOneBelowItAndUnhookingAnyOneKeepsTheRest) {
    const int before = Chains();
    auto a = std::make_unique<TProbeWrapper>(QStringLiteral("A"), edit_.get());
    auto b = std::make_unique<TProbeWrapper>(QStringLiteral("B"), edit_.get());
    EXPECT_EQ(Fire(*edit_), (QStringList{"original", "A", "B"}));
    EXPECT_EQ(Hooks(), 2);

    a->Unhook();
    EXPECT_EQ(Fire(*edit_), (QStringList{"original", "B"}));
    QStringList log;
    b->Prior()(log);
    EXPECT_EQ(log, QStringList{"original"});
    EXPECT_FALSE(a->Prior());  // A has no entry any more

    b->Unhook();
    EXPECT_EQ(Fire(*edit_), QStringList{"original"});
    EXPECT_EQ(Chains(), before);  // a chain with only its first entry goes
}

TEST_F(EventHooks, HookingTwiceLeavesOneEntryAndAnEmptyOriginalComesBack) {
    edit_->OnEnter = nullptr;
    const int before = Chains();
    TProbeWrapper a(QStringLiteral("A"), edit_.get());
    EventHookMaster().HookProc(&a, edit_.get(), &edit_->OnEnter,
                               std::function<void(QStringList&)>([](QStringList& log) { log << QStringLiteral("A2"); }));
    EXPECT_EQ(Hooks(), 1);
    EXPECT_EQ(Fire(*edit_), QStringList{"A2"});
    a.Unhook();
    EXPECT_FALSE(edit_->OnEnter);
    EXPECT_EQ(Chains(), before);
}

TEST_F(EventHooks, DestroyingEitherSideDropsItsHooks) {
    const int before = Chains();
    {
        // The wrapper goes first: the handler below it is back on the event.
        auto a = std::make_unique<TProbeWrapper>(QStringLiteral("A"), edit_.get());
        auto b = std::make_unique<TProbeWrapper>(QStringLiteral("B"), edit_.get());
        a.reset();
        EXPECT_EQ(Fire(*edit_), (QStringList{"original", "B"}));
        b.reset();
        EXPECT_EQ(Fire(*edit_), QStringList{"original"});
        EXPECT_EQ(Chains(), before);
    }
    {
        // The hooked component goes first: its chains go, and the wrapper may still unhook or go.
        auto a = std::make_unique<TProbeWrapper>(QStringLiteral("A"), edit_.get());
        TProbeEdit* gone = edit_.get();
        auto other = std::make_unique<TProbeEdit>();
        EventHookMaster().HookProc(a.get(), other.get(), &other->OnChange, std::function<void(int)>([](int) {}));
        edit_.reset();
        EXPECT_EQ(Chains(), before + 1);  // the other component's chain stays
        EventHookMaster().UnhookProc(a.get(), gone, &gone->OnEnter);
        a.reset();
        EXPECT_FALSE(other->OnChange);
        EXPECT_EQ(Chains(), before);
    }
}

TEST_F(EventHooks, HooksByNameAndByAddressShareOneChain) {
    auto a = std::make_unique<TProbeWrapper>(QStringLiteral("A"), edit_.get(), /*byName=*/true);
    auto b = std::make_unique<TProbeWrapper>(QStringLiteral("B"), edit_.get());
    EXPECT_EQ(Hooks(), 2);
    EXPECT_EQ(Fire(*edit_), (QStringList{"original", "A", "B"}));
    EventHookMaster().UnhookProc(a.get(), edit_.get(), QStringLiteral("OnEnter"));
    EXPECT_EQ(Fire(*edit_), (QStringList{"original", "B"}));

    // The wrapper's own handler, registered under a name, hooked by names on both sides.
    auto c = std::make_unique<TProbeWrapper>(QStringLiteral("C"), edit_.get());
    c->Unhook();
    c->InternalOnEnter = [](QStringList& log) { log << QStringLiteral("C by name"); };
    EventHookMaster().HookProc(c.get(), edit_.get(), QStringLiteral("OnEnter"), QStringLiteral("InternalOnEnter"));
    EXPECT_EQ(Fire(*edit_), QStringList{"C by name"});
    EXPECT_EQ(Hooks(), 2);
}

TEST_F(EventHooks, MistakesAndMissingSidesAreHarmlessOrNamed) {
    TProbeWrapper a(QStringLiteral("A"), edit_.get());
    a.Unhook();
    // Never hooked: no prior handler (the assertion of old is a crash here, so it returns none).
    auto fresh = std::make_unique<TProbeEdit>();
    EXPECT_FALSE(EventHookMaster().PriorHook(&a, fresh.get(), &fresh->OnEnter));
    // A missing side does nothing.
    EventHookMaster().HookProc(nullptr, edit_.get(), &edit_->OnEnter, std::function<void(QStringList&)>());
    EventHookMaster().UnhookProc(&a, nullptr, &edit_->OnEnter);
    EXPECT_EQ(Fire(*edit_), QStringList{"original"});
    // An event name the class never registered, or one of another type, is named in the error.
    try {
        EventHookMaster().HookProc(&a, edit_.get(), QStringLiteral("OnExit"), std::function<void(QStringList&)>());
        FAIL() << "no error";
    } catch (const EEventHookError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no event named OnExit"))) << e.what();
    }
    EXPECT_THROW(EventHookMaster().HookProc(&a, edit_.get(), QStringLiteral("OnEnter"), std::function<void(int)>()),
                 EEventHookError);
}
