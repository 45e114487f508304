/*
 * Loads the spelling plug-in at run time, finds its functions by name and runs them on the fields
 * it is given. checkSpelling and setupSpelling both begin with loadSpellLibrary, which tries the
 * folders from spellLibraryFolders in order and shows one error if none works. Only the function
 * that does the requested work has to exist; the ones for the title and for cancelling are
 * optional. Each call uses a library object of its own.
 */
#include "joke_windows/spell_check.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <filesystem>

#include "jestwell_spell.h"
#include "joke_windows/window_texts.h"
#include "platform/library.h"
#include "platform/prompts.h"
#include "platform/strings.h"

// Where an installation puts the plug-in, seen from the program's folder; the
// build sets it from its install folders.
#ifndef JESTWELL_SPELL_FROM_PROGRAM
#define JESTWELL_SPELL_FROM_PROGRAM "../lib/jestwell/plugins"
#endif

namespace joke_windows {

namespace {

void showSpellSetupError(platform::Prompts& prompts, const std::string& text) {
    prompts.okBox(platform::loadString(platform::text::kSpellSetup), text, platform::Icon::Error);
}

bool loadSpellLibrary(platform::Prompts& prompts, platform::Library& library,
                      const std::string& programFolder) {
    std::vector<std::string> tried;
    std::string reason;
    // The first folder that loads wins, so a plug-in beside the program goes before the installed
    // one.
    for (const std::string& folder : spellLibraryFolders(programFolder)) {
        if (library.load(spellLibraryFileName(), folder)) return true;
        tried.push_back(library.path());
        // A library that is there but does not load says more than one that is missing.
        if (reason.empty() || QFileInfo::exists(QString::fromStdString(library.path()))) {
            // With no file in either folder, the first folder's message stays. If only the second
            // holds a file and it fails to load, its message replaces the first.
            reason = library.errorString();
        }
    }
    // Needs at least one folder to have been tried; spellLibraryFolders returns two.
    std::string places = tried.front();
    const std::string orWord = platform::translate("joke_windows::texts", " or ");
    for (std::size_t i = 1; i < tried.size(); ++i) places += orWord + tried[i];
    showSpellSetupError(
        prompts, platform::fillIn(platform::translate("joke_windows::texts",
                                                      "The spelling checker failed to load. It "
                                                      "belongs in the program's folder or its "
                                                      "library folder, as %1.\n\n%2"),
                                  {places, reason}));
    return false;
}

// Moves the caret to the start and drops any selection. A widget of another kind is left as it is.
void putCaretAtStart(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        // A new cursor made from the document stands at its beginning with nothing selected.
        plain->setTextCursor(QTextCursor(plain->document()));
    } else if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        rich->setTextCursor(QTextCursor(rich->document()));
    }
}

}  // namespace

std::vector<std::string> spellLibraryFolders(const std::string& programFolder) {
    // The ".." is folded in the text alone, without looking at the disk: with the default setting,
    // "/opt/bin" gives "/opt/lib/jestwell/plugins". An absolute setting would replace the
    // program's folder altogether.
    const std::filesystem::path installed =
        std::filesystem::path(programFolder) / JESTWELL_SPELL_FROM_PROGRAM;
    return {programFolder, installed.lexically_normal().make_preferred().string()};
}

std::string spellLibraryFileName() {
#if defined(_WIN32)
    return "jestwell_spell.dll";
#elif defined(__APPLE__)
    return "libjestwell_spell.dylib";
#else
    return "libjestwell_spell.so";
#endif
}

SpellOutcome checkSpelling(platform::Prompts& prompts, const std::vector<QWidget*>& fields,
                           const std::string& folder) {
    platform::Library library;
    if (!loadSpellLibrary(prompts, library, folder)) return SpellOutcome::LibraryMissing;

    // Done before the first field is checked. The text passed is only sure to last for the
    // duration of the call, and a library without this function is used all the same.
    if (auto setTitle = library.resolveFunction<SetSpellCheckTitleFunction>("SetSpellCheckTitle"))
        setTitle(texts::translated(texts::kMisspelledWord).c_str());

    // Looked up before any field is touched, so a library lacking it leaves every caret where it
    // was.
    auto spellCheck = library.resolveFunction<SpellCheckFunction>("SpellCheck");
    if (spellCheck == nullptr) {
        showSpellSetupError(
            prompts, platform::fillIn(platform::translate("joke_windows::texts",
                                                          "The spelling checker %1 has no check "
                                                          "function (SpellCheck), so nothing was "
                                                          "checked."),
                                      {library.path()}));
        return SpellOutcome::FunctionMissing;
    }
    // A field whose window went away during an earlier field's check is skipped.
    std::vector<QPointer<QWidget>> guarded(fields.begin(), fields.end());
    // Fields are checked in the order given, and a null entry in the list is skipped as well.
    for (const QPointer<QWidget>& field : guarded) {
        if (field.isNull()) continue;
        // Empty fields are handed over too: the library decides what to do.
        putCaretAtStart(field);
        spellCheck(field);
    }
    // A library that cannot say so is taken to have checked to the end.
    const auto cancelled =
        library.resolveFunction<SpellCheckCancelledFunction>("SpellCheckCancelled");
    // Asked once, after the last field; a cancelled check ends without the completion message.
    if (cancelled != nullptr && cancelled() != 0) return SpellOutcome::Cancelled;

    prompts.okBox(texts::translated(texts::kCheckSpelling),
                  texts::translated(texts::kSpellCheckComplete), platform::Icon::None);
    return SpellOutcome::Checked;
}

// Loading fails with the same error box as in checkSpelling, but a library without SpellSetup
// shows no message: the caller learns of it only from NoSetup.
SpellSetupOutcome setupSpelling(platform::Prompts& prompts, QWidget* parent,
                                const std::string& folder) {
    platform::Library library;
    if (!loadSpellLibrary(prompts, library, folder)) return SpellSetupOutcome::LibraryMissing;
    auto setup = library.resolveFunction<SpellSetupFunction>("SpellSetup");
    if (setup == nullptr) return SpellSetupOutcome::NoSetup;
    setup(parent);
    return SpellSetupOutcome::Done;
}

}  // namespace joke_windows
