#pragma once
// Registers the component types of the shots of both sides and of what absorbs them.
void registerProjectileComponents();
