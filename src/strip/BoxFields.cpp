// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/BoxFields.h"

#include "config/KeyValues.h"

CBoxFields NewMonitorFields(const CIniFile& defaultSkin, const QString& picturesFolder) {
    CBoxFields f;
    // Assigns only the CMonitorSettings part; the paths and mode flags keep their defaults until
    // set below.
    static_cast<CMonitorSettings&>(f) = NewMonitorSettings(defaultSkin);
    // The paths are joined as plain text, so the folder must end with "/".
    f.OnLinePicPath = picturesFolder + f.OnLinePicFile;
    f.OffLinePicPath = picturesFolder + f.OffLinePicFile;
    f.AddMode = true;
    f.SkinIsDefault = true;
    return f;
}

CBoxFields FieldsFromRecord(const CMonitorBox& r) {
    CBoxFields f;
    static_cast<CMonitorSettings&>(f) = r;
    // Only the low 8 bits of MsgBox reach the dialog.
    f.MsgBox = r.MsgBox & 0xFF;
    f.OnLinePicPath = r.OnLinePicPath;
    f.OffLinePicPath = r.OffLinePicPath;
    return f;
}

bool TargetChanged(const CBoxFields& f, const CMonitorBox& r) {
    // Every other setting may change without counting as a new target.
    return f.IPAdress != r.IPAdress || f.VerifyMetod != r.VerifyMetod || f.Port != r.Port || f.IPv != r.IPv;
}

void CopyFieldsToRecord(const CBoxFields& f, CMonitorBox& r) {
    // The whole settings part is overwritten, MsgBox included. AddMode and SkinIsDefault have no
    // place in the record and are dropped.
    static_cast<CMonitorSettings&>(r) = f;
    r.OnLinePicPath = f.OnLinePicPath;
    r.OffLinePicPath = f.OffLinePicPath;
}
