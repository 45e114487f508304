/*
 * Lays out the dialog that explains a text import, and reports the progress of long work that runs
 * on the interface thread. The worker calls update() again and again; that call creates the dialog
 * once the delay is over, moves the bar, lets pending events run and returns false after a stop.
 * For database copies, begin(), update() and end() wrap a fresh progress object for each copy, so
 * a stop in one copy does not carry over to the next.
 */
#include "shell/import_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "data/data_texts.h"
#include "data/exchange/text_import.h"

namespace shell {
namespace {
// A dialog appears only for work that has already taken this long.
constexpr int kProgressDelayMs = 400;
constexpr int kProgressSteps = 1000;
}  // namespace

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent) {
    using Texts = data::ImportExplanation;
    setObjectName(QStringLiteral("IMPORT"));
    setWindowTitle(QString::fromStdString(data::texts::translated(Texts::kCaption)));
    const controls::DialogUnits du(font());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.x(8), du.y(8), du.x(8), du.y(8));
    layout->setSpacing(du.y(5));
    for (const char* text :
         {Texts::kIntro, Texts::kStep1, Texts::kStep2, Texts::kNoteFormat, Texts::kNoteUtilities}) {
        auto* label = new QLabel(QString::fromStdString(data::texts::translated(text)), this);
        label->setWordWrap(true);
        // This compares pointers, not characters: the loop runs over these same constants.
        if (text == Texts::kStep1 || text == Texts::kStep2) {
            label->setIndent(du.x(6));
        }
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(
        QString::fromStdString(data::texts::translated(Texts::kOk)), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QString::fromStdString(data::texts::translated(Texts::kCancel)),
                           QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("button2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedWidth(du.x(220));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);
    // As tall as the wrapped texts are at that width, in any language.
    setFixedHeight(layout->totalHeightForWidth(width()));
}

// The delay counts from construction, so create the object just before the work starts.
OperationProgress::OperationProgress(QWidget* parent, QString label)
    : m_parent(parent), m_label(std::move(label)), m_delayMs(kProgressDelayMs) {
    m_clock.start();
}

OperationProgress::~OperationProgress() {
    delete m_dialog;
}

// The dialog can appear only inside a call of this method: work that reports rarely shows it late,
// and work that never reports shows none.
bool OperationProgress::update(long long done, long long total) {
    if (!m_dialog && m_clock.elapsed() >= m_delayMs) {
        m_dialog = new QProgressDialog(
            m_label, QCoreApplication::translate("shell::OperationProgress", "Stop"), 0,
            kProgressSteps, m_parent);
        m_dialog->setObjectName(QStringLiteral("progress"));
        m_dialog->setWindowTitle(QStringLiteral("Jestwell"));
        m_dialog->setWindowModality(m_modality);
        // The delay has already passed here, so Qt's own waiting time must not be added to it.
        m_dialog->setMinimumDuration(0);
        // Reaching the last step neither hides nor resets the dialog; it stays until this object
        // is destroyed.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        QObject::connect(m_dialog, &QProgressDialog::canceled, [this] { m_cancelled = true; });
        m_dialog->show();
    }
    if (m_dialog && m_dialog->wasCanceled()) {
        m_cancelled = true;  // Stop, Esc or the close box; stays stopped
    }
    if (m_dialog && !m_cancelled) {
        // 3,000,000 of 12,000,000 gives 3,000,000,000 / 12,000,000 = 250 of 1000 steps; the
        // product needs long long. An unknown total of 0 leaves the bar at the start.
        const int value = total > 0 ? static_cast<int>(done * kProgressSteps / total) : 0;
        m_dialog->setValue(qBound(0, value, kProgressSteps));
        // Delivers a click on Stop now, so that the return below already reports it.
        QApplication::processEvents();
    }
    return !m_cancelled;
}

void DatabaseCopyProgress::begin(data::DatabaseCopy copy, long long total) {
    const QString label =
        copy == data::DatabaseCopy::Opening
            ? QCoreApplication::translate("shell::DatabaseCopyProgress", "Opening database ...")
            : QCoreApplication::translate("shell::DatabaseCopyProgress", "Saving database ...");
    m_current = std::make_unique<OperationProgress>(m_parent, label);
    m_current->setDelayMs(m_delayMs);
    m_current->setModality(Qt::ApplicationModal);
    m_total = total;
    // Freezes the list before the copy starts; end() must follow, or the list stays frozen.
    if (m_freeze) m_freeze(true);
}

// Without a begin() there is nothing to stop, and the copy goes on.
bool DatabaseCopyProgress::update(long long done) {
    return !m_current || m_current->update(done, m_total);
}

void DatabaseCopyProgress::end() {
    // Destroys the progress object and its dialog before the list is released.
    m_current.reset();
    if (m_freeze) m_freeze(false);
}

}  // namespace shell
