#pragma once
// Fixed aspect, letterbox and the screen effects beside the fade.
void registerScreenComponents();
