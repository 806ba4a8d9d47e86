// The result screen of the last finished drill, drawn into the back buffer.
#pragma once

void drawResultScreen();
