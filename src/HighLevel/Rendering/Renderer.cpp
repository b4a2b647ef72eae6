#include "HighLevel/Rendering/Renderer.h"

namespace Veldra::EngineCore {

Renderer::Renderer(GFXDevice* pDevice) : pDevice(pDevice) {}

bool Renderer::Draw(Scene* pScene, bool bBeginScene) { return false; }

}  // namespace Veldra::EngineCore
