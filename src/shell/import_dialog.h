// The explanation shown before a text import (IMPORT), and the progress
// shown while a large file or database is read in.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <functional>
#include <memory>

#include "data/open_database.h"

namespace shell {

class ImportDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ImportDialog(QWidget* parent = nullptr);
};

// Progress of a long operation: nothing appears for a quick one; after a
// short while a dialog shows how far it got and offers to stop it.
class OperationProgress {
  public:
    OperationProgress(QWidget* parent, QString label);
    ~OperationProgress();
    OperationProgress(const OperationProgress&) = delete;
    OperationProgress& operator=(const OperationProgress&) = delete;

    // done of total; false when the user asked to stop.
    bool update(long long done, long long total);
    bool wasShown() const { return m_dialog != nullptr; }
    QProgressDialog* dialog() const { return m_dialog; }
    // How long the work must have run before the dialog appears.
    void setDelayMs(int ms) { m_delayMs = ms; }
    // Which windows the dialog keeps from input: the parent by default.
    void setModality(Qt::WindowModality modality) { m_modality = modality; }

  private:
    QWidget* m_parent;
    QString m_label;
    QElapsedTimer m_clock;
    int m_delayMs;
    Qt::WindowModality m_modality = Qt::WindowModal;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

// The progress of Open, Save and Save As copying a database: an
// OperationProgress for each copy, which appears only after half a second.
// While it shows, no window takes input (none may touch the joke table, which
// is closed meanwhile), and the list is frozen around each copy.
class DatabaseCopyProgress : public data::CopyProgressHooks {
  public:
    using Freeze = std::function<void(bool frozen)>;
    explicit DatabaseCopyProgress(QWidget* parent, Freeze freeze = {})
        : m_parent(parent), m_freeze(std::move(freeze)) {}
    void begin(data::DatabaseCopy copy, long long total) override;
    bool update(long long done) override;
    void end() override;
    // The progress of the copy under way, if any.
    const OperationProgress* current() const { return m_current.get(); }
    void setDelayMs(int ms) { m_delayMs = ms; }

  private:
    QWidget* m_parent;
    Freeze m_freeze;
    std::unique_ptr<OperationProgress> m_current;
    long long m_total = 0;
    int m_delayMs = 500;
};

}  // namespace shell
