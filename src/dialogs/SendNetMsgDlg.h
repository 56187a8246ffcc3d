// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/IniFile.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Sends a short message to a monitored host by starting the configured command with the address,
// the user name and the message put into its parameters. The dialog stays open for the next
// message; the user name is stored as it is typed.
class CSendNetMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSendNetMsgDlg(QWidget* parent = nullptr);

    // The main configuration file: user name and command live in its section "main".
    CIniFile ConfigFile;
    QString IPAdress;
    // The box's label, handed over with its address; no step of the dialog shows it.
    QString Text;
    QString NetUserName;
    QString Message;
    QString SendNetMsgComm;
    QString SendNetMsgParam;

    // Shows a message box with the program's name as title and the given icon.
    std::function<void(const QString&, QMessageBox::Icon)> ShowMessage;
    // The settings dialog's open-file chooser: parent, filter; empty when cancelled.
    std::function<QString(QWidget*, const QString&)> OpenFileName;
    // Runs a dialog (this one, the settings) and returns its result: modal to its owner unless a
    // test replaces it.
    std::function<int(QDialog&)> RunDialog;

    // The strip window's command: the configuration file's path, the user name to show (the
    // stored one, or "console"), the box's address and label; runs the dialog.
    int Open(const QString& configPath, const QString& netUserName, const QString& ipAdress,
             const QString& text);

    // Before each run: Send disabled, the command read, the message emptied, the fields shown.
    void Opening();

    QLabel* TargetLabel() const { return m_Target; }
    QLineEdit* UserNameEdit() const { return m_NetUserName; }
    QLineEdit* MessageEdit() const { return m_Message; }
    QPushButton* SettingsButton() const { return m_Settings; }
    QPushButton* SendButton() const { return m_Send; }
    QPushButton* CancelButton() const { return m_Cancel; }
    QPushButton* HelpButton() const { return m_Help; }

private:
    void ShowFields();
    void OnMessageChanged(const QString& text);
    void OnUserNameEdited(const QString& text);
    void OnSend();
    void OnHelp();
    void OnSettings();

    QLabel* m_Target = nullptr;
    QLineEdit* m_NetUserName = nullptr;
    QLineEdit* m_Message = nullptr;
    QPushButton* m_Settings = nullptr;
    QPushButton* m_Send = nullptr;
    QPushButton* m_Cancel = nullptr;
    QPushButton* m_Help = nullptr;
};
