#include "platform/qt/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>

namespace platform {
namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<ButtonAnswer> buttonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {{QMessageBox::Ok, Answer::Ok}};
        case Buttons::OkCancel:
            return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::YesNo:
            return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        case Buttons::YesNoCancel:
            return {{QMessageBox::Yes, Answer::Yes},
                    {QMessageBox::No, Answer::No},
                    {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::SaveDiscardCancel:
            return {{QMessageBox::Save, Answer::Save},
                    {QMessageBox::Discard, Answer::Discard},
                    {QMessageBox::Cancel, Answer::Cancel}};
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QStringList qtFilters(const std::vector<FileFilter>& filters) {
    QStringList list;
    bool everyFile = false;
    for (const FileFilter& filter : filters) {
        // The descriptions are the program's texts, in the user's language.
        QString description =
            QCoreApplication::translate("platform::filters", filter.description.c_str());
        QString pattern = fromUtf8(filter.pattern);
        everyFile = everyFile || pattern == u'*';
        if (pattern.isEmpty() || description.contains(u'(' + pattern + u')')) {
            list << description;
        } else {
            list << description + QStringLiteral(" (") + pattern + u')';
        }
    }
    // Every file, names without a dot (a fortune file, say) included.
    if (!list.isEmpty() && !everyFile) {
        const FileFilter all = allFilesFilter();
        list << QCoreApplication::translate("platform::filters", all.description.c_str());
    }
    return list;
}

// A box is as wide as its text, and a short text under a longer caption
// left the window manager "Check...elling" to show. The title bar is taken
// to use the box's font, bold and a size larger, beside its icon and close
// box (the program's dialogs are framed by the same rule).
void keepCaptionWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QFont title = box.font();
    title.setBold(true);
    if (title.pointSizeF() > 0) title.setPointSizeF(title.pointSizeF() + 1);
    const int room = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

Answer QtPrompts::message(const MessageRequest& request) {
    // A box the main window does not own opens over the window the user is
    // working in (a joke window's question beside it, not in a screen corner).
    QWidget* owner = request.ownedByMainWindow ? m_owner.data() : QApplication::activeWindow();
    QMessageBox box(qtIcon(request.icon), fromUtf8(request.caption), fromUtf8(request.text),
                    QMessageBox::NoButton, owner);
    // File names and typed text appear in messages: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<ButtonAnswer> buttons = buttonsOf(request.buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box.addButton(buttons[i].button);
        if (i < request.buttonTexts.size()) button->setText(fromUtf8(request.buttonTexts[i]));
    }
    // The first button is the default, as in the system's message boxes,
    // unless the request names another.
    QMessageBox::StandardButton defaultButton = buttons.front().button;
    for (const ButtonAnswer& entry : buttons) {
        if (request.defaultAnswer == entry.answer) defaultButton = entry.button;
    }
    box.setDefaultButton(defaultButton);
    keepCaptionWhole(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonAnswer& entry : buttons) {
        if (clicked == box.button(entry.button)) return entry.answer;
    }
    // Closed without a button (only possible where Qt found an escape button).
    return buttons.size() == 1 ? buttons.front().answer : buttons.back().answer;
}

bool refusedAsReadOnly(const FileDialogRequest& request, const QString& path) {
    const QFileInfo info(path);
    if (!request.noReadOnlyReturn || !info.exists()) return false;
    // Marked read-only: no write permission for anyone (what the read-only
    // attribute is on Windows; it holds for root too, whom access checks let
    // write anything). A file the program will write must also be writable
    // by us; one it only reads may be another user's, such as the sample
    // collection of the installation.
    const auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const bool marked = (info.permissions() & anyWrite) == 0;
    return marked || (!request.onlyRead && !info.isWritable());
}

QString QtPrompts::refusal(const FileDialogRequest& request, const FileDialogResult& chosen,
                           QWidget* dialog) {
    QFileInfo info(fromUtf8(chosen.path));
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        return QCoreApplication::translate("platform::QtPrompts",
                                           "%1\nis a folder. Please choose a file.")
            .arg(name);
    if (request.pathMustExist && !info.absoluteDir().exists()) {
        return QCoreApplication::translate("platform::QtPrompts",
                                           "%1\nThe folder does not exist. Please check the name.")
            .arg(name);
    }
    if (request.fileMustExist && !info.exists()) {
        return QCoreApplication::translate("platform::QtPrompts",
                                           "%1\nFile not found. Please check the name.")
            .arg(name);
    }
    if (refusedAsReadOnly(request, info.filePath())) {
        return QCoreApplication::translate(
                   "platform::QtPrompts", "%1\nThis file is read-only. Please choose another name.")
            .arg(name);
    }
    if (request.save && request.overwritePrompt && info.exists()) {
        auto answer = QMessageBox::warning(
            dialog, fromUtf8(request.title),
            QCoreApplication::translate("platform::QtPrompts",
                                        "%1 already exists.\nDo you want to replace it?")
                .arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return QStringLiteral("");  // ask again, no message
    }
    return QString();
}

namespace {

// Qt's own file dialog opens small, with the size, type and date of each
// file cut short: its columns fit what they show, the name takes the rest,
// and the first dialog has room for them; after that a dialog opens at the
// size the user left the last one at. A desktop's own dialog has no view.
void sizeFileDialog(QFileDialog& dialog, const QByteArray& last) {
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (!last.isEmpty() && dialog.restoreGeometry(last)) return;
    const QFontMetrics metrics(dialog.font());
    dialog.resize(dialog.sizeHint().expandedTo(
        QSize(metrics.averageCharWidth() * 125, metrics.height() * 30)));
}

}  // namespace

FileDialogResult QtPrompts::fileDialog(const FileDialogRequest& request) {
    // The desktop's own dialog where it has one; the checks below run on
    // whatever it returns.
    QFileDialog dialog(m_owner.data(), fromUtf8(request.title));
    // The overwrite question needs the name with its default extension, so it is asked below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters = qtFilters(request.filters);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (request.initialPath.empty()) {
        // Beside the open database, else where the user went last.
        const QString folder = m_openFolder ? fromUtf8(m_openFolder()) : QString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            dialog.setDirectory(folder);
        } else if (!m_lastFolder.isEmpty()) {
            dialog.setDirectory(m_lastFolder);
        }
    } else {
        QFileInfo initial(fromUtf8(request.initialPath));
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    sizeFileDialog(dialog, m_fileDialogGeometry);
    for (;;) {
        const int closed = dialog.exec();
        m_fileDialogGeometry = dialog.saveGeometry();
        if (closed != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return FileDialogResult{};
        }
        FileDialogResult chosen =
            chosenFile(dialog.selectedFiles().first().toStdString(), request.defaultExtension);
        // The filter added for every file is none of the request's.
        const auto filter = filters.indexOf(dialog.selectedNameFilter());
        if (filter >= 0 && static_cast<std::size_t>(filter) < request.filters.size()) {
            chosen.filter = static_cast<int>(filter);
        }
        // The dialog has closed (a desktop's own dialog is no widget of
        // ours): the questions open over the main window.
        QString reason = refusal(request, chosen, m_owner.data());
        if (reason.isNull()) {
            // The next dialog starts in this folder, as the system's dialogs
            // do; the process's current folder is left alone, since working
            // copies and relative names depend on it.
            m_lastFolder = QFileInfo(fromUtf8(chosen.path)).absolutePath();
            return chosen;
        }
        if (!reason.isEmpty()) {
            QMessageBox::warning(m_owner.data(), fromUtf8(request.title), reason);
        }
    }
}

}  // namespace platform
