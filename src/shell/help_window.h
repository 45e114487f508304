// The help window: our own help pages, shipped inside the program.
#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace shell {

// An action for the desktop's keys that close a window (Esc, Ctrl+W and the
// platform's Close key) that closes `window`.
QAction* closeKeysAction(QWidget* window);

// The contents page in the language of the program's texts where the help
// pages are translated into it, else in English. Its links lead to the
// other pages in the same language.
QUrl helpIndexPage();

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showPage(const QUrl& page);
    QString pageTitle() const;

  private:
    QTextBrowser* m_browser;
};

// The window's caption for a page of this title.
QString helpWindowTitle(const QString& pageTitle);

// Makes the help pages available; safe to call more than once.
void initHelpResources();

}  // namespace shell
