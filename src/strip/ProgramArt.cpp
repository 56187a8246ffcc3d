// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/ProgramArt.h"

#include <QtGlobal>

// Outside any namespace: the resource's init function is declared where this is expanded.
static void EnsureArtRegistered() {
    // The pictures live in a static library: registering them here pulls them into every program
    // that shows one.
    static bool registered = false;
    // The function-local flag makes Q_INIT_RESOURCE run on the first call only. Later calls from
    // ArtPath and ArtIcon return at once.
    if (!registered) {
        // Q_INIT_RESOURCE takes the base name of the .qrc file and registers its compiled data, so
        // ":/icons/..." paths can be opened.
        Q_INIT_RESOURCE(icons);
        registered = true;
    }
}

// Resources are registered before any path is handed out, so the returned path resolves whoever
// opens it. Each enumerator maps to one fixed resource path.
QString ArtPath(ArtPicture picture) {
    EnsureArtRegistered();
    switch (picture) {
    // None has no picture and gives an empty path.
    case ArtPicture::None:
        return {};
    case ArtPicture::Program:
        return QStringLiteral(":/icons/program.svg");
    case ArtPicture::Tray:
        return QStringLiteral(":/icons/tray.svg");
    case ArtPicture::About:
        return QStringLiteral(":/icons/about.svg");
    case ArtPicture::Help:
        return QStringLiteral(":/icons/help.svg");
    case ArtPicture::RadioOn:
        return QStringLiteral(":/icons/radio_on.svg");
    case ArtPicture::RadioOff:
        return QStringLiteral(":/icons/radio_off.svg");
    case ArtPicture::Show:
        return QStringLiteral(":/icons/show.svg");
    case ArtPicture::Logs:
        return QStringLiteral(":/icons/logs.svg");
    case ArtPicture::Backup:
        return QStringLiteral(":/icons/backup.svg");
    case ArtPicture::Restore:
        return QStringLiteral(":/icons/restore.svg");
    case ArtPicture::Reset:
        return QStringLiteral(":/icons/reset.svg");
    case ArtPicture::Properties:
        return QStringLiteral(":/icons/properties.svg");
    case ArtPicture::Exit:
        return QStringLiteral(":/icons/exit.svg");
    case ArtPicture::TestButton:
        return QStringLiteral(":/icons/test.svg");
    case ArtPicture::OkButton:
        return QStringLiteral(":/icons/ok.svg");
    case ArtPicture::CancelButton:
        return QStringLiteral(":/icons/cancel.svg");
    case ArtPicture::ApplyButton:
        return QStringLiteral(":/icons/apply.svg");
    case ArtPicture::Share:
        return QStringLiteral(":/icons/share.svg");
    case ArtPicture::Web:
        return QStringLiteral(":/icons/web.svg");
    case ArtPicture::Ftp:
        return QStringLiteral(":/icons/ftp.svg");
    case ArtPicture::Ping:
        return QStringLiteral(":/icons/ping.svg");
    case ArtPicture::TraceRoute:
        return QStringLiteral(":/icons/trace.svg");
    case ArtPicture::RemoteDesktop:
        return QStringLiteral(":/icons/rdp.svg");
    case ArtPicture::NetMessage:
        return QStringLiteral(":/icons/netmsg.svg");
    case ArtPicture::MoveLeft:
        return QStringLiteral(":/icons/move_left.svg");
    case ArtPicture::MoveRight:
        return QStringLiteral(":/icons/move_right.svg");
    case ArtPicture::MoveUp:
        return QStringLiteral(":/icons/move_up.svg");
    case ArtPicture::MoveDown:
        return QStringLiteral(":/icons/move_down.svg");
    case ArtPicture::Duplicate:
        return QStringLiteral(":/icons/duplicate.svg");
    case ArtPicture::AddMonitor:
        return QStringLiteral(":/icons/add.svg");
    case ArtPicture::EditMonitor:
        return QStringLiteral(":/icons/edit.svg");
    case ArtPicture::RemoveMonitor:
        return QStringLiteral(":/icons/remove.svg");
    case ArtPicture::SendButton:
        return QStringLiteral(":/icons/send.svg");
    }
    // This is reached only for a value outside the listed enumerators, such as one cast from an
    // integer. It yields an empty path, like None.
    return {};
}

// None returns a null icon without touching the resources. Any other picture builds the icon from
// ArtPath's resource path, and an unlisted value builds it from an empty path.
QIcon ArtIcon(ArtPicture picture) {
    if (picture == ArtPicture::None)
        return QIcon();
    // ArtPath registers as well; the flag makes this second call a no-op.
    EnsureArtRegistered();
    return QIcon(ArtPath(picture));
}
