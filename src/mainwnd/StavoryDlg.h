// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/DataPaths.h"
#include "config/GlobalSettings.h"
#include "monitor/MonitorTable.h"
#include "strip/TrayRules.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CAboutDlg;
struct CBoxFields;
class CBoxPropertiesDlg;
class CPropertiesDlg;
class CSendNetMsgDlg;
struct CConfigCommandOutcome;
class CBoxStatusHandler;
class CHoverCardWidget;
class CIniFile;
class CSystemTray;
class CWindowPrompts;
class CQtReportSink;
class CNotificationStarter;
class CStripPainter;
class IWindowSystem;
class QMenu;
class QTimer;

// The main window: the strip of boxes with its grip, living for the whole run of the program.
// It owns the monitor table, the settings, the INI files, the tray icon and the dialogs.
class CStavoryDlg : public QWidget {
    Q_OBJECT
public:
    explicit CStavoryDlg(const CDataPaths& paths, QWidget* parent = nullptr);
    // Tests pass their own prompts and window system; null takes the desktop's.
    CStavoryDlg(const CDataPaths& paths, std::unique_ptr<CWindowPrompts> prompts, IWindowSystem* windowSystem,
                QWidget* parent = nullptr);
    ~CStavoryDlg() override;

    // Hidden, titled "Pylarix Boxs", icon, tray icon, INI files bound, LoadAndStart(), the
    // stacking of WinBeh, then shown and restored.
    void Initialise();
    // Loads the configuration, sizes and places the window, applies opacity and volume and
    // starts every worker in table order. Expects an empty monitor table.
    void LoadAndStart();
    // WM_SHOW_MAIN: a later start of the program asks this one to come to the front.
    void OnShowMain();

    // Window behaviour.
    void FitWindowToStrip();
    void PlaceInWorkArea();
    // Moves the top-left corner through the snapping rules.
    void MoveWindowTo(QPoint topLeft);
    // Grip click at a window point; returns true when the point was in the grip band.
    bool OnGripClick(QPoint windowPoint);

    // WM_TRAYNOTIFY: wParam the icon id, lParam the mouse message.
    void OnTrayNotify(std::uint32_t wParam, std::uint32_t lParam);
    // A command of the tray menu (TrayCommand ids).
    void OnCommand(int command);

    void OnAbout();
    void OnHelp();
    void OnAlwaysTop();
    void OnNormal();
    void OnAlwaysBottom();
    void OnShow();
    void OnLogs();
    void OnBackupConfig();
    void OnRestoreConfig();
    void OnResetConfig();
    // The global properties dialog, run modal to the strip; OK applies, Cancel puts back the
    // strip's opacity and stacking.
    void OnProperties();
    // WM_APPLY_PROPERTIES: the dialog's fields become the settings; the taskbar button, the
    // strip's size and the configuration follow.
    void OnApplyProperties();
    void OnExit();

    // Builds the tray menu with its pictures for the current WinBeh (shown by the tray's right
    // click; the caller owns it).
    QMenu* BuildTrayMenu(QWidget* parent);
    // The grip's context menu while no tray shows the tray menu: the box menu of the grip with
    // the tray menu as its last submenu.
    QMenu* BuildGripMenu(QWidget* parent);

    // The box context menu for box k (0 the grip) with its items' texts, pictures and
    // availability (the caller owns it).
    QMenu* BuildBoxMenu(QWidget* parent, int selectedBox);
    // Carries out a command of the box menu chosen on box k (0 the grip); the selection mark
    // shows until it is done, dialogs it opens included.
    void OnBoxCommand(int selectedBox, int command);
    // WM_APPLY_BOX: the box properties become the selected monitor, or a new one after it when
    // the command was Add Monitor; the worker restarts only when the target changed.
    void OnApplyBox(const CBoxFields& fields);
    // After the strip has grown: its trailing side back inside the work area.
    void KeepStripOnScreen();
    bool SelectionShown() const { return ShowSelection != 0; }

    // Looks whether a tray has appeared since the start; from then on the usual rules apply
    // (runs by itself every second while there is none).
    void CheckTray();
    bool IsTrayPresent() const { return TrayPresent; }

    // How LoadAndStart starts a record's worker; tests start workers with their own probes.
    std::function<void(CMonitorBox&)> WorkerStarter;

    const CGlobalSettings& Settings() const { return GlobalSettings; }
    const CMonitorTable& Table() const { return Monitors; }
    const CDataPaths& Paths() const { return DataPaths; }
    CSystemTray* Tray() const { return SystemTray.get(); }
    // Null until the first Properties command.
    CPropertiesDlg* PropertiesDialog() const { return PropertiesDlg.get(); }
    // Null until the first Add Monitor or Edit Monitor.
    CBoxPropertiesDlg* BoxPropertiesDialog() const { return BoxPropertiesDlg.get(); }
    bool IsDialogOpen() const { return DialogOpen; }
    bool IsBalloonPending() const { return BalloonPending != 0; }
    // Set by the owners of the dialogs the tray brings back; null when not built.
    void SetOwnedDialog(OwnedDialog which, QWidget* dialog);

    // The hover card (StavoryDlgHover.cpp): shown after the mouse rests on a box, following it
    // from box to box; closed when the mouse leaves the strip or a menu or dialog opens.
    void HideHoverCard();
    // Null until the card first shows.
    CHoverCardWidget* HoverCard() const { return HoverCardWindow; }
    // Position of the box the card shows, 0 while it is closed.
    int HoverCardBox() const { return CardBox; }
    // Whether the mouse rests on a box and its card shows once the rest is over.
    bool IsHoverRestPending() const;
    // How long the mouse rests on a box before its card shows.
    int HoverRestMilliseconds = 500;

    // The desktop's Exit teardown: no report is handled any more, the tray icon goes, every
    // worker is stopped for good without waiting on it and every record destroyed. Runs once.
    void Teardown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DestroyAllRecords();
    // The CHECKING report applied to a record as a change, with no reply time.
    void ApplyChecking(int index);
    bool CanStripGrow() const;
    void OnDuplicate(int k);
    void OnRemove(int k);
    void OnSendNetMessage(int k);
    // Runs the box properties dialog on the fields; OK applies them, Cancel puts the strip back
    // into its layer.
    void RunBoxProperties(const CBoxFields& fields);
    // After a restore or reset: its message, then the configuration loaded anew when it changed.
    void ApplyConfigOutcome(const CConfigCommandOutcome& outcome);
    void ApplyStacking(bool raise);
    // Always Top, Normal and Always Bottom: the mode, its layer and its key.
    void SetWinBeh(std::int32_t winBeh, bool raiseFirst);
    void SetTaskbarButtonHidden(bool hidden);
    void ApplyWindowStates();
    // Maps the strip again when the window manager withdrew it while it should show; checks
    // a few times, as the manager may take a while.
    void CheckWithdrawn(int checksLeft);
    void OnWorkAreaChanged();
    void OnBoxStatus(std::uint32_t wParam, std::int32_t lParam);
    void OnHoverMove(QPoint windowPoint, Qt::MouseButtons buttons);
    void ShowHoverCard(int box);
    // After the records changed: the tray badge and an open card follow them.
    void FollowRecords();
    void RestoreAndRaise(QWidget* widget);
    DialogVisibility VisibleDialogs() const;
    void RaiseVisibleDialogs();
    QRect WorkArea() const;

    CDataPaths DataPaths;
    std::unique_ptr<CWindowPrompts> Prompts;
    IWindowSystem* WindowSystem = nullptr;

    CGlobalSettings GlobalSettings;
    CMonitorTable Monitors;
    std::unique_ptr<CIniFile> ConfigFile;
    std::unique_ptr<CIniFile> MainIniFile;
    std::unique_ptr<CIniFile> DefaultSkinFile;

    std::unique_ptr<CQtReportSink> ReportSink;
    std::unique_ptr<CNotificationStarter> Starter;
    std::unique_ptr<CStripPainter> Painter;
    std::unique_ptr<CBoxStatusHandler> StatusHandler;
    std::unique_ptr<CSystemTray> SystemTray;
    std::unique_ptr<CAboutDlg> AboutDlg;
    std::unique_ptr<CPropertiesDlg> PropertiesDlg;
    std::unique_ptr<CBoxPropertiesDlg> BoxPropertiesDlg;
    std::unique_ptr<CSendNetMsgDlg> SendNetMsgDlg;
    std::array<QPointer<QWidget>, OwnedDialogCount> OwnedDialogs;

    // Selection state of the box commands; the painting reads it.
    int SelectedBox = 0;
    int ShowSelection = 0;
    int InsertionMark = 0;
    // The command chosen from the box menu, 0 when none; the apply tells an add by it.
    int LastCommand = 0;

    bool DialogOpen = false;
    std::int32_t BalloonPending = 1;
    bool TornDown = false;
    bool TaskbarButtonHidden = false;
    // A tray shows the icon; without one the strip itself is the way back (see WindowRules.h).
    bool TrayPresent = true;
    QTimer* TrayWatch = nullptr;
    // Whether the native window was last reported on the screen.
    bool WindowExposed = false;
    bool Initialised = false;

    // Grip drag: the program moves the window itself, every move through the snapping.
    bool Dragging = false;
    QPoint DragStartGlobal;
    QPoint DragStartWindow;
    QPoint LastCorrectedFrom{-1000000, -1000000};

    // Hover card: the box the mouse rests on while the delay runs, and the box the card shows.
    CHoverCardWidget* HoverCardWindow = nullptr;
    QTimer* HoverDelay = nullptr;
    int RestingBox = 0;
    int CardBox = 0;
};
