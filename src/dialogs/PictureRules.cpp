// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PictureRules.h"

#include <QFileInfo>

// Splits the chosen path with QFileInfo. For example, "C:/a/Up.BMP" chosen for folder "P/" gives
// File "Up.BMP", Path "P/Up.BMP" and Kind Bitmap.
CChosenPicture ChosenPicture(const QString& chosenPath, const QString& picturesFolder) {
    const QFileInfo chosen(chosenPath);
    CChosenPicture picture;
    picture.File = chosen.fileName();
    picture.Path = picturesFolder + picture.File;
    // The suffix is lower-cased so that ".ICO" also loads as an icon; any other suffix leaves Kind
    // at Nothing.
    const QString extension = chosen.suffix().toLower();
    if (extension == QLatin1String("ico"))
        picture.Kind = ChosenPictureKind::Icon;
    else if (extension == QLatin1String("bmp"))
        picture.Kind = ChosenPictureKind::Bitmap;
    return picture;
}
