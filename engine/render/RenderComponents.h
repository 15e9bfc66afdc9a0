#pragma once
namespace engine {
// Adds Camera, MeshRenderer, TerrainRenderer, Light, ParticleSystem, TrailRenderer,
// LineRenderer, TextMesh and SceneRenderSettings to the ComponentRegistry.
void registerRenderComponents();
}  // namespace engine
