// The joke windows as a screen reader reads them: every control named and
// every field described, the editor's fields by the labels beside them.
#include <QAccessible>
#include <QPointer>

#include "accessible_names.h"
#include "joke_windows/display_window.h"
#include "joke_windows/joke_editor.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

using joke_windows::DisplayWindow;
using joke_windows::JokeEditor;

class JokeWindowAccessibility : public WindowTest {};

TEST_F(JokeWindowAccessibility, EveryControlIsNamedAndEveryFieldDescribed) {
    openJokes(numberedJokes({1, 2}));
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "display");
        QPointer<QWidget> window =
            editor ? static_cast<QWidget*>(JokeEditor::open(context(), 1, nullptr))
                   : static_cast<QWidget*>(DisplayWindow::open(context(), 1, nullptr));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(accessibility_test::unnamedControls(window), std::vector<std::string>{});
        delete window.data();
    }
}

TEST_F(JokeWindowAccessibility, EditorFieldsAreNamedWithoutTheirColons) {
    openJokes(numberedJokes({1}));
    QPointer<JokeEditor> editor = JokeEditor::open(context(), 1, nullptr);
    ASSERT_NE(editor, nullptr);
    const struct {
        const char* objectName;
        const char* name;
    } fields[] = {{"titleEdit", "Title"},
                  {"textEdit", "Text"},
                  {"memoEdit", "Memo"},
                  {"numberLabel", "Number"}};
    for (const auto& f : fields) {
        QWidget* w = editor->findChild<QWidget*>(QString::fromLatin1(f.objectName));
        ASSERT_NE(w, nullptr) << f.objectName;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
                  QString::fromLatin1(f.name));
    }
    // The number label says the number it shows, not only its name.
    QWidget* number = editor->findChild<QWidget*>(QStringLiteral("numberLabel"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(number)->text(QAccessible::Value),
              QStringLiteral("1"));
    // Qt on Linux reads a combo box's name from the label that points at it.
    QWidget* type = editor->findChild<QWidget*>(QStringLiteral("typeCombo"));
    ASSERT_NE(type, nullptr);
    const auto labels = QAccessible::queryAccessibleInterface(type)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Type:"));
    delete editor.data();
}

}  // namespace
}  // namespace windows_test
