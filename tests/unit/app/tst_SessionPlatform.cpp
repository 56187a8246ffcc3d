// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SessionPlatform.h"

#include <QTest>

// Checks when the program forces the X11 (xcb) platform, first as a pure function of the four
// session values and then through the environment.
class tst_SessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void platformForSession_data();
    void platformForSession();
    void choiceGoesIntoTheEnvironment_data();
    void choiceGoesIntoTheEnvironment();
};

// The columns follow PlatformForSession's arguments: the user's QT_QPA_PLATFORM, WAYLAND_DISPLAY,
// XDG_SESSION_TYPE and DISPLAY. An expected "xcb" means force X11; "" means leave the choice to
// Qt.
void tst_SessionPlatform::platformForSession_data() {
    QTest::addColumn<QString>("qpa");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("expected");
    // The rows show xcb is chosen only when the user chose nothing, some sign of Wayland is
    // present, and an X display exists to connect to.
    QTest::newRow("wayland display and XWayland") << ""
                                                  << "wayland-0"
                                                  << ""
                                                  << ":0"
                                                  << "xcb";
    QTest::newRow("wayland session type only") << ""
                                               << ""
                                               << "wayland"
                                               << ":1"
                                               << "xcb";
    // The session type is compared without regard to case: "Wayland" counts the same as "wayland".
    QTest::newRow("session type in capitals") << ""
                                              << ""
                                              << "Wayland"
                                              << ":1"
                                              << "xcb";
    QTest::newRow("both") << ""
                          << "wayland-1"
                          << "wayland"
                          << ":0"
                          << "xcb";
    // Any platform the user set wins: nothing is chosen even when every Wayland sign and an X
    // display are present.
    QTest::newRow("user chose wayland") << "wayland"
                                        << "wayland-0"
                                        << "wayland"
                                        << ":0"
                                        << "";
    QTest::newRow("user chose offscreen") << "offscreen"
                                          << "wayland-0"
                                          << ""
                                          << ":0"
                                          << "";
    // A plain X11 session needs no override; Qt would pick xcb anyway.
    QTest::newRow("x11 session") << ""
                                 << ""
                                 << "x11"
                                 << ":0"
                                 << "";
    QTest::newRow("no session type, X display") << ""
                                                << ""
                                                << ""
                                                << ":0"
                                                << "";
    // No Wayland sign and no X display: nothing is chosen.
    QTest::newRow("tty session") << ""
                                 << ""
                                 << "tty"
                                 << ""
                                 << "";
    // Without DISPLAY there is no XWayland server, so forcing xcb would leave the program nothing
    // to connect to; the Wayland session is left as it is.
    QTest::newRow("wayland without XWayland") << ""
                                              << "wayland-0"
                                              << "wayland"
                                              << ""
                                              << "";
}

void tst_SessionPlatform::platformForSession() {
    QFETCH(QString, qpa);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sessionType);
    QFETCH(QString, display);
    QFETCH(QString, expected);
    QCOMPARE(PlatformForSession(qpa, waylandDisplay, sessionType, display), expected);
}

void tst_SessionPlatform::choiceGoesIntoTheEnvironment_data() {
    // A QByteArray column cannot say "not set", so the "<unset>" sentinel tells the test to remove
    // the variable rather than set it empty.
    QTest::addColumn<QByteArray>("qpa"); // "<unset>" for none
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("unset becomes xcb") << QByteArray("<unset>") << QByteArray("xcb");
    // An empty QT_QPA_PLATFORM counts as no choice, the same as unset.
    QTest::newRow("empty becomes xcb") << QByteArray("") << QByteArray("xcb");
    QTest::newRow("user's choice kept") << QByteArray("wayland") << QByteArray("wayland");
}

// Only QT_QPA_PLATFORM differs between rows. The rest of the environment is fixed as a Wayland
// session with an X display, so the override applies exactly when the user made no choice.
void tst_SessionPlatform::choiceGoesIntoTheEnvironment() {
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, expected);
    if (qpa == "<unset>")
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", qpa);
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    // Cleared so that WAYLAND_DISPLAY alone is the Wayland sign, whatever session type the runner
    // has.
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("DISPLAY", ":5");
    // ChooseSessionPlatform reads the environment itself and writes its result back into
    // QT_QPA_PLATFORM, which is then read back.
    ChooseSessionPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
}

QTEST_GUILESS_MAIN(tst_SessionPlatform)
#include "tst_SessionPlatform.moc"
