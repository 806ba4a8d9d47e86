// The weak-key map 苦手なキー: the keyboard of the drill screen, each face tinted from its finger
// colour towards PushKey by its share of misses, or by its slowness; the three weakest above.
#pragma once

// The command: the figures read afresh, the miss view first.
void openWeakKeys();
// Up and Down: between the miss view and the slowness view.
void switchWeakKeyView();
void drawWeakKeys();
