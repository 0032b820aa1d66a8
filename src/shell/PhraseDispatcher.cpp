// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhraseDispatcher.h"

#include "DispatcherHost.h"
#include "ListeningState.h"
#include "ProgramOpener.h"
#include "Speaker.h"
#include "SpokenReports.h"
#include "brain/BrainLists.h"
#include "brain/BuiltinEntries.h"
#include "core/Log.h"
#include "platform/KeySender.h"

PhraseDispatcher::PhraseDispatcher(Parts parts)
    : p_(std::move(parts)) {}

// Back to Waiting, with Listen's mark cleared through the host.
void PhraseDispatcher::goBackToWaiting() {
    p_.flags.listening = false;
    p_.flags.waiting = true;
    p_.host.setListenChecked(false);
}

// In Waiting both checks run: "stop speak" cuts the speech, and a text equal to entry 0's phrase
// answers and switches to Listening; no other entry is looked at.
void PhraseDispatcher::onPhrase(const std::string& text) {
    if (p_.flags.waiting) {
        if (text == Builtin::stopSpeak) {
            p_.speaker.stopSpeaking();
            p_.speaker.sayAndShow("Ok");
        }
        p_.brain.phrases.setSelectedIndex(0);
        if (p_.brain.phrases.count() > 0 && p_.brain.phrases.item(0) == text) {
            p_.speaker.sayAndShow("I hear you");
            p_.host.showListening();
            p_.flags.listening = true;
            p_.flags.waiting = false;
        }
        return;
    }
    // Asleep: neither flag is set, so the phrase is dropped.
    if (!p_.flags.listening)
        return;

    p_.brain.phrases.setSelectedIndex(-1);
    // An empty phrase clears every list's selection and matches no entry.
    if (text.empty()) {
        p_.brain.selectAll(-1);
        return;
    }
    // The lists may be rebuilt while pending events run inside a handler; the walk goes on over
    // whatever they hold then.
    for (int position = 0; position < p_.brain.phrases.count(); ++position) {
        if (p_.brain.phrases.item(position) != text)
            continue;
        if (handleEntry(position, text) == Next::EndEvent)
            return;
    }
}

void PhraseDispatcher::typeKeys(const std::string& notation) {
    const Status sent = p_.keys.type(notation);
    p_.speaker.stopSpeaking();
    if (!sent) {
        Log::report("typing keys", sent);
        p_.speaker.sayAndShow("I can not type that");
    } else {
        p_.speaker.sayAndShow("Yes Sir");
    }
    goBackToWaiting();
}

// Continue lets later entries with the same phrase act as well; EndEvent stops the walk. The type
// checks are separate ifs, so after a "Type" or "Read" entry acts, the stop-listen check at the
// end still applies.
PhraseDispatcher::Next PhraseDispatcher::handleEntry(int position, const std::string& text) {
    BrainLists& brain = p_.brain;
    // A hand-edited brain can lack an entry's argument or type: such an entry does nothing.
    if (!brain.arguments.hasIndex(position) || !brain.types.hasIndex(position))
        return Next::Continue;
    brain.selectAll(position);
    const std::string type = brain.types.item(position);
    const std::string argument = brain.arguments.item(position);

    if (type == "Type")
        typeKeys(argument);

    if (type == "Read") {
        if (argument == "the time") {
            p_.reports.timeReport();
            goBackToWaiting();
        } else if (argument == "the date") {
            p_.reports.dateReport();
            goBackToWaiting();
        } else if (argument == "the selected text") {
            p_.reports.ReadSelectedText();
            p_.letPendingEventsRun();
            goBackToWaiting();
        }
    }

    if (type == "Speak" && text == Builtin::stopSpeak) {
        p_.speaker.stopSpeaking();
        p_.letPendingEventsRun();
    }

    // A failed open ends the walk and leaves the state in Listening; a started one goes back to
    // Waiting.
    if (type == "Open") {
        if (!p_.opener.openProgram(argument))
            return Next::EndEvent;
        goBackToWaiting();
    } else if (type == "Speak") {
        if (text == Builtin::goToSleep) {
            p_.host.runSleepAction();
            return Next::EndEvent;
        }
        // Entry 0 is the wake phrase: heard again while Listening, it only answers and stays in
        // Listening.
        if (position == 0) {
            p_.speaker.sayAndShow("I am all.reddy listening");
            return Next::EndEvent;
        }
        p_.speaker.sayAndShow(argument);
        goBackToWaiting();
    } else if (text == Builtin::stopListen) {
        p_.speaker.say("what ever");
        p_.speaker.show("What ever");
        goBackToWaiting();
        return Next::EndEvent;
    }
    return Next::Continue;
}
