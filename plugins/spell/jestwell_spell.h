// The spelling library's interface: the functions a program looks up by
// name after loading the library. All have C linkage so that the names are
// not decorated; the edit control handed over is the Qt widget itself
// (QPlainTextEdit, QTextEdit or QLineEdit) of the same Qt the program runs.
#pragma once

#include <QtGlobal>

class QWidget;

#if defined(JESTWELL_SPELL_BUILDING)
#define JESTWELL_SPELL_API Q_DECL_EXPORT
#else
#define JESTWELL_SPELL_API Q_DECL_IMPORT
#endif

extern "C" {

// Sets the title of the spelling window and starts a new check: the words
// of an earlier "Ignore All" are forgotten and an earlier Cancel no longer
// applies. title is a zero-terminated UTF-8 text; null keeps the old title.
JESTWELL_SPELL_API void SetSpellCheckTitle(const char* title);

// Checks the control's text from the caret on. For each misspelled word the
// spelling window offers Replace, Ignore, Ignore All and Cancel; a
// replacement is made in the control's text, with undo. Returns when the
// end of the text is reached or the user cancelled; after a Cancel, further
// calls return at once until the next SetSpellCheckTitle, so one Cancel ends
// the check of every field.
JESTWELL_SPELL_API void SpellCheck(QWidget* editControl);

// Whether the check started by the last SetSpellCheckTitle has ended early:
// the user cancelled it, or no dictionary could be used (the user was told).
// 1 when it has, 0 when every field was checked to its end.
JESTWELL_SPELL_API int SpellCheckCancelled(void);

// Lets the user choose among the installed Hunspell dictionaries; the choice
// is kept for later checks. Returns 1 when a choice was stored, 0 otherwise.
JESTWELL_SPELL_API int SpellSetup(QWidget* parent);

// For tests: answers the spelling window's next questions without showing
// it. answers holds one answer per line: "replace" (the first suggestion),
// "replace:<word>", "ignore", "ignoreall" or "cancel"; when they run out,
// the answer is cancel. Null goes back to showing the window.
JESTWELL_SPELL_API void SpellSetNextAnswers(const char* answers);
}

// The types a program casts the looked-up addresses to.
using SetSpellCheckTitleFunction = void (*)(const char*);
using SpellCheckFunction = void (*)(QWidget*);
using SpellCheckCancelledFunction = int (*)();
using SpellSetupFunction = int (*)(QWidget*);
using SpellSetNextAnswersFunction = void (*)(const char*);
