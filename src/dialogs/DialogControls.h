// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/ProgramArt.h"

#include <QString>
#include <utility>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The choice of a program to start. Linux programs carry no extension: every file is offered
// first, the other system's program types second.
inline const QString ProgramFileFilter = QStringLiteral("All Files (*);;EXE, BAT File (*.exe *.bat)");

// A push button with a 16-pixel picture (or none) that is never the default by focus alone. The accessible
// name, when given, stands in for a caption that says too little ("...", "T").
QPushButton* IconButton(const QString& caption, ArtPicture picture, const QString& accessibleName,
                        QWidget* parent);

// OK, the default button, and Cancel, with their pictures.
std::pair<QPushButton*, QPushButton*> OkCancelButtons(QWidget* parent);

// A line edit named for screen readers and tests.
QLineEdit* NamedEdit(const QString& accessibleName, QWidget* parent);

// Makes a dialog an application window of its own (its own taskbar button, minimisable), not a
// tool window that hides behind the strip's.
void GiveOwnTaskbarButton(QDialog& dialog);
