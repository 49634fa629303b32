/*
 * Replaces the message service for as long as it exists. Each Show call is kept in messages, and
 * each call consumes the front of answers while any remain.
 */
#pragma once
// Records every message box and answers from a script (then with the default button).

#include "app/MessageService.h"

#include <deque>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
    MsgButtons buttons;
    MsgIcon icon;
};

class RecordingMessageService : public IMessageService {
public:
    RecordingMessageService() { previous_ = SetMessageService(this); }
    // Restores the service that was set before, or null if that was this object itself.
    ~RecordingMessageService() override { SetMessageService(previous_ == this ? nullptr : previous_); }
    RecordingMessageService(const RecordingMessageService&) = delete;
    RecordingMessageService& operator=(const RecordingMessageService&) = delete;

    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override {
        messages.push_back({text, caption, buttons, icon});
        if (!answers.empty()) {
            MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return DefaultAnswer(buttons);
    }

    // Only the texts, in the order they were shown, for comparing against an expected list.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }

    std::vector<RecordedMessage> messages;
    std::deque<MsgAnswer> answers;

private:
    IMessageService* previous_ = nullptr;
};
