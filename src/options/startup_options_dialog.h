// The start-up options dialog STARTUP, "Startup Options".
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "controls/spin_button.h"
#include "options/startup_options.h"

namespace options {

// Shows the start-up options and lets the user change them. Profile, prompts and timer are held by
// reference and must outlive the dialog. Opening reads the profile once; afterwards the controls
// hold the state, fields() takes a snapshot of it, and accept() hands that snapshot over to be
// checked and stored.
class StartupOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    // Control ids.
    static constexpr int kDatabaseLabelId = 127;
    // The ids from here to kMinutesId that belong to option fields are the numbers noted beside
    // those fields in StartupOptionsFields.
    static constexpr int kDatabaseId = 128;
    static constexpr int kBrowseId = 129;
    static constexpr int kTellAtStartId = 132;
    static constexpr int kTellEveryId = 151;
    static constexpr int kMinutesId = 153;
    static constexpr int kSpinId = 154;

    StartupOptionsDialog(platform::Profile& profile, platform::Prompts& prompts,
                         RestartableTimer& timer, QWidget* owner);

    // What the controls hold now.
    StartupOptionsFields fields() const;

    // The widgets are children of the dialog and are deleted with it, so callers must not delete
    // or outlive them.
    QLineEdit* databaseEdit() const { return m_database; }
    QPushButton* browseButton() const { return m_browse; }
    QCheckBox* tellAtStartBox() const { return m_tellAtStart; }
    QCheckBox* tellEveryBox() const { return m_tellEvery; }
    QLineEdit* minutesEdit() const { return m_minutes; }
    QCheckBox* tellEachOnceBox() const { return m_tellEachOnce; }
    QCheckBox* favouritesOnlyBox() const { return m_favouritesOnly; }
    QCheckBox* shortTimedBox() const { return m_shortTimed; }
    QCheckBox* notifyBox() const { return m_notify; }
    QLineEdit* quietFromEdit() const { return m_quietFrom; }
    QLineEdit* quietToEdit() const { return m_quietTo; }
    controls::SpinButton* spinButton() const { return m_spin; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

  public slots:
    // Does not always close: a refused entry or a failed write leaves the dialog open.
    void accept() override;

  private:
    void browse();

    platform::Profile& m_profile;
    platform::Prompts& m_prompts;
    // Not owned; restarted through confirmStartupOptions() when the "every" box is ticked.
    RestartableTimer& m_timer;
    QLineEdit* m_database;
    QPushButton* m_browse;
    QCheckBox* m_tellAtStart;
    QCheckBox* m_tellEvery;
    QLineEdit* m_minutes;
    controls::SpinButton* m_spin;
    QCheckBox* m_tellEachOnce;
    QCheckBox* m_favouritesOnly;
    QCheckBox* m_shortTimed;
    QCheckBox* m_notify;
    QLineEdit* m_quietFrom;
    QLineEdit* m_quietTo;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace options
