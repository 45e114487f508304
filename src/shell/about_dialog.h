// The About box: the program's name, icon, version and maker.
#pragma once

#include <QDialog>

namespace shell {

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // OK (id 1, also Enter) ends the box, and so do Esc, Ctrl+W and the close box.
    void command(int id);
};

}  // namespace shell
