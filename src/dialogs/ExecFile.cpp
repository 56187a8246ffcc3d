// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ExecFile.h"

#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "strip/ProgramArt.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

CExecFile::CExecFile(QWidget* parent) : QDialog(parent) {
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    RunFile = [](const CShellCommand& command) { RunStatusFile(command); };
    setWindowTitle(QStringLiteral("File Settings"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    auto* group = new QGroupBox(QStringLiteral("Execute a File"), this);
    auto* fileLabel = new QLabel(QStringLiteral("File:"), this);
    m_File = new QLineEdit(this);
    m_File->setAccessibleName(QStringLiteral("File:"));
    fileLabel->setBuddy(m_File);
    m_Browse = new QPushButton(QStringLiteral("..."), this);
    m_Browse->setAccessibleName(QStringLiteral("Choose File..."));
    m_Browse->setAutoDefault(false);
    auto* paramLabel = new QLabel(QStringLiteral("Parameters:"), this);
    m_Param = new QLineEdit(this);
    m_Param->setAccessibleName(QStringLiteral("Parameters:"));
    paramLabel->setBuddy(m_Param);
    auto* hint = new QLabel(QStringLiteral("Use %ip,%method,%port,%status,%text "), this);

    m_Up = new QCheckBox(QStringLiteral("Up"), this);
    m_Down = new QCheckBox(QStringLiteral("Down"), this);
    m_Close = new QCheckBox(QStringLiteral("Close"), this);
    m_IpError = new QCheckBox(QStringLiteral("IP ERROR"), this);
    m_NetError = new QCheckBox(QStringLiteral("NET ERROR"), this);
    m_Up->setAccessibleName(QStringLiteral("Status Up"));
    m_Down->setAccessibleName(QStringLiteral("Status Down"));
    m_Close->setAccessibleName(QStringLiteral("Status Close"));
    m_IpError->setAccessibleName(QStringLiteral("Status IP ERROR"));
    m_NetError->setAccessibleName(QStringLiteral("Status NET ERROR"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_File, 0, 1);
    grid->addWidget(m_Browse, 0, 2);
    grid->addWidget(paramLabel, 1, 0);
    grid->addWidget(m_Param, 1, 1, 1, 2);
    grid->addWidget(hint, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Status:"), this), 3, 0);
    auto* statuses = new QGridLayout;
    statuses->addWidget(m_Up, 0, 0);
    statuses->addWidget(m_Down, 0, 1);
    statuses->addWidget(m_Close, 0, 2);
    statuses->addWidget(m_IpError, 1, 0);
    statuses->addWidget(new QLabel(QStringLiteral("%status=IPERROR"), this), 1, 1, 1, 2);
    statuses->addWidget(m_NetError, 2, 0);
    statuses->addWidget(new QLabel(QStringLiteral("%status=NETERROR"), this), 2, 1, 1, 2);
    statuses->addWidget(new QLabel(QStringLiteral("%method=Ping,TCP"), this), 3, 0, 1, 3);
    grid->addLayout(statuses, 3, 1, 1, 2);

    m_Test = new QPushButton(QStringLiteral("Test"), this);
    m_Test->setAccessibleName(QStringLiteral("Test File"));
    m_Test->setAutoDefault(false);
    std::tie(m_Ok, m_Cancel) = OkCancelButtons(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Test);
    buttons->addStretch(1);
    buttons->addWidget(m_Ok);
    buttons->addWidget(m_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_Browse, &QPushButton::clicked, this, [this] {
        ReadControls();
        if (OpenFileName) {
            const QString path = OpenFileName(this, BoxProgramFilter);
            if (!path.isEmpty())
                ExecFilePath = path;
        }
        ShowFields();
    });
    connect(m_Test, &QPushButton::clicked, this, [this] {
        ReadControls();
        if (RunFile)
            RunFile(TestFileCommand(ExecFilePath, ExecFileParam, IPAdress, VerifyMetod, Port, Text));
    });
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        ReadControls();
        accept();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CExecFile::Opening() {
    m_Up->setText(ExecUpCaption(VerifyMetod));
    m_Up->setAccessibleName(QStringLiteral("Status ") + m_Up->text());
    m_Close->setEnabled(ExecCloseEnabled(VerifyMetod));
    ShowFields();
}

void CExecFile::ReadControls() {
    ExecFilePath = m_File->text();
    ExecFileParam = m_Param->text();
    UpCheck = m_Up->isChecked();
    DownCheck = m_Down->isChecked();
    CloseCheck = m_Close->isChecked();
    IpErrorCheck = m_IpError->isChecked();
    NetErrorCheck = m_NetError->isChecked();
}

void CExecFile::ShowFields() {
    m_File->setText(ExecFilePath);
    m_Param->setText(ExecFileParam);
    m_Up->setChecked(UpCheck);
    m_Down->setChecked(DownCheck);
    m_Close->setChecked(CloseCheck);
    m_IpError->setChecked(IpErrorCheck);
    m_NetError->setChecked(NetErrorCheck);
}
