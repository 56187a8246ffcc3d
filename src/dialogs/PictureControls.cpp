// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PictureControls.h"

#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "dialogs/PictureRules.h"
#include "pictures/BoxPictures.h"
#include "pictures/GrayCopy.h"

#include <QHBoxLayout>
#include <QPushButton>

// The fields, paths and both loaded pictures are the caller's and are held by reference, so they
// must outlive this widget. Up is the on-line side, Down the off-line side.
CPictureControls::CPictureControls(CBoxFields& fields, const CDataPaths& paths, CLoadedPicture& onLine,
                                   CLoadedPicture& offLine, QWidget* parent)
    : QWidget(parent), m_Fields(fields), m_Paths(paths), m_OnLine(onLine), m_OffLine(offLine) {
    m_OnLinePic = IconButton(QStringLiteral("Picture"), ArtPicture::None, QStringLiteral("Picture Up"), this);
    m_OffLinePic =
        IconButton(QStringLiteral("Picture"), ArtPicture::None, QStringLiteral("Picture Down"), this);
    m_OnLineEmpty =
        IconButton(QStringLiteral("E"), ArtPicture::None, QStringLiteral("Empty Picture Up"), this);
    m_OffLineEmpty =
        IconButton(QStringLiteral("E"), ArtPicture::None, QStringLiteral("Empty Picture Down"), this);
    // The caption is a sign; the name says what it does and still holds the caption.
    m_GrayCopy = IconButton(QStringLiteral("-Gs->"), ArtPicture::None,
                            QStringLiteral("Copy grayscale Up Picture to Down Picture -Gs->"), this);
    m_OnLineEmpty->setToolTip(QStringLiteral("Empty Picture"));
    m_OffLineEmpty->setToolTip(QStringLiteral("Empty Picture"));
    m_GrayCopy->setToolTip(QStringLiteral("Copy grayscale Up Picture to Down Picture"));
    // Only the "E" buttons are capped at 32 pixels, so the picture and copy buttons take the rest
    // of the row.
    for (QPushButton* b : {m_OnLineEmpty, m_OffLineEmpty})
        b->setMaximumWidth(32);
    // The row sits in the design group as a plain row of its buttons would.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Made in tab order, kept in row order: a screen reader walks the children as they stand.
    for (QPushButton* b : {m_OnLinePic, m_OnLineEmpty, m_GrayCopy, m_OffLinePic, m_OffLineEmpty}) {
        row->addWidget(b);
        b->raise();
    }

    // A single loop connects both sides: true stands for Up, false for Down.
    for (const bool side : {true, false}) {
        connect(PictureButton(side), &QPushButton::clicked, this, [this, side] { OnChoose(side); });
        connect(EmptyButton(side), &QPushButton::clicked, this, [this, side] { OnEmpty(side); });
    }
    connect(m_GrayCopy, &QPushButton::clicked, this, &CPictureControls::OnGrayCopy);
}

// Both previews are reloaded from the paths in the fields; the type, icon and bitmap of each
// picture are rewritten from those paths.
void CPictureControls::LoadPictures() {
    LoadPreviewPicture(m_Fields.OnLinePicPath, m_OnLine.Type, m_OnLine.Icon, m_OnLine.Bitmap);
    LoadPreviewPicture(m_Fields.OffLinePicPath, m_OffLine.Type, m_OffLine.Icon, m_OffLine.Bitmap);
}

// Without a chooser, or when the choice is cancelled, nothing changes and no signal is sent.
void CPictureControls::OnChoose(bool onLine) {
    if (!OpenFileName)
        return;
    const QString chosen = OpenFileName(BoxPictureFilter);
    if (chosen.isEmpty())
        return;
    const CChosenPicture copy = ChosenPicture(chosen, m_Paths.PicturesFolder);
    CLoadedPicture& picture = onLine ? m_OnLine : m_OffLine;
    // The old icon is released and the type reset before loading, so no earlier icon is shown. A
    // chosen kind that is neither icon nor bitmap leaves the side as an emptied icon.
    picture.Type = PicTypeIcon;
    picture.Icon.Release();
    (onLine ? m_Fields.OnLinePicFile : m_Fields.OffLinePicFile) = copy.File;
    (onLine ? m_Fields.OnLinePicPath : m_Fields.OffLinePicPath) = copy.Path;
    // The fields already point at the target path, so after a failed copy they keep that path; the
    // message is shown only when ShowMessage is set.
    const QString error = CopyPictureFile(chosen, copy.Path);
    if (!error.isEmpty() && ShowMessage)
        ShowMessage(error);
    if (copy.Kind == ChosenPictureKind::Icon) {
        picture.Bitmap.Detach();
        LoadIconPicture(copy.Path, picture.Icon);
        picture.Type = PicTypeIcon;
    } else if (copy.Kind == ChosenPictureKind::Bitmap) {
        // A bitmap that fails to load leaves the side as an icon whose handle was released.
        picture.Type = LoadBitmapPicture(copy.Path, picture.Bitmap) ? PicTypeBitmap : PicTypeIcon;
    }
    // This is sent after an error message too.
    emit PictureChosen();
}

// Both handles and both names are cleared, leaving an icon type with no icon: the side's empty
// state.
void CPictureControls::OnEmpty(bool onLine) {
    CLoadedPicture& picture = onLine ? m_OnLine : m_OffLine;
    picture.Bitmap.Detach();
    picture.Icon.Release();
    picture.Type = PicTypeIcon;
    (onLine ? m_Fields.OnLinePicFile : m_Fields.OffLinePicFile).clear();
    (onLine ? m_Fields.OnLinePicPath : m_Fields.OffLinePicPath).clear();
    emit PictureChosen();
}

// The grayscale copy is made from the Up picture's file, path, type and icon. Its names replace
// Down's, and both previews are then reloaded from the fields, which sends PicturesLoaded instead
// of PictureChosen.
void CPictureControls::OnGrayCopy() {
    const CGrayCopyResult copy = MakeGrayCopy(m_Fields.OnLinePicFile, m_Fields.OnLinePicPath, m_OnLine.Type,
                                              m_OnLine.Icon, m_Paths.PicturesFolder);
    m_Fields.OffLinePicFile = copy.OffLinePicFile;
    m_Fields.OffLinePicPath = copy.OffLinePicPath;
    LoadPictures();
    emit PicturesLoaded();
}
