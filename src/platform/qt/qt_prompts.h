// The prompts as real dialogs: QMessageBox for the message boxes and Qt's
// own file dialog (the same behaviour on every desktop) for the file
// dialogs. All rules about the chosen name (default extension, overwrite
// prompt, path and file must exist, read-only files) are applied here after
// the dialog closes, so they hold whatever dialog the platform shows.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/prompts.h"

class QFileDialog;

class QMessageBox;

namespace platform {

class QtPrompts : public Prompts {
  public:
    // `owner` is the window the boxes are owned by (the main window).
    explicit QtPrompts(QWidget* owner = nullptr) : m_owner(owner) {}

    void setOwner(QWidget* owner) { m_owner = owner; }
    QWidget* owner() const { return m_owner; }
    // The folder of the open database, where a file dialog that names no
    // start of its own begins; empty for none (then the folder chosen last).
    void setOpenFolder(std::function<std::string()> folder) { m_openFolder = std::move(folder); }

    Answer message(const MessageRequest& request) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;

  private:
    // Why the chosen name cannot be taken, or empty when it can; asks the
    // overwrite question itself and reports a "No" as a reason to ask again.
    QString refusal(const FileDialogRequest& request, const FileDialogResult& chosen,
                    QWidget* dialog);

    QPointer<QWidget> m_owner;
    QString m_lastFolder;
    QByteArray m_fileDialogGeometry;  // as the user left the last file dialog
    std::function<std::string()> m_openFolder;
};

// Whether a request with noReadOnlyReturn refuses the file at path: a file
// marked read-only (no write permission for anyone), and unless the request
// is onlyRead also a file the user may not write. A file that does not exist
// never is.
bool refusedAsReadOnly(const FileDialogRequest& request, const QString& path);

// The dialog's filter list: "dBASE IV (*.dbf)" stays as it is, a description
// without its pattern gets " (pattern)" added.
QStringList qtFilters(const std::vector<FileFilter>& filters);

// What a title bar needs beside its caption: the icon, the close box and the
// window manager's margins.
inline constexpr int kTitleBarExtras = 96;
// Widens a message box so that the title bar shows its whole caption.
void keepCaptionWhole(QMessageBox& box);

}  // namespace platform
