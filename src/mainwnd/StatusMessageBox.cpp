#include "mainwnd/StatusMessageBox.h"

#include "notify/StatusMessage.h"

#include <QApplication>
#include <QMessageBox>

QMessageBox* ShowStatusMessage(const CStatusRecord& record) {
    return ShowInformationMessage(StatusMessageText(record, QDateTime::currentDateTime()));
}

QMessageBox* ShowInformationMessage(const QString& text) {
    // Without a widget application (a headless tool, a test) there is nowhere to show it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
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
