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

}  // namespace controls
