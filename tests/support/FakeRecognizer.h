// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Scheduler.h"
#include "engine/Recognizer.h"

#include <string>
#include <vector>

// Records what the program asks of the recognizer; hear() raises the phrase event.
// Given a scheduler, a phrase heard is news there, as the real recognizer's posted events are.
class FakeRecognizer final : public Recognizer {
public:
    explicit FakeRecognizer(Scheduler* scheduler = nullptr)
        : scheduler_(scheduler) {}

    void deactivate() override { calls.push_back("deactivate"); }
    Status loadGrammarFromFile(const std::string& path) override {
        calls.push_back("load " + path);
        return refuseGrammar ? Status::failure("grammar refused") : Status::success();
    }
    Status activate() override {
        calls.push_back("activate");
        return Status::success();
    }
    void hear(const std::string& phrase) {
        raisePhrase(phrase);
        if (scheduler_)
            scheduler_->newsArrived();
    }

    bool refuseGrammar = false;
    std::vector<std::string> calls;

private:
    Scheduler* scheduler_;
};
