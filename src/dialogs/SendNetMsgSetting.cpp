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
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    setWindowTitle(QStringLiteral("Send Net Message Setting"));

    const QString commandCaption = QStringLiteral("Custom Application:");
    const QString parametersCaption = QStringLiteral("Parameters:");
    m_SendNetMsgComm = NamedEdit(commandCaption, this);
    m_Browse = IconButton(QStringLiteral("..."), ArtPicture::None,
                          QStringLiteral("Choose Custom Application..."), this);
    m_SendNetMsgParam = NamedEdit(parametersCaption, this);
    m_SendNetMsgParam->setMinimumWidth(320);
    auto* commandLabel = new QLabel(commandCaption, this);
    commandLabel->setBuddy(m_SendNetMsgComm);
    auto* parametersLabel = new QLabel(parametersCaption, this);
    parametersLabel->setBuddy(m_SendNetMsgParam);
    auto* note = new QLabel(QStringLiteral("Use %ip as IP, %message as Message, %user as User"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(commandLabel, 0, 0, 1, 2);
    grid->addWidget(m_SendNetMsgComm, 1, 0);
    grid->addWidget(m_Browse, 1, 1);
    grid->addWidget(parametersLabel, 2, 0, 1, 2);
    grid->addWidget(m_SendNetMsgParam, 3, 0, 1, 2);
    grid->addWidget(note, 4, 0, 1, 2);

    m_Default = IconButton(QStringLiteral("Default"), ArtPicture::None, QString(), this);
    m_Ok = IconButton(QStringLiteral("OK"), ArtPicture::OkButton, QString(), this);
    m_Ok->setDefault(true);
    m_Cancel = IconButton(QStringLiteral("Cancel"), ArtPicture::CancelButton, QString(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Default);
    buttons->addStretch(1);
    buttons->addWidget(m_Ok);
    buttons->addWidget(m_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_Browse, &QPushButton::clicked, this, &CSendNetMsgSetting::OnBrowse);
    connect(m_Default, &QPushButton::clicked, this, &CSendNetMsgSetting::OnDefault);
    connect(m_Ok, &QPushButton::clicked, this, &CSendNetMsgSetting::OnOk);
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSendNetMsgSetting::Opening() {
    ShowFields();
}

void CSendNetMsgSetting::ShowFields() {
    m_SendNetMsgComm->setText(SendNetMsgComm);
    m_SendNetMsgParam->setText(SendNetMsgParam);
}

void CSendNetMsgSetting::OnBrowse() {
    if (!OpenFileName)
        return;
    const QString path = OpenFileName(this, ProgramFileFilter);
    if (!path.isEmpty())
        m_SendNetMsgComm->setText(path);
}

void CSendNetMsgSetting::OnDefault() {
    SendNetMsgComm = DefaultSendNetMsgComm;
    SendNetMsgParam = DefaultSendNetMsgParam;
    ShowFields();
}

void CSendNetMsgSetting::OnOk() {
    SendNetMsgComm = m_SendNetMsgComm->text();
    SendNetMsgParam = m_SendNetMsgParam->text();
    accept();
}
