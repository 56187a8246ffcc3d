// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How a picture chosen for a box side is loaded, by its extension in any case: ".ico" as an icon,
// ".bmp" as a bitmap; anything else loads nothing.
enum class ChosenPictureKind { Icon, Bitmap, Nothing };

// A picture chosen from a file: the name the fields keep, the copy's path in the pictures folder
// (which ends with "/") and how the copy is loaded.
struct CChosenPicture {
    QString File;
    QString Path;
    ChosenPictureKind Kind = ChosenPictureKind::Nothing;
    bool operator==(const CChosenPicture&) const = default;
};
CChosenPicture ChosenPicture(const QString& chosenPath, const QString& picturesFolder);
