// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/BoxPictures.h"

#include <QImageReader>

namespace {

QImage ReadFirstImage(const QString& path, const char* format) {
    // An empty path gives a null image without creating a reader.
    if (path.isEmpty())
        return {};
    QImageReader reader(path, format);
    // Only the named format: a file with the wrong content is a picture that fails, not one that
    // some other decoder happens to accept.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

void LoadOnePicture(const QString& path, std::int32_t& type, CBoxIcon& icon, CKBitmap& bitmap) {
    // Both holders are emptied first, so at most one of them holds the picture. A failed bitmap
    // load falls back to the icon type with both holders empty, and a failed icon load leaves the
    // icon type with an empty icon.
    icon.Release();
    bitmap.Detach();
    type = PictureTypeFromPath(path);
    if (type == PicTypeIcon) {
        LoadIconPicture(path, icon);
    } else if (!LoadBitmapPicture(path, bitmap)) {
        type = PicTypeIcon;
    }
}

} // namespace

std::int32_t PictureTypeFromPath(const QString& path) {
    // Only the last three characters are compared, case-insensitively and with no dot checked. So
    // "a.BMP" and "xbmp" count as bitmaps, and everything else counts as an icon.
    return path.right(3).compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0 ? PicTypeBitmap
                                                                                 : PicTypeIcon;
}

bool LoadIconPicture(const QString& path, CBoxIcon& icon) {
    icon.Release();
    QImage image = ReadFirstImage(path, "ico");
    if (image.isNull())
        return false;
    // The size is copied before the image is moved into the icon.
    icon.Width = image.width();
    icon.Height = image.height();
    icon.Image = std::move(image);
    return true;
}

bool LoadBitmapPicture(const QString& path, CKBitmap& bitmap) {
    bitmap.Detach();
    QImage image = ReadFirstImage(path, "bmp");
    if (image.isNull())
        return false;
    bitmap.Attach(std::move(image));
    return true;
}

void LoadPreviewPicture(const QString& path, std::int32_t& type, CBoxIcon& icon, CKBitmap& bitmap) {
    // A preview reads only paths ending in "ico" or "bmp". Any other path clears both holders and
    // reports the icon type without opening the file.
    if (path.right(3).compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0 ||
        PictureTypeFromPath(path) == PicTypeBitmap) {
        LoadOnePicture(path, type, icon, bitmap);
        return;
    }
    icon.Release();
    bitmap.Detach();
    type = PicTypeIcon;
}

CBoxPictures LoadBoxPictures(const QString& onLinePicPath, const QString& offLinePicPath) {
    CBoxPictures pictures;
    // Each picture is loaded on its own, so a failure of one leaves the other unaffected.
    LoadOnePicture(onLinePicPath, pictures.OnLine.Type, pictures.OnLine.Icon, pictures.OnLine.Bitmap);
    LoadOnePicture(offLinePicPath, pictures.OffLine.Type, pictures.OffLine.Icon, pictures.OffLine.Bitmap);
    return pictures;
}
