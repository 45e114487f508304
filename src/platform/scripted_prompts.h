// Prompts answered by a script, for tests: answers come from queues, and
// every question asked is recorded with its caption and text.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace platform {

class ScriptedPrompts : public Prompts {
  public:
    // The next message box gets this answer.
    void queueAnswer(Answer answer);
    // The next file dialog is accepted as if the user typed `path`: the
    // request's default extension is applied as the real dialog does
    // (see chosenFile), so extensionDifferent comes out as it would.
    void queueFile(std::string path);
    // The same with the filter of that index chosen.
    void queueFile(std::string path, int filter);
    // The next file dialog returns exactly this.
    void queueFileResult(FileDialogResult result);
    // The next file dialog is cancelled.
    void queueCancel();

    // With the answer queue empty: this answer when the box has such a
    // button, else the box's first button (Ok or Yes), which is also the
    // answer when none is set.
    void setDefaultAnswer(std::optional<Answer> answer) { m_defaultAnswer = answer; }
    // With the answer queue empty and no default answer set: the button
    // Enter presses (the request's default, else its first), as a user who
    // takes every default.
    void pressEnter(bool on = true) { m_pressEnter = on; }

    // Called with each message request before it is answered, for tests
    // that look at the program's state at the moment it asks.
    void setOnMessage(std::function<void(const MessageRequest&)> hook) {
        m_onMessage = std::move(hook);
    }

    Answer message(const MessageRequest& request) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;

    const std::vector<MessageRequest>& messages() const { return m_messages; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return m_fileDialogs; }
    // The texts of all message boxes asked so far, in order.
    std::vector<std::string> messageTexts() const;
    bool answersLeft() const { return !m_answers.empty() || !m_files.empty(); }
    void clearRecords();

  private:
    struct QueuedFile {
        bool typed = false;
        std::string path;
        int filter = -1;
        FileDialogResult result;
    };

    std::deque<Answer> m_answers;
    std::deque<QueuedFile> m_files;
    std::optional<Answer> m_defaultAnswer;
    bool m_pressEnter = false;
    std::function<void(const MessageRequest&)> m_onMessage;
    std::vector<MessageRequest> m_messages;
    std::vector<FileDialogRequest> m_fileDialogs;
};

// True when `answer` is one of the buttons of `buttons`.
bool offersAnswer(Buttons buttons, Answer answer);
// The answer of the first of those buttons.
Answer firstAnswer(Buttons buttons);

}  // namespace platform
