// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/DataPaths.h"
#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "dialogs/PictureControls.h"
#include "dialogs/SkinControls.h"
#include "notify/Placeholders.h"
#include "notify/SoundThread.h"
#include "strip/BoxFields.h"
#include "strip/StripOps.h"
#include "types/KBitmap.h"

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
class CTypingLimit;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
    QPushButton* OnLinePictureButton() const { return m_Pictures->PictureButton(true); }
    QPushButton* OffLinePictureButton() const { return m_Pictures->PictureButton(false); }
    QPushButton* OnLineEmptyButton() const { return m_Pictures->EmptyButton(true); }
    QPushButton* OffLineEmptyButton() const { return m_Pictures->EmptyButton(false); }
    QPushButton* GrayCopyButton() const { return m_Pictures->GrayCopyButton(); }
    CColorButton* OnLineBoxColorButton() const { return m_OnLineBoxColor; }
    CColorButton* OffLineBoxColorButton() const { return m_OffLineBoxColor; }
    CColorButton* OnLineTextColorButton() const { return m_OnLineTextColor; }
    CColorButton* OffLineTextColorButton() const { return m_OffLineTextColor; }
    CSkinCombo* SkinField() const { return m_Skins->Field(); }
    QPushButton* AddSkinButton() const { return m_Skins->AddButton(); }
    QPushButton* DeleteSkinButton() const { return m_Skins->DeleteButton(); }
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
    QPushButton* DefaultButton() const { return m_Buttons.Default; }
    QPushButton* OkButton() const { return m_Buttons.Ok; }
    QPushButton* CancelButton() const { return m_Buttons.Cancel; }
    QPushButton* ApplyButton() const { return m_Buttons.Apply; }

    // The check-box mirrors as last read.
    CBoxMirrors Mirrors;

private:
    // The dialog's own message boxes, file chooser and dialog runner.
    void SetDefaultHooks();
    // The groups and rows, each making its controls in tab order.
    QGroupBox* MakeDesignGroup();
    QGroupBox* MakeColourGroup(const QString& title, CColorButton*& up, CColorButton*& down, QLabel*& upLabel,
                               QLabel*& downLabel);
    QGroupBox* MakeNetGroup();
    QGroupBox* MakeMethodGroup();
    QGroupBox* MakeSoundGroup();
    QGroupBox* MakeMessageGroup();
    QLayout* MakeFileRow();
    QLayout* MakeButtonRow();
    // The handlers, by part of the dialog.
    void WireDesign();
    void WireNet();
    void WireNotifications();
    void WireButtons();

    void ShowColours();
    CSkin CurrentLook() const;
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
    // OK's and Apply's common part: read, validate, cap, show, read. False when a message was shown.
    bool ReadAndValidate();
    void OnOk();
    void OnApply();
    void RepaintPreview();

    CBoxPreview* m_Preview = nullptr;
    QLabel* m_BackUpLabel = nullptr;
    QLabel* m_BackDownLabel = nullptr;
    QLabel* m_TextUpLabel = nullptr;
    QLabel* m_TextDownLabel = nullptr;
    CPictureControls* m_Pictures = nullptr;
    CColorButton* m_OnLineBoxColor = nullptr;
    CColorButton* m_OffLineBoxColor = nullptr;
    CColorButton* m_OnLineTextColor = nullptr;
    CColorButton* m_OffLineTextColor = nullptr;
    CSkinControls* m_Skins = nullptr;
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
    CButtonRow m_Buttons;

    // Set while the fields are put into the controls: their change handlers stay quiet.
    bool m_Showing = false;
};
