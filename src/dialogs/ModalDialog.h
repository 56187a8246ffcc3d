// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

class QDialog;

// Runs a dialog modal to its owner window alone (to no window when it has none), never to the
// whole program, so the tray icon and the program's other windows keep answering while it is
// open. Returns the dialog's result.
int ExecModalToOwner(QDialog& dialog);

// A message box run modal to its owner, its text shown as it stands: a host name or skin name
// with markup in it formats nothing and loads nothing. Returns the button chosen.
int ExecPlainMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                        bool onTop = false);
