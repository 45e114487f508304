// The About box: the program's name, icon, version and maker.
#pragma once

#include <QDialog>

namespace shell {

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Only OK (id 1, also Enter) ends the box; Esc and the close box leave it open.
    void command(int id);
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace shell
