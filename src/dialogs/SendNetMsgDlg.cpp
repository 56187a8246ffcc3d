// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SendNetMsgDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/SendNetMsgSetting.h"
#include "notify/NetMessage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The text shown as an information box by the Help button.
const QString MsgHelpText = QStringLiteral(
    "The following registry key must be activated on remote MS Windows machine if you can use msg.exe: "
    "\nHKLM\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\ \nName : AllowRemoteRPC\nType : "
    "REG_DWORD\nValue : 1");

} // namespace

CSendNetMsgDlg::CSendNetMsgDlg(QWidget* parent) : QDialog(parent) {
    // Defaults are installed first, so a test can replace ShowMessage and RunDialog after
    // construction. Open and OnSettings still fall back to ExecModalToOwner if RunDialog is
    // emptied.
    ShowMessage = [this](const QString& text, QMessageBox::Icon icon) {
        ExecPlainMessageBox(this, icon, QStringLiteral("Pylarix"), text, QMessageBox::Ok);
    };
    RunDialog = [](QDialog& dialog) { return ExecModalToOwner(dialog); };
    setWindowTitle(QStringLiteral("Send Net Message"));
    GiveOwnTaskbarButton(*this);

    m_Target = new QLabel(this);
    // The address comes from the configuration: "<b>" or "<img>" in it shows as typed.
    m_Target->setTextFormat(Qt::PlainText);
    const QString userCaption = QStringLiteral("User Name:");
    const QString messageCaption = QStringLiteral("Message:");
    // Each caption names both its edit and its buddy label, so the two always match.
    m_NetUserName = NamedEdit(userCaption, this);
    m_Message = NamedEdit(messageCaption, this, {.MinimumWidth = 280});
    QLabel* userLabel = BuddyLabel(userCaption, m_NetUserName, this);
    QLabel* messageLabel = BuddyLabel(messageCaption, m_Message, this);
    m_Settings =
        IconButton(QStringLiteral("Settings.."), ArtPicture::None, QStringLiteral("Settings.."), this);
    m_Help = IconButton(QStringLiteral("H"), ArtPicture::None, QStringLiteral("Help"), this);
    auto* note = new QLabel(QStringLiteral("Require msg.exe"), this);
    // Enter sends; the dialog stays open.
    const CButtonRow buttons = ButtonRow(
        this, {.Accept = QStringLiteral("Send"), .AcceptPicture = ArtPicture::SendButton}, {note, m_Help});
    m_Send = buttons.Ok;
    m_Cancel = buttons.Cancel;

    auto* grid = new QGridLayout;
    // The address spans all three columns. The message edit spans the edit and Settings columns
    // below the user name.
    grid->addWidget(m_Target, 0, 0, 1, 3);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(m_NetUserName, 1, 1);
    grid->addWidget(m_Settings, 1, 2);
    grid->addWidget(messageLabel, 2, 0);
    grid->addWidget(m_Message, 2, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Layout);

    // textChanged also fires on setText, so the text ShowFields puts in passes through the same
    // normalization and Send check.
    connect(m_Message, &QLineEdit::textChanged, this, &CSendNetMsgDlg::OnMessageChanged);
    // Only what the user types is stored, not the name the dialog shows as it opens.
    connect(m_NetUserName, &QLineEdit::textEdited, this, &CSendNetMsgDlg::OnUserNameEdited);
    connect(m_Send, &QPushButton::clicked, this, &CSendNetMsgDlg::OnSend);
    connect(m_Help, &QPushButton::clicked, this, &CSendNetMsgDlg::OnHelp);
    connect(m_Settings, &QPushButton::clicked, this, &CSendNetMsgDlg::OnSettings);
}

int CSendNetMsgDlg::Open(const QString& configPath, const QString& netUserName, const QString& ipAdress,
                         const QString& text) {
    // The path must be set before Opening, which reads the command and its parameters from this
    // file.
    ConfigFile.SetPath(configPath);
    NetUserName = netUserName;
    IPAdress = ipAdress;
    Text = text;
    Opening();
    // The dialog's result is returned to the caller.
    return RunDialog ? RunDialog(*this) : ExecModalToOwner(*this);
}

void CSendNetMsgDlg::Opening() {
    setWindowIcon(ArtIcon(ArtPicture::Program));
    // Send is disabled explicitly because ShowFields setting an already empty message edit emits
    // no textChanged, so OnMessageChanged would not run.
    m_Send->setEnabled(false);
    // The command and parameters are read from the file again at each opening, replacing whatever
    // the fields held.
    const CNetMessageSettings settings = ReadNetMessageSettings(ConfigFile);
    SendNetMsgComm = settings.SendNetMsgComm;
    SendNetMsgParam = settings.SendNetMsgParam;
    Message.clear();
    ShowFields();
    m_Message->setFocus();
}

void CSendNetMsgDlg::ShowFields() {
    m_Target->setText(QStringLiteral("To IP: %1").arg(IPAdress));
    m_NetUserName->setText(NetUserName);
    m_Message->setText(Message);
}

void CSendNetMsgDlg::OnMessageChanged(const QString& text) {
    const QString message = NormalizedNetMessage(text);
    // When normalization changes the text, the edit is rewritten and this handler runs again with
    // the new text; the return stops the stale text from setting Send.
    if (message != text) {
        // Emptying the edit comes back here with the empty text.
        m_Message->setText(message);
        return;
    }
    m_Send->setEnabled(CanSendNetMessage(message));
}

void CSendNetMsgDlg::OnUserNameEdited(const QString& text) {
    // Every keystroke is written to the configuration file at once, whether or not a message is
    // sent.
    NetUserName = text;
    StoreNetUserName(ConfigFile, text);
}

void CSendNetMsgDlg::OnSend() {
    // Both edits are read again here, so typed text is used even if the fields were not updated.
    NetUserName = m_NetUserName->text();
    Message = m_Message->text();
    if (Message.isEmpty())
        return;
    const QString failure = SendNetMessage({SendNetMsgComm, SendNetMsgParam}, IPAdress, NetUserName, Message);
    // A non-empty return value is a failure text. Without ShowMessage it is dropped silently.
    if (!failure.isEmpty() && ShowMessage)
        ShowMessage(failure, QMessageBox::NoIcon);
    // After success or failure alike, the message is cleared and Send locked. ShowFields also
    // rewrites the address and the user name.
    Message.clear();
    m_Send->setEnabled(false);
    ShowFields();
}

void CSendNetMsgDlg::OnHelp() {
    if (ShowMessage)
        ShowMessage(MsgHelpText, QMessageBox::Information);
}

void CSendNetMsgDlg::OnSettings() {
    // The settings dialog keeps its own chooser unless one was given here.
    CSendNetMsgSetting settings(this);
    if (OpenFileName)
        settings.OpenFileName = OpenFileName;
    settings.SendNetMsgComm = SendNetMsgComm;
    settings.SendNetMsgParam = SendNetMsgParam;
    settings.Opening();
    const int result = RunDialog ? RunDialog(settings) : ExecModalToOwner(settings);
    // Only an accepted dialog changes the fields and the file; Cancel leaves both untouched.
    if (result != QDialog::Accepted)
        return;
    SendNetMsgComm = settings.SendNetMsgComm;
    SendNetMsgParam = settings.SendNetMsgParam;
    WriteNetMessageSettings(ConfigFile, {SendNetMsgComm, SendNetMsgParam});
}
