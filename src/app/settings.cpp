// Placeholder until this file is written; replaced by its owner.
#include "app/settings.h"

Settings settings;
void ReadSettings(HWND) {}
