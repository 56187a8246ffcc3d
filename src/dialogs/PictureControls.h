// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/DataPaths.h"
#include "strip/BoxFields.h"
#include "types/KBitmap.h"

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

// The picture row of the box design: for each side a picture chosen from a file (copied into the
// pictures folder) or emptied, and the down picture made a gray copy of the up one. It changes the
// picture names and paths of the fields and the loaded pictures the owner draws.
class CPictureControls : public QWidget {
    Q_OBJECT
public:
    // The pictures folder is read from `paths` at each use: the owner fills it after construction.
    CPictureControls(CBoxFields& fields, const CDataPaths& paths, CLoadedPicture& onLine,
                     CLoadedPicture& offLine, QWidget* parent);

    // The open-file chooser for a filter; empty when cancelled.
    std::function<QString(const QString&)> OpenFileName;
    // A failed copy's message.
    std::function<void(const QString&)> ShowMessage;

    // Both pictures from their paths in the fields.
    void LoadPictures();

    QPushButton* PictureButton(bool onLine) const { return onLine ? m_OnLinePic : m_OffLinePic; }
    QPushButton* EmptyButton(bool onLine) const { return onLine ? m_OnLineEmpty : m_OffLineEmpty; }
    QPushButton* GrayCopyButton() const { return m_GrayCopy; }

signals:
    // A picture was chosen or emptied: the look is no longer a stored skin's.
    void PictureChosen();
    // The gray copy replaced the down picture.
    void PicturesLoaded();

private:
    void OnChoose(bool onLine);
    void OnEmpty(bool onLine);
    void OnGrayCopy();

    CBoxFields& m_Fields;
    const CDataPaths& m_Paths;
    CLoadedPicture& m_OnLine;
    CLoadedPicture& m_OffLine;
    QPushButton* m_OnLinePic = nullptr;
    QPushButton* m_OffLinePic = nullptr;
    QPushButton* m_OnLineEmpty = nullptr;
    QPushButton* m_OffLineEmpty = nullptr;
    QPushButton* m_GrayCopy = nullptr;
};
