// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogControls.h"

#include "dialogs/TypingLimit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Only the accept button is made default, so Enter presses it wherever focus stands.
QPushButton* AcceptButton(const QString& caption, ArtPicture picture, QWidget* parent) {
    QPushButton* button = IconButton(caption, picture, QString(), parent);
    button->setDefault(true);
    return button;
}

// The Cancel button is connected to the dialog's reject in ButtonRow, not here.
QPushButton* CancelButton(QWidget* parent) {
    return IconButton(QStringLiteral("Cancel"), ArtPicture::CancelButton, QString(), parent);
}

} // namespace

// Auto-default is off, so a focused button never takes Enter from the default button. Without an
// accessible name, the caption is what a screen reader reads.
QPushButton* IconButton(const QString& caption, ArtPicture picture, const QString& accessibleName,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setIcon(ArtIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    if (!accessibleName.isEmpty())
        button->setAccessibleName(accessibleName);
    return button;
}

// Only Cancel is connected here; the caller connects Ok, Default and Apply. The buttons are
// children of the dialog, while the returned layout has no parent until the caller adds it to one.
CButtonRow ButtonRow(QDialog* dialog, const CButtonRowKind& kind, std::initializer_list<QWidget*> leading) {
    CButtonRow row;
    row.Layout = new QHBoxLayout;
    if (kind.Default) {
        row.Default = IconButton(QStringLiteral("Default"), ArtPicture::None, QString(), dialog);
        row.Layout->addWidget(row.Default);
    }
    for (QWidget* widget : leading)
        row.Layout->addWidget(widget);
    // The stretch pushes the accept button, Cancel and Apply to the right edge.
    row.Layout->addStretch(1);
    row.Ok = AcceptButton(kind.Accept, kind.AcceptPicture, dialog);
    row.Layout->addWidget(row.Ok);
    if (kind.Cancel) {
        row.Cancel = CancelButton(dialog);
        QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row.Layout->addWidget(row.Cancel);
    }
    if (kind.Apply) {
        row.Apply = IconButton(QStringLiteral("Apply"), ArtPicture::ApplyButton, QString(), dialog);
        row.Layout->addWidget(row.Apply);
    }
    return row;
}

// An empty placeholder, a width of 0 and a limit of 0 each leave Qt's defaults as they are. The
// typing limit is not kept here; TypingLimitOf finds it again through the edit's validator.
QLineEdit* NamedEdit(const QString& accessibleName, QWidget* parent, const CEditKind& kind) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    if (!kind.Placeholder.isEmpty())
        edit->setPlaceholderText(kind.Placeholder);
    if (kind.MinimumWidth > 0)
        edit->setMinimumWidth(kind.MinimumWidth);
    if (kind.TypingLimit > 0)
        new CTypingLimit(edit, kind.TypingLimit, kind.Accepted);
    return edit;
}

// Gives null when the edit has no validator or one of another class; validator() returns a const
// pointer, hence the cast.
CTypingLimit* TypingLimitOf(const QLineEdit* edit) {
    return dynamic_cast<CTypingLimit*>(const_cast<QValidator*>(edit->validator()));
}

QLabel* BuddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

// setWindowFlags replaces every earlier flag, and Qt::Window makes the dialog a top-level window.
// Qt hides a visible widget whose flags change, so this belongs before the dialog is shown.
void GiveOwnTaskbarButton(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}
