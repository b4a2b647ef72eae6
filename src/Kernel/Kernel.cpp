/*
 * Starts the engine around its single static object and takes it down again. Init prepares the
 * tables, logging, physics and script pools, creates the parts and resets the per-run state;
 * Shutdown waits for loads in progress, stops devices, drops the games, deletes the parts and then
 * closes the libraries. bInitialized marks the time between them: it rises as Init ends and falls
 * as Shutdown ends, so a repeated call of either returns at once. A part pointer can be null even
 * while the kernel runs, so it is tested before use. KernelSettings is given the values that lower
 * layers read without going through the kernel.
 */
#include "Kernel/Kernel.h"

#include "External/LuaMemoryPools.h"
#include "External/Ode/ODELibrary.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Hud/HUDCursor.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AIScriptAPI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Terrain/TerrainHeightMap.h"
#include "Kernel/KernelNetworkInfos.h"
#include "Kernel/Localization.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Perlin.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXTextureCube.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Location/LocationManager.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Video/DVProcessor.h"
#include "LowLevel/Video/VIDDevice.h"
#include "LowLevel/Web/WEBBrowser.h"
#include "Platform/DebugOutput.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

// Made ready right after the string manager (101) and the script pools (102), before every global of
// default priority, so that such a global may already ask for the kernel; torn down in the reverse
// order, so that a kernel still running at exit shuts down while the pools and the string manager
// exist.
Kernel Kernel::oTheKernel __attribute__((init_priority(103)));

// Creates no part. Every pointer starts as null, which is what the accessors answer until Init and
// what the tests for a missing part rely on.
Kernel::Kernel()
    : bInitialized(false),
      bWillShutdown(false),
      eMode(kModePlayer),
      eClientType(kClientTypeStandalone),
      pMainTimer(nullptr),
      pObjectFactory(nullptr),
      pObjectModelFactory(nullptr),
      pResourceFactory(nullptr),
      pSceneFactory(nullptr),
      pGameFactory(nullptr),
      pAIScriptAPI(nullptr),
      pAINativeAPI(nullptr),
      pGraphicsDevice(nullptr),
      pInputDevice(nullptr),
      pSoundDevice(nullptr),
      pMoviePlayer(nullptr),
      pVideoDevice(nullptr),
      pDVProcessor(nullptr),
      pWebBrowser(nullptr),
      pParticleSystemUpdater(nullptr),
      pCurrentGame(nullptr),
      pSceneToRenderOnMainRenderTarget(nullptr),
      pMainRenderer(nullptr),
      pMainRenderTarget(nullptr),
      pFileManager(nullptr),
      pLocalization(nullptr),
      pNetworkInfos(nullptr),
      pLocationManager(nullptr),
      iLastAIErrorScriptLine(0),
      pLastAIErrorScript(nullptr),
      pLastAIErrorModel(nullptr),
      pCacheAddFileCallback(nullptr),
      pCacheAddFileUserData(nullptr),
      pCacheGetFileStatusCallback(nullptr),
      pCacheGetFileStatusUserData(nullptr),
      pCachePauseFileReceiveCallback(nullptr),
      pCachePauseFileReceiveUserData(nullptr),
      pCacheResumeFileReceiveCallback(nullptr),
      pCacheResumeFileReceiveUserData(nullptr),
      pCacheGetFileSendStatusCallback(nullptr),
      pCacheGetFileSendStatusUserData(nullptr),
      pCacheCreateFileCallback(nullptr),
      pCacheCreateFileUserData(nullptr),
      pCacheDeleteFileCallback(nullptr),
      pCacheDeleteFileUserData(nullptr),
      pCacheSendFileCallback(nullptr),
      pCacheSendFileUserData(nullptr),
      pCacheClearCallback(nullptr),
      pCacheClearUserData(nullptr),
      pPackLaunchCallback(nullptr),
      pPackLaunchUserData(nullptr),
      pOpenURLCallback(nullptr),
      pOpenURLUserData(nullptr),
      pNetworkCreateHostCallback(nullptr),
      pNetworkCreateHostUserData(nullptr),
      pNetworkSearchLANServerCallback(nullptr),
      pNetworkSearchLANServerUserData(nullptr),
      pNetworkAuthenticateCallback(nullptr),
      pNetworkAuthenticateUserData(nullptr),
      pNetworkDisconnectCallback(nullptr),
      pNetworkDisconnectUserData(nullptr),
      pRefreshEditorUICallback(nullptr),
      pSetEditorProgressCallback(nullptr),
      pDebugAIStackCallback(nullptr),
      pDebugAIStackUserData(nullptr),
      bLastRenderingError(false),
      bPhysicsInitialized(false),
      iShutdownWaitLimit(kDefaultShutdownWaitLimit) {
  // The shared copies of the work paths are made here, before the kernel is complete, so that they
  // are torn down after it: the kernel's shut-down at exit still writes them.
  KernelSettings::SetWorkPath(sWorkPath);
  KernelSettings::SetAlternativeWorkPath(sAlternativeWorkPath);
  Platform::DebugOutput::Write("Kernel created\n");
}

// Shutdown does nothing here when the host has already called it or Init never ran. The strings
// are emptied in either case, among them the alternative work path, which Shutdown itself keeps.
Kernel::~Kernel() {
  Shutdown();
  sDefaultPackName.Empty();
  aPackNames.RemoveAll(true);
  sAlternativeWorkPath.Empty();
  sWorkPath.Empty();
}

// Defined here because turning an AIScriptAPI pointer into a ScriptAPI pointer needs the full
// class, which the header only declares.
ScriptAPI* Kernel::GetAIScriptAPI() const { return pAIScriptAPI; }

// The mode reaches KernelSettings before any part exists, so the constructors run by CreateParts
// can already read it. Logging and its category names come before the parts for the same reason. A
// failed physics start or a missing part does not stop the start: the answer is true on every
// path.
bool Kernel::Init(Mode eNewMode) {
  if (bInitialized) return true;
  eMode = eNewMode;
  KernelSettings::SetMode(eMode);

  Crc32::Init();
  Math::Init();
  Perlin::Init();
  Log::Init();
  RegisterLogCategories();
  bPhysicsInitialized = ODELibrary::Init();
  // The pools stand before the script interfaces are created and are destroyed after them in
  // Shutdown.
  LuaMemoryPools::Create();

  CreateParts();

  // From here the per-run state is brought to its starting values, so that an Init after a
  // Shutdown begins like the first one.
  SetCurrentGame(nullptr);
  // Written to the field directly, because the setter stores only while the kernel runs and
  // bInitialized is still false here.
  pSceneToRenderOnMainRenderTarget = nullptr;
  SetMainRenderTarget(nullptr);
  DeleteObject(pMainRenderer);
  iLastAIErrorScriptLine = 0;
  SetLastAIErrorScript(nullptr);
  SetLastAIErrorModel(nullptr);
  // A work path given before Init is lost at this point, so the host has to set it afterwards. The
  // alternative path is not touched.
  SetWorkPath(String());

  Log::MessageF(kLogCategoryDebug, "VoxKernel initialized (memory used: %d)", int(Memory::GetAllocSize()));
  // Set last: while the parts are being created, IsInitialized still answers false.
  bInitialized = true;
  Platform::DebugOutput::Write("VoxKernel initialized (X86)\n");
  return true;
}

// Each part: a counted allocation, left null (and the start going on) when its storage cannot be had.
// Nothing is started beyond what a constructor does: the host opens the graphics device and starts
// the sound device when it loads a pack, and the file manager starts its worker at its first request.
void Kernel::CreateParts() {
  NewObject(pMainTimer);
  NewObject(pObjectFactory);
  NewObject(pObjectModelFactory);
  // Without a factory there is nothing to register the kinds with, and KernelSettings is not given
  // one.
  if (NewObject(pResourceFactory)) {
    Script::RegisterResourceKind(*pResourceFactory);
    AIModel::RegisterResourceKind(*pResourceFactory);
    GFXMesh::RegisterResourceKind(*pResourceFactory);
    GFXSkeleton::RegisterResourceKind(*pResourceFactory);
    GFXMaterial::RegisterResourceKind(*pResourceFactory);
    GFXTexture::RegisterResourceKind(*pResourceFactory);
    GFXTextureClip::RegisterResourceKind(*pResourceFactory);
    GFXFont::RegisterResourceKind(*pResourceFactory);
    GFXTextureCube::RegisterResourceKind(*pResourceFactory);
    GFXRenderMap::RegisterResourceKind(*pResourceFactory);
    GFXPixelMap::RegisterResourceKind(*pResourceFactory);
    GFXParticleSystem::RegisterResourceKind(*pResourceFactory);
    GFXPolygonTrail::RegisterResourceKind(*pResourceFactory);
    MOVMovie::RegisterResourceKind(*pResourceFactory);
    SNDMusic::RegisterResourceKind(*pResourceFactory);
    SNDSound::RegisterResourceKind(*pResourceFactory);
    SoundBank::RegisterResourceKind(*pResourceFactory);
    AnimClip::RegisterResourceKind(*pResourceFactory);
    AnimBank::RegisterResourceKind(*pResourceFactory);
    HUDTemplate::RegisterResourceKind(*pResourceFactory);
    HUDCursor::RegisterResourceKind(*pResourceFactory);
    TerrainHeightMap::RegisterResourceKind(*pResourceFactory);
    // Handed over after the last registration, so that whoever gets the factory from
    // KernelSettings finds all the kinds above in it.
    KernelSettings::SetResourceFactory(pResourceFactory);
  }
  NewObject(pSceneFactory);
  NewObject(pGameFactory);
  NewObject(pGraphicsDevice);
  NewObject(pInputDevice);
  NewObject(pSoundDevice);
  NewObject(pMoviePlayer);
  NewObject(pVideoDevice);
  NewObject(pDVProcessor);
  NewObject(pWebBrowser);
  NewObject(pParticleSystemUpdater);
  NewObject(pAIScriptAPI);
  NewObject(pAINativeAPI);
  // The file manager is announced only if it was made; DestroyParts withdraws it before deleting
  // it.
  if (NewObject(pFileManager)) KernelSettings::SetFileManager(pFileManager);
  NewObject(pLocationManager);
  NewObject(pLocalization);
  NewObject(pNetworkInfos);
}

// The order matters throughout. Loads are waited for while the file manager and the decoders still
// exist to finish them. The kernel then gives up its counted references while the factories and
// the graphics device are still there. Devices are stopped before the games go but deleted only in
// DestroyParts, so a game's destructor still finds the device objects, though stopped.
void Kernel::Shutdown() {
  if (!bInitialized) return;
  WaitForPendingResources();

  DeleteObject(pMainRenderer);
  iLastAIErrorScriptLine = 0;
  SetLastAIErrorScript(nullptr);
  SetLastAIErrorModel(nullptr);
  SetCurrentGame(nullptr);
  // The render target belongs to the graphics device's world, so the reference goes before that
  // device is shut down below.
  SetMainRenderTarget(nullptr);

  if (pSoundDevice) pSoundDevice->Shutdown();
  if (pWebBrowser) pWebBrowser->Shutdown();
  if (pDVProcessor) pDVProcessor->Shutdown();
  // Capture can run only on an opened video device; one never opened is passed over.
  if (pVideoDevice && pVideoDevice->IsInitialized()) pVideoDevice->CaptureStop();
  if (pGraphicsDevice) pGraphicsDevice->Shutdown();

  // The games go before the engine parts they use.
  DeleteObject(pGameFactory);
  DeleteObject(pMainTimer);

  // Done after the games and the kernel's own references are gone and before the factories are
  // deleted, so the dumps show what is still held at that point.
  if (pObjectFactory) pObjectFactory->DumpContent();
  if (pObjectModelFactory) pObjectModelFactory->DumpContent();
  if (pResourceFactory) pResourceFactory->DumpContent();
  if (pSceneFactory) pSceneFactory->DumpContent();

  DestroyParts();
  // The pools and the physics library were started before the parts, so they are closed after
  // them.
  LuaMemoryPools::Destroy();
  // Closed only if the start in Init succeeded, and the flag is then cleared so that one start is
  // matched by one close.
  if (bPhysicsInitialized) ODELibrary::Close();
  bPhysicsInitialized = false;

  SetWorkPath(String());
  sDefaultPackName.Empty();
  aPackNames.RemoveAll(true);
  // Logging ends after the parts and libraries, so their own closing can still write to it. The
  // last message therefore goes to the debugger output instead.
  Log::Shutdown();
  Platform::DebugOutput::Write("Kernel destroyed\n");
  // The flag falls only now, so code called during the steps above still sees a running kernel.
  // Once it is false, Init can start the engine again.
  bInitialized = false;
  bWillShutdown = false;
  // Both copies of the flag are lowered together, as SetWillShutdown raised them; otherwise loads
  // would still be refused in a later run.
  KernelSettings::SetWillShutdown(false);
}

// Not the reverse of CreateParts: the factories go first, while the devices their objects may use
// still exist, and the graphics device goes last. The game factory and the main timer are missing
// from the list because Shutdown has already deleted them.
void Kernel::DestroyParts() {
  DeleteObject(pObjectFactory);
  DeleteObject(pObjectModelFactory);
  DeleteObject(pResourceFactory);  // leaves KernelSettings by itself
  DeleteObject(pSceneFactory);
  DeleteObject(pAIScriptAPI);
  DeleteObject(pAINativeAPI);
  DeleteObject(pNetworkInfos);
  DeleteObject(pLocalization);
  // Withdrawn only if KernelSettings still names this manager, so one set there by other code
  // stays. This comes before the deletion, so that no pointer to a deleted manager is left behind.
  if (KernelSettings::GetFileManager() == pFileManager) KernelSettings::SetFileManager(nullptr);
  DeleteObject(pFileManager);
  DeleteObject(pLocationManager);
  DeleteObject(pParticleSystemUpdater);
  DeleteObject(pWebBrowser);
  if (pDVProcessor) pDVProcessor->Shutdown();
  DeleteObject(pDVProcessor);
  if (pVideoDevice && pVideoDevice->IsInitialized()) pVideoDevice->CaptureStop();
  DeleteObject(pVideoDevice);
  DeleteObject(pMoviePlayer);
  // Unlike the other devices, the input device is not stopped earlier in Shutdown; this is its
  // only stop.
  if (pInputDevice && pInputDevice->IsInitialized()) pInputDevice->Shutdown();
  DeleteObject(pInputDevice);
  DeleteObject(pSoundDevice);
  // Shutdown has already asked the device to close; if it is closed by now, it is just deleted.
  if (pGraphicsDevice && pGraphicsDevice->IsInitialized()) pGraphicsDevice->Shutdown();
  DeleteObject(pGraphicsDevice);
}

// The file worker and the decoder threads complete what the pending resources wait for; the main
// thread polls every 100 ms. A resource that never completes must not hold the process forever: past
// the limit it is left to its loader (not destroyed, since a worker may still write into it).
void Kernel::WaitForPendingResources() {
  if (!pResourceFactory) return;
  // Counts the sleeps, not the clock: time spent inside FlushPendingResources is not included, so
  // the real wait can be longer than the limit.
  unsigned int iWaited = 0;
  for (;;) {
    unsigned int iPending = pResourceFactory->FlushPendingResources();
    if (iPending == 0) return;
    // Tested after the flush, so the last step's results still count. With the default limit of
    // 10000 ms there are up to 100 sleeps and 101 flushes; a limit of 250 is reached after three
    // sleeps, at 300; a limit of 0 flushes once and does not sleep.
    if (iWaited >= iShutdownWaitLimit) {
      Log::WarningF(kLogCategoryLoadSave,
                    "Kernel::Shutdown ( ) : %u resource(s) still loading after %u ms, shutting down without them",
                    iPending, iWaited);
      return;
    }
    Platform::SystemThread::Sleep(kShutdownWaitStep);
    iWaited += kShutdownWaitStep;
  }
}

// Stops nothing by itself: it raises the flag here and its copy in KernelSettings, and both stay
// up until a running kernel's Shutdown has finished.
void Kernel::SetWillShutdown() {
  bWillShutdown = true;
  KernelSettings::SetWillShutdown(true);
}

}  // namespace Veldra::EngineCore
