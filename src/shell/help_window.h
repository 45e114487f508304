// The help window: our own help pages, shipped inside the program.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace shell {

inline const QUrl kHelpIndex{QStringLiteral("qrc:/help/index.html")};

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
