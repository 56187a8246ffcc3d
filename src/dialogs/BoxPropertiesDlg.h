// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/DataPaths.h"
#include "config/IniFile.h"
#include "dialogs/BoxPropertiesRules.h"
#include "notify/Placeholders.h"
#include "notify/SoundThread.h"
#include "strip/BoxFields.h"
#include "strip/StripOps.h"
#include "types/KBitmap.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CBoxPreview;
class CColorButton;
class CExecFile;
class CPlaySoundSettings;
class CSkinName;
class CTypingLimit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The skin name field: an editable drop-down list that tells before it drops down. Only a name
// chosen in the list activates it (textActivated); what is typed stays as typed, and Enter in the
// field does nothing.
class CSkinCombo : public QComboBox {
public:
    explicit CSkinCombo(QWidget* parent = nullptr);
    std::function<void()> AboutToDropDown;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The box properties dialog with its preview and skins. The owner
// fills Fields (and DataPaths, the fonts), calls Opening() and runs it; Apply hands the fields to
// ApplyBox while the dialog stays open; after OK the owner applies Fields once more.
class CBoxPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBoxPropertiesDlg(QWidget* parent = nullptr);
    ~CBoxPropertiesDlg() override;

    CBoxFields Fields;
    CDataPaths DataPaths;
    // The strip's TitleFont and SmallFont (the preview draws with copies of them).
    QFont TitleFont;
    QFont SmallFont;

    // WM_APPLY_BOX: called synchronously by Apply once the fields are read and valid.
    std::function<void()> ApplyBox;
    // How the sound tests start their sound.
    std::function<void(const CSoundThread&)> StartSound;
    // The message box test: information icon, on top, OK.
    std::function<void(const QString&)> ShowMessageText;
    // Every other message of the dialog (OK button): validation, skins, picture copy.
    std::function<void(const QString&)> ShowMessage;
    // A Yes/No question; true for Yes.
    std::function<bool(const QString&)> AskYesNo;
    // The open-file chooser: parent, filter; empty when cancelled.
    std::function<QString(QWidget*, const QString&)> OpenFileName;
    // How the dialogs opened from this one run (sound settings, file settings, skin name); tests
    // script them. Returns the dialog's result.
    std::function<int(QDialog&)> RunDialog;
    // How the file settings' Test starts its command.
    std::function<void(const CShellCommand&)> RunFile;

    // Dialog initialisation before each run.
    void Opening();

    // Fields from the controls and back.
    void ReadControls();
    void ShowFields();
    // LoadPreviewPictures: both pictures from their paths, then a repaint.
    void LoadPreviewPictures();
    // The preview's drawing operations for the current fields.
    std::vector<StripDrawOp> PreviewOps();

    // Preview state.
    CLoadedPicture OnLinePicture;
    CLoadedPicture OffLinePicture;
    int PreviewWidth = 80;
    int PreviewHeight = 60;

    // The skin operations: list, load, name check, add and delete.
    void ListSkins();
    void ApplySkin(const QString& name);
    void CheckSkinName();
    void OnDefaultSkin();
    void OnAddSkin();
    void OnDeleteSkin();

    // Controls, for the owner's tests.
    CBoxPreview* Preview() const { return m_Preview; }
    QLabel* PreviewUpLabel() const;
    QLabel* PreviewDownLabel() const;
    QLabel* BackColorUpLabel() const { return m_BackUpLabel; }
    QLabel* BackColorDownLabel() const { return m_BackDownLabel; }
    QLabel* TextColorUpLabel() const { return m_TextUpLabel; }
    QLabel* TextColorDownLabel() const { return m_TextDownLabel; }
    QPushButton* OnLinePictureButton() const { return m_OnLinePic; }
    QPushButton* OffLinePictureButton() const { return m_OffLinePic; }
    QPushButton* OnLineEmptyButton() const { return m_OnLineEmpty; }
    QPushButton* OffLineEmptyButton() const { return m_OffLineEmpty; }
    QPushButton* GrayCopyButton() const { return m_GrayCopy; }
    CColorButton* OnLineBoxColorButton() const { return m_OnLineBoxColor; }
    CColorButton* OffLineBoxColorButton() const { return m_OffLineBoxColor; }
    CColorButton* OnLineTextColorButton() const { return m_OnLineTextColor; }
    CColorButton* OffLineTextColorButton() const { return m_OffLineTextColor; }
    CSkinCombo* SkinField() const { return m_Skin; }
    QPushButton* AddSkinButton() const { return m_AddSkin; }
    QPushButton* DeleteSkinButton() const { return m_DeleteSkin; }
    QLineEdit* TextEdit() const { return m_Text; }
    QRadioButton* PingRadio() const { return m_Ping; }
    QRadioButton* TcpRadio() const { return m_Tcp; }
    QLineEdit* PortEdit() const { return m_Port; }
    QRadioButton* IPv4Radio() const { return m_IPv4; }
    QRadioButton* IPv6Radio() const { return m_IPv6; }
    QLineEdit* AddressEdit() const { return m_Address; }
    QCheckBox* SoundUpBox() const { return m_SoundUp; }
    QCheckBox* SoundDownBox() const { return m_SoundDown; }
    QCheckBox* SoundCloseBox() const { return m_SoundClose; }
    QPushButton* SoundSettingsButton() const { return m_SoundSettings; }
    QPushButton* SoundTestButton(BoxSoundTest test) const { return m_SoundTests.at(test); }
    QCheckBox* MsgBoxUpBox() const { return m_MsgUp; }
    QCheckBox* MsgBoxDownBox() const { return m_MsgDown; }
    QCheckBox* MsgBoxCloseBox() const { return m_MsgClose; }
    QPushButton* MessageTestButton() const { return m_MessageTest; }
    QCheckBox* FileBox() const { return m_File; }
    QPushButton* FileSettingsButton() const { return m_FileSettings; }
    QCheckBox* LoggingBox() const { return m_Logging; }
    QPushButton* DefaultButton() const { return m_Default; }
    QPushButton* OkButton() const { return m_Ok; }
    QPushButton* CancelButton() const { return m_Cancel; }
    QPushButton* ApplyButton() const { return m_Apply; }

    // The check-box mirrors as last read.
    CBoxMirrors Mirrors;

private:
    void ApplyMethodView(const CBoxMethodView& view);
    void SetMirrorsFromBits();
    void OnMethod(std::int32_t verifyMetod);
    void OnIPv(std::int32_t ipv);
    void OnMirrorClicked(QCheckBox* box);
    void OnTextChanged();
    void OnTargetTextChanged();
    void OnSoundTest(BoxSoundTest test);
    void OnMessageTest();
    void OnSoundSettings();
    void OnFileSettings();
    void OnChoosePicture(bool onLine);
    void OnEmptyPicture(bool onLine);
    void OnGrayCopy();
    // OK's and Apply's common part: read, validate, cap, show, read. False when a message was shown.
    bool ReadAndValidate();
    void OnOk();
    void OnApply();
    void SetSkinText(const QString& name);
    void RepaintPreview();

    CBoxPreview* m_Preview = nullptr;
    QLabel* m_BackUpLabel = nullptr;
    QLabel* m_BackDownLabel = nullptr;
    QLabel* m_TextUpLabel = nullptr;
    QLabel* m_TextDownLabel = nullptr;
    QPushButton* m_OnLinePic = nullptr;
    QPushButton* m_OffLinePic = nullptr;
    QPushButton* m_OnLineEmpty = nullptr;
    QPushButton* m_OffLineEmpty = nullptr;
    QPushButton* m_GrayCopy = nullptr;
    CColorButton* m_OnLineBoxColor = nullptr;
    CColorButton* m_OffLineBoxColor = nullptr;
    CColorButton* m_OnLineTextColor = nullptr;
    CColorButton* m_OffLineTextColor = nullptr;
    CSkinCombo* m_Skin = nullptr;
    QPushButton* m_AddSkin = nullptr;
    QPushButton* m_DeleteSkin = nullptr;
    QLineEdit* m_Text = nullptr;
    QRadioButton* m_Ping = nullptr;
    QRadioButton* m_Tcp = nullptr;
    QButtonGroup* m_MethodGroup = nullptr;
    QLineEdit* m_Port = nullptr;
    CTypingLimit* m_PortLimit = nullptr;
    QRadioButton* m_IPv4 = nullptr;
    QRadioButton* m_IPv6 = nullptr;
    QButtonGroup* m_IPvGroup = nullptr;
    QLineEdit* m_Address = nullptr;
    CTypingLimit* m_AddressLimit = nullptr;
    QCheckBox* m_SoundUp = nullptr;
    QCheckBox* m_SoundDown = nullptr;
    QCheckBox* m_SoundClose = nullptr;
    QPushButton* m_SoundSettings = nullptr;
    std::map<BoxSoundTest, QPushButton*> m_SoundTests;
    QCheckBox* m_MsgUp = nullptr;
    QCheckBox* m_MsgDown = nullptr;
    QCheckBox* m_MsgClose = nullptr;
    QPushButton* m_MessageTest = nullptr;
    QCheckBox* m_File = nullptr;
    QPushButton* m_FileSettings = nullptr;
    QCheckBox* m_Logging = nullptr;
    QPushButton* m_Default = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
    QPushButton* m_Apply = nullptr;

    CIniFile SkinFile;
    // Set while the fields are put into the controls: their change handlers stay quiet.
    bool m_Showing = false;
};
