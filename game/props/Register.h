#pragma once
// Small scene props: lights, lifetimes, followers, scrolling textures and sounds.
void registerPropComponents();
