// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AboutDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// Each test builds its own dialog, so no state passes from one test to the next.
class tst_AboutDlg : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void titleIsBold();
    void linksOpen_data();
    void linksOpen();
    void okCloses();
    void windowOfItsOwn();
};

// Label and button texts are compared exactly, but the two links only by prefix. Their targets are
// checked in linksOpen.
void tst_AboutDlg::texts() {
    CAboutDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About"));
    QCOMPARE(dlg.TitleLabel()->text(), QStringLiteral("Pylarix"));
    QCOMPARE(dlg.VersionLabel()->text(), QStringLiteral("Version 1.3.26.0"));
    QCOMPARE(dlg.MakerLabel()->text(), QStringLiteral("Kelvade"));
    QVERIFY(dlg.HomePageLink()->text().startsWith(QStringLiteral("Home Page: <a href=")));
    QVERIFY(dlg.MailLink()->text().startsWith(QStringLiteral("Mail: <a href=")));
    QCOMPARE(dlg.OkButton()->text(), QStringLiteral("OK"));
    QVERIFY(!dlg.OkButton()->icon().isNull());
    QVERIFY(!dlg.windowIcon().isNull());
}

void tst_AboutDlg::titleIsBold() {
    CAboutDlg dlg;
    QCOMPARE(dlg.TitleLabel()->font().weight(), QFont::Bold);
    QVERIFY(dlg.VersionLabel()->font().weight() < QFont::Bold);
}

// The home column picks which label to test, and target is the address constant that label must
// hand over.
void tst_AboutDlg::linksOpen_data() {
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("target");
    QTest::newRow("home page") << true << MakerHomePage;
    QTest::newRow("mail") << false << MakerMail;
}

void tst_AboutDlg::linksOpen() {
    QFETCH(bool, home);
    QFETCH(QString, target);
    CAboutDlg dlg;
    QStringList opened;
    // Replacing the opener with a recorder keeps any browser or mail client from starting. It also
    // lets the test see exactly what was passed on.
    dlg.OpenLink = [&](const QString& t) { opened << t; };
    QLabel* link = home ? dlg.HomePageLink() : dlg.MailLink();
    // The label activates the address written in its own text; the dialog hands it to the opener.
    const QRegularExpressionMatch href =
        QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(link->text());
    QVERIFY(href.hasMatch());
    QCOMPARE(href.captured(1), target);
    // With external links on, QLabel would open the address itself and bypass OpenLink.
    QVERIFY(!link->openExternalLinks());
    // Emitting the signal directly stands in for a click, without locating the link's position on
    // screen.
    emit link->linkActivated(href.captured(1));
    QCOMPARE(opened, QStringList{target});
    // The address is a neutral placeholder, never a real site.
    QVERIFY(target.endsWith(QStringLiteral(".invalid")) || target.endsWith(QStringLiteral(".invalid/")));
}

void tst_AboutDlg::okCloses() {
    CAboutDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The spy is attached after the window is exposed. One click must produce exactly one accepted
    // signal and leave the dialog hidden.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.OkButton()->click();
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dlg.isVisible());
}

void tst_AboutDlg::windowOfItsOwn() {
    // An application window with a taskbar button of its own, not a dialog of the strip.
    CAboutDlg dlg;
    QCOMPARE(dlg.windowType(), Qt::Window);
    QVERIFY(dlg.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dlg.windowFlags().testFlag(Qt::Tool));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The native window is checked as well as the flags. A null transient parent means no owner
    // window ties the dialog to another.
    QCOMPARE(dlg.windowHandle()->type(), Qt::Window);
    QVERIFY(!dlg.windowHandle()->transientParent());
}

// This supplies main, creates the application object the widgets need and runs every private slot
// in order. The moc include builds the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(tst_AboutDlg)
#include "tst_AboutDlg.moc"
