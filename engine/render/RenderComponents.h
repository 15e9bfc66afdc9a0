#pragma once
namespace engine {
// Adds Camera, MeshRenderer, TerrainRenderer, Light, ParticleSystem, TrailRenderer,
// LineRenderer, TextMesh and SceneRenderSettings to the ComponentRegistry, and loaders for
// Material, Texture, Font and Mesh asset fields to the AssetRegistry.
void registerRenderComponents();
}  // namespace engine
