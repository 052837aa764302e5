#pragma once
// Adds behaviour to another component's event without taking it away: the handler that was there
// runs first, then ours. Removing the hook (or destroying it) leaves only the earlier handler
// running, without touching the event itself, so it is safe whichever of the two goes first.
#include <functional>
#include <memory>
#include <utility>

template <class... Args>
class TEventHook {
public:
    using THandler = std::function<void(Args...)>;

    TEventHook() = default;
    ~TEventHook() { Remove(); }
    TEventHook(const TEventHook&) = delete;
    TEventHook& operator=(const TEventHook&) = delete;

    // Hooks `slot`: from now on it runs its earlier handler, then `handler` while the hook lives.
    void Install(THandler& slot, THandler handler) {
        Remove();
        alive_ = std::make_shared<bool>(true);
        THandler earlier = slot;
        slot = [earlier, handler = std::move(handler), alive = alive_](Args... args) {
            if (earlier)
                earlier(args...);
            if (*alive && handler)
                handler(args...);
        };
    }
    void Remove() {
        if (alive_)
            *alive_ = false;
        alive_.reset();
    }
    bool Installed() const { return alive_ != nullptr; }

private:
    std::shared_ptr<bool> alive_;
};
