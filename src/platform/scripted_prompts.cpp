/*
 * Answers message boxes and file dialogs from two separate queues, first in, first out, and
 * records each request before answering it. When no answer is queued, a message box falls back to
 * the set default, then to the Enter button, then to its first button. A file dialog with nothing
 * queued is cancelled.
 */
#include "platform/scripted_prompts.h"

namespace platform {

bool offersAnswer(Buttons buttons, Answer answer) {
    switch (buttons) {
        case Buttons::Ok:
            return answer == Answer::Ok;
        case Buttons::OkCancel:
            return answer == Answer::Ok || answer == Answer::Cancel;
        case Buttons::YesNo:
            return answer == Answer::Yes || answer == Answer::No;
        case Buttons::YesNoCancel:
            return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
        case Buttons::SaveDiscardCancel:
            return answer == Answer::Save || answer == Answer::Discard || answer == Answer::Cancel;
    }
    return false;
}

Answer firstAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::SaveDiscardCancel:
            return Answer::Save;
    }
    return Answer::Ok;
}

void ScriptedPrompts::queueAnswer(Answer answer) {
    m_answers.push_back(answer);
}

void ScriptedPrompts::queueFile(std::string path) {
    QueuedFile file;
    // Only the raw path is kept; the default extension is known once a dialog's request arrives,
    // so fileDialog applies it then.
    file.typed = true;
    file.path = std::move(path);
    m_files.push_back(std::move(file));
}

void ScriptedPrompts::queueFile(std::string path, int filter) {
    queueFile(std::move(path));
    // The call above has just pushed this entry, so back() is the right one.
    m_files.back().filter = filter;
}

void ScriptedPrompts::queueFileResult(FileDialogResult result) {
    QueuedFile file;
    file.result = std::move(result);
    m_files.push_back(std::move(file));
}

void ScriptedPrompts::queueCancel() {
    queueFileResult(FileDialogResult{});
}

Answer ScriptedPrompts::message(const MessageRequest& request) {
    m_messages.push_back(request);
    // Runs after recording and before the queue is read, so the hook can find the request in
    // messages() and can still queue its answer.
    if (m_onMessage) m_onMessage(request);
    if (!m_answers.empty()) {
        Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // A default the box has no button for is passed over: Yes on an OkCancel box falls through to
    // the lines below.
    if (m_defaultAnswer && offersAnswer(request.buttons, *m_defaultAnswer)) return *m_defaultAnswer;
    if (m_pressEnter && request.defaultAnswer) return *request.defaultAnswer;
    return firstAnswer(request.buttons);
}

FileDialogResult ScriptedPrompts::fileDialog(const FileDialogRequest& request) {
    m_fileDialogs.push_back(request);
    if (m_files.empty()) return FileDialogResult{};
    QueuedFile file = std::move(m_files.front());
    m_files.pop_front();
    if (file.typed) {
        // A queued "notes" with default extension "dbf" comes back as "notes.dbf".
        FileDialogResult chosen = chosenFile(std::move(file.path), request.defaultExtension);
        chosen.filter = file.filter;
        return chosen;
    }
    return file.result;
}

std::vector<std::string> ScriptedPrompts::messageTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_messages.size());
    for (const MessageRequest& request : m_messages) texts.push_back(request.text);
    return texts;
}

void ScriptedPrompts::clearRecords() {
    // Only the records go; queued answers and files, the default answer and the hook stay in
    // force.
    m_messages.clear();
    m_fileDialogs.clear();
}

}  // namespace platform
