// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ModalDialog.h"

#include <QDialog>

// The modality has to be set before exec() starts. The returned value is exec()'s: Accepted,
// Rejected or the code passed to done().
int ExecModalToOwner(QDialog& dialog) {
    // exec() makes a dialog that names no modality modal to the application.
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

int ExecPlainMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                        bool onTop) {
    QMessageBox box(icon, title, text, buttons, owner);
    // Plain text keeps markup in names from being interpreted. NoButton leaves the default button
    // to QMessageBox's own choice.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (onTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return ExecModalToOwner(box);
}
