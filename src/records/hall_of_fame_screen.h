#pragma once

void drawHallOfFame(int table);
