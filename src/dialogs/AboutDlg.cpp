// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AboutDlg.h"

#include "dialogs/DialogControls.h"
#include "strip/ProgramArt.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The visible text is HTML-escaped, so a shown text such as "a<b" appears literally instead of
// starting a tag. The target goes into the href as given.
QLabel* LinkLabel(const QString& prefix, const QString& target, const QString& shown, QWidget* parent) {
    auto* label = new QLabel(
        prefix + QStringLiteral("<a href=\"%1\">%2</a>").arg(target, shown.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    // Links respond to both mouse and keyboard, so they can be reached with Tab and activated by
    // key.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The dialog opens the link itself, so that the opener can be the desktop's.
    label->setOpenExternalLinks(false);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // This is the default opener. The link handlers below look OpenLink up on every click, so
    // replacing it after construction takes effect.
    OpenLink = [](const QString& target) { QDesktopServices::openUrl(QUrl(target)); };

    GiveOwnTaskbarButton(*this);
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    auto* icon = new QLabel(this);
    // The program icon is shown at a fixed 32x32 pixels, aligned to the top of its column.
    icon->setPixmap(ArtIcon(ArtPicture::Program).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_Title = new QLabel(QStringLiteral("Pylarix"), this);
    QFont bold = m_Title->font();
    bold.setWeight(QFont::Bold);
    m_Title->setFont(bold);
    m_Version = new QLabel(QStringLiteral("Version 1.3.26.0"), this);
    m_HomePage = LinkLabel(QStringLiteral("Home Page: "), MakerHomePage,
                           QStringLiteral("pylarix.example.invalid"), this);
    m_Mail = LinkLabel(QStringLiteral("Mail: "), MakerMail, QStringLiteral("kelvade@example.invalid"), this);
    m_Maker = new QLabel(QStringLiteral("Kelvade"), this);
    // Both links share one handler. It checks OpenLink on every activation because the hook may
    // have been cleared.
    for (QLabel* link : {m_HomePage, m_Mail}) {
        connect(link, &QLabel::linkActivated, this, [this](const QString& target) {
            if (OpenLink)
                OpenLink(target);
        });
    }

    // The row is built without Cancel, so OK is the only button.
    const CButtonRow buttons = ButtonRow(this, {.Cancel = false});
    m_Ok = buttons.Ok;
    connect(m_Ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {m_Title, m_Version, m_HomePage, m_Mail, m_Maker})
        texts->addWidget(label);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // A stretch of 1 gives the text column all the spare width, and the icon keeps its own size.
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons.Layout);
}

void CAboutDlg::showEvent(QShowEvent* event) {
    // The base handler runs first. The window is then moved so that its frame's centre sits on the
    // primary screen's centre.
    QDialog::showEvent(event);
    // Centred on the desktop, not topmost.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // frameGeometry includes the window decorations, so the whole window is centred, not just
        // its client area. With no primary screen the dialog stays where the system placed it.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}
