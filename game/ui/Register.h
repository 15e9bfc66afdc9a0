#pragma once
// Registers the menu widgets' component types.
void registerWidgetComponents();
