#pragma once

void drawGraph();
