// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureFile.h"

#include "platform/Files.h"

// Empty bytes mean there is nothing to write; refusing them keeps an existing file at the path
// unchanged.
bool SavePictureFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        return false;
    return WriteFileAtomically(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}
