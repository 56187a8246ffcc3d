// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notify/Placeholders.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// "File Settings": the file a monitor starts on its chosen statuses, its parameters
// and the statuses. The caller fills the fields, runs it and takes them back after OK.
class CExecFile : public QDialog {
public:
    explicit CExecFile(QWidget* parent = nullptr);

    QString ExecFilePath;
    QString ExecFileParam;
    bool UpCheck = false;
    bool DownCheck = false;
    bool CloseCheck = false;
    bool IpErrorCheck = false;
    bool NetErrorCheck = false;
    // The monitor's, for the captions and for Test.
    std::int32_t VerifyMetod = 1;
    QString Text;
    std::int32_t Port = 0;
    QString IPAdress;

    // The file chooser (parent, filter; empty when cancelled) and how Test starts its command.
    std::function<QString(QWidget*, const QString&)> OpenFileName;
    std::function<void(const CShellCommand&)> RunFile;

    // Dialog initialisation: captions by method, the fields shown.
    void Opening();
    void ReadControls();
    void ShowFields();

    QLineEdit* FileEdit() const { return m_File; }
    QLineEdit* ParametersEdit() const { return m_Param; }
    QCheckBox* UpBox() const { return m_Up; }
    QCheckBox* DownBox() const { return m_Down; }
    QCheckBox* CloseBox() const { return m_Close; }
    QCheckBox* IpErrorBox() const { return m_IpError; }
    QCheckBox* NetErrorBox() const { return m_NetError; }
    QPushButton* BrowseButton() const { return m_Browse; }
    QPushButton* TestButton() const { return m_Test; }
    QPushButton* OkButton() const { return m_Ok; }
    QPushButton* CancelButton() const { return m_Cancel; }

private:
    // The parts of the dialog, made in tab order.
    QGroupBox* MakeFileGroup();
    QGridLayout* MakeStatusGrid();
    QHBoxLayout* MakeButtonRow();
    void ConnectButtons();

    QLineEdit* m_File = nullptr;
    QLineEdit* m_Param = nullptr;
    QCheckBox* m_Up = nullptr;
    QCheckBox* m_Down = nullptr;
    QCheckBox* m_Close = nullptr;
    QCheckBox* m_IpError = nullptr;
    QCheckBox* m_NetError = nullptr;
    QPushButton* m_Browse = nullptr;
    QPushButton* m_Test = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
};
