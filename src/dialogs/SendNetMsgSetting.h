// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

// The net message settings: the command to start and its parameter template, with a file choice
// for the command and a Default button. The owner sets the two fields, calls Opening() and runs
// it; after OK the fields hold what was typed.
class CSendNetMsgSetting : public QDialog {
    Q_OBJECT
public:
    explicit CSendNetMsgSetting(QWidget* parent = nullptr);

    QString SendNetMsgComm;
    QString SendNetMsgParam;

    // The open-file chooser: parent, filter; empty when cancelled.
    std::function<QString(QWidget*, const QString&)> OpenFileName;

    // Before each run: the fields shown.
    void Opening();

    QLineEdit* CommandEdit() const { return m_SendNetMsgComm; }
    QLineEdit* ParametersEdit() const { return m_SendNetMsgParam; }
    QPushButton* BrowseButton() const { return m_Browse; }
    QPushButton* DefaultButton() const { return m_Default; }
    QPushButton* OkButton() const { return m_Ok; }
    QPushButton* CancelButton() const { return m_Cancel; }

private:
    void ShowFields();
    void OnBrowse();
    void OnDefault();
    void OnOk();

    QLineEdit* m_SendNetMsgComm = nullptr;
    QLineEdit* m_SendNetMsgParam = nullptr;
    QPushButton* m_Browse = nullptr;
    QPushButton* m_Default = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
};
