/*
 * Builds a window for reading the HTML help compiled into the program as Qt resources. The
 * constructor registers those resources, wires the buttons to a text browser and loads the
 * contents page. After that the browser holds the current page and the history: its signals enable
 * Back and rebuild the caption from the title of the page just loaded.
 */
#include "shell/help_window.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "resources/app_icon.h"
#include "shell/translations.h"

// Outside any namespace, as the resource initialiser requires; it also
// keeps the linker from dropping the pages out of the static library.
static void initJestwellResources() {
    Q_INIT_RESOURCE(jestwell);
}

namespace shell {

// A page titled "Printing" gives "Jestwell Help - Printing". The comparison is with the translated
// caption, so a translated contents page is recognised only if its title matches that translation
// exactly.
QString helpWindowTitle(const QString& pageTitle) {
    const QString caption = HelpWindow::tr("Jestwell Help");
    // The contents page is titled like the window: its name once is enough.
    if (pageTitle.isEmpty() || pageTitle == caption) {
        return caption;
    }
    return QStringLiteral("%1 - %2").arg(caption, pageTitle);
}

QAction* closeKeysAction(QWidget* window) {
    auto* action = new QAction(window);
    action->setObjectName(QStringLiteral("closeWindowAction"));
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        // The platform's own Close keys may already include Ctrl+W; the test keeps a sequence from
        // being registered twice.
        if (!keys.contains(key)) keys.append(key);
    }
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, window, &QWidget::close);
    return action;
}

void initHelpResources() {
    initJestwellResources();
}

QUrl helpIndexPage() {
    initHelpResources();
    const QString language = translatedLanguage();
    // For the language "de" this looks for :/help/de/index.html and returns the same page as a
    // qrc: URL. The resources must be registered by then, or the lookup finds nothing and English
    // is chosen.
    if (!language.isEmpty() &&
        QFile::exists(QStringLiteral(":/help/%1/index.html").arg(language))) {
        return QUrl(QStringLiteral("qrc:/help/%1/index.html").arg(language));
    }
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    initHelpResources();
    setObjectName(QStringLiteral("help"));
    setWindowTitle(tr("Jestwell Help"));
    setWindowIcon(resources::appIcon());

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(tr("Help page"));
    m_browser->setAccessibleDescription(tr("The page of help shown; its links lead to others"));

    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* close = new QPushButton(tr("Close"), this);
    // There is no history yet; backwardAvailable switches the button from here on.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { showPage(helpIndexPage()); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(helpWindowTitle(pageTitle())); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(620, 520);
    // Being the action's parent is not enough: its shortcuts work only once it is added to a
    // widget.
    addAction(closeKeysAction(this));
    showPage(helpIndexPage());
}

void HelpWindow::showPage(const QUrl& page) {
    m_browser->setSource(page);
}

QString HelpWindow::pageTitle() const {
    return m_browser->documentTitle();
}

}  // namespace shell
