// The output options dialog OUTPUT, "Output Options".
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "controls/spin_button.h"
#include "options/output_options.h"

namespace options {

// Keeps the profile and the prompts by reference, so both must outlive the dialog, and hands its
// controls to callers through plain accessors that give away no ownership.
class OutputOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kFoldWidthId = 138;
    static constexpr int kSpinId = 152;
    static constexpr int kMostBackups = 100;

    OutputOptionsDialog(platform::Profile& profile, platform::Prompts& prompts, QWidget* owner);

    QLineEdit* foldWidthEdit() const { return m_width; }
    QLineEdit* webAddressEdit() const { return m_webAddress; }
    QLineEdit* phoneEdit() const { return m_phone; }
    QSpinBox* backupsEdit() const { return m_backups; }
    controls::SpinButton* spinButton() const { return m_spin; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

  public slots:
    // Virtual in QDialog, so a call through a base pointer or a connected slot arrives here too.
    void accept() override;

  private:
    // References cannot be reseated: one dialog works on one profile for its whole life.
    platform::Profile& m_profile;
    platform::Prompts& m_prompts;
    QLineEdit* m_width;
    controls::SpinButton* m_spin;
    QLineEdit* m_webAddress;
    QLineEdit* m_phone;
    QSpinBox* m_backups;  // OptBackups
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace options
