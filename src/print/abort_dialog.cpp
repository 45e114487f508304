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

    auto* label = new QLabel(QString::fromStdString(texts::translated(texts::kNowPrinting)), this);
    label->setObjectName("nowPrinting");
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(units.rect(4, 6, 120, 12));

    auto* cancelButton =
        new QPushButton(QString::fromStdString(texts::translated(texts::kCancel)), this);
    cancelButton->setObjectName("cancel");
    cancelButton->setProperty("controlId", kCancelId);
    cancelButton->setDefault(true);
    cancelButton->setGeometry(units.rect(44, 22, 32, 14));
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });

    setFixedSize(units.x(120), units.y(40));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);
    if (owner != nullptr) {
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        move(origin + QPoint(units.x(40), units.y(40)));
        winId();  // the native window, to keep it above the owner's
        if (QWindow* window = windowHandle(); window != nullptr) {
            window->setTransientParent(owner->windowHandle());
        }
    }
    // The caption the dialog shows while it is open.
    setWindowTitle(QString::fromStdString(texts::translated(texts::kAbortCaption)));
}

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
    event->ignore();
    reject();
}

QtAbortUi::~QtAbortUi() {
    close();
}

void QtAbortUi::open(std::function<void()> cancel) {
    close();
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
    delete m_dialog.data();
    m_dialog = nullptr;
}

void QtAbortUi::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace print
