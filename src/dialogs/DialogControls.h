// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "strip/ProgramArt.h"

#include <QRegularExpression>
#include <QString>
#include <initializer_list>
#include <utility>

class CTypingLimit;
class QDialog;
class QHBoxLayout;
class QLabel;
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

// Which buttons a dialog's button row carries around its accept button, and what that one is called.
struct CButtonRowKind {
    QString Accept = QStringLiteral("OK");
    ArtPicture AcceptPicture = ArtPicture::OkButton;
    bool Default = false; // "Default", first on the left
    bool Cancel = true;   // after the accept button; it rejects the dialog
    bool Apply = false;   // last
};

// The buttons of a row and the row itself, for the dialog's layout.
struct CButtonRow {
    QPushButton* Default = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Apply = nullptr;
    QHBoxLayout* Layout = nullptr;
};

// A dialog's button row: Default, the `leading` widgets (a note, a Test button) and a stretch on the
// left; the accept button, the default one, then Cancel and Apply on the right. The buttons are made
// in that order, which is their tab order; widgets in `leading` are the caller's own, made before.
CButtonRow ButtonRow(QDialog* dialog, const CButtonRowKind& kind = {},
                     std::initializer_list<QWidget*> leading = {});

// What an edit shows or allows beyond its name.
struct CEditKind {
    QString Placeholder{};
    int MinimumWidth = 0;
    // With a limit above 0, typing is kept to that many characters matching Accepted (any when
    // empty); TypingLimitOf gives the limit, whose ShowText puts in longer texts whole.
    int TypingLimit = 0;
    QRegularExpression Accepted{};
};

// A line edit named for screen readers and tests.
QLineEdit* NamedEdit(const QString& accessibleName, QWidget* parent, const CEditKind& kind = {});

// The typing limit NamedEdit gave an edit, or null.
CTypingLimit* TypingLimitOf(const QLineEdit* edit);

// A caption whose mnemonic focuses `buddy`.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy, QWidget* parent);

// Makes a dialog an application window of its own (its own taskbar button, minimisable), not a
// tool window that hides behind the strip's.
void GiveOwnTaskbarButton(QDialog& dialog);
