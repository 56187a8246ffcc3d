// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StavoryDlg.h"

#include "config/ConfigFile.h"
#include "config/IniFile.h"
#include "dialogs/BoxPropertiesDlg.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/SendNetMsgDlg.h"
#include "mainwnd/StripPainter.h"
#include "mainwnd/WindowPrompts.h"
#include "monitor/QtReportSink.h"
#include "notify/NetMessage.h"
#include "notify/Placeholders.h"
#include "notify/StatusRecord.h"
#include "pictures/BoxPictures.h"
#include "strip/BoxCommands.h"
#include "strip/BoxFields.h"
#include "strip/HostTools.h"
#include "strip/WindowRules.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

// The box context menu, the commands it carries out on the monitor table while every worker
// keeps checking, the apply of the box properties and the double-click.

namespace {

const QString RemoveQuestion = QStringLiteral("Are you sure that you want to remove this Monitor?");

} // namespace

void CStavoryDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The hover card never stays up under a menu.
    HideHoverCard();
    if (TornDown)
        return QWidget::contextMenuEvent(event);
    event->accept();
    const QPoint p = event->pos();
    // k is 0 on the grip and the box's position from 1 otherwise; box k's record is k - 1 in the
    // table.
    const int k = BoxFromPoint(StripGeometry::From(GlobalSettings, Monitors.NumBox), p.x(), p.y());
    const bool trayCommandsHere = k == 0 && GripMenuHoldsTrayCommands(TrayPresent);
    // Without a tray the grip stands in for the tray's right click: an open dialog comes up instead.
    if (trayCommandsHere &&
        DecideTrayMouse(TrayMouse::RButtonUp, VisibleDialogs(), DialogOpen).Action != TrayMouseAction::Menu) {
        // The grip's right click then behaves as the tray icon's right click, without the
        // selection mark.
        OnTrayNotify(TrayIconId, TrayMouse::RButtonUp);
        return;
    }
    // The mark is set and painted now so it shows while the menu is open; LastCommand 0 means
    // nothing chosen yet.
    SelectedBox = k;
    ShowSelection = 1;
    InsertionMark = 0;
    LastCommand = 0;
    repaint();

    QMenu* menu = trayCommandsHere ? BuildGripMenu(this) : BuildBoxMenu(this, k);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Only box commands are recorded; any other action leaves LastCommand at 0, so the queued
    // OnBoxCommand only clears the mark.
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        const int command = action->data().toInt();
        if (IsBoxCommand(command))
            LastCommand = command;
    });
    // The menu hides before its action triggers; the command runs once both are done.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        // Queued so it runs after triggered has set LastCommand; a menu closed with no choice runs
        // it with 0.
        QMetaObject::invokeMethod(
            this, [this] { OnBoxCommand(SelectedBox, LastCommand); }, Qt::QueuedConnection);
    });
    // Opens upwards from the point.
    const QPoint at = event->globalPos();
    // Example: a click at screen y 700 with a menu 300 high puts the menu's top at 400.
    menu->popup(QPoint(at.x(), at.y() - menu->sizeHint().height()));
}

// Submenus nest one level only: SubmenuBegin adds its menu to the top menu and SubmenuEnd goes
// back to the top.
QMenu* CStavoryDlg::BuildBoxMenu(QWidget* parent, int selectedBox) {
    const bool horizontal = GlobalSettings.WinPos != 0;
    const BoxMenuState state{selectedBox, Monitors.NumBox, CanStripGrow()};
    auto* top = new QMenu(parent);
    QMenu* menu = top;
    for (const BoxMenuEntry& entry : BoxMenuLayout()) {
        switch (entry.EntryKind) {
        case BoxMenuEntry::SubmenuBegin:
            menu = top->addMenu(QString::fromLatin1(entry.Text));
            break;
        case BoxMenuEntry::SubmenuEnd:
            menu = top;
            break;
        case BoxMenuEntry::Separator:
            menu->addSeparator();
            break;
        case BoxMenuEntry::Item: {
            // Text and picture follow the strip's orientation, horizontal when WinPos is not 0.
            QAction* action = menu->addAction(BoxMenuItemText(entry.Command, horizontal));
            action->setData(entry.Command);
            action->setIcon(ArtIcon(BoxMenuPicture(entry.Command, horizontal)));
            // Availability is fixed when the menu is built, from the box, the count and whether
            // the strip can grow.
            action->setEnabled(BoxCommandAvailable(entry.Command, state));
            break;
        }
        }
    }
    return top;
}

void CStavoryDlg::OnBoxCommand(int selectedBox, int command) {
    if (TornDown)
        return;
    SelectedBox = selectedBox;
    LastCommand = command;
    ShowSelection = 1;
    const int k = selectedBox;
    // Host tools take the address and IP version of box k's record, and run only when that record
    // exists.
    if (IsHostToolCommand(command)) {
        if (const CMonitorBox* box = Monitors.At(k - 1))
            RunHostTool(command, box->IPAdress, box->IPv);
    }
    switch (command) {
    case BoxCommand::NetMessage:
        if (k != 0)
            OnSendNetMessage(k);
        break;
    case BoxCommand::MoveLeft:
    case BoxCommand::MoveRight:
        // MoveTargets gives the two positions to swap or nothing at an end; the table is repainted
        // before it is saved.
        if (const auto targets = MoveTargets(command, k, Monitors.NumBox)) {
            SwapPositions(Monitors, targets->first, targets->second);
            repaint();
            SaveBoxesBehind(*ConfigFile, Monitors);
        }
        break;
    case BoxCommand::Duplicate:
        OnDuplicate(k);
        break;
    case BoxCommand::AddMonitor:
        // The insertion mark shows while the dialog for the new monitor runs.
        InsertionMark = 1;
        repaint();
        // Checked again as the table or work area may have changed since the menu was built.
        if (BoxCommandAvailable(command, {k, Monitors.NumBox, CanStripGrow()}))
            RunBoxProperties(NewMonitorFields(*DefaultSkinFile, DataPaths.PicturesFolder));
        break;
    case BoxCommand::EditMonitor:
        if (const CMonitorBox* box = Monitors.At(k - 1))
            RunBoxProperties(FieldsFromRecord(*box));
        break;
    case BoxCommand::RemoveMonitor:
        OnRemove(k);
        break;
    default:
        break;
    }
    // A dialog run above may have ended with the teardown; nothing is repainted after it.
    if (TornDown)
        return;
    ShowSelection = 0;
    InsertionMark = 0;
    repaint();
}

bool CStavoryDlg::CanStripGrow() const {
    return StripCanGrow(StripRect::FromQRect(WorkArea()), size(), GlobalSettings.WinPos != 0,
                        GlobalSettings.XBox, GlobalSettings.YBox);
}

void CStavoryDlg::ApplyChecking(int index) {
    if (CMonitorBox* box = Monitors.At(index)) {
        // With NoStatus first, the CHECKING report below is always a change of status; -1 means no
        // reply time.
        box->Status = MonitorStatus::NoStatus;
        OnBoxStatus(MakeBoxStatusWParam(MonitorStatus::CHECKING, index), -1);
    }
}

void CStavoryDlg::OnDuplicate(int k) {
    const CMonitorBox* source = Monitors.At(k - 1);
    // ShiftUpAfter frees slot k, right after the source; when it fails nothing is added.
    if (!source || Monitors.NumBox >= MaxMonitors || !ShiftUpAfter(Monitors, k))
        return;
    // Example: duplicating box 2 (record 1) puts the copy into record 2, shown as box 3.
    auto copy = std::make_unique<CMonitorBox>(ReportSink.get(), k);
    copy->CopySettingsFrom(*source);
    copy->SetPictures(LoadBoxPictures(copy->OnLinePicPath, copy->OffLinePicPath));
    CMonitorBox& box = *copy;
    Monitors.Slots[static_cast<std::size_t>(k)] = std::move(copy);
    Monitors.NumBox += 1;
    // The box shows CHECKING before its worker starts.
    ApplyChecking(k);
    WorkerStarter(box);
    FitWindowToStrip();
    SaveBoxesBehind(*ConfigFile, Monitors);
    KeepStripOnScreen();
}

void CStavoryDlg::OnRemove(int k) {
    DialogOpen = true;
    const bool yes = Prompts->AskYesNo(this, QStringLiteral("Pylarix"), RemoveQuestion);
    DialogOpen = false;
    // All checked after the question, as the table may have changed while it was open; the last
    // monitor cannot be removed.
    if (TornDown || !yes || k < 1 || k > Monitors.NumBox || Monitors.NumBox <= 1)
        return;
    // The record's worker is cut loose and ends by itself; nothing waits for it.
    Monitors.Slots[static_cast<std::size_t>(k - 1)].reset();
    // The records after the removed one move down to close the gap.
    ShiftDownFrom(Monitors, k);
    Monitors.NumBox -= 1;
    FitWindowToStrip();
    SaveBoxesBehind(*ConfigFile, Monitors);
}

void CStavoryDlg::OnApplyBox(const CBoxFields& fields) {
    if (TornDown)
        return;
    int k = SelectedBox;
    if (LastCommand == BoxCommand::AddMonitor) {
        // k is the selected box, 0 for the grip, so the new record goes into slot k, right after
        // it.
        if (k < 0 || k > Monitors.NumBox || !ShiftUpAfter(Monitors, k))
            return;
        Monitors.Slots[static_cast<std::size_t>(k)] = std::make_unique<CMonitorBox>(ReportSink.get(), k);
        Monitors.NumBox += 1;
        // Later applies of the same dialog edit the record made here.
        SelectedBox = k + 1;
        // Example: Add on box 3 makes record 3; SelectedBox becomes 4, the new box's position.
        LastCommand = BoxCommand::EditMonitor;
        InsertionMark = 0;
        k = SelectedBox;
    }
    CMonitorBox* box = Monitors.At(k - 1);
    if (!box)
        return;
    // Judged before the fields are copied over, against the record's old target.
    const bool targetChanged = TargetChanged(fields, *box);
    CopyFieldsToRecord(fields, *box);
    box->SetPictures(LoadBoxPictures(box->OnLinePicPath, box->OffLinePicPath));
    if (targetChanged) {
        // Another target's reply times would mislead: its recent history starts afresh.
        box->History = CMonitorHistory();
        ApplyChecking(k - 1);
        // The old worker is detached before the new one starts, so one record never has two
        // workers.
        if (box->Worker)
            box->DetachWorker();
        WorkerStarter(*box);
    }
    FitWindowToStrip();
    KeepStripOnScreen();
    SaveBoxesBehind(*ConfigFile, Monitors);
    // Apply: the dialog keeps the keyboard.
    if (BoxPropertiesDlg && BoxPropertiesDlg->isVisible()) {
        BoxPropertiesDlg->raise();
        BoxPropertiesDlg->activateWindow();
    }
}

void CStavoryDlg::KeepStripOnScreen() {
    const std::optional<QPoint> to =
        ::KeepStripOnScreen(StripRect::FromQRect(WorkArea()), StripRect::FromQRect(QRect(pos(), size())),
                            size(), GlobalSettings.WinPos != 0);
    // Moves only when the strip sticks out of the work area.
    if (to)
        MoveWindowTo(*to);
}

void CStavoryDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is never a click of its own.
    event->accept();
    // Double-click does nothing while DCOBEFE is 0, and answers only the left button.
    if (TornDown || GlobalSettings.DCOBEFE == 0 || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const int k = BoxFromPoint(StripGeometry::From(GlobalSettings, Monitors.NumBox), p.x(), p.y());
    if (const CMonitorBox* box = Monitors.At(k - 1))
        RunDoubleClickFile(DoubleClickFileCommand(GlobalSettings.DCOBEFPath, GlobalSettings.DCOBEFParameters,
                                                  StatusRecordOf(*box)));
}

void CStavoryDlg::OnSendNetMessage(int k) {
    const CMonitorBox* box = Monitors.At(k - 1);
    if (!box)
        return;
    if (!SendNetMsgDlg) {
        SendNetMsgDlg = std::make_unique<CSendNetMsgDlg>(this);
        SetOwnedDialog(OwnedDialog::SendNetMsg, SendNetMsgDlg.get());
    }
    // A dialog already open keeps its fields and is brought up instead.
    if (SendNetMsgDlg->isVisible()) {
        RestoreAndRaise(SendNetMsgDlg.get());
        return;
    }
    // The dialog gets the configuration path, the user name to show, and the box's address and
    // text.
    SendNetMsgDlg->Open(DataPaths.ConfigPath, NetUserNameToShow(*ConfigFile), box->IPAdress, box->Text);
}

void CStavoryDlg::RunBoxProperties(const CBoxFields& fields) {
    // Built once on first use and kept; later runs reuse it with new fields.
    if (!BoxPropertiesDlg) {
        BoxPropertiesDlg = std::make_unique<CBoxPropertiesDlg>(this);
        BoxPropertiesDlg->DataPaths = DataPaths;
        BoxPropertiesDlg->TitleFont = Painter->Fonts().TitleFont;
        BoxPropertiesDlg->SmallFont = Painter->Fonts().SmallFont;
        // WM_APPLY_BOX: Apply hands the fields over while the dialog stays open.
        BoxPropertiesDlg->ApplyBox = [this] { OnApplyBox(BoxPropertiesDlg->Fields); };
        SetOwnedDialog(OwnedDialog::BoxProperties, BoxPropertiesDlg.get());
    }
    CBoxPropertiesDlg& dlg = *BoxPropertiesDlg;
    if (dlg.isVisible()) {
        RestoreAndRaise(&dlg);
        return;
    }
    dlg.Fields = fields;
    dlg.Opening();
    // Modal to the strip only; after OK the fields are applied once more.
    const int result = ExecModalToOwner(dlg);
    // The teardown may have run while the dialog was modal; the strip is then left alone.
    if (TornDown)
        return;
    if (result == QDialog::Accepted) {
        // After an Apply that added a monitor, LastCommand is EditMonitor, so OK edits that record
        // instead of adding a second.
        OnApplyBox(dlg.Fields);
        return;
    }
    // Cancelled (a monitor already added by Apply stays): the strip on top of its layer again.
    raise();
    // The strip goes back to its WinBeh layer without being raised above it.
    ApplyStacking(false);
}
