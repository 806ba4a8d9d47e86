#pragma once

void drawVersionScreen();
