#pragma once

void drawResultScreen();
