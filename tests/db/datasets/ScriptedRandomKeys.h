#pragma once
// Hands out the given random keys in order while it lives, and counts how many were drawn, so a test
// knows which key each try or attempt used.
#include "db/datasets/tvnClientDS.h"

#include <gtest/gtest.h>
#include <vector>

class ScriptedRandomKeys {
public:
    explicit ScriptedRandomKeys(std::vector<int> keys) : keys_(std::move(keys)) {
        SetRandomKeySource([this] {
            if (draws_ >= keys_.size()) {
                ADD_FAILURE() << "more random keys drawn than the test expected";
                return 0;
            }
            return keys_[draws_++];
        });
    }
    ~ScriptedRandomKeys() { SetRandomKeySource({}); }
    ScriptedRandomKeys(const ScriptedRandomKeys&) = delete;
    ScriptedRandomKeys& operator=(const ScriptedRandomKeys&) = delete;

    size_t Draws() const { return draws_; }

private:
    std::vector<int> keys_;
    size_t draws_ = 0;
};
