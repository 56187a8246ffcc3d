// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SendNetMsgSetting.h"

#include "dialogs/DialogControls.h"
#include "notify/NetMessage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSendNetMsgSetting::CSendNetMsgSetting(QWidget* parent) : QDialog(parent) {
    // The default chooser is QFileDialog with no caption or start folder; the owner may replace it
    // after construction.
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    setWindowTitle(QStringLiteral("Send Net Message Setting"));

    const QString commandCaption = QStringLiteral("Custom Application:");
    const QString parametersCaption = QStringLiteral("Parameters:");
    m_SendNetMsgComm = NamedEdit(commandCaption, this);
    m_Browse = IconButton(QStringLiteral("..."), ArtPicture::None,
                          QStringLiteral("Choose Custom Application..."), this);
    m_SendNetMsgParam = NamedEdit(parametersCaption, this, {.MinimumWidth = 320});
    QLabel* commandLabel = BuddyLabel(commandCaption, m_SendNetMsgComm, this);
    QLabel* parametersLabel = BuddyLabel(parametersCaption, m_SendNetMsgParam, this);
    // These placeholders in the parameter template are filled with the address, message and user
    // name when a message is sent.
    auto* note = new QLabel(QStringLiteral("Use %ip as IP, %message as Message, %user as User"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(commandLabel, 0, 0, 1, 2);
    grid->addWidget(m_SendNetMsgComm, 1, 0);
    grid->addWidget(m_Browse, 1, 1);
    grid->addWidget(parametersLabel, 2, 0, 1, 2);
    grid->addWidget(m_SendNetMsgParam, 3, 0, 1, 2);
    grid->addWidget(note, 4, 0, 1, 2);

    // The row gets a Default button beside OK and Cancel.
    const CButtonRow buttons = ButtonRow(this, {.Default = true});
    m_Default = buttons.Default;
    m_Ok = buttons.Ok;
    m_Cancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Layout);

    connect(m_Browse, &QPushButton::clicked, this, &CSendNetMsgSetting::OnBrowse);
    connect(m_Default, &QPushButton::clicked, this, &CSendNetMsgSetting::OnDefault);
    connect(m_Ok, &QPushButton::clicked, this, &CSendNetMsgSetting::OnOk);
}

void CSendNetMsgSetting::Opening() {
    ShowFields();
}

void CSendNetMsgSetting::ShowFields() {
    m_SendNetMsgComm->setText(SendNetMsgComm);
    m_SendNetMsgParam->setText(SendNetMsgParam);
}

void CSendNetMsgSetting::OnBrowse() {
    // With no chooser set, Browse does nothing.
    if (!OpenFileName)
        return;
    const QString path = OpenFileName(this, ProgramFileFilter);
    // An empty path from a cancelled choice leaves the edit as it was.
    if (!path.isEmpty())
        m_SendNetMsgComm->setText(path);
}

void CSendNetMsgSetting::OnDefault() {
    // Default overwrites the fields as well as the edits. The owner reads the fields only after an
    // accepted run, so a later Cancel still discards the change.
    SendNetMsgComm = DefaultSendNetMsgComm;
    SendNetMsgParam = DefaultSendNetMsgParam;
    ShowFields();
}

void CSendNetMsgSetting::OnOk() {
    // The fields are taken from the edits before accept(), so the owner finds the typed values
    // once the dialog returns Accepted.
    SendNetMsgComm = m_SendNetMsgComm->text();
    SendNetMsgParam = m_SendNetMsgParam->text();
    accept();
}
