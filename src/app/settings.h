// The settings read from TAVI.INI once at window creation.
#pragma once

#include "platform/win32.h"

enum ColourSlot : BYTE { Pos1, Pos2, Pos3, Pos4, Frame, Target, PushKey, Correct, ColourSlotCount };
enum FaceIndex : BYTE { FaceDefault, FaceTarget, FaceResult, FaceMessage, FaceCount };
enum SoundIndex : BYTE { SoundMiss, SoundHit, SoundFinish, SoundNaming, SoundCount };

constexpr int kFingerColumns = 13;
constexpr int kFaceSize = 32;
constexpr int kSoundPathSize = 260;

struct Settings {
    PALETTEENTRY colours[ColourSlotCount];
    HBRUSH brushes[ColourSlotCount];
    HPALETTE palette;
    BYTE fingerMap[4][kFingerColumns];
    char faces[FaceCount][kFaceSize];
    char sounds[SoundCount][kSoundPathSize];
    UINT soundOn;      // 0 or MF_CHECKED: the check state of the sound item
    UINT countMisses;  // 0 or MF_CHECKED: the check state of the miss-counting item
    UINT keyLabels;    // 0 or MF_CHECKED: the check state of the key-legends item
};
extern Settings settings;

void ReadSettings(HWND window);
// The colour of a slot as an RGB value, for comparing and mixing.
COLORREF slotRgb(ColourSlot slot);
