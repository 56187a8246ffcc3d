// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notify/StatusRecord.h"

#include <QString>

class QMessageBox;

// Opens a non-modal message box titled "Pylarix" with the information icon and the status
// message's text as plain text, above other windows, deleted when closed. A monitor has one such
// box at a time: while it is open, a newer message of the same monitor replaces its text and
// raises it. Must be called on the main thread; returns at once, with the box, or null without a
// widget application (nothing shown).
QMessageBox* ShowStatusMessage(const CStatusRecord& record);
// The same box with any text.
QMessageBox* ShowInformationMessage(const QString& text);
