// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogControls.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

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

std::pair<QPushButton*, QPushButton*> OkCancelButtons(QWidget* parent) {
    QPushButton* ok = IconButton(QStringLiteral("OK"), ArtPicture::OkButton, QString(), parent);
    ok->setDefault(true);
    return {ok, IconButton(QStringLiteral("Cancel"), ArtPicture::CancelButton, QString(), parent)};
}

QLineEdit* NamedEdit(const QString& accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    return edit;
}

void GiveOwnTaskbarButton(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}
