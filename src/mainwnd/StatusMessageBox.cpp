// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StatusMessageBox.h"

#include "notify/StatusMessage.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox* OpenInformationBox(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Pylarix"), text, QMessageBox::Ok);
    // The monitor's text and address as they stand: "<b>" formats nothing, "<img>" loads nothing.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setObjectName(QStringLiteral("PylarixStatusMessage"));
    box->show();
    // QMessageBox sets its own window flags when it is first shown; the hint goes on afterwards
    // (changing flags hides a window, hence the second show).
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box->show();
    return box;
}

bool HaveWidgets() {
    // Without a widget application (a headless tool, a test) there is nowhere to show it.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QMessageBox* ShowStatusMessage(const CStatusRecord& record) {
    if (!HaveWidgets())
        return nullptr;
    const QString text = StatusMessageText(record, QDateTime::currentDateTime());
    if (!record.Monitor)
        return OpenInformationBox(text);
    // One box per monitor: a host that flaps would otherwise bury the desktop in windows, each
    // one more for the window manager to stack, and the strip would stop answering.
    static QHash<const void*, QPointer<QMessageBox>> open;
    if (QMessageBox* box = open.value(record.Monitor)) {
        box->setText(text);
        box->raise();
        return box;
    }
    for (auto it = open.begin(); it != open.end();)
        it = it.value() ? std::next(it) : open.erase(it);
    QMessageBox* box = OpenInformationBox(text);
    open.insert(record.Monitor, box);
    return box;
}

QMessageBox* ShowInformationMessage(const QString& text) {
    return HaveWidgets() ? OpenInformationBox(text) : nullptr;
}
