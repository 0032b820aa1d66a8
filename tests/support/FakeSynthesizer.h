// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Scheduler.h"
#include "engine/Synthesizer.h"

#include <string>
#include <vector>

// Records every sentence and every stop; the test decides when speech starts and finishes.
// Given a scheduler, its events are news there, as the real voice's posted events are.
class FakeSynthesizer final : public Synthesizer {
public:
    explicit FakeSynthesizer(Scheduler* scheduler = nullptr)
        : scheduler_(scheduler) {}

    void speak(const std::string& text) override {
        said.push_back(text);
        log.push_back("say " + text);
        speaking = true;
    }
    void stopSpeaking() override {
        ++stops;
        log.push_back("stop");
        speaking = false;
    }
    void setIntegerSetting(int value) override { setting = value; }
    bool isSpeaking() const override { return speaking; }

    void start() {
        raiseSpeakingStarted();
        news();
    }
    void finish() {
        speaking = false;
        raiseSpeakingFinished();
        news();
    }

    std::vector<std::string> said;
    std::vector<std::string> log;
    int stops = 0;
    int setting = 0;
    bool speaking = false;

private:
    void news() {
        if (scheduler_)
            scheduler_->newsArrived();
    }
    Scheduler* scheduler_;
};
