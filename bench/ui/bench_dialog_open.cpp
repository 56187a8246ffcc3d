// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the box properties dialog for Edit of a monitor with two icon pictures, until its
// preview is painted, offscreen: prints "ui.dialog_open_ms <median> ms" (a fresh dialog each
// time, as the first Edit of a run) and "ui.dialog_reopen_ms <median> ms" (the owner's dialog run
// again).
#include "config/DataPaths.h"
#include "dialogs/BoxPreview.h"
#include "dialogs/BoxPropertiesDlg.h"
#include "pictures/IconFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts Paint events on the watched object and passes every event on unchanged, because it
// returns the base filter's result.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// Saves a 32×32 image of one colour as a single-image icon; returns SaveIconFile's result.
bool WriteIcon(const QString& path, QRgb colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    const CBoxIcon icon{image, 32, 32};
    return SaveIconFile(path, &icon, 1);
}

// The picture names are bare file names, matching the two icons main writes into the pictures
// folder.
CBoxFields EditFields() {
    CBoxFields f;
    f.Text = QStringLiteral("Web Server");
    f.IPAdress = QStringLiteral("192.168.10.20");
    f.VerifyMetod = 2;
    f.Port = 443;
    f.Sound = 7;
    f.MsgBox = 3;
    f.OnLineBoxColor = 0x0000C000;
    f.OffLineBoxColor = 0x000000C0;
    f.OffLineTextColor = 0x00FFFFFF;
    f.OnLinePicFile = QStringLiteral("on.ico");
    f.OffLinePicFile = QStringLiteral("off.ico");
    return f;
}

// Opening, show, and events until the preview has painted; then hidden again.
double OpenOnce(CBoxPropertiesDlg& dlg, QElapsedTimer& timer) {
    // The counter lives on the stack and is removed before return, so no filter outlives it.
    PaintCounter counter;
    dlg.Preview()->installEventFilter(&counter);
    dlg.Fields = EditFields();
    dlg.Opening();
    dlg.show();
    // Processes events in slices of at most 5 ms until the preview has painted once; it never
    // returns if no paint arrives.
    while (counter.Paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The timer is started by the caller, so a fresh dialog's time also includes its construction.
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    dlg.Preview()->removeEventFilter(&counter);
    // Hidden and events flushed, so the next call starts from a hidden dialog.
    dlg.hide();
    QCoreApplication::processEvents();
    return ms;
}

// Takes the upper middle element; for the 15 samples here that is index 7.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    // File names are appended to PicturesFolder directly, with no separator added.
    const CDataPaths paths = MakeDataPaths(dir.filePath(QStringLiteral("Pylarix")), dir.path() + QStringLiteral("/"));
    CreateDataFolders(paths);
    if (!WriteIcon(paths.PicturesFolder + QStringLiteral("on.ico"), qRgb(0, 160, 0)) ||
        !WriteIcon(paths.PicturesFolder + QStringLiteral("off.ico"), qRgb(160, 0, 0))) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }

    QElapsedTimer timer;
    std::vector<double> fresh;
    // Each fresh dialog is destroyed at the end of its iteration by the unique_ptr.
    for (int i = 0; i < 15; ++i) {
        timer.start();
        auto dlg = std::make_unique<CBoxPropertiesDlg>();
        dlg->DataPaths = paths;
        fresh.push_back(OpenOnce(*dlg, timer));
    }
    std::printf("ui.dialog_open_ms %.1f ms\n", Median(fresh));

    // One dialog is shown and hidden 15 times, so only the reopen path is timed.
    CBoxPropertiesDlg owned;
    owned.DataPaths = paths;
    std::vector<double> again;
    for (int i = 0; i < 15; ++i) {
        timer.start();
        again.push_back(OpenOnce(owned, timer));
    }
    std::printf("ui.dialog_reopen_ms %.1f ms\n", Median(again));
    return 0;
}
