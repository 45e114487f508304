// The modeless "Printing" dialog with its Cancel button, and the abort
// check's event pump on Qt's event loop.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "print/print_job.h"

class QCloseEvent;
class QLabel;

namespace print {

// Template caption "Print Joke", shown as "Printing"; a centred "Now
// Printing ..." and a default Cancel button (id 2). Cancel, Esc, Enter and
// the title bar's close button all ask to stop; the dialog never closes
// itself, the job closes it when the document ends.
//
// It stands over the window that had the focus (placed from that window's
// corner, kept above it) without being its child: that window may close
// while the document prints, and Cancel must stay within reach.
class AbortDialog : public QDialog {
  public:
    static constexpr int kCancelId = 2;

    AbortDialog(QWidget* owner, std::function<void()> cancel);

    void accept() override;
    void reject() override;
    // "Now Printing page 3 of 12 ..."; total 0 when unknown.
    void showPage(long long page, long long total);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> m_cancel;
    QLabel* m_label;
};

class QtAbortUi final : public AbortUi {
  public:
    QtAbortUi() = default;
    ~QtAbortUi() override;
    QtAbortUi(const QtAbortUi&) = delete;
    QtAbortUi& operator=(const QtAbortUi&) = delete;

    // Opens the dialog over the window that has the keyboard focus.
    void open(std::function<void()> cancel) override;
    void close() override;
    void processEvents() override;
    void showPage(long long page, long long total) override;

    // The open dialog, or null (for tests).
    AbortDialog* dialog() const { return m_dialog.data(); }

  private:
    QPointer<AbortDialog> m_dialog;
};

}  // namespace print
