// SPDX-License-Identifier: GPL-3.0-or-later
// ui.start_to_first_status_ms: from the start of the program's process to the first Up of a
// loopback Ping monitor (VerifyTime 1) visible on the screen, read back from the X server's
// pixels. The program runs on a private Xvfb display started here.

#include "support/XSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The box position and size are written into the configuration by Config(), and the probed pixel
// is derived from them, so changing one moves the point that is sampled; for example probeY = 150
// + 1 + 80 / 2 = 191.
constexpr int PosX = 200;
constexpr int PosY = 150;
constexpr int XBox = 90;
constexpr int YBox = 80;
// Stored in the configuration as a decimal integer (0x0000FF00 is 65280), and reordered into Qt's
// red, green, blue order when the wanted colour is built.
constexpr unsigned OnLineColor = 0x0000FF00; // 0x00BBGGRR: pure green
// Number of launches; after sorting, the printed median is times[7 / 2], the fourth time.
constexpr int Runs = 7;

QByteArray Config() {
    QByteArray ini = "[main]\r\nApp=Pylarix\r\nFirstStart=0\r\nNumBox=1\r\n";
    ini += "XBox=" + QByteArray::number(XBox) + "\r\nYBox=" + QByteArray::number(YBox) + "\r\n";
    ini += "PosX=" + QByteArray::number(PosX) + "\r\nPosY=" + QByteArray::number(PosY) + "\r\n";
    ini += "WinPos=1\r\nWinBeh=1\r\nVerifyTime=1\r\nTimeOut=1000\r\nTransparent=255\r\n"
           "ShowUpDownTime=0\r\nShowStatusX=0\r\nShowIPandMethodX=0\r\nVolumeMute=1\r\nVolume=0\r\n";
    ini += "[Box "
           "0]\r\nText=LOCAL\r\nPicTypeOnLine=1\r\nPicTypeOffLine=1\r\nOnLinePicFile=\r\nOffLinePicFile=\r\n";
    ini += "OnLineBoxColor=" + QByteArray::number(OnLineColor) + "\r\nOffLineBoxColor=255\r\n";
    ini += "OnLineTextColor=0\r\nOffLineTextColor=16777215\r\nIPAdress=127.0.0.1\r\nIPv=0\r\nPort=80\r\n"
           "VerifyMetod=1\r\nSound=0\r\nLogging=0\r\nMsgBox=0\r\n";
    return ini;
}

} // namespace

int main(int argc, char** argv) {
    // A failure here ends the run before any Qt application object exists.
    CXSession session;
    if (!session.Start(false)) {
        std::fprintf(stderr, "bench_ui_start: Xvfb could not be started\n");
        return 1;
    }
    // The bench's own runtime directory is made owner-only and exported before QGuiApplication is
    // built, so Qt finds a runtime directory with the permissions it expects.
    QTemporaryDir benchRuntime;
    QFile::setPermissions(benchRuntime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", benchRuntime.path().toLocal8Bit());
    int result = 0;
    {
        // Scoped in a block so the application object is destroyed before main returns result.
        QGuiApplication app(argc, argv);
        // The program is expected next to the bench's own executable.
        const QString program = QCoreApplication::applicationDirPath() + "/pylarix";
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRgb wanted = qRgb(OnLineColor & 0xFF, (OnLineColor >> 8) & 0xFF, (OnLineColor >> 16) & 0xFF);
        // A point inside box 1 near its leading edge, clear of the centred title.
        const int probeX = PosX + 8 + 3;
        const int probeY = PosY + 1 + YBox / 2;

        std::vector<double> times;
        // The loop stops at the first failed run, because result is checked on every pass.
        for (int run = 0; run < Runs && result == 0; ++run) {
            // Each run gets a fresh data root, so nothing saved by an earlier launch carries over
            // into the next.
            QTemporaryDir root;
            QDir(root.path()).mkpath("Pylarix");
            QDir(root.path()).mkpath("run");
            QFile::setPermissions(root.path() + "/run",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile config(root.path() + "/Pylarix/PylarixA.ini");
            if (!config.open(QIODevice::WriteOnly) || config.write(Config()) < 0) {
                result = 1;
                break;
            }
            config.close();
            // A failure to write this file is ignored; only the main configuration is checked.
            QFile mainIni(root.path() + "/Pylarix/Main.ini");
            if (mainIni.open(QIODevice::WriteOnly))
                mainIni.write("[main]\r\nHideTaskBarButton=0\r\n");
            mainIni.close();

            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // APPDATA points the program at this run's root. It also gets a private runtime
            // directory, the session's display and the xcb backend. PULSE_SERVER names a socket
            // path under run/ that this code never creates.
            env.insert("APPDATA", root.path());
            env.insert("XDG_RUNTIME_DIR", root.path() + "/run");
            env.insert("DISPLAY", session.Display());
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("PULSE_SERVER", "unix:" + root.path() + "/run/no-pulse");
            process.setProcessEnvironment(env);
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The clock starts before process.start, so the measured time includes process
            // creation.
            QElapsedTimer clock;
            clock.start();
            process.start(program, {});
            if (!process.waitForStarted(5000)) {
                std::fprintf(stderr, "bench_ui_start: %s did not start\n", qPrintable(program));
                result = 1;
                break;
            }
            double seen = -1;
            // Polls for up to 10 s. Each pass grabs one pixel of the whole screen and compares
            // only the low 24 bits, ignoring alpha. It stops early if the child has exited, and
            // sleeps 500 µs between grabs.
            while (clock.elapsed() < 10000) {
                const QImage pixel = screen->grabWindow(0, probeX, probeY, 1, 1).toImage();
                if (!pixel.isNull() && (pixel.pixel(0, 0) & 0xFFFFFF) == (wanted & 0xFFFFFF)) {
                    seen = double(clock.nsecsElapsed()) / 1e6;
                    break;
                }
                if (process.state() == QProcess::NotRunning)
                    break;
                QThread::usleep(500);
            }
            // The child is killed after every run, whether or not the colour was seen.
            process.kill();
            process.waitForFinished(5000);
            // A single run without a match fails the whole benchmark and prints nothing to stdout.
            if (seen < 0) {
                std::fprintf(stderr, "bench_ui_start: run %d: the Up colour never appeared on screen\n",
                             run + 1);
                result = 1;
                break;
            }
            times.push_back(seen);
        }
        // Median and maximum are both read from the sorted vector: index size / 2 and the last
        // element.
        if (result == 0) {
            std::sort(times.begin(), times.end());
            std::printf("ui.start_to_first_status_ms %.1f ms\n", times[times.size() / 2]);
            std::printf("ui.start_to_first_status_max_ms %.1f ms\n", times.back());
            std::fflush(stdout);
        }
    }
    return result;
}
