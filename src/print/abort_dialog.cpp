/*
 * Turns every way of dismissing the dialog into a call of the cancel function while the window
 * itself stays open. The Cancel button, Esc and the close button meet in reject(), and accept()
 * does the same. QtAbortUi holds at most one dialog: open() replaces it and close() deletes it. A
 * click takes effect when events are handled, which processEvents() sees to while a print runs.
 */
#include "print/abort_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "print/print_texts.h"

namespace print {

AbortDialog::AbortDialog(QWidget* owner, std::function<void()> cancel)
    : QDialog(nullptr), m_cancel(std::move(cancel)) {
    setObjectName("AbrtDlg");
    setWindowTitle(QString::fromStdString(texts::translated(texts::kAbortTemplateCaption)));
    setModal(false);
    const controls::DialogUnits units(font());

    m_label = new QLabel(QString::fromStdString(texts::translated(texts::kNowPrinting)), this);
    QLabel* label = m_label;
    label->setObjectName("nowPrinting");
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(units.rect(4, 6, 152, 12));  // room for "page 12345 of 12345"

    auto* cancelButton =
        new QPushButton(QString::fromStdString(texts::translated(texts::kCancel)), this);
    cancelButton->setObjectName("cancel");
    cancelButton->setProperty("controlId", kCancelId);
    cancelButton->setDefault(true);
    cancelButton->setGeometry(units.rect(64, 22, 32, 14));
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });

    setFixedSize(units.x(160), units.y(40));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);
    if (owner != nullptr) {
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        move(origin + QPoint(units.x(40), units.y(40)));
        // windowHandle() can return null until winId() has created the native window, so this call
        // comes first.
        winId();  // the native window, to keep it above the owner's
        if (QWindow* window = windowHandle(); window != nullptr) {
            window->setTransientParent(owner->windowHandle());
        }
    }
    // The caption the dialog shows while it is open.
    setWindowTitle(QString::fromStdString(texts::translated(texts::kAbortCaption)));
}

void AbortDialog::showPage(long long page, long long total) {
    const std::string pageText = std::to_string(page);
    m_label->setText(QString::fromStdString(
        total > 0 ? platform::fillIn(platform::translate("print::texts", texts::kNowPrintingPageOf),
                                     {pageText, std::to_string(total)})
                  : platform::fillIn(platform::translate("print::texts", texts::kNowPrintingPage),
                                     {pageText})));
}

// QDialog::accept() is not called, since it would hide the dialog while the document is still
// printing.
void AbortDialog::accept() {
    if (m_cancel) {
        m_cancel();
    }
}

void AbortDialog::reject() {
    if (m_cancel) {
        m_cancel();
    }
}

void AbortDialog::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the window and take Cancel out of reach.
    event->ignore();
    reject();
}

QtAbortUi::~QtAbortUi() {
    close();
}

void QtAbortUi::open(std::function<void()> cancel) {
    close();
    // Looked up before the new dialog is shown, as showing it can move the focus. Without a
    // focused widget the active window serves; if that is null too, the dialog is not placed.
    QWidget* owner = QApplication::focusWidget();
    if (owner != nullptr) {
        owner = owner->window();
    } else {
        owner = QApplication::activeWindow();
    }
    m_dialog = new AbortDialog(owner, std::move(cancel));
    m_dialog->show();
}

void QtAbortUi::close() {
    // Deleted rather than closed, because closeEvent() refuses to close and would report a cancel.
    // Deleting null does nothing, so repeated calls are harmless.
    delete m_dialog.data();
    m_dialog = nullptr;
}

void QtAbortUi::showPage(long long page, long long total) {
    if (m_dialog) m_dialog->showPage(page, total);
}

void QtAbortUi::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace print
