// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StavoryDlg.h"

#include "config/ConfigBackup.h"
#include "config/ConfigFile.h"
#include "config/IniFile.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ModalDialog.h"
#include "mainwnd/SystemTray.h"
#include "mainwnd/WindowPrompts.h"
#include "strip/ProgramArt.h"
#include "strip/StackingRules.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QTimer>

// The tray icon's clicks, the tray menu and its commands.

namespace {

// Title for the message boxes and for the grip menu's tray submenu.
const QString AppTitle = QStringLiteral("Pylarix");
const QString ExitQuestion = QStringLiteral("Are you sure want to exit Pylarix?");
// File-dialog filter shared by the backup and restore commands.
const QString IniFilter = QStringLiteral("INI File (*.ini)");

// DialogOpen for the whole of a command, whichever way it ends.
class DialogOpenScope {
public:
    // Sets the referenced flag for the scope's lifetime and clears it in the destructor, so every
    // early return of a command leaves it false. Copying is deleted so that only one object clears
    // it.
    explicit DialogOpenScope(bool& flag) : Flag(flag) { Flag = true; }
    ~DialogOpenScope() { Flag = false; }
    DialogOpenScope(const DialogOpenScope&) = delete;
    DialogOpenScope& operator=(const DialogOpenScope&) = delete;

private:
    bool& Flag;
};

} // namespace

// Shows the window in its normal state, raises it and gives it the focus. A null widget is
// ignored.
void CStavoryDlg::RestoreAndRaise(QWidget* widget) {
    if (!widget)
        return;
    widget->showNormal();
    widget->raise();
    widget->activateWindow();
}

// Reports, for each owned-dialog slot, whether a dialog is set and visible. An empty slot counts
// as hidden.
DialogVisibility CStavoryDlg::VisibleDialogs() const {
    DialogVisibility visible{};
    for (int i = 0; i < OwnedDialogCount; ++i) {
        const QWidget* dialog = OwnedDialogs[static_cast<std::size_t>(i)];
        visible[static_cast<std::size_t>(i)] = dialog && dialog->isVisible();
    }
    return visible;
}

// Handles a tray mouse message. The first argument is unused; lParam, the visible dialogs and
// DialogOpen together choose one action.
void CStavoryDlg::OnTrayNotify(std::uint32_t, std::uint32_t lParam) {
    if (TornDown)
        return;
    const DialogVisibility visible = VisibleDialogs();
    const TrayMouseDecision decision = DecideTrayMouse(lParam, visible, DialogOpen);
    switch (decision.Action) {
    case TrayMouseAction::ForegroundRestoreAndDialogs:
        RestoreAndRaise(this);
        // The strip is raised first and then each visible dialog, so the dialogs end up above it.
        for (int i = 0; i < OwnedDialogCount; ++i) {
            if (visible[static_cast<std::size_t>(i)])
                RestoreAndRaise(OwnedDialogs[static_cast<std::size_t>(i)]);
        }
        break;
    case TrayMouseAction::RestoreForeground:
        RestoreAndRaise(this);
        break;
    case TrayMouseAction::ShowRestore:
        show();
        showNormal();
        break;
    case TrayMouseAction::RaiseDialog:
        activateWindow();
        RestoreAndRaise(OwnedDialogs[static_cast<std::size_t>(decision.Dialog)]);
        break;
    case TrayMouseAction::ForegroundOnly:
        activateWindow();
        break;
    case TrayMouseAction::Menu: {
        // The popup's x is the cursor's x minus the menu's width. A click at (1900, 1050) with a
        // 200-wide menu opens it at (1700, 1050).
        const QPoint cursor = QCursor::pos();
        activateWindow();
        QMenu* menu = BuildTrayMenu(this);
        // The menu is freed when it closes, so each click builds a new one.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's right edge at the cursor.
        menu->popup(QPoint(cursor.x() - menu->sizeHint().width(), cursor.y()));
        break;
    }
    case TrayMouseAction::None:
        break;
    }
}

// Builds the menu from TrayMenuLayout in order; the menu belongs to the given parent.
QMenu* CStavoryDlg::BuildTrayMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const TrayMenuEntry& entry : TrayMenuLayout()) {
        // An entry with no text becomes a separator.
        if (!entry.Text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(entry.Text));
        action->setData(entry.Command);
        // The icon depends on the current WinBeh as well as on the command; a command with no
        // picture gets no icon.
        const ArtPicture picture = TrayMenuPicture(entry.Command, GlobalSettings.WinBeh);
        if (picture != ArtPicture::None)
            action->setIcon(ArtIcon(picture));
        const int command = entry.Command;
        // Queued: the command runs after the menu has closed, as a command of the window.
        connect(
            action, &QAction::triggered, this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
    }
    return menu;
}

// Combines the menu for box 0 with the tray menu as a titled submenu. The submenu's parent is the
// outer menu, so Qt deletes it together with that menu.
QMenu* CStavoryDlg::BuildGripMenu(QWidget* parent) {
    QMenu* menu = BuildBoxMenu(parent, 0);
    menu->addSeparator();
    QMenu* tray = BuildTrayMenu(menu);
    tray->setTitle(AppTitle);
    tray->setIcon(ArtIcon(ArtPicture::Tray));
    menu->addMenu(tray);
    return menu;
}

// Acts only the first time a tray is found. TrayPresent then makes later calls return at once, and
// the watch timer is stopped.
void CStavoryDlg::CheckTray() {
    if (TornDown || TrayPresent || !SystemTray->IsTrayPresent())
        return;
    TrayPresent = true;
    if (TrayWatch)
        TrayWatch->stop();
    // The toolkit docks the icon into the new tray by itself; the taskbar button may go now that
    // the icon stands in for it.
    if (isVisible())
        ApplyWindowStates();
}

// Dispatches a menu command and ignores unknown numbers. Because the commands arrive queued, the
// TornDown check drops any that land after teardown.
void CStavoryDlg::OnCommand(int command) {
    if (TornDown)
        return;
    switch (command) {
    case TrayCommand::About:
        OnAbout();
        break;
    case TrayCommand::HelpAndSupport:
        OnHelp();
        break;
    case TrayCommand::AlwaysTop:
        OnAlwaysTop();
        break;
    case TrayCommand::Normal:
        OnNormal();
        break;
    case TrayCommand::AlwaysBottom:
        OnAlwaysBottom();
        break;
    case TrayCommand::Show:
        OnShow();
        break;
    case TrayCommand::Logs:
        OnLogs();
        break;
    case TrayCommand::BackupConfig:
        OnBackupConfig();
        break;
    case TrayCommand::RestoreConfig:
        OnRestoreConfig();
        break;
    case TrayCommand::ResetConfig:
        OnResetConfig();
        break;
    case TrayCommand::Properties:
        OnProperties();
        break;
    case TrayCommand::Exit:
        OnExit();
        break;
    default:
        break;
    }
}

void CStavoryDlg::OnAbout() {
    // The dialog is made once and reused. Registering it as an owned dialog lets tray clicks and
    // activation bring it forward.
    if (!AboutDlg) {
        // A window of its own, not owned by the strip, so it keeps a taskbar button.
        AboutDlg = std::make_unique<CAboutDlg>();
        SetOwnedDialog(OwnedDialog::About, AboutDlg.get());
    }
    ExecModalToOwner(*AboutDlg);
}

// The help file sits in the program folder and is opened by the desktop's handler.
void CStavoryDlg::OnHelp() {
    Prompts->OpenWithDesktop(QDir(DataPaths.ProgramFolder).filePath("Help.html"));
}

void CStavoryDlg::OnAlwaysTop() {
    SetWinBeh(WinBehForCommand(TrayCommand::AlwaysTop), true);
}

void CStavoryDlg::OnNormal() {
    SetWinBeh(WinBehForCommand(TrayCommand::Normal), true);
}

void CStavoryDlg::OnAlwaysBottom() {
    // Raising first would lift the strip over the windows it is to stay under.
    SetWinBeh(WinBehForCommand(TrayCommand::AlwaysBottom), false);
}

// Stores the behaviour in the settings, applies it to the window and writes it to the
// configuration file.
void CStavoryDlg::SetWinBeh(std::int32_t winBeh, bool raiseFirst) {
    GlobalSettings.WinBeh = winBeh;
    ApplyStacking(raiseFirst);
    WriteWinBeh(*ConfigFile, winBeh);
}

// show makes a hidden strip visible, and showNormal also undoes minimising.
void CStavoryDlg::OnShow() {
    show();
    showNormal();
}

void CStavoryDlg::OnLogs() {
    Prompts->OpenWithDesktop(DataPaths.LogsFolder);
}

void CStavoryDlg::OnBackupConfig() {
    // DialogOpen stays set while the file dialog and any message are open, and DecideTrayMouse
    // takes that into account.
    DialogOpenScope scope(DialogOpen);
    const QString target = Prompts->SaveFileName(this, IniFilter, QStringLiteral("ini"));
    // An empty name means the dialog was cancelled, so nothing is written.
    if (target.isEmpty())
        return;
    // An outcome with no message shows nothing.
    const CConfigCommandOutcome outcome = BackupConfig(*ConfigFile, target);
    if (!outcome.Message.isEmpty())
        Prompts->ShowMessage(this, AppTitle, outcome.Message);
}

void CStavoryDlg::OnRestoreConfig() {
    DialogOpenScope scope(DialogOpen);
    const QString source = Prompts->OpenFileName(this, IniFilter);
    if (source.isEmpty())
        return;
    ApplyConfigOutcome(RestoreConfig(source, DataPaths.ConfigPath));
}

void CStavoryDlg::OnResetConfig() {
    DialogOpenScope scope(DialogOpen);
    // Answering no leaves the configuration untouched.
    if (!Prompts->AskYesNo(this, AppTitle, ResetQuestionText))
        return;
    ApplyConfigOutcome(ResetConfig(DataPaths.ConfigPath));
}

// Shows the outcome's message, if there is one. When Reload is set, it destroys every record and
// loads and starts them again from the new configuration.
void CStavoryDlg::ApplyConfigOutcome(const CConfigCommandOutcome& outcome) {
    if (!outcome.Message.isEmpty())
        Prompts->ShowMessage(this, AppTitle, outcome.Message);
    if (outcome.Reload) {
        DestroyAllRecords();
        LoadAndStart();
    }
}

void CStavoryDlg::OnExit() {
    bool yes = false;
    {
        // The scope ends before Teardown, so DialogOpen is false again while the program shuts
        // down.
        DialogOpenScope scope(DialogOpen);
        // Owned by the desktop, not by the strip, which may be hidden.
        yes = Prompts->AskYesNo(nullptr, AppTitle, ExitQuestion);
    }
    // Only a yes answer ends the program, because the window's close is ignored.
    if (!yes)
        return;
    Teardown();
    QCoreApplication::quit();
}
