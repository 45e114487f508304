// How the program's dialogs are framed: a title bar with its close box but
// without minimise and maximise buttons, and wide enough that the window
// manager shows the whole caption rather than "Outp...tions".
#pragma once

#include <QFont>
#include <QString>

class QDialog;

namespace controls {

// What a title bar needs beside its caption: the icon, the close box and
// the window manager's margins.
inline constexpr int kTitleBarExtras = 96;

// The width a dialog needs for its caption in the title bar, whose font is
// taken to be the dialog's, bold, a size larger.
int captionRoom(const QString& caption, const QFont& dialogFont);

// Gives the dialog its frame (call it once its caption and size are set):
// the window flags above, and at least captionRoom of width.
void fitDialogFrame(QDialog& dialog);

// Widens each label, button and check box of the dialog whose text needs
// more room than its place in dialog units (a longer translation, a larger
// font), so that no text is cut: what stands to its right on its row moves
// along, what ended at the dialog's right edge follows the new edge (a text
// field grows, a button moves), and the dialog grows by as much. Call it
// once every control is placed.
void fitTexts(QDialog& dialog);

}  // namespace controls
