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

namespace {

// The accessible name puts "Status " before the caption ("Status Up"); Opening renames the first
// box when it changes that box's caption.
QCheckBox* StatusCheck(const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(QStringLiteral("Status ") + caption);
    return box;
}

} // namespace

// The file chooser and the test runner are members, so tests can replace them. The group is built
// before the button row to keep the tab order, and the buttons are connected only once all of them
// exist.
CExecFile::CExecFile(QWidget* parent) : QDialog(parent) {
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    RunFile = [](const CShellCommand& command) { RunStatusFile(command); };
    setWindowTitle(QStringLiteral("File Settings"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    QGroupBox* group = MakeFileGroup();
    QHBoxLayout* buttons = MakeButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    ConnectButtons();
}

// Each label is made after its edit, so BuddyLabel has a widget to focus. The parameters edit
// spans two columns because no browse button follows it.
QGroupBox* CExecFile::MakeFileGroup() {
    auto* group = new QGroupBox(QStringLiteral("Execute a File"), this);
    m_File = NamedEdit(QStringLiteral("File:"), this);
    QLabel* fileLabel = BuddyLabel(QStringLiteral("File:"), m_File, this);
    m_Browse = IconButton(QStringLiteral("..."), ArtPicture::None, QStringLiteral("Choose File..."), this);
    m_Param = NamedEdit(QStringLiteral("Parameters:"), this);
    QLabel* paramLabel = BuddyLabel(QStringLiteral("Parameters:"), m_Param, this);
    auto* hint = new QLabel(QStringLiteral("Use %ip,%method,%port,%status,%text "), this);

    auto* grid = new QGridLayout(group);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_File, 0, 1);
    grid->addWidget(m_Browse, 0, 2);
    grid->addWidget(paramLabel, 1, 0);
    grid->addWidget(m_Param, 1, 1, 1, 2);
    grid->addWidget(hint, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Status:"), this), 3, 0);
    grid->addLayout(MakeStatusGrid(), 3, 1, 1, 2);
    return group;
}

// The grid is made without a parent; MakeFileGroup adopts it into the group's layout. The notes
// beside IP ERROR and NET ERROR give the %status value the file receives.
QGridLayout* CExecFile::MakeStatusGrid() {
    m_Up = StatusCheck(QStringLiteral("Up"), this);
    m_Down = StatusCheck(QStringLiteral("Down"), this);
    m_Close = StatusCheck(QStringLiteral("Close"), this);
    m_IpError = StatusCheck(QStringLiteral("IP ERROR"), this);
    m_NetError = StatusCheck(QStringLiteral("NET ERROR"), this);

    auto* statuses = new QGridLayout;
    statuses->addWidget(m_Up, 0, 0);
    statuses->addWidget(m_Down, 0, 1);
    statuses->addWidget(m_Close, 0, 2);
    statuses->addWidget(m_IpError, 1, 0);
    statuses->addWidget(new QLabel(QStringLiteral("%status=IPERROR"), this), 1, 1, 1, 2);
    statuses->addWidget(m_NetError, 2, 0);
    statuses->addWidget(new QLabel(QStringLiteral("%status=NETERROR"), this), 2, 1, 1, 2);
    statuses->addWidget(new QLabel(QStringLiteral("%method=Ping,TCP"), this), 3, 0, 1, 3);
    return statuses;
}

// With the default row kind the row carries OK and Cancel, no Default and no Apply. Test comes
// first as a leading widget, and Cancel already rejects through ButtonRow.
QHBoxLayout* CExecFile::MakeButtonRow() {
    m_Test = IconButton(QStringLiteral("Test"), ArtPicture::None, QStringLiteral("Test File"), this);
    const CButtonRow row = ButtonRow(this, {}, {m_Test});
    m_Ok = row.Ok;
    m_Cancel = row.Cancel;
    return row.Layout;
}

void CExecFile::ConnectButtons() {
    // ReadControls comes first because ShowFields rewrites every control from the fields, which
    // would drop unread typing. A cancelled chooser (empty path) keeps the old path.
    connect(m_Browse, &QPushButton::clicked, this, [this] {
        ReadControls();
        if (OpenFileName) {
            const QString path = OpenFileName(this, BoxProgramFilter);
            if (!path.isEmpty())
                ExecFilePath = path;
        }
        ShowFields();
    });
    // Test runs what is on screen. Like Browse, it writes the controls into the public fields, so
    // the caller should take those fields only after OK.
    connect(m_Test, &QPushButton::clicked, this, [this] {
        ReadControls();
        if (RunFile)
            RunFile(TestFileCommand(ExecFilePath, ExecFileParam, IPAdress, VerifyMetod, Port, Text));
    });
    // The controls are read before accept(), so the caller finds the shown state in the fields.
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        ReadControls();
        accept();
    });
}

// Call this after VerifyMetod and the fields are set, before the dialog runs: for TCP the first
// box reads "Open", otherwise "Up", and its accessible name follows. ReadControls still reads the
// Close box when it is disabled.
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
