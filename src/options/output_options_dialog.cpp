/*
 * Lays out the output options by hand in dialog units, fills them from the profile and stores them
 * on OK. The constructor places many widgets from the edges of earlier ones, so the order in which
 * they are created and positioned matters. The fold width and the contacts are read and checked by
 * the functions of output_options, while the number of backups is read and written here directly.
 * Cancel stores nothing.
 */
#include "options/output_options_dialog.h"

#include <QLabel>

#include "controls/control_id.h"
#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "data/backups.h"
#include "platform/credit_contacts.h"
#include "platform/number_settings.h"

namespace options {

OutputOptionsDialog::OutputOptionsDialog(platform::Profile& profile, platform::Prompts& prompts,
                                         QWidget* owner)
    : QDialog(owner), m_profile(profile), m_prompts(prompts) {
    setObjectName(QStringLiteral("OUTPUT"));
    setWindowTitle(tr("Output Options"));
    // Built from the dialog's own font, so every place and size below grows with it.
    const controls::DialogUnits du(fontMetrics());

    // Places are in dialog units; the row of texts widens the dialog when
    // its font needs more room than the template gave it.
    const int margin = du.x(6);
    auto* before = new QLabel(tr("Fold on "), this);
    // 26 units is the least width; a longer translation takes what its size hint asks and pushes
    // the rest of the row to the right.
    before->setGeometry(margin, du.y(9), qMax(du.x(26), before->sizeHint().width()), du.y(12));
    m_width = new QLineEdit(this);
    // QRect::right() is the last pixel inside the rectangle, so + 1 gives the first free one: a
    // label at 10 with width 20 has right() 29, and the field starts at 30. The same holds for the
    // other places computed this way.
    m_width->setGeometry(before->geometry().right() + 1, du.y(9), du.x(20), du.y(12));
    // The same limit at which confirmOutputOptions cuts the text, so the two have to change
    // together.
    m_width->setMaxLength(static_cast<int>(kLineLenChars));
    controls::setControlId(m_width, kFoldWidthId);
    m_spin = new controls::SpinButton(QString::number(kFoldWidthId), 0, this);
    controls::setControlId(m_spin, kSpinId);
    // The same range that confirmOutputOptions checks. The spin button cannot replace that check,
    // because the user may type any text into the field.
    m_spin->setRange(platform::kFoldWidthRange.minimum, platform::kFoldWidthRange.maximum);
    const QRect width = m_width->geometry();
    // Centres the spin button on the field's height: beside a field 24 pixels high, a button of 20
    // starts 2 pixels lower.
    m_spin->move(width.right() + 1, width.top() + (width.height() - m_spin->height()) / 2);
    auto* after = new QLabel(tr("characters"), this);
    after->setGeometry(m_spin->geometry().right() + 1 + du.x(3), width.top(),
                       after->sizeHint().width(), width.height());
    // The user's own contacts for the credit lines, both optional.
    auto* webLabel = new QLabel(tr("Your &web address:"), this);
    auto* phoneLabel = new QLabel(tr("Your &telephone:"), this);
    // Both contact fields start behind the wider of the two labels, so they line up in any
    // language.
    const int contactLeft =
        margin + qMax(webLabel->sizeHint().width(), phoneLabel->sizeHint().width()) + du.x(3);
    webLabel->setGeometry(margin, du.y(28), contactLeft - margin, du.y(12));
    phoneLabel->setGeometry(margin, du.y(44), contactLeft - margin, du.y(12));
    m_webAddress = new QLineEdit(this);
    m_webAddress->setGeometry(contactLeft, du.y(28), du.x(110), du.y(12));
    m_phone = new QLineEdit(this);
    m_phone->setGeometry(contactLeft, du.y(44), du.x(110), du.y(12));
    for (QLineEdit* contact : {m_webAddress, m_phone})
        contact->setMaxLength(platform::kContactChars);
    webLabel->setBuddy(m_webAddress);
    phoneLabel->setBuddy(m_phone);
    // How many versions of each database Save keeps as backups.
    auto* backupsLabel = new QLabel(tr("&Backups kept of each database:"), this);
    backupsLabel->setGeometry(margin, du.y(60), backupsLabel->sizeHint().width(), du.y(12));
    m_backups = new QSpinBox(this);
    m_backups->setRange(0, kMostBackups);
    // Qt shows this text in place of the minimum, so 0 reads as "none".
    m_backups->setSpecialValueText(tr("none"));
    m_backups->setGeometry(backupsLabel->geometry().right() + 1 + du.x(3), du.y(60), du.x(30),
                           du.y(12));
    backupsLabel->setBuddy(m_backups);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    controls::setControlId(m_ok, 1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    controls::setControlId(m_cancel, 2);

    // The dialog is as wide as its widest row needs, and at least 98 units: the end of the fold
    // width row, of the contact fields and of the backups row are each compared with a margin
    // added.
    const int dialogWidth = qMax(qMax(qMax(du.x(98), after->geometry().right() + 1 + margin),
                                      m_webAddress->geometry().right() + 1 + margin),
                                 m_backups->geometry().right() + 1 + margin);
    const int buttonWidth = du.x(38);
    const int gap = du.x(6);
    // Centres the pair of buttons: with a dialog 300 pixels wide, buttons of 100 and a gap of 20,
    // left is 40 and 40 remain on the right.
    const int left = (dialogWidth - 2 * buttonWidth - gap) / 2;
    m_ok->setGeometry(left, du.y(80), buttonWidth, du.y(14));
    m_cancel->setGeometry(left + buttonWidth + gap, du.y(80), buttonWidth, du.y(14));
    setFixedSize(dialogWidth, du.y(101));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);

    m_width->setObjectName(QStringLiteral("foldWidth"));
    m_spin->setObjectName(QStringLiteral("foldWidthSpin"));
    m_spin->setAccessibleName(tr("Fold width up or down"));
    m_spin->setAccessibleDescription(tr("Steps the fold width by one"));
    before->setBuddy(m_width);
    m_width->setAccessibleName(tr("Fold width"));
    m_width->setAccessibleDescription(
        tr("Printed and saved jokes fold their lines at this many characters"));
    m_webAddress->setObjectName(QStringLiteral("webAddress"));
    m_webAddress->setAccessibleName(tr("Your web address"));
    m_webAddress->setAccessibleDescription(
        tr("Printed in the credit line of some pages; leave it empty for none"));
    m_phone->setObjectName(QStringLiteral("phone"));
    m_phone->setAccessibleName(tr("Your telephone"));
    m_phone->setAccessibleDescription(
        tr("Printed in the credit line of the other pages; leave it empty for none"));
    m_backups->setObjectName(QStringLiteral("backupsKept"));
    m_backups->setAccessibleName(tr("Backups kept of each database"));
    m_backups->setAccessibleDescription(
        tr("Each Save keeps the version it replaces; the oldest beyond this number go"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    // Filled once, when the dialog opens, so that nothing ever puts the
    // stored value back over what the user is typing.
    m_width->setText(QString::fromStdString(readLineLenText(m_profile)));
    const CreditContacts contacts = readCreditContacts(m_profile);
    m_webAddress->setText(QString::fromStdString(contacts.webAddress));
    m_phone->setText(QString::fromStdString(contacts.phone));
    // A stored number outside the range is brought to its nearer end: -3 shows as 0, and one above
    // kMostBackups shows as kMostBackups. The default applies when the key gives no number.
    m_backups->setValue(
        qBound(0, m_profile.getInt("OptBackups", data::kDefaultBackupsKept), kMostBackups));

    // OK leads to the accept() below, which may refuse and leave the dialog open; Cancel closes it
    // without a check.
    connect(m_ok, &QPushButton::clicked, this, &OutputOptionsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &OutputOptionsDialog::reject);
    m_width->setFocus();
}

// When confirmOutputOptions refuses, it has already told the user why. Returning without done()
// keeps the dialog open with everything typed still in place.
void OutputOptionsDialog::accept() {
    const CreditContacts contacts{m_webAddress->text().toStdString(),
                                  m_phone->text().toStdString()};
    if (!confirmOutputOptions(m_width->text().toStdString(), contacts, m_profile, m_prompts))
        return;
    // Reached only after the other values are stored, so a misformed fold width leaves the number
    // of backups unchanged as well. The spin box keeps its value within 0 and kMostBackups, so no
    // check is needed here.
    static_cast<void>(m_profile.writeInt("OptBackups", m_backups->value()));
    // Closes with the accepted result directly; calling accept() here would run this method again.
    done(Accepted);
}

}  // namespace options
