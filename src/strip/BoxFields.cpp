// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/BoxFields.h"

#include "config/IniFile.h"

CBoxFields NewMonitorFields(const CIniFile& defaultSkin, const QString& picturesFolder) {
    const QString skin = QStringLiteral("skin");
    CBoxFields f;
    f.OnLineBoxColor = defaultSkin.ReadUIntDefault(skin, QStringLiteral("OnLineBoxColor"), 0);
    f.OffLineBoxColor = defaultSkin.ReadUIntDefault(skin, QStringLiteral("OffLineBoxColor"), 0);
    f.OnLineTextColor = defaultSkin.ReadUIntDefault(skin, QStringLiteral("OnLineTextColor"), 0);
    f.OffLineTextColor = defaultSkin.ReadUIntDefault(skin, QStringLiteral("OffLineTextColor"), 0);
    f.OnLinePicFile = defaultSkin.ReadString(skin, QStringLiteral("OnLinePicFile"));
    f.OffLinePicFile = defaultSkin.ReadString(skin, QStringLiteral("OffLinePicFile"));
    f.OnLinePicPath = picturesFolder + f.OnLinePicFile;
    f.OffLinePicPath = picturesFolder + f.OffLinePicFile;
    f.IPv = 0;
    f.VerifyMetod = 1;
    f.Port = 80;
    f.UpTextString = QStringLiteral("%text is Up");
    f.DownTextString = QStringLiteral("%text is Down");
    f.OpenTextString = QStringLiteral("%text is Open");
    f.CloseTextString = QStringLiteral("%text is Close");
    f.TDownTextString = QStringLiteral("%text is Down");
    f.AddMode = true;
    f.SkinIsDefault = true;
    return f;
}

CBoxFields FieldsFromRecord(const CMonitorBox& r) {
    CBoxFields f;
    f.OnLineBoxColor = r.OnLineBoxColor;
    f.OffLineBoxColor = r.OffLineBoxColor;
    f.OnLineTextColor = r.OnLineTextColor;
    f.OffLineTextColor = r.OffLineTextColor;
    f.Text = r.Text;
    f.OnLinePicFile = r.OnLinePicFile;
    f.OffLinePicFile = r.OffLinePicFile;
    f.OnLinePicPath = r.OnLinePicPath;
    f.OffLinePicPath = r.OffLinePicPath;
    f.IPAdress = r.IPAdress;
    f.IPv = r.IPv;
    f.VerifyMetod = r.VerifyMetod;
    f.Port = r.Port;
    f.Sound = r.Sound;
    f.Logging = r.Logging;
    f.MsgBox = r.MsgBox & 0xFF;
    f.UpPath = r.UpPath;
    f.DownPath = r.DownPath;
    f.OpenPath = r.OpenPath;
    f.ClosePath = r.ClosePath;
    f.TcpDownPath = r.TcpDownPath;
    f.CustomSoundCheck = r.CustomSoundCheck;
    f.UpTextString = r.UpTextString;
    f.DownTextString = r.DownTextString;
    f.OpenTextString = r.OpenTextString;
    f.CloseTextString = r.CloseTextString;
    f.TDownTextString = r.TDownTextString;
    f.SpeechTextCheck = r.SpeechTextCheck;
    f.ExecFilePath = r.ExecFilePath;
    f.ExecFileParam = r.ExecFileParam;
    f.ExecFileCheck = r.ExecFileCheck;
    f.ExecFileStatusCheck = r.ExecFileStatusCheck;
    f.AddMode = false;
    f.SkinIsDefault = false;
    return f;
}

bool TargetChanged(const CBoxFields& f, const CMonitorBox& r) {
    return f.IPAdress != r.IPAdress || f.VerifyMetod != r.VerifyMetod || f.Port != r.Port || f.IPv != r.IPv;
}

void CopyLookToRecord(const CBoxFields& f, CMonitorBox& r) {
    r.OnLineBoxColor = f.OnLineBoxColor;
    r.OffLineBoxColor = f.OffLineBoxColor;
    r.OnLineTextColor = f.OnLineTextColor;
    r.OffLineTextColor = f.OffLineTextColor;
    r.Text = f.Text;
    r.OnLinePicPath = f.OnLinePicPath;
    r.OffLinePicPath = f.OffLinePicPath;
    r.OnLinePicFile = f.OnLinePicFile;
    r.OffLinePicFile = f.OffLinePicFile;
}

void CopyTargetToRecord(const CBoxFields& f, CMonitorBox& r) {
    r.IPAdress = f.IPAdress;
    r.IPv = f.IPv;
    r.VerifyMetod = f.VerifyMetod;
    r.Port = f.Port;
    r.Sound = f.Sound;
    r.Logging = f.Logging;
    r.MsgBox = f.MsgBox;
    r.UpPath = f.UpPath;
    r.DownPath = f.DownPath;
    r.OpenPath = f.OpenPath;
    r.ClosePath = f.ClosePath;
    r.TcpDownPath = f.TcpDownPath;
    r.CustomSoundCheck = f.CustomSoundCheck;
    r.UpTextString = f.UpTextString;
    r.DownTextString = f.DownTextString;
    r.OpenTextString = f.OpenTextString;
    r.CloseTextString = f.CloseTextString;
    r.TDownTextString = f.TDownTextString;
    r.SpeechTextCheck = f.SpeechTextCheck;
    r.ExecFilePath = f.ExecFilePath;
    r.ExecFileParam = f.ExecFileParam;
    r.ExecFileCheck = f.ExecFileCheck;
    r.ExecFileStatusCheck = f.ExecFileStatusCheck;
}
